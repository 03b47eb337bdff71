#pragma once

#include "common/serversettings.h"

#include <QString>
#include <QStringList>

namespace vonu {

// The server's three schemas of a new data folder, made under their building names and put in
// place only together: until keep(), the destructor gives the ones already put in place their
// building names back and drops all three, so a failure at any point leaves the server as it was.
// Messages are Thai.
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
    // Renames the three to their own names. The error, or an empty text.
    QString putInPlace();
    // The schemas stay as they are.
    void keep() { m_kept = true; }

private:
    QStringList schemas() const;

    ServerSettings m_server;
    QStringList m_built;
    QStringList m_inPlace;
    bool m_kept = false;
};

} // namespace vonu
