/*
 * Reads and writes a FormBox without knowing which kind of control it holds, by visiting the
 * variant: widgetOf returns whichever pointer it holds as a QWidget, and textOf and setTextOf act
 * on the four kinds that carry text and pass over the rest.
 */
#include "formbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace vonu {

namespace {

// Merges the lambdas into one visitor; an exact pointer type beats the generic `auto *` lambda, so
// that one only catches the kinds with no text (tick box, date picker, frame).
template<class... Handlers>
struct Overloaded : Handlers...
{
    using Handlers::operator()...;
};

} // namespace

QWidget *widgetOf(const FormBox &box)
{
    // A FormBox made with `{}` holds a null QLineEdit pointer, so this returns null for it, which
    // is how callers tell an absent box from a real one.
    return std::visit([](auto *w) -> QWidget * { return w; }, box);
}

QString textOf(const FormBox &box)
{
    return std::visit(Overloaded{[](QLineEdit *w) { return w->text(); }, [](QPlainTextEdit *w) { return w->toPlainText(); },
                                 [](QComboBox *w) { return w->currentText(); }, [](QLabel *w) { return w->text(); },
                                 [](auto *) { return QString(); }},
                      box);
}

void setTextOf(const FormBox &box, const QString &text)
{
    if (textOf(box) == text)
        return;
    std::visit(Overloaded{[&](QLineEdit *w) { w->setText(text); }, [&](QPlainTextEdit *w) { w->setPlainText(text); },
                          [&](QComboBox *w) { w->setCurrentText(text); }, [&](QLabel *w) { w->setText(text); }, [](auto *) {}},
               box);
}

} // namespace vonu
