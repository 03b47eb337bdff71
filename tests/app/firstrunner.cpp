// Runs the first-run set-up on a program folder without a window, as the set-up window's OK does:
// firstrunner <program folder> <employee code>
// Exit status: 0 done, 3 not needed (the folder has an employee), 4 refused, 1 failed.
#include "app/appservices.h"
#include "common/session.h"

#include "common/settingsfile.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    using namespace vonu;
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3)
        return 2;
    LoginState &state = Session::login();
    AppServices::takeStartup(state, args.at(1), SettingsFile::readStartup(args.at(1)));
    if (!AppServices::needsFirstRun(state))
        return 3;
    const auto error = AppServices::runFirstRun(
        state, {QStringLiteral("บริษัท ทดสอบ จำกัด"), args.at(2), QStringLiteral("ผู้ดูแล"), QStringLiteral("pw ") + args.at(2)});
    if (!error)
        return 0;
    QTextStream(stderr) << error->number << ' ' << error->description << '\n';
    return error->number == AppServices::FirstRunBusy || error->number == AppServices::FirstRunDone ? 4 : 1;
}
