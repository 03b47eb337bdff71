#pragma once

#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace vonu {

// A new data folder made aside and put in place only whole: it is built in a hidden folder beside
// `target` (on the same disk, so putting it in place is a rename), then becomes `target` when that
// does not exist, or has its entries moved into `target` (the settings file last) when that is an
// existing folder. Whatever fails, `target` is left as it was: a move that fails moves back what
// it moved, and the destructor removes what was built and the parent folders it made. Messages
// are Thai.
class AsideFolder
{
public:
    explicit AsideFolder(const QString &target);
    ~AsideFolder();
    AsideFolder(const AsideFolder &) = delete;
    AsideFolder &operator=(const AsideFolder &) = delete;

    // Why nothing can be built: `target` is a file, holds a database or settings file already, or
    // the hidden folder cannot be made. Empty when `path` is ready.
    const QString &refusal() const { return m_refusal; }
    // The folder to build in; it does not exist yet.
    QString path() const;
    // Puts the built folder in place; the error, or an empty text.
    QString putInPlace();

private:
    QString m_target;
    QString m_refusal;
    QString m_madeParent; // the first parent folder made for the target, removed on failure
    std::optional<QTemporaryDir> m_aside;
    bool m_inPlace = false;
};

} // namespace vonu
