#pragma once

#include "capture/picturetarget.h"

#include <QWidget>

#include <functional>

class QLineEdit;
class QPushButton;

namespace vonu {

class CustomerForm;
class CustomerPictureRequest;
class CustomerWindow;

// The customer window's pictures panel (Frame7): three picture slots and the attached workbook of
// the customer shown. Each row: its name box (the path box stays hidden), choose a file, scan and
// webcam (pictures only), remove, show. The handlers change only the boxes; the row stores them
// as it stores any change.
class PicturePanel : public QWidget
{
    Q_OBJECT
public:
    PicturePanel(CustomerWindow &window, CustomerForm &form, QWidget *parent = nullptr);

    // The file dialog (tests answer it): title, start folder, filters (";;"), filter selected →
    // the chosen path, empty when cancelled.
    using FileChooser = std::function<QString(QWidget *, const QString &, const QString &, const QString &, const QString &)>;
    void setFileChooser(FileChooser chooser) { m_chooseFile = std::move(chooser); }

    // The operations of the slots (0..2) and of the workbook, as their buttons run them. Those
    // that change a slot ask the customer right themselves, whatever the panel shows.
    void choosePicture(int slot);
    void scan(int slot);
    void webcam(int slot);
    void showPicture(int slot);
    void removePicture(int slot);
    void nameFromPath(int slot); // slot 3: the workbook
    void chooseWorkbook();
    void openWorkbook();
    void removeWorkbook();

    QPushButton *chooseButton(int slot) const { return m_choose[slot]; }
    QPushButton *scanButton(int slot) const { return m_scan[slot]; }
    QPushButton *webcamButton(int slot) const { return m_webcam[slot]; }
    QPushButton *removeButton(int slot) const { return m_remove[slot]; }
    QPushButton *showButton(int slot) const { return m_show[slot]; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Without a customer right of "อนุญาต": says so and gives true.
    static bool refusedByRight();
    // Opens a capture window for the slot on behalf of the customer shown.
    void startCapture(int slot, CustomerPictureRequest &request, void (CaptureOpener::*open)(const QString &, PictureTarget *));
    QString chooseFile(const QString &title, const QString &filters, const QString &selected);
    QLineEdit *nameBox(int slot) const;
    QLineEdit *pathBox(int slot) const;

    CustomerWindow &m_window;
    CustomerForm &m_form;
    FileChooser m_chooseFile;
    // Slots 0..2 are the pictures, 3 the workbook.
    QPushButton *m_choose[4] = {}; // Command14, Command16, Command17, Command9
    QPushButton *m_scan[3] = {};   // Command10, Command47, Command48
    QPushButton *m_webcam[3] = {}; // Command52, Command51, Command50
    QPushButton *m_remove[4] = {}; // Command19, Command24, Command25 "ลบภาพ"; Command27 "ลบไฟล์"
    QPushButton *m_show[4] = {};   // Command20, Command21, Command22; Command23 "เปิดแฟ้ม Excel"
};

} // namespace vonu
