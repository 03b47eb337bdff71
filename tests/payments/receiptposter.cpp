// Another workstation taking payments: posts `count` receipts into a contract, each paying what
// is due on its current instalment, and prints each receipt number (or "refused: ...") a line.
// receiptposter <loan database: file, or schema on the test server> <contract number> <count> <today, ISO>
#include "payments/store/receiptposting.h"
#include "testcontracts.h"

#include "support/otherworkstation.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 5)
        return 2;
    QTextStream out(stdout);
    try {
        const QSqlDatabase db = openDatabaseAt(QStringLiteral("poster"), args.at(1));
        const QDate today = QDate::fromString(args.at(4), Qt::ISODate);
        for (int i = 0; i < args.at(3).toInt(); ++i) {
            const testcontracts::Payment pay = testcontracts::planPayment(db, args.at(2), today);
            if (!pay.plan) {
                out << "refused: " << pay.refused->message << '\n';
                continue;
            }
            const auto posted = vonu::PostReceipt(db, *pay.plan, pay.due.panel.receiptNo);
            if (posted)
                out << posted->receiptNo << '\n';
            else
                out << "refused: " << posted.refusal().message << '\n';
            out.flush();
        }
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
