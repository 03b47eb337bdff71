#pragma once

#include "common/session.h"
#include "support/shareddatabases.h"

// A fresh data folder, and a session whose tools right lets the administration windows store.
inline QString openAsToolsUser(FreshDataFolders &folders)
{
    const QString folder = folders.open();
    vonu::Session::reset();
    vonu::Session::login().rights.tool = QStringLiteral("อนุญาต");
    return folder;
}
