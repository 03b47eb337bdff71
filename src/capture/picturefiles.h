#pragma once

#include <QString>

namespace vonu::picturefiles {

// A picture's file name from outside text: `stem` followed by `ending` (".jpg", "_2.jpg"), with
// the stem cut at the end of a character (a letter with its marks) where the whole would pass
// the 255 bytes (UTF-8) a file system takes as one name; a Thai letter takes three.
QString nameWithinLimit(const QString &stem, const QString &ending);

// The scan file of a slot: <images>/<tag>.jpg. A later scan for the same slot replaces it.
QString scanFile(const QString &imagesFolder, const QString &slotTag);

// A new file <images>/<number>.jpg that did not exist before: created empty here (never
// replacing another file, even with another workstation creating one at the same moment) for the
// caller to write. Empty when the folder cannot be made or written.
QString newNumberedFile(const QString &imagesFolder);

// What a record stores for a chosen picture. A slot's scan file (B1.jpg … B3.jpg in the Images
// folder) is shared by every record and replaced by the next scan, so it is copied to a numbered
// file of its own (written whole) and that path returned; any other path comes back as chosen.
// Empty, with the reason in `error`, when the copy fails.
QString ownPicture(const QString &imagesFolder, const QString &chosen, QString *error = nullptr);

// What a record stores for the picture file `file`: its path relative to the data folder when it
// lies inside it ("Images/12.jpg"), so that the folder moved or restored elsewhere still finds its
// pictures; any other path as it stands.
QString recordPath(const QString &dataFolder, const QString &file);

// The file that a record's picture path names in the data folder the program runs on: a relative
// path inside that folder; an absolute one as it stands, unless it lies outside the folder in a
// folder named Images and this folder's Images holds a file of its name (a record stored while the
// data folder was elsewhere: a backup restored at another path, a folder moved).
QString fileOf(const QString &dataFolder, const QString &stored);

} // namespace vonu::picturefiles
