#pragma once

#include <QWidget>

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
    // "สำรองข้อมูล": returns whether every copy succeeded (and the run was recorded). With the
    // data on a server it copies nothing and says so (serverBackupText).
    bool runBackup();
    static QString serverBackupText(const QString &place);

    QProgressBar *progressBar() const { return m_progress; }

private:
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
