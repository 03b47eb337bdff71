#pragma once

#include "reportdocument.h"

#include <QDialog>

class QPrinter;
class QPrintPreviewWidget;
class QLabel;

namespace vonu::report {

// The report window: a print preview of the document with printing, saving as PDF, page
// navigation and zoom. The three display options show or hide the print button, the save
// button and the navigation and zoom tools.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        bool print = true;
        bool save = true;
        bool navigate = true;
    };

    ReportPreview(const ReportDocument &document, Options options, QWidget *parent = nullptr);
    ~ReportPreview() override;

    // Lays the pages out now (the first page shows as soon as this returns).
    void updatePreview();
    int pageCount() const;

private:
    void printDocument();
    void savePdf();
    void showPageNumber();

    ReportDocument m_doc;
    QPrinter *m_printer;
    QPrintPreviewWidget *m_view;
    QLabel *m_pageLabel;
};

} // namespace vonu::report
