/*
 * A window that backs up the program's data into a folder the user picks from a folder tree, then
 * records that folder and the time in the loan database's settings row. The constructor lays out
 * the widgets and shows the folder and time of the last run; m_target's text is the chosen folder
 * and follows the tree's current item. runBackup copies the listed files with BackupCopier, adds a
 * pg_dump of the server through dumpServer when the data is on a server, and only then records the
 * run. contentsText and withoutDumpText word what was copied.
 */
#include "backupwindow.h"

#include "common/messagetitles.h"
#include "common/session.h"

#include "admin/settingsrow.h"
#include "admin/store/backupcopier.h"
#include "admin/store/serverdump.h"
#include "admin/store/settingsstore.h"

#include "common/actionboundary.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/messenger.h"
#include "common/settingsfile.h"
#include "common/twips.h"
#include "common/ui/formwidgets.h"
#include "common/ui/windowkeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QPushButton>
#include <QTreeView>

namespace vonu {

namespace {

// A folder as it is recorded: without a trailing "/" unless it is the root.
QString recorded(const QString &path)
{
    // cleanPath drops a trailing slash, so /home/a/ is recorded as /home/a; an empty path is
    // recorded as /.
    QString p = QDir::cleanPath(path);
    return p.isEmpty() ? QStringLiteral("/") : p;
}

} // namespace

// By default pg_dump is looked up anew on each dump through this finder; setDumpFinder swaps it.
BackupWindow::BackupWindow(QWidget *parent) : QWidget(parent, Qt::Window), m_findDump(&ServerDump::findProgram)
{
    setObjectName(QStringLiteral("Backup"));
    setWindowTitle(QStringLiteral("Backup Database"));

    m_folders = new QFileSystemModel(this);
    // Only folders are listed, so files never show in the tree.
    m_folders->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folders->setRootPath(QStringLiteral("/"));
    m_folderList = new QTreeView;
    m_folderList->setObjectName(QStringLiteral("Dir1"));
    m_folderList->setModel(m_folders);
    // Every column but the first, the name, is hidden.
    for (int column = 1; column < m_folders->columnCount(); ++column)
        m_folderList->hideColumn(column);
    m_folderList->header()->hide();
    auto *listCaption = formwidgets::captionLabel(QStringLiteral("Path ที่เก็บไฟล์ Backup"), nullptr, QStringLiteral("Label8"));
    m_target = new QLabel;
    m_target->setObjectName(QStringLiteral("Label7"));
    m_target->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_target->setWordWrap(true);
    auto *lastCaption = formwidgets::captionLabel(QStringLiteral("สำรองข้อมูลล่าสุดเมื่อ"), nullptr, QStringLiteral("Label1"));
    m_lastRun = new QLabel;
    m_lastRun->setObjectName(QStringLiteral("Label2"));
    m_working = formwidgets::captionLabel(QStringLiteral("กำลังสำรองข้อมูล  โปรดรอสักครู่"), nullptr, QStringLiteral("Label11"));
    m_working->hide();
    m_progress = new QProgressBar;
    m_progress->setObjectName(QStringLiteral("ProgressBar1"));
    m_progress->setRange(0, 100);
    m_progress->hide();
    m_run = formwidgets::namedButton(QStringLiteral("Command4(1)"), QStringLiteral("สำรองข้อมูล"));
    m_run->setToolTip(QStringLiteral("จาก คอมพ์ ลง Diskette"));
    m_back = formwidgets::namedButton(QStringLiteral("Command5"), QStringLiteral("กลับเมนูหลัก"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(listCaption, 0, 0, 1, 2);
    grid->addWidget(m_folderList, 1, 0, 1, 2);
    grid->addWidget(m_target, 2, 0, 1, 2);
    grid->addWidget(lastCaption, 3, 0);
    grid->addWidget(m_lastRun, 3, 1);
    grid->addWidget(m_working, 4, 0, 1, 2);
    grid->addWidget(m_progress, 5, 0, 1, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_run);
    buttons->addStretch();
    buttons->addWidget(m_back);
    grid->addLayout(buttons, 6, 0, 1, 2);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(1, 1);

    // Choosing a folder writes its full path into m_target, which targetFolder reads.
    connect(m_folderList->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current) { m_target->setText(m_folders->filePath(current)); });
    connect(m_run, &QPushButton::clicked, this, &BackupWindow::runBackup);
    connect(m_back, &QPushButton::clicked, this, &QWidget::close);
    formwidgets::nameBoxByLabel(listCaption, m_folderList);
    WindowKeys::pressOnEscape(this, m_back);

    // The folder of the last run, or the home folder when that one is gone.
    QString folder;
    // If the row cannot be read, or holds no backup_path, folder stays empty and the home folder
    // is used.
    runTrapped(
        [&] {
            if (const auto row = SettingsRow::load(Database::loan())) {
                folder = row->text(QStringLiteral("backup_path"));
                const QDateTime last = ParseStoredDateTime(row->text(QStringLiteral("backup_date")));
                // A stored date that does not parse is shown as it is stored.
                m_lastRun->setText(last.isValid() ? ShortDate(last.date()) + last.toString(QStringLiteral(" HH:mm:ss"))
                                                  : row->text(QStringLiteral("backup_date")));
            }
        },
        ErrorTitle, Message::Icon::Critical);
    // A recorded folder that is gone, or is not a folder, also falls back to the home folder.
    setTargetFolder(!folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath());

    resize(520, 560);
    centreOnScreen(this);
    m_run->setFocus();
}

// Each part gives one line with its file count, except the settings file, which gives only its
// name: a Pictures part named pic with 12 files adds one line naming pic and 12 files.
QString BackupWindow::contentsText(const QString &target, const BackupResult &copied)
{
    using Kind = BackupResult::Part::Kind;
    QString text = QStringLiteral("คัดลอกไว้ที่ ") + target + u':';
    for (const BackupResult::Part &part : copied.parts) {
        const QString files = QStringLiteral(" %1 ไฟล์").arg(part.files);
        switch (part.kind) {
        case Kind::ListedFiles:
            text += QStringLiteral("\n- ไฟล์ ") + part.name + files;
            break;
        case Kind::ListedFolder:
            text += QStringLiteral("\n- โฟลเดอร์ ") + part.name + files;
            break;
        case Kind::Databases:
            text += QStringLiteral("\n- ฐานข้อมูล") + files;
            break;
        case Kind::Reports:
            text += QStringLiteral("\n- แบบรายงาน (") + part.name + u')' + files;
            break;
        case Kind::Pictures:
            text += QStringLiteral("\n- รูปภาพในโฟลเดอร์ ") + part.name + files;
            break;
        case Kind::SettingsFile:
            text += QStringLiteral("\n- ไฟล์ตั้งค่า ") + part.name;
            break;
        }
    }
    if (!copied.leftOut.isEmpty())
        text += QStringLiteral("\nไม่ได้คัดลอก ") + copied.leftOut.join(QStringLiteral(", "))
            + QStringLiteral(": ไม่มีไฟล์นี้ในโฟลเดอร์ข้อมูล เพราะฐานข้อมูลอยู่บนเครื่องแม่ข่าย");
    if (!copied.subfoldersLeft.isEmpty())
        text += QStringLiteral("\nไม่ได้คัดลอกโฟลเดอร์ย่อย ") + copied.subfoldersLeft.join(QStringLiteral(", "))
            + QStringLiteral(": สำรองเฉพาะไฟล์ในโฟลเดอร์ที่ตั้งไว้ ไม่รวมโฟลเดอร์ย่อย");
    return text;
}

QString BackupWindow::withoutDumpText(const QString &place, const QString &target, const BackupResult &copied)
{
    return contentsText(target, copied) + QStringLiteral("\nแต่ยังไม่ได้สำรองฐานข้อมูลบนเครื่องแม่ข่าย PostgreSQL (") + place
        + QStringLiteral(") เพราะเครื่องนี้ไม่มีโปรแกรม pg_dump\n"
                         "ติดตั้งแพ็กเกจ postgresql-client แล้วสำรองข้อมูลอีกครั้ง หรือให้ผู้ดูแลเครื่องแม่ข่ายสำรองด้วย pg_dump");
}

QString BackupWindow::targetFolder() const
{
    return m_target->text();
}

void BackupWindow::setTargetFolder(const QString &path)
{
    const QModelIndex index = m_folders->index(path);
    m_folderList->setCurrentIndex(index);
    m_folderList->scrollTo(index, QAbstractItemView::PositionAtCenter);
    // This runs after setCurrentIndex, whose currentChanged handler has already written the
    // model's path; for a path the model does not know that is empty, so the path as given is put
    // back.
    m_target->setText(index.isValid() ? m_folders->filePath(index) : path);
}

bool BackupWindow::runBackup()
{
    const QString target = targetFolder();
    m_working->show();
    showMessage(QStringLiteral("สำรองข้อมูลอาจใช้เวลา โปรดรอจนกว่ามีข้อความว่า 'สำรองข้อมูลสมบูรณ์'    กด OK เพื่อเริ่มการ สำรองข้อมูล"),
                InfoTitle, Message::Icon::Information);
    m_progress->setValue(0);
    m_progress->show();
    // The run button stays off until finish runs, and every way out of the function below calls
    // finish.
    m_run->setEnabled(false);
    const auto finish = [this] {
        m_working->hide();
        m_progress->hide();
        m_run->setEnabled(true);
    };
    BackupResult copied;
    try {
        const QString programFolder = Session::login().programFolder;
        // A missing settings file, which lists what to back up, stops the run before anything is
        // copied.
        if (!QFileInfo::exists(SettingsFile::path(programFolder)))
            throw Failure(BackupCopier::missingSourceText() + SettingsFile::path(programFolder), BackupCopier::MissingSource);
        const SettingsFile::BackupLists lists = SettingsFile::readBackupLists(programFolder);
        // Lists with too many entries also stop the run before any copy.
        if (lists.tooMany)
            throw Failure(QStringLiteral("Subscript out of range"), 9);
        // The callback repaints only when the percent changes and lets events run without user
        // input, so the bar moves while clicks wait; the last argument says whether the data is on
        // a server.
        copied = BackupCopier::run(lists, target, [this](int percent) {
            if (percent == m_progress->value())
                return;
            m_progress->setValue(percent);
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }, Database::currentServer().has_value());
        // On a server the databases are not files of this folder: pg_dump writes them beside.
        if (const auto &server = Database::currentServer()) {
            bool dumped = false;
            try {
                dumped = dumpServer(target);
            } catch (const Failure &failed) {
                // A failed dump still reports the copied files, followed by the dump's own
                // message; the run is not recorded.
                finish();
                showMessage(contentsText(target, copied) + QStringLiteral("\nแต่") + failed.message(), ErrorTitle,
                            Message::Icon::Warning);
                return false;
            }
            // Without pg_dump on this machine the copy stands, but the run is not recorded.
            if (!dumped) {
                finish();
                showMessage(withoutDumpText(server->place(), target, copied), InfoTitle, Message::Icon::Warning);
                return false;
            }
        }
    } catch (...) {
        // Any other exception, including one from the copy, ends the run unrecorded with its
        // message.
        const Failure failure = CaughtFailure();
        finish();
        showMessage(failure.message(), ErrorTitle, Message::Icon::Critical);
        return false;
    }
    finish();
    QString done = QStringLiteral("      สำรองข้อมูลสมบูรณ์         \n") + contentsText(target, copied);
    // The dump's file name is listed beside the copied parts.
    if (const auto &server = Database::currentServer())
        done += QStringLiteral("\n- ฐานข้อมูลบนเครื่องแม่ข่าย: ") + ServerDump::fileName(*server);
    // The backup is whole once its files are: a record that fails after them is said beside it.
    // (A connection lost while the copy ran is opened again first, as for any action.)
    Message::Icon icon = Message::Icon::Information;
    // Recording happens only after every copy and dump succeeded; a failure here turns the message
    // into a warning, but the function still returns true.
    try {
        runReconnecting([&] {
            const QDateTime now = Clock::now();
            SettingsStore::updateLoanRow(
                Database::loan(),
                {{QStringLiteral("backup_path"), recorded(target)}, {QStringLiteral("backup_date"), IsoDateTime(now)}});
            // The label changes only after the update has returned, so a failed record leaves the
            // previous time shown.
            m_lastRun->setText(ShortDate(now.date()) + now.toString(QStringLiteral(" HH:mm:ss")));
        });
    } catch (...) {
        icon = Message::Icon::Warning;
        done += QStringLiteral("\nแต่บันทึกวันที่ของการสำรองครั้งนี้ไว้ในฐานข้อมูลไม่ได้ (ช่อง \"สำรองข้อมูลล่าสุดเมื่อ\" ยังแสดงครั้งก่อน): ")
            + CaughtFailure().message();
    }
    showMessage(done, InfoTitle, icon);
    m_back->setFocus();
    return true;
}

bool BackupWindow::dumpServer(const QString &target)
{
    // The finder runs on each backup, so pg_dump installed while the window is open is found.
    const QString program = m_findDump();
    if (program.isEmpty())
        return false;
    // runBackup calls this only after seeing a current server, so currentServer holds a value
    // here.
    const ServerSettings &server = *Database::currentServer();
    // pg_dump tells nothing of how far it is: the bar moves to and fro while it runs.
    m_progress->setRange(0, 0);
    const auto restoreRange = qScopeGuard([this] { m_progress->setRange(0, 100); });
    // The dump goes to <target>/<database>.dump, beside the copied files.
    ServerDump::write(program, server, QDir(target).filePath(ServerDump::fileName(server)),
                      [] { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); });
    return true;
}

} // namespace vonu
