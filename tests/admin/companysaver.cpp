// Another workstation saving the lender's name in its company window, for tests:
//   companysaver <loan database file> <customer database file> <name> [hold]
//   companysaver <the server's [Database] lines, see testserver.h> - <name> [hold]
// It opens the window (which reads the details), prints "read", waits for a line on standard
// input, types `name` into the name box and presses "จัดเก็บ"; then prints each message the
// window said as "said: <first line>" and "stored" or "not stored". With "hold" it says "holding"
// on standard error just before the second write of the lender's details and waits to be killed.
#include "admin/ui/companywindow.h"

#include "common/database.h"
#include "common/session.h"
#include "common/sqlquery.h"
#include "support/recordingmessenger.h"
#include "support/testserver.h"

#include <QApplication>
#include <QLineEdit>
#include <QTextStream>
#include <QThread>

#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4 && !(args.size() == 5 && args.at(4) == u"hold"))
        return 2;
    QTextStream out(stdout);
    try {
        const auto server = serverFromArgument(args.at(1));
        const auto error = server ? vonu::Database::openServer(*server) : vonu::Database::openDatabases(args.at(1), args.at(2));
        if (error)
            throw vonu::DbFailure(error->text());
        vonu::Session::login().rights.tool = QStringLiteral("อนุญาต");
        vonu::MessengerGuard messages;
        messages->answers.push_back(vonu::Answer::No); // a refusal keeps the typing
        auto *window = new vonu::CompanyWindow;
        if (!messages->shown.isEmpty())
            throw vonu::Failure(messages->lastText());
        out << "read\n";
        out.flush();
        std::string go;
        std::getline(std::cin, go);

        int writes = 0;
        if (args.size() == 5)
            vonu::SqlTrace::setObserver([&writes](const QSqlDatabase &, const QString &sql, const QVariantList &) {
                if (!sql.startsWith(u"UPDATE") || !sql.contains(u"config_setting") || ++writes < 2)
                    return;
                std::fputs("holding\n", stderr);
                std::fflush(stderr);
                for (;;)
                    QThread::sleep(60);
            });
        window->findChild<QLineEdit *>(QStringLiteral("Text1"))->setText(args.at(3));
        const bool stored = window->save();
        for (const vonu::Message &message : std::as_const(messages->shown))
            out << "said: " << message.text.section(u'\n', 0, 0) << '\n';
        out << (stored ? "stored\n" : "not stored\n");
        delete window;
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
