#pragma once

#include <QString>

#include <variant>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace vonu {

// One control of a form whatever its kind, for the tables that treat many controls alike (the
// contract's fields, the boxes a new contract empties).
using FormBox = std::variant<QLineEdit *, QPlainTextEdit *, QComboBox *, QLabel *, QCheckBox *, QDateEdit *, QFrame *>;

QWidget *widgetOf(const FormBox &box);
// The text of an entry box (one line or several), of a list or a caption; empty for the others.
QString textOf(const FormBox &box);
// Writes only a different text, so the box's change handling runs exactly when it changes.
void setTextOf(const FormBox &box, const QString &text);

} // namespace vonu
