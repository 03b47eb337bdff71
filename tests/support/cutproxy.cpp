// Stands between workstations and a PostgreSQL server, for trying by hand what a lost COMMIT, or
// a lost answer to it, does to the program (CommitCutProxy). Not a test.
// Usage: vonu_cutproxy HOST PORT; prints the port to connect to, then reads commands, one a line:
//   after TEXT    pass the COMMIT of the next transaction that ran a statement holding TEXT
//                 (e.g. INSERT INTO "policy"), then cut both sides before its answer is handed on
//   before TEXT   cut both sides instead of passing that COMMIT on
//   swallow TEXT  hold that COMMIT back and keep both sides open (the workstation waits, its
//                 session stays in its transaction until the server ends it)
//   statement TEXT  pass the next statement holding TEXT that commits itself (no COMMIT of its
//                 own, e.g. INSERT INTO "size"), then cut both sides before its answer
//   handon TEXT   pass that COMMIT on, hand its answer on, then cut both sides; the server is
//                 away from then on (the write is done and the workstation knows it; what it
//                 does next finds no server) until "back"
//   away / back   the server is unreachable / reachable again
// and prints "cut" once an asked-for cut has happened.
#include "commitcutproxy.h"

#include <QTextStream>
#include <QThread>

#include <iostream>
#include <map>
#include <string>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::cerr << "usage: vonu_cutproxy HOST PORT\n";
        return 2;
    }
    CommitCutProxy proxy(QString::fromLocal8Bit(argv[1]), QByteArray(argv[2]).toInt());
    std::cout << proxy.port() << std::endl;
    using Cut = CommitCutProxy::Cut;
    const std::map<QByteArray, Cut> cuts = {
        {"after", Cut::AfterAnswer},        {"before", Cut::BeforeCommit},      {"swallow", Cut::SwallowCommit},
        {"statement", Cut::AfterStatement}, {"handon", Cut::AnswerThenAway}};
    std::string line;
    while (std::getline(std::cin, line)) {
        const QByteArray command = QByteArray::fromStdString(line).trimmed();
        const qsizetype space = command.indexOf(' ');
        const QByteArray word = space < 0 ? command : command.left(space); // left(-1) is empty
        const QByteArray text = command.mid(word.size()).trimmed();
        if (const auto cut = cuts.find(word); cut != cuts.end()) {
            proxy.cutAtCommitOf(cut->second, text);
            while (!proxy.hasCut())
                QThread::msleep(50);
            std::cout << "cut" << std::endl;
        } else if (word == "away" || word == "back") {
            proxy.setServerAway(word == "away");
        }
    }
    return 0;
}
