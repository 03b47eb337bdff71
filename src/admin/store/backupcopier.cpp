#include "backupcopier.h"

#include "databasecopy.h"

#include "common/failure.h"
#include "common/ownerfiles.h"
#include "common/wholefile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace vonu::BackupCopier {

namespace {

// An entry as a relative path with "/", or a Failure when it is absolute or goes up.
QString checkedEntry(const QString &entry)
{
    QString path = entry.trimmed();
    path.replace(u'\\', u'/');
    if (path.isEmpty())
        throw Failure(missingSourceText() + QStringLiteral("(รายการว่าง)"), MissingSource);
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    const bool absolute = path.startsWith(u'/') || drive.match(path).hasMatch();
    if (absolute || path.split(u'/').contains(QStringLiteral("..")))
        throw Failure(QStringLiteral("รายการสำรองข้อมูลต้องอยู่ในโฟลเดอร์ข้อมูล: ") + entry);
    return path;
}

// The files of `folder` that `pattern` names, in name order; hidden files are left out, as the
// copy command of the system did.
QFileInfoList matching(const QDir &folder, const QString &pattern)
{
    return folder.entryInfoList({pattern}, QDir::Files, QDir::Name);
}

// Gives the file at `path` the modification time `modified`.
bool setModified(const QString &path, const QDateTime &modified)
{
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(modified, QFileDevice::FileModificationTime);
}

class Run
{
public:
    Run(const std::function<void(int)> &progress, int entries) : m_progress(progress), m_entries(entries) {}

    // Starts a part of the backup: the files copied from now on count to it.
    void startPart(BackupResult::Part::Kind kind, const QString &name) { m_result.parts.append({kind, name, 0}); }
    // Closes the current part; one that got no file of its own is dropped unless `kept`.
    void endPart(bool kept)
    {
        if (!kept && m_result.parts.constLast().files == 0)
            m_result.parts.removeLast();
    }
    void countWritten() { ++m_result.parts.last().files; }

    // Copies `source` to `target` unless the copy is as new; `share` reports progress within
    // the current entry.
    void copyFile(const QFileInfo &source, const QString &target, const std::function<void(double)> &share)
    {
        // A database the lists copied already is not copied again for the settings.
        if (m_targets.contains(target))
            return;
        m_targets.insert(target);
        ++m_result.parts.last().files;
        const QFileInfo existing(target);
        const QDateTime modified = source.lastModified();
        if (existing.exists() && existing.lastModified() >= modified) {
            ++m_result.unchanged;
            return;
        }
        // Written whole beside the old copy, which it replaces in one step.
        WholeFile copy(target, WholeFile::Access::OwnerOnly);
        if (DatabaseCopy::isDatabase(source.filePath())) {
            const QString partial = copy.stagingPath();
            if (partial.isEmpty())
                throw Failure(copy.errorString());
            DatabaseCopy::copy(source.filePath(), partial, share);
        } else {
            QFile from(source.filePath());
            if (!from.open(QIODevice::ReadOnly))
                throw Failure(QStringLiteral("คัดลอกไม่ได้: ") + source.filePath() + QStringLiteral(" (") + from.errorString() + u')');
            if (!copy.open(QIODevice::WriteOnly) || !copy.writeFrom(from))
                throw Failure(copy.errorString());
        }
        if (!copy.commit([&](const QString &written) { return setModified(written, modified); }))
            throw Failure(copy.errorString());
        ++m_result.copied;
    }

    void report(int entryDone, double share) const
    {
        if (m_progress && m_entries > 0)
            m_progress(int((entryDone + share) * 100 / m_entries));
    }

    // Copies the own files of `folder` into `copies`; its subfolders are named as left out.
    void copyFolder(const QDir &folder, const QDir &copies, const QString &entry, int done)
    {
        const QFileInfoList files = matching(folder, QStringLiteral("*"));
        for (qsizetype i = 0; i < files.size(); ++i) {
            copyFile(files[i], copies.filePath(files[i].fileName()), [](double) {});
            report(done, double(i + 1) / double(files.size()));
        }
        for (const QString &sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (const QString left = entry + u'/' + sub; !m_result.subfoldersLeft.contains(left))
                m_result.subfoldersLeft << left;
    }

    BackupResult result() const { return m_result; }
    void leaveOut(const QString &entry) { m_result.leftOut << entry; }

private:
    const std::function<void(int)> &m_progress;
    int m_entries;
    BackupResult m_result;
    QSet<QString> m_targets;
};

QDir targetFolder(const QString &path)
{
    if (!OwnerFiles::makeFolder(path))
        throw Failure(QStringLiteral("สร้างโฟลเดอร์ไม่ได้: ") + path);
    return QDir(path);
}

// What makes a copy a data folder the program starts on, whatever the lists hold: the databases
// the settings name, the report definitions and the settings file, its paths relative to the copy.
void copyFolderOwnFiles(Run &run, const SettingsFile::BackupLists &lists, const QDir &data, const QDir &into, int done)
{
    using Kind = BackupResult::Part::Kind;
    run.startPart(Kind::Databases, {});
    for (const QString &database : lists.databases) {
        const QFileInfo source(database);
        if (!source.isFile())
            throw Failure(missingSourceText() + database, MissingSource);
        const QString target = into.filePath(SettingsFile::placeInCopy(lists.drivePath, source.absoluteFilePath()));
        targetFolder(QFileInfo(target).absolutePath());
        run.copyFile(source, target, [](double) {});
    }
    run.endPart(false);
    run.startPart(Kind::Reports, QStringLiteral("*.rpt"));
    for (const QFileInfo &definition : matching(data, QStringLiteral("*.rpt")))
        run.copyFile(definition, into.filePath(definition.fileName()), [](double) {});
    run.endPart(false);
    // The pictures, which a hand-written settings file may not list.
    const QString pictures = QLatin1StringView(PicturesFolder);
    if (const QDir folder(data.filePath(pictures)); folder.exists()) {
        run.startPart(Kind::Pictures, pictures);
        run.copyFolder(folder, targetFolder(into.filePath(pictures)), pictures, done);
        run.endPart(false);
    }
    const QString programFolder = QFileInfo(lists.settingsFile).absolutePath();
    const QString text = SettingsFile::textForCopy(programFolder, lists.drivePath);
    if (text.isEmpty())
        throw Failure(missingSourceText() + lists.settingsFile, MissingSource);
    if (const QString error = SettingsFile::writeOwnerFile(into.filePath(QLatin1StringView(SettingsFile::FileName)), text);
        !error.isEmpty())
        throw Failure(QStringLiteral("คัดลอกไม่ได้: ") + lists.settingsFile + QStringLiteral(" (") + error + u')');
    run.startPart(Kind::SettingsFile, QLatin1StringView(SettingsFile::FileName));
    run.countWritten();
    run.endPart(true);
}

} // namespace

QString missingSourceText()
{
    return QStringLiteral("ไม่พบ ไฟล์ที่จะทำการสำรองข้อมูล\n");
}

BackupResult run(const SettingsFile::BackupLists &lists, const QString &target, const std::function<void(int)> &progress,
                 bool databasesOnServer)
{
    const QDir data(lists.drivePath);
    const QDir into = targetFolder(target);
    const int entries = int(lists.files.size() + lists.dirs.size()) + (lists.settingsFile.isEmpty() ? 0 : 1);
    Run run(progress, entries);
    int done = 0;
    for (const QString &entry : lists.files) {
        const QString path = checkedEntry(entry);
        const QFileInfo where(data.filePath(path));
        const QFileInfoList files = matching(where.dir(), where.fileName());
        if (files.isEmpty() && databasesOnServer) {
            run.leaveOut(entry);
            run.report(++done, 0);
            continue;
        }
        if (files.isEmpty())
            throw Failure(missingSourceText() + data.filePath(path), MissingSource);
        run.startPart(BackupResult::Part::Kind::ListedFiles, path);
        for (qsizetype i = 0; i < files.size(); ++i)
            run.copyFile(files[i], into.filePath(files[i].fileName()),
                         [&](double share) { run.report(done, (i + share) / double(files.size())); });
        run.endPart(true);
        run.report(++done, 0);
    }
    for (const QString &entry : lists.dirs) {
        const QString path = checkedEntry(entry);
        const QDir folder(data.filePath(path));
        if (!folder.exists())
            throw Failure(missingSourceText() + folder.path(), MissingSource);
        run.startPart(BackupResult::Part::Kind::ListedFolder, path);
        run.copyFolder(folder, targetFolder(into.filePath(path)), path, done);
        run.endPart(true);
        run.report(++done, 0);
    }
    if (!lists.settingsFile.isEmpty()) {
        copyFolderOwnFiles(run, lists, data, into, done);
        run.report(++done, 0);
    }
    return run.result();
}

} // namespace vonu::BackupCopier
