/*
 * Turns a snapshot of the contract window into the column values a save writes, and refuses the
 * save at the first check that fails. PrepareContractSave checks the required boxes and the
 * borrower's name, then parses the mode. It then walks ContractFields in order and converts each
 * box by its SaveAs rule into the PolicyValues row through one appending lambda. Next it
 * range-checks the money and instalment columns read back from that row. Only a new contract then
 * gets its first card rows, built from the converted numbers, the dates, the period word and the
 * mode; an edit returns with no card rows.
 */
#include "contractform.h"

#include "contractfields.h"
#include "contractterms.h"
#include "common/dates.h"
#include "common/numbers.h"

#include <algorithm>
#include <cmath>

namespace vonu {

namespace {

// The title of the refusals raised by the form's own checks; the mode refusal has no title and the
// card-row refusal keeps its own.
const QString Careful = QStringLiteral("โปรดระวัง");
constexpr int MaxInstalments = 32767;

// The boxes a contract cannot be saved without, in the order they are checked.
std::optional<QString> missingRequired(const ContractForm &form)
{
    // Order matters: the first failing column is the one returned and focused. A box whose
    // LeadingNumber is 0, such as "0", counts as missing just as an empty box does.
    for (const char16_t *column : {u"ku_request", u"pay_no", u"ppp", u"total_month"}) {
        const QString text = form.text(QString::fromUtf16(column));
        if (text.isEmpty() || LeadingNumber(text) == 0)
            return QString::fromUtf16(column);
    }
    // Checked after the numeric boxes, so a form missing both reports the first numeric box.
    if (form.text(QStringLiteral("Ku_code")).isEmpty())
        return QStringLiteral("Ku_code");
    return std::nullopt;
}

// The code is the field's column, so the window can focus the box the caption names.
Refusal notANumber(const ContractField &f)
{
    return {QStringLiteral("กรุณาใส่ตัวเลขในช่อง ") + f.caption, f.column, Careful};
}

} // namespace

Result<ContractWrite> PrepareContractSave(const ContractForm &form, bool newContract)
{
    // These checks run before any conversion, so a refusal here builds no row at all.
    if (const auto missing = missingRequired(form))
        return Refusal{QStringLiteral("กรุณาใส่ข้อมูลที่จำเป็น "), *missing, Careful};
    // A bare customer added under the typed code has no name yet: its agreement and cards would
    // print with no borrower.
    if (form.text(QStringLiteral("Ku_name")).trimmed().isEmpty())
        return Refusal{QStringLiteral("ช่อง ") + FieldOfColumn(u"Ku_name")->caption + QStringLiteral(" ว่างอยู่ สัญญาต้องมีชื่อผู้กู้ จึงยังไม่ได้จัดเก็บ"
                                                              " กรุณาใส่ชื่อลูกค้ารหัส ")
                           + form.text(QStringLiteral("Ku_code")).trimmed()
                           + QStringLiteral(" ในหน้าจอลูกค้าแล้วจัดเก็บ จากนั้นเลือกผู้กู้อีกครั้งด้วยปุ่ม \"หา\" หรือ \"ค้นหาเพื่อมาใส่\""),
                       QStringLiteral("Ku_name"), Careful};
    // The mode is parsed once, up front. Its refusal carries the mode box's own message, and the
    // parsed value is reused for the card rows at the end.
    const Result<InterestMethod> mode = ParseInterestMethod(form.interes_cal);
    if (!mode)
        return Refusal{mode.refusal().message, QStringLiteral("interes_cal")};

    ContractWrite write;
    PolicyValues &row = write.policy;
    // Columns and values are appended together so their indexes match, which PolicyValues::value
    // relies on. A column appended twice would only be found at its first index.
    const auto put = [&row](const QString &column, const QVariant &value) {
        row.columns.append(column);
        row.values.append(value);
    };
    // The row's column order is the ContractFields order, minus the fields that write nothing.
    for (const ContractField &f : ContractFields()) {
        const QString text = form.text(f.column);
        double number = 0;
        switch (f.save) {
        case SaveAs::Text: // an empty box is an empty text, never Null
            // A column missing from texts gives a null QString. It is replaced by a non-null empty
            // one, so the column stores empty text.
            put(f.column, text.isNull() ? QStringLiteral("") : text);
            break;
        case SaveAs::NumberIfAny:
            // An empty box writes nothing, so the column keeps its default or stored value. A
            // non-empty box must parse exactly as Number does.
            if (text.isEmpty())
                break;
            [[fallthrough]];
        case SaveAs::Number:
            if (!ParseNumber(text, &number))
                return notANumber(f);
            put(f.column, number);
            break;
        case SaveAs::LeadingNumber:
            put(f.column, LeadingNumber(text));
            break;
        case SaveAs::Tick:
            // A column missing from ticks reads as false and stores 0.
            put(f.column, form.ticks.value(f.column) ? 1 : 0);
            break;
        case SaveAs::Date: {
            const QDate date = form.dates.value(f.column);
            // Uses the shared date-range message, but focuses this column and uses the form's
            // title.
            if (!IsStorableDate(date)) {
                Refusal refusal = DateRangeRefusal();
                refusal.code = f.column;
                refusal.title = Careful;
                return refusal;
            }
            put(f.column, IsoDate(date));
            break;
        }
        case SaveAs::TaxOption:
            // With no option chosen, no column is written at all.
            if (form.TAX_Type)
                put(f.column, QString::number(*form.TAX_Type));
            break;
        case SaveAs::Mode:
            put(f.column, form.interes_cal);
            break;
        case SaveAs::Open:
            // A new contract is always written open. An edit with keepClosed set omits the column,
            // so the stored closed state stays.
            if (newContract || !form.keepClosed)
                put(f.column, 1);
            break;
        }
    }

    // A negative loan or a part of an instalment would be stored and scheduled as typed. The
    // amount requested comes first: the amount lent follows it.
    for (const char16_t *column : {u"ku_request", u"Amount", u"ppp", u"pay_no", u"total_month"}) {
        const QString name = QString::fromUtf16(column);
        const QVariant value = row.value(name);
        // A column the loop skipped, such as an empty NumberIfAny box, reads as null here and is
        // not checked.
        if (value.isNull())
            continue;
        // The column came from the row, so put was called with a field of this column, and the
        // search always finds it.
        const auto field = std::find_if(ContractFields().begin(), ContractFields().end(),
                                        [&name](const ContractField &f) { return f.column == name; });
        // Zero passes this check. The required boxes already refused zero, but Amount was not
        // among them, so an Amount of 0 is stored.
        if (value.toDouble() < 0)
            return Refusal{QStringLiteral("กรุณาใส่จำนวนมากกว่า 0 ในช่อง ") + field->caption, name, Careful};
        // For example, 12.5 instalments is refused here, while 12.0 passes.
        if (name == u"pay_no" && value.toDouble() != std::floor(value.toDouble()))
            return Refusal{QStringLiteral("กรุณาใส่จำนวนเต็มในช่อง ") + field->caption, name, Careful};
        // Instalment numbers are 16-bit in the payment window; two million daily rows took the
        // save twenty seconds and most of a gigabyte.
        if (name == u"pay_no" && value.toDouble() > MaxInstalments)
            return Refusal{QStringLiteral("กรุณาใส่จำนวนไม่เกิน %1 ในช่อง ").arg(MaxInstalments) + field->caption, name, Careful};
    }

    // An edit stops here and does not rebuild its card rows.
    if (!newContract)
        return write;
    const auto numberOf = [&row](const char16_t *column) { return row.value(QString::fromUtf16(column)).toDouble(); };
    auto rows = NewContractCardRows({.Policy_no = form.text(QStringLiteral("Policy_no")),
                                     .Amount = numberOf(u"Amount"),
                                     .ppp = numberOf(u"ppp"),
                                     .pay_no = numberOf(u"pay_no"),
                                     .total_payback = numberOf(u"total_payback"),
                                     .Int_Periodly = numberOf(u"Int_Periodly"),
                                     .Fee_periodly = numberOf(u"Fee_periodly"),
                                     .Policy_date = form.dates.value(QStringLiteral("Policy_date")),
                                     .First_pay_date = form.dates.value(QStringLiteral("First_pay_date")),
                                     .period = PeriodFromWord(form.text(QStringLiteral("period_pay"))),
                                     .mode = *mode});
    // A card-row refusal keeps its message and title but always focuses the instalments box.
    if (!rows) {
        Refusal refusal = rows.refusal();
        refusal.code = QStringLiteral("pay_no");
        return refusal;
    }
    write.cardRows = std::move(rows.value());
    return write;
}

} // namespace vonu
