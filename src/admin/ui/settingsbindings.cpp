/*
 * Ties settings-row columns to the settings window's line edits, tick boxes and option groups,
 * remembering the value each one was loaded with. load fills every widget and records its loaded
 * text, flag or stored code text. changes() compares against those records, so load must run
 * first. changes() checks every box against SettingsLimits first. It then converts each edited box
 * by its Kind, each toggled tick to 1 or 0, and each option group's chosen code by its Stored
 * mode.
 */
#include "settingsbindings.h"

#include "admin/settingslimits.h"

#include "common/numbers.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

#include <cmath>
#include <limits>

namespace vonu {

namespace {

// A stored value as a box shows it: numbers in their text form, nothing for an empty column.
QString shownText(const QVariant &value)
{
    // A null value, meaning an empty column, shows as nothing. Doubles go through NumberText;
    // everything else uses QVariant's own text.
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::Double)
        return NumberText(value.toDouble());
    return value.toString();
}

// The text a stored value compares by: a Boolean or number stored as 1 and as "1" are the same.
QString comparable(const QVariant &value)
{
    return value.isNull() ? QString() : shownText(value);
}

} // namespace

void SettingsBindings::bindBox(QLineEdit *box, const QString &column, Kind kind, const QString &caption)
{
    m_boxes.append({box, column, kind, caption, {}});
}

void SettingsBindings::bindCheck(QCheckBox *check, const QString &column)
{
    m_checks.append({check, column});
}

void SettingsBindings::bindCode(const QString &column, QButtonGroup *group, QList<std::pair<QAbstractButton *, QString>> codes,
                                Stored stored, Chooser chooser)
{
    m_codes.append({column, group, std::move(codes), stored, std::move(chooser), {}});
}

void SettingsBindings::load(const SettingsRow &row)
{
    for (Box &b : m_boxes) {
        // loaded holds the text exactly as shown, so changes() treats a box left untouched as
        // unchanged.
        b.loaded = shownText(row.value(b.column));
        b.box->setText(b.loaded);
    }
    for (Check &c : m_checks) {
        c.loaded = row.flag(c.column);
        c.check->setChecked(c.loaded);
    }
    for (Code &c : m_codes) {
        c.loaded = comparable(row.value(c.column));
        // Example: if TAX_Type holds "9", the chooser returns an empty code and every button is
        // left unchecked.
        const QString chosen = c.chooser(row);
        // Exclusivity is lifted while the buttons are set, because an exclusive group will not let
        // its checked button be unchecked. With it lifted, an empty code can clear them all.
        c.group->setExclusive(false);
        for (const auto &[button, code] : c.codes)
            button->setChecked(!chosen.isEmpty() && code == chosen);
        c.group->setExclusive(true);
    }
}

QVariant SettingsBindings::storedValue(const Code &code, const QString &chosen)
{
    // AsFlag turns "True" or "1" into 1 and any other code into 0; AsText keeps the code as it is.
    if (code.stored == Stored::AsText)
        return chosen;
    return (chosen == u"True" || chosen == u"1") ? 1 : 0;
}

std::variant<QList<ColumnValue>, SettingsBindings::Refused> SettingsBindings::changes() const
{
    // Every box is checked, changed or not: a value stored before that no lender means is
    // refused here rather than kept or rewritten unseen.
    QList<SettingsBox> shown;
    for (const Box &b : m_boxes)
        shown.append({b.column, b.caption, b.box->text()});
    QStringList ticked;
    for (const Check &c : m_checks)
        if (c.check->isChecked())
            ticked.append(c.column);
    // Only a refusal whose code matches a bound column is returned here. One that names no bound
    // box falls through to the checks below.
    if (const auto refused = SettingsLimits::refusal(shown, ticked))
        for (const Box &b : m_boxes)
            if (b.column == refused->code)
                return Refused{refused->message, b.box};

    QList<ColumnValue> changes;
    for (const Box &b : m_boxes) {
        const QString text = b.box->text();
        // A box left as loaded is skipped, so, for instance, a counter the user did not touch is
        // not written back.
        if (text == b.loaded)
            continue;
        if (b.kind == Kind::Text) {
            changes.append({b.column, text});
            continue;
        }
        // A number box emptied, even down to spaces, stores null.
        if (text.trimmed().isEmpty()) {
            changes.append({b.column, QVariant()});
            continue;
        }
        const std::optional<double> number = StorableNumber(text);
        if (!number)
            return Refused{b.caption + QStringLiteral(" ต้องเป็นตัวเลข"), b.box};
        const double value = *number;
        if (b.kind == Kind::WholeNumber) {
            // Example: "12" stores 12, while "12.5" (a fraction) or "3000000000" (above the 32-bit
            // maximum) is refused with the box's caption.
            if (value != std::floor(value) || std::fabs(value) > double(std::numeric_limits<qint32>::max()))
                return Refused{b.caption + QStringLiteral(" ต้องเป็นจำนวนเต็ม"), b.box};
            changes.append({b.column, qint64(value)});
            continue;
        }
        changes.append({b.column, value});
    }
    for (const Check &c : m_checks)
        if (c.check->isChecked() != c.loaded)
            changes.append({c.column, c.check->isChecked() ? 1 : 0});
    for (const Code &c : m_codes) {
        QString chosen;
        for (const auto &[button, code] : c.codes)
            if (button->isChecked())
                chosen = code;
        if (chosen.isEmpty())
            continue; // no option chosen: the column keeps its value
        const QVariant value = storedValue(c, chosen);
        // Compared as text, so a flag stored as 1 whose option "True" gives 1 counts as unchanged.
        if (comparable(value) != c.loaded)
            changes.append({c.column, value});
    }
    return changes;
}

} // namespace vonu
