#pragma once

#include <QString>

class QAbstractButton;
class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

// Small builders shared by every window, so a caption, a button and a labelled box are made one way.
namespace formwidgets {

// A label showing a caption; objectName only where a window or a test looks the label up.
QLabel *captionLabel(const QString &text, QWidget *parent = nullptr, const QString &objectName = {});

// A push button with its caption and the control name it is known by.
QPushButton *namedButton(const QString &objectName, const QString &caption, QWidget *parent = nullptr);

// A button that shows only an icon: `caption` is its tooltip and its name for screen readers.
void captionIconButton(QAbstractButton *button, const QString &caption);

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
