#pragma once

#include "reportdocument.h"
#include "reportrenderer.h"

#include <QDialog>
#include <QImage>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QScrollArea;

namespace vonu::report {

// The report window: the document's pages one at a time (each drawn only when shown, so a
// long report shows its first page at once), with printing, saving as PDF, page navigation
// and zoom. The three display options show or hide the print button, the save button and the
// navigation and zoom tools. Closing it at any moment is safe: a close asked for while it prints
// or saves (a desktop's own file dialog leaves the preview open to the user) waits until that is
// done, and a preview taken away with the window it belongs to leaves nothing running.
class ReportPreview : public QDialog
{
    Q_OBJECT

public:
    struct Options
    {
        bool print = true;
        bool save = true;
        bool navigate = true;
        QString printerName = {}; // the printer the print dialog starts on; empty: the default one
        QString saveFolder = {};  // the folder "บันทึกเป็น PDF" starts in; empty or gone: the working folder
    };

    ReportPreview(const ReportDocument &document, Options options, QWidget *parent = nullptr);

    // Shows the document in a modal preview of that geometry over `parent` until it is closed.
    static void run(const ReportDocument &document, Options options, QWidget *parent, const QRect &geometry);

    // Lays the document out on pages and shows the first one.
    void updatePreview();
    int pageCount() const { return int(m_pages.size()); }
    int currentPage() const { return m_current + 1; }
    // The page as it is drawn for the window: at zoom 1 as wide as the window shows it (tests).
    QImage pageImage(int page) const;
    // The file "บันทึกเป็น PDF" offers first: the report's title in the save folder.
    QString pdfStartPath() const;

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showPage(int index);
    void zoomBy(double factor);
    void printDocument();
    void savePdf();
    // Runs a print or a save; a close asked for meanwhile is made once it is done. `work` gets a
    // guard that is null once the preview is gone (taken away with its parent window).
    void whileBusy(const std::function<void(const QPointer<ReportPreview> &)> &work);

    ReportDocument m_doc;
    ReportRenderer m_renderer;
    QString m_printerName;
    QString m_saveFolder;
    QImage m_metrics; // the resolution pages are laid out at
    QList<ReportRenderer::Page> m_pages;
    int m_current = 0;
    double m_zoom = 1.0;
    QScrollArea *m_scroll;
    QLabel *m_page;
    QLabel *m_pageNumber;
    bool m_busy = false;
    std::optional<int> m_closeAsked; // the result of a close asked for while busy
};

} // namespace vonu::report
