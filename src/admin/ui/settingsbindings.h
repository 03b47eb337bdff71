#pragma once

#include "admin/settingsrow.h"
#include "admin/store/settingsstore.h"

#include "common/failure.h"

#include <QList>
#include <QString>

#include <functional>
#include <utility>
#include <variant>

class QAbstractButton;
class QButtonGroup;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace vonu {

// The settings window's boxes, tick boxes and option groups, each tied to one column of the
// settings row. Loading shows the row (normalising the coded columns to the option shown);
// changes() gives back only what differs from the row as loaded, so a counter that another
// workstation advanced meanwhile is not written back unless the user changed it.
class SettingsBindings
{
public:
    enum class Kind { Text, Number, WholeNumber };
    // How an option group's code is stored: as the code's text, or as a Boolean 1/0 (codes "True"
    // and "1" are true).
    enum class Stored { AsText, AsFlag };
    // The code an option group shows for the loaded row, or an empty text for none.
    using Chooser = std::function<QString(const SettingsRow &)>;

    void bindBox(QLineEdit *box, const QString &column, Kind kind, const QString &caption);
    void bindCheck(QCheckBox *check, const QString &column);
    void bindCode(const QString &column, QButtonGroup *group, QList<std::pair<QAbstractButton *, QString>> codes, Stored stored,
                  Chooser chooser);

    void load(const SettingsRow &row);

    // The columns whose shown value differs from the row as loaded (an option group counts as
    // changed when its code differs from the stored text, so normalised codes are written).
    // Refused, with the box to put the focus in, when a box holds a value no lender means
    // (SettingsLimits), changed or as loaded, or a number box holds something that is not a
    // number (or not a whole number where the column holds whole numbers).
    struct Refused
    {
        QString message;
        QWidget *box = nullptr;
    };
    std::variant<QList<ColumnValue>, Refused> changes() const;

private:
    struct Box
    {
        QLineEdit *box;
        QString column;
        Kind kind;
        QString caption;
        QString loaded;
    };
    struct Check
    {
        QCheckBox *check;
        QString column;
        bool loaded = false;
    };
    struct Code
    {
        QString column;
        QButtonGroup *group;
        QList<std::pair<QAbstractButton *, QString>> codes;
        Stored stored;
        Chooser chooser;
        QString loaded; // the stored text, as it was
    };
    static QVariant storedValue(const Code &code, const QString &chosen);

    QList<Box> m_boxes;
    QList<Check> m_checks;
    QList<Code> m_codes;
};

} // namespace vonu
