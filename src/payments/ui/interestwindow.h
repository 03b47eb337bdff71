#pragma once

#include <QWidget>

#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;

namespace vonu {

class DatePicker;
class InterestDesk;
class InterestListModel;
class InterestLogModel;

// The interest window "ปรับดอกเบี้ย" (Interes): lists the unpaid instalments of the open
// contracts that charge interest in advance, shows the run history and the days since the run
// chosen in it, runs the interest adjustment and prints the statements. A finished run closes it.
class InterestWindow : public QWidget
{
    Q_OBJECT

public:
    explicit InterestWindow(QWidget *parent = nullptr);
    ~InterestWindow() override;

    const InterestDesk &desk() const { return *m_desk; }

private:
    QWidget *buildConfirmPanel();
    QWidget *buildGuidePanel();
    void load();
    void showDays();
    void openConfirm();
    void toggleGuide();
    void runInterest();
    void printStatements(bool summary);
    void placePanels();
    void resizeEvent(QResizeEvent *event) override;

    std::unique_ptr<InterestDesk> m_desk;
    DatePicker *m_runDate;   // DTPicker1
    QLabel *m_days;          // Label5
    QTableView *m_contracts; // DataGrid1
    InterestListModel *m_contractRows;
    QTableView *m_log; // DataGrid2
    InterestLogModel *m_logRows;
    QPushButton *m_openConfirm; // Command5 "ปรับดอกเบี้ย"
    QPushButton *m_guideButton; // Command7 "แนะนำ"
    QPushButton *m_statements;  // Command3
    QPushButton *m_summary;     // Command4
    QCheckBox *m_dueOnly;       // Check1
    QPushButton *m_close;       // Command2 "ออก"
    QFrame *m_confirm;          // Frame1
    QLineEdit *m_note;          // Text1
    QPushButton *m_run;         // Command1 "ปรับดอกเบี้ย"
    QPushButton *m_cancelRun;   // Command6 "ยังไม่ปรับ"
    QProgressBar *m_progress;
    QGroupBox *m_guide; // Frame2 "แนะนำ"
};

} // namespace vonu
