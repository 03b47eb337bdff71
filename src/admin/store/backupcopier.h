#pragma once

#include "common/settingsfile.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace vonu {

// What one backup run did: files copied, and files left because their copy was as new.
struct BackupResult
{
    int copied = 0;
    int unchanged = 0;
    QStringList leftOut; // file entries that matched nothing, with the databases on a server
    // What the backup holds, part by part in the order copied (a part with no file of its own
    // left out, but a listed entry), and the subfolders it left out: only a folder's own files
    // are copied.
    struct Part
    {
        enum class Kind { ListedFiles, ListedFolder, Databases, Reports, Pictures, SettingsFile };
        Kind kind;
        QString name; // the entry, folder or file
        int files = 0;
    };
    QList<Part> parts;
    QStringList subfoldersLeft;
};

namespace BackupCopier {

// The data folder's pictures, backed up whatever the settings file lists.
inline constexpr auto PicturesFolder = "Images";

// The message of a missing source, followed by a new line and what is missing.
inline constexpr int MissingSource = 53;
QString missingSourceText();

// Copies, in order, each file entry of `lists` (a name or a pattern with * and ?, in
// `lists.drivePath`) into `target`, then each folder entry's own files (not its subfolders) into
// the folder of that name under `target`; then, when the lists name their settings file, what
// makes the copy a data folder of its own: the databases the settings name (at their place in the
// copy, SettingsFile::placeInCopy), the report definitions (*.rpt), the pictures (the own files of
// PicturesFolder, whatever the lists leave out) and the settings file with its paths relative to
// the copy. New folders and copies are readable by their owner only. A file is copied when its copy is missing
// or older, and then overwrites it; the copy keeps the source's modification time, so a later run copies only what changed.
// Databases (SQLite files) are copied with SQLite's backup, never as a half-written file; every copy is written beside its place
// and renamed onto it. `progress` gets 0 to 100: the entries done × 100 / the number of entries, and shares in between while a
// large copy runs. Throws Failure at the first thing that fails, and copies nothing more: number MissingSource for a file entry
// that matches nothing (unless the databases are on a server: then it is left out), a missing folder or an empty entry; an entry that is an absolute path or goes up with ".."; a file that
// cannot be copied.
// `databasesOnServer`: a file entry that matches nothing (the "*.mdb" of the first-run lists) is
// left out and named in the result rather than stopping the backup.
BackupResult run(const SettingsFile::BackupLists &lists, const QString &target, const std::function<void(int)> &progress = {},
                 bool databasesOnServer = false);

} // namespace BackupCopier
} // namespace vonu
