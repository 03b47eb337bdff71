/*
 * Keeps one login state and one hand-over state per process as function-local statics, created on
 * first use.
 */
#include "session.h"

#include "settingsfile.h"

#include <QDir>

namespace vonu {

namespace {
LoginState &loginState()
{
    static LoginState state;
    return state;
}
HandOver &handOverState()
{
    static HandOver state;
    return state;
}
} // namespace

QString LoginState::archivePath() const
{
    return QDir(drivePath).filePath(QLatin1StringView(SettingsFile::ArchiveFile));
}

LoginState &Session::login()
{
    return loginState();
}

HandOver &Session::handOver()
{
    return handOverState();
}

void Session::reset()
{
    // Assigning value-initialised structs restores every default, server back to nothing.
    loginState() = {};
    handOverState() = {};
}

} // namespace vonu
