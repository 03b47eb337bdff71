/*
 * Builds captions, named buttons and labelled grid rows, and names boxes for screen readers from
 * their labels. Both labelledRow and nameBoxesByRows end in nameBoxByLabel, which makes the label
 * the box's buddy and derives the spoken name through spokenCaption. setOffered and
 * offerCurrentPageOnly tie whether a control is enabled to whether it is shown.
 */
#include "common/ui/formwidgets.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

namespace formwidgets {

QLabel *captionLabel(const QString &text, QWidget *parent, const QString &objectName)
{
    auto *label = new QLabel(text, parent);
    if (!objectName.isEmpty())
        label->setObjectName(objectName);
    return label;
}

QPushButton *namedButton(const QString &objectName, const QString &caption, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(objectName);
    return button;
}

void captionIconButton(QAbstractButton *button, const QString &caption)
{
    button->setToolTip(caption);
    button->setAccessibleName(caption);
}

void setOffered(QWidget *control, bool offered)
{
    control->setEnabled(offered);
    control->setVisible(offered);
}

void offerCurrentPageOnly(QStackedWidget *stack)
{
    // Enables only the page at index current. It runs on each currentChanged and once at once, so
    // the stack holds the rule before any change.
    const auto offer = [stack](int current) {
        for (int i = 0; i < stack->count(); ++i)
            stack->widget(i)->setEnabled(i == current);
    };
    QObject::connect(stack, &QStackedWidget::currentChanged, stack, offer);
    offer(stack->currentIndex());
}

QString spokenCaption(const QString &caption)
{
    QString spoken = caption;
    // A doubled && is a literal ampersand, so it is parked as \x01 while the single mnemonic & is
    // removed. For example, "Save && &Close:" becomes "Save & Close".
    spoken.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    spoken.remove(QLatin1Char('&'));
    spoken.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    spoken = spoken.trimmed();
    // Drops every trailing colon; the final trim removes blanks that stood before them.
    while (spoken.endsWith(QLatin1Char(':')))
        spoken.chop(1);
    return spoken.trimmed();
}

void nameBoxByLabel(QLabel *label, QWidget *box)
{
    if (!label || !box)
        return;
    label->setBuddy(box);
    // A name set earlier is kept; only an empty one is filled from the label.
    if (box->accessibleName().isEmpty())
        box->setAccessibleName(spokenCaption(label->text()));
}

void nameBoxesByRows(QGridLayout *grid)
{
    for (int row = 0; row < grid->rowCount(); ++row)
        for (int column = 0; column + 1 < grid->columnCount(); ++column) {
            const QLayoutItem *left = grid->itemAtPosition(row, column);
            const QLayoutItem *right = grid->itemAtPosition(row, column + 1);
            auto *label = left ? qobject_cast<QLabel *>(left->widget()) : nullptr;
            QWidget *box = right ? right->widget() : nullptr;
            // left != right skips one widget spanning both cells; labels and buttons carry their
            // own text, so they take no name from a neighbour.
            if (label && box && left != right && !qobject_cast<QLabel *>(box) && !qobject_cast<QAbstractButton *>(box))
                nameBoxByLabel(label, box);
        }
}

QLabel *labelledRow(QGridLayout *grid, int row, const QString &caption, QWidget *box, int column)
{
    auto *label = captionLabel(caption);
    grid->addWidget(label, row, column);
    grid->addWidget(box, row, column + 1);
    nameBoxByLabel(label, box);
    return label;
}

} // namespace formwidgets
