#pragma once

#include <QString>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QWidget;

// Small builders shared by every window, so a caption, a button and a labelled box are made one way.
namespace formwidgets {

// A label showing a caption; objectName only where a window or a test looks the label up.
QLabel *captionLabel(const QString &text, QWidget *parent = nullptr, const QString &objectName = {});

// A push button with its caption and the control name it is known by.
QPushButton *namedButton(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

// A button that shows only an icon: `caption` is its tooltip and its name for screen readers.
void captionIconButton(QAbstractButton *button, const QString &caption);

// Shows or hides `control` and enables or disables it with it, for a control a rule offers or
// withdraws: hidden, it cannot be pressed either (a program or a screen reader presses hidden
// controls too). Disabling a panel disables everything in it; each keeps its own state for when
// the panel is offered again.
void setOffered(QWidget *control, bool offered);

// The page `stack` shows is enabled, the others disabled (each control in a page keeps its own
// state), from now on: a page not shown cannot be pressed either. For stacks whose pages nothing
// else enables or disables.
void offerCurrentPageOnly(QStackedWidget *stack);

// The caption's text as a screen reader should say it: no mnemonic "&", no trailing ":" or blanks.
QString spokenCaption(const QString &caption);

// Makes label the buddy of box and gives box the label's text as its accessible name (unless it has one).
void nameBoxByLabel(QLabel *label, QWidget *box);

// For a grid already filled: each label followed in its row by a box (not a label, not a button)
// becomes that box's buddy and names it, as labelledRow would have.
void nameBoxesByRows(QGridLayout *grid);

// A caption and its box in one row of a grid (caption at column, box at column + 1); the caption is
// the box's buddy and names it for screen readers. Returns the caption's label.
QLabel *labelledRow(QGridLayout *grid, int row, const QString &caption, QWidget *box, int column = 0);

} // namespace formwidgets
