#pragma once

#include "payments/summaryreport.h"

#include <QWidget>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vonu {

class DatePicker;
class SummaryReportDesk;

// The summary-report window "พิมพ์รายงาน" (MReport): one of nine reports chosen by an option, a
// date or a date range and, for the overdue reports, a number of days; printed to the report
// window. The option, dates and day counts stay as the user left them between prints.
class SummaryReportWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SummaryReportWindow(QWidget *parent = nullptr);
    ~SummaryReportWindow() override;

    const SummaryReportDesk &desk() const { return *m_desk; }
    // Not shown for a reports right of "ไม่อนุญาต".
    void setVisible(bool visible) override;

private:
    void showDatesOf(SummaryReport::Option option);
    SummaryReport::Option chosen() const;
    void print();

    std::unique_ptr<SummaryReportDesk> m_desk;
    QLabel *m_startCaption; // Label1 "ณ วันที่"
    DatePicker *m_start;    // DTPicker1
    QLabel *m_endCaption;   // Label2 "ถึงวันที่"
    DatePicker *m_end;      // DTPicker2
    // Option1, Option2, Option9, Option6, Option4, Option5, Option7, Option8, Option3: in the
    // order of SummaryReport::Option.
    QList<QRadioButton *> m_options;
    QLineEdit *m_overdueDays;  // Text1, in Option7's caption
    QLineEdit *m_interestDays; // Text2, in Option8's caption
    QPushButton *m_print;      // Command1
    QPushButton *m_exit;       // Command2
};

} // namespace vonu
