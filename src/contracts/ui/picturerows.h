#pragma once

#include "contractpanels.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QFileDialog;

namespace vonu {

// The collateral panel's three picture rows (slot tags "B1" to "B3"). Each row keeps a picture
// file's path (hidden) and a short name. A file chosen in the file dialog, or a scan or webcam
// shot asked for by the row's buttons, lands in the row of the contract shown when it was asked;
// a slot's shared scan file is first copied to a file of its own. The picture files themselves
// are never changed or deleted here.
class PictureRows : public QObject
{
    Q_OBJECT
public:
    // The file dialog, shown modally: the chosen path, or nothing on Cancel.
    using FileChooser = std::function<std::optional<QString>(QWidget *parent, const QString &current)>;

    PictureRows(const CollateralPanel &panel, QWidget *window);

    void chooseFile(int row);
    void scan(int row);
    void webcam(int row);
    void remove(int row); // path emptied, name "-"
    void view(int row);   // the desktop's picture viewer; nothing for an empty path
    void nameFromPath(int row);

    // A capture's answer for a slot: taken into that slot's row only while the window still shows
    // the contract that asked for it; refused with a message otherwise.
    void store(const QString &slotTag, const QString &fileName);
    // The window now shows another contract (a new one, or one loaded): answers still on their
    // way belong to the one before.
    void contractChanged();

    // The dialog as the choose buttons show it: title, the seven filters with "All Image Files"
    // selected, started at the row's path (at the Images folder for an empty row).
    static QFileDialog *pictureDialog(QWidget *parent, const QString &current);
    // Tests put a chooser of their own in place of the dialog; an empty one restores it.
    static void setFileChooser(FileChooser chooser);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setPath(int row, const QString &path);
    void askCapture(int row, bool webcam);

    CollateralPanel m_panel;
    QWidget *m_window;
    int m_contract = 0;          // counts the contracts the window has shown
    QHash<QString, int> m_asked; // slot tag -> the contract a capture was asked for
};

// The slot tag of a picture row: "B1", "B2", "B3".
QString slotTagOf(int row);

} // namespace vonu
