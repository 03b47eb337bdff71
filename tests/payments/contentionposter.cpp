// One of several workstations posting receipts on the server at once: posts `count` receipts,
// the i-th into contract K<(first + i) mod contracts>, each paying what is due on its current
// instalment. Prints each receipt number a line, then "# retried N" (a write that met another
// workstation's lock for too long, or a deadlock, and was tried again) and "# replanned N" (a
// receipt refused because another workstation paid that instalment first, planned again).
// contentionposter <the server's [Database] lines, see testserver.h> <first> <contracts> <count> <today, ISO>
#include "payments/paymentmessages.h"
#include "payments/store/receiptposting.h"
#include "support/testserver.h"
#include "testcontracts.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

// A failure that waiting and trying again cures: another writer held the lock too long, or the
// server broke a deadlock by ending this transaction.
bool worthRetrying(const vonu::DbFailure &failure)
{
    const QString text = failure.message();
    return dynamic_cast<const vonu::LockWait *>(&failure) || text.contains(QStringLiteral("deadlock detected"))
        || text.contains(QStringLiteral("could not serialize"));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 6)
        return 2;
    QTextStream out(stdout);
    try {
        const auto server = serverFromArgument(args.at(1));
        if (!server)
            return 2;
        const QSqlDatabase db = vonu::Database::openPrivateServer(QStringLiteral("poster"), *server, server->loanSchema);
        const int first = args.at(2).toInt(), contracts = args.at(3).toInt(), count = args.at(4).toInt();
        const QDate today = QDate::fromString(args.at(5), Qt::ISODate);
        int retried = 0, replanned = 0;
        for (int i = 0; i < count; ++i) {
            const QString contract = QStringLiteral("K%1").arg((first + i) % contracts, 3, 10, QChar(u'0'));
            for (;;) {
                try {
                    const testcontracts::Payment pay = testcontracts::planPayment(db, contract, today);
                    if (!pay.plan) {
                        out << "refused: " << pay.refused->message << '\n';
                        break;
                    }
                    const auto posted = vonu::PostReceipt(db, *pay.plan, pay.due.panel.receiptNo);
                    if (posted) {
                        out << posted->receiptNo << '\n';
                        break;
                    }
                    if (posted.refusal().message != vonu::PaymentText::ChangedElsewhere) {
                        out << "refused: " << posted.refusal().message << '\n';
                        break;
                    }
                    ++replanned;
                } catch (const vonu::DbFailure &failure) {
                    if (!worthRetrying(failure))
                        throw;
                    ++retried;
                }
            }
        }
        out << "# retried " << retried << "\n# replanned " << replanned << '\n';
    } catch (const vonu::Failure &failure) {
        QTextStream(stderr) << failure.message() << '\n';
        return 1;
    }
    return 0;
}
