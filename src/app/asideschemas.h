#pragma once

#include "common/scopedconnection.h"
#include "common/serversettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace vonu {

// The server's three schemas of a new data folder, made under their building names and put in
// place together, in one transaction. Each is marked as not yet in place (a table of its own
// naming the data folder the make puts in place) until keep(), once that folder is in place.
// Until keep(), the destructor gives the schemas back their building names when they were put in
// place and drops the three, again in one transaction, so a failure at any point leaves the
// server as it was. What a killed make or a lost server leaves, the next make clears: building
// schemas by their names, schemas under their own names only when marked and their data folder
// does not name them. One make at a time works on a schema name of a server's database. Messages
// are Thai.
class AsideSchemas
{
public:
    // `folder`: the data folder the make puts in place (an absolute path).
    AsideSchemas(ServerSettings server, QString folder) : m_server(std::move(server)), m_folder(std::move(folder)) {}
    ~AsideSchemas();
    AsideSchemas(const AsideSchemas &) = delete;
    AsideSchemas &operator=(const AsideSchemas &) = delete;

    // Refuses while another make works on any of the three schema names, and when any of the three
    // exists as a book a data folder may use: not marked, or marked with a data folder whose
    // settings file names it (that book is in place: its marks go). Drops those an interrupted
    // make left marked, then makes each, with its tables, settings rows and mark, under its
    // building name. The error, or an empty text.
    QString build();
    // Renames the three to their own names, all or none. The error, or an empty text.
    QString putInPlace();
    // The data folder is in place: the schemas stay as they are and their marks go (marks that
    // cannot be removed now stay on a book its folder names, which the next make leaves alone).
    void keep();

private:
    QStringList schemas() const;

    ServerSettings m_server;
    QString m_folder;
    std::optional<ScopedConnection> m_makeLock; // held while this make works on the server
    bool m_built = false;    // building schemas may exist
    bool m_renaming = false; // the renames were sent: whether they landed, the catalog tells
    bool m_kept = false;
};

} // namespace vonu
