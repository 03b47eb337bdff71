#pragma once

#include "common/serversettings.h"

#include <QString>
#include <QStringList>

namespace vonu {

// The server's three schemas of a new data folder, made under their building names and put in
// place together, in one transaction. Until keep(), the destructor gives the schemas back their
// building names when they were put in place and drops the three, again in one transaction, so a
// failure at any point leaves the server as it was; what a lost server keeps of them, the next
// build drops. Messages are Thai.
class AsideSchemas
{
public:
    explicit AsideSchemas(ServerSettings server) : m_server(std::move(server)) {}
    ~AsideSchemas();
    AsideSchemas(const AsideSchemas &) = delete;
    AsideSchemas &operator=(const AsideSchemas &) = delete;

    // Refuses when any of the three exists; else makes each, with its tables and settings rows,
    // under its building name. The error, or an empty text.
    QString build();
    // Renames the three to their own names, all or none. The error, or an empty text.
    QString putInPlace();
    // The schemas stay as they are.
    void keep() { m_kept = true; }

private:
    QStringList schemas() const;

    ServerSettings m_server;
    bool m_built = false;    // building schemas may exist
    bool m_renaming = false; // the renames were sent: whether they landed, the catalog tells
    bool m_kept = false;
};

} // namespace vonu
