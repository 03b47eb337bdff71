#pragma once

#include "payments/store/archivemove.h"

#include <QWidget>

#include <memory>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace vonu {

class ArchiveMoveDesk;

// The two archive windows, built alike: the loan database's contracts on the left, the
// archive's on the right; the user gathers the contracts to move in the target side's list and
// presses the move button, which moves every contract of that list, selected or not. A move that
// ran to its end closes the window.
class ArchiveMoveWindow : public QWidget
{
    Q_OBJECT

public:
    ArchiveMoveWindow(ArchiveMove::Direction direction, QWidget *parent = nullptr);
    ~ArchiveMoveWindow() override;

    // Not shown for a tools right of "ไม่อนุญาต" (toolRightLetsOpen).
    void setVisible(bool visible) override;

private:
    void moveSelected(QListWidget *from, QListWidget *to);
    void moveContracts();

    ArchiveMove::Direction m_direction;
    std::unique_ptr<ArchiveMoveDesk> m_desk;
    QListWidget *m_loanSide;    // List4, under Label1 "สัญญาในฐานข้อมูลหลัก"
    QListWidget *m_archiveSide; // List1, under Label5 "สัญญาในฐานข้อมูลรอง"
    QPushButton *m_toRight;     // Command2: "เลือก" to the archive, "ไม่เลือก" back
    QPushButton *m_toLeft;      // Command7: "ไม่เลือก" to the archive, "เลือก" back
    QPushButton *m_move;        // Command4: "ย้ายไปเก็บ" / "ย้ายกลับ"
    QPushButton *m_exit;        // Command5, "กลับเมนูหลัก"
    QProgressBar *m_progress;
};

// move_close: closed contracts to the archive.
class MoveClosedWindow : public ArchiveMoveWindow
{
public:
    explicit MoveClosedWindow(QWidget *parent = nullptr) : ArchiveMoveWindow(ArchiveMove::Direction::ToArchive, parent) {}
};

// move_back: contracts from the archive back to the loan database.
class MoveBackWindow : public ArchiveMoveWindow
{
public:
    explicit MoveBackWindow(QWidget *parent = nullptr) : ArchiveMoveWindow(ArchiveMove::Direction::FromArchive, parent) {}
};

} // namespace vonu
