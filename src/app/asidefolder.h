#pragma once

#include <QLockFile>
#include <QString>

#include <optional>

namespace vonu {

// A new data folder built aside and put in place only whole. It is built in a hidden working
// folder inside `target` (so on the same disk, a mount point's included), and its entries are then
// moved into `target`, the settings file last: a folder with a settings file is complete. Whatever
// fails, `target` is left as it was: a move that fails moves back what it moved, and the
// destructor removes the working folder and the folders it made for `target`. A make that was
// killed leaves its working folder, with the list of what it was moving; the next one removes it
// and what it had moved, unless the settings file had gone in. Messages are Thai.
class AsideFolder
{
public:
    explicit AsideFolder(const QString &target);
    ~AsideFolder();
    AsideFolder(const AsideFolder &) = delete;
    AsideFolder &operator=(const AsideFolder &) = delete;

    // Why nothing can be built: `target` is a file, cannot be written, is being made by another
    // make, or holds anything a new data folder holds. Empty when `path` is ready.
    const QString &refusal() const { return m_refusal; }
    // The folder to build in; it does not exist yet.
    QString path() const;
    // Puts the built folder in place; the error, or an empty text.
    QString putInPlace();

private:
    QString refuse();
    QString clearInterrupted() const;

    QString m_target;
    QString m_refusal;
    QString m_madeParent; // the first folder made for the target (maybe the target), removed on failure
    std::optional<QLockFile> m_lock;
    QString m_working; // the working folder, once this make made it
    bool m_inPlace = false;
};

} // namespace vonu
