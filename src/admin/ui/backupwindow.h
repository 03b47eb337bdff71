#pragma once

#include "admin/store/backupcopier.h"

#include <QWidget>

#include <functional>

class QFileSystemModel;
class QLabel;
class QProgressBar;
class QPushButton;
class QTreeView;

namespace vonu {

// "Backup Database" (Backup): copies the files and folders that the settings file lists into a
// folder the user picks, and records the folder and the time of the last complete run.
class BackupWindow : public QWidget
{
    Q_OBJECT
public:
    explicit BackupWindow(QWidget *parent = nullptr);

    // The target folder, as the folder list shows it (Label7).
    QString targetFolder() const;
    void setTargetFolder(const QString &path);
    // "สำรองข้อมูล": returns whether every copy succeeded; the run is then recorded (a record that
    // fails is said in the message of the finished backup). With the data on a server it copies
    // the folder's own files and writes a dump of the server's schemas beside them with pg_dump;
    // without pg_dump, or when the dump fails, it says what was copied and what was not
    // (withoutDumpText, or the dump's failure), and the run is not recorded.
    bool runBackup();
    static QString withoutDumpText(const QString &place, const QString &target, const BackupResult &copied);
    // What the backup in `target` holds, part by part, and what it left out.
    static QString contentsText(const QString &target, const BackupResult &copied);
    // Where the window looks for pg_dump (ServerDump::findProgram; tests give another finder).
    void setDumpFinder(std::function<QString()> finder) { m_findDump = std::move(finder); }

    QProgressBar *progressBar() const { return m_progress; }

private:
    // The server's dump into the backup folder; false when pg_dump is not installed.
    bool dumpServer(const QString &target);

    std::function<QString()> m_findDump;
    QFileSystemModel *m_folders;
    QTreeView *m_folderList;  // Dir1
    QLabel *m_target;         // Label7
    QLabel *m_lastRun;        // Label2
    QLabel *m_working;        // Label11
    QProgressBar *m_progress; // ProgressBar1
    QPushButton *m_run;       // Command4(1)
    QPushButton *m_back;      // Command5
};

} // namespace vonu
