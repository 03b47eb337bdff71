/*
 * Checks, against a PostgreSQL server reached through a CommitCutProxy, that each write the
 * application makes lands once or not at all when the link is cut around its COMMIT or one of its
 * statements, and that the user is told which in one message. initTestCase builds a demo database
 * on the server through the proxy and logs in a supervisor. Each test slot then builds a write
 * from one of three factories (action, windowSave, answeredWrite), arms the proxy, runs the write,
 * lifts the server's absence, reopens idle connections with reopenUnused, and compares database
 * counts with what MessengerGuard recorded. The factories return closures that share state through
 * shared_ptr, so values made before the cut are still there when the write runs and when it is
 * checked. Later slots cover lock waits, backups, and customer searches and lists while the server
 * is away.
 */
#include "admin/accessright.h"
#include "admin/employeestore.h"
#include "admin/store/serverdump.h"
#include "admin/ui/backupwindow.h"
#include "admin/ui/companywindow.h"
#include "admin/store/penaltystepstore.h"
#include "admin/ui/penaltystepmodel.h"
#include "app/demodata.h"
#include "common/actionboundary.h"
#include "common/connectionlost.h"
#include "common/database.h"
#include "common/dates.h"
#include "common/preparedsql.h"
#include "common/schema/columns.h"
#include "common/session.h"
#include "common/sqlquery.h"
#include "contracts/contractsample.h"
#include "contracts/store/contractdeletion.h"
#include "contracts/store/contractreader.h"
#include "contracts/store/contractstore.h"
#include "customers/customerrow.h"
#include "customers/customersearch.h"
#include "customers/store/customerlist.h"
#include "customers/store/customerstore.h"
#include "customers/store/customertransfer.h"
#include "customers/store/lookuptablemodel.h"
#include "payments/store/paymentcancel.h"
#include "payments/store/receiptposting.h"
#include "payments/store/topupposting.h"
#include "payments/windowdriver.h"
#include "payments/ui/archivemovedesk.h"
#include "payments/ui/interestdesk.h"
#include "customers/ui/customerpicturerequest.h"
#include "payments/ui/interestwindow.h"
#include "payments/ui/paymentprinter.h"
#include "customers/ui/customerform.h"
#include "customers/ui/customerwindow.h"
#include "customers/ui/searchpanel.h"
#include "admin/ui/printersettingswindow.h"
#include "admin/ui/settingswindow.h"
#include "admin/ui/userswindow.h"
#include "contracts/contractwindowdriver.h"
#include "contracts/ui/partypanel.h"
#include "customers/partylookup.h"
#include "customers/store/customerlookup.h"
#include "support/findchild.h"
#include "support/commitcutproxy.h"
#include "support/namedwrites.h"
#include "support/recordingmessenger.h"
#include "support/testserver.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QElapsedTimer>
#include <QPointer>
#include <QScopeGuard>
#include <QProcess>
#include <QScopeGuard>
#include <QTableView>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <optional>

namespace {

using Cut = CommitCutProxy::Cut;

// Each SQL text passed here selects one value in one row, such as a COUNT, MAX or a counter
// column. Its first cell is read as an int. Callers turn it into "how many times is the write
// there" by subtracting a count taken earlier or by filtering on a value only the write sets.
int count(const QSqlDatabase &db, const SqlStatement &sql, const QVariantList &values = {})
{
    return scalarSql(db, sql, values)->toInt();
}

// One write action as its window runs it: `prepare` sets up what it needs (its own contract or
// customer, made before any cut), `act` runs it, `times` counts how often the write is in the
// database now (-1 when the window shows otherwise), `what` is how the message names it (its
// start), `statement` a text of the statement that writes it, for a cut after that statement.
struct WriteAction
{
    // Run before the proxy is armed, so any rows it writes (its contract, customer or table row)
    // can never be the statement that is cut.
    std::function<void()> prepare;
    // Run with the proxy armed. Most entries wrap the store call in runTrapped, so a lost
    // connection ends as a recorded message rather than an exception escaping the test.
    std::function<void()> act;
    // Compared with the data row's expected count: 1 when the answer was lost, 0 when the COMMIT
    // was lost. Returning -1 matches neither, so a window that disagrees with the table fails the
    // row even when the table alone looks right.
    std::function<int()> times;
    // toldOnce looks for this text straight after the head of the found-stored or found-not-stored
    // message. It may stop before a number the test cannot know in advance, such as the new
    // contract's number.
    QString what;
    // Only read for Cut::AfterStatement rows, where it is handed to cutAfterStatement. The actions
    // that are never run with that cut leave it empty.
    QByteArray statement = {};
};

// Gives each cut a different suffix. A code or group name made for one cut's row therefore never
// clashes with the same action's row under another cut, since all rows share one database.
QString cutName(CommitCutProxy::Cut cut)
{
    return QString::number(int(cut));
}

// Whether the lookup model shows `value` stored (not as typed into its new row) at `row`.
bool showsStored(const LookupTableModel &model, int row, const QString &value)
{
    // The lookup model always ends with an empty row for typing a new entry. A stored value sits
    // above it and that last row is empty again. Example: with 5 rows, the value at row 3 and row
    // 4 empty means stored. The value still at row 4 would fail the first condition, because row
    // must be below rowCount() - 1.
    return row < model.rowCount() - 1 && model.index(row, 0).data().toString() == value
        && model.index(model.rowCount() - 1, 0).data().toString().isEmpty();
}

// A window's save as its user presses it again after an outcome that could not be told:
// `press` presses it, `stored` counts the window's writes in the database, `shown` is what the
// window shows of the stored one (its number, code or cell; empty while none), `what` how the
// message names that write.
struct WindowSave
{
    // aSecondSaveFindsTheFirst presses it twice: once with the proxy armed, and once after the
    // server is back.
    std::function<void()> press;
    // Most windows count as a difference from a total taken when the save was built, so rows left
    // by earlier tests are not counted.
    std::function<int()> stored;
    // After the second press the test only needs this to be non-empty. An empty text means the
    // window does not show the write as stored.
    std::function<QString()> shown;
    // A function rather than a string, because the contract's number and the customer's code
    // appear in the window only once the save has run.
    std::function<QString()> what;
};

// A window's write as its user makes it, for a cut just after the answer to its COMMIT reached the
// workstation (every window write commits as a named action). `press` presses its
// button, what it needs made ready before; `trigger` is a text of a statement of the write (empty:
// the next COMMIT); `stored` counts the write in the database; `said` is a text the one message
// holds (empty: any message, or none); `shown` checks what the window shows once the server is
// back; `again` presses the same button again (stored() is then checked unchanged).
struct AnsweredWrite
{
    // Everything the window needs before the press is done by the factory, so the proxy is armed
    // only around this call.
    std::function<void()> press;
    QByteArray trigger;
    std::function<int()> stored;
    // Compared with contains. An empty expected text is contained in anything, so it also passes
    // when no message was shown at all.
    std::function<QString()> said;
    // Left out of the brace list by windows with nothing visible to check; the default does
    // nothing.
    std::function<void()> shown = [] {};
    // Windows whose button cannot be pressed a second time keep this no-op. The test still checks
    // that stored() stays at 1 after it.
    std::function<void()> again = [] {};
};

// The part of a message made by `text` from the marked pieces, before the first mark.
QString headOf(const std::function<QString(const QString &mark)> &text)
{
    const QString mark = QStringLiteral("\u0001");
    return text(mark).section(mark, 0, 0);
}

} // namespace

// Lets QTest::addColumn<Cut> and QFETCH carry the enum through the data tables.
Q_DECLARE_METATYPE(CommitCutProxy::Cut)

// Every write action with its COMMIT cut on the way to the server, or the server's answer to it
// cut on the way back: the database holds the write once or not at all, never twice, and the
// user is told which.
class TestServerNetwork : public PaymentWindowTest
{
    Q_OBJECT

    std::optional<CommitCutProxy> m_proxy;
    // A copy of the direct server settings with the port swapped for the proxy's. Every connection
    // the application opens from these settings therefore passes through the proxy and can be cut.
    ServerSettings m_server; // reached through the proxy

    // Shorthands for the connections the code under test is given here, so the test's own counts
    // read the same schemas the stores write.
    static QSqlDatabase loan() { return Database::loan(); }
    static QSqlDatabase customers() { return Database::customers(); }

    // A contract of the test's own for the action, one per method and period.
    static QString paymentContract(const QString &method, Cut cut)
    {
        // For each method, the answer-lost row and the commit-lost row make contracts with
        // different periods, so the two rows never share a contract. Any cut other than
        // AfterAnswer gets the weekly period. The returned number is built the way addContract
        // names the contract: "T-", the method, "-", and the period's letter.
        const QString period = cut == Cut::AfterAnswer ? QStringLiteral("วัน") : QStringLiteral("สัปดาห์");
        testcontracts::addContract(loan(), method, period, Today);
        return "T-" + method + "-" + testcontracts::letterOf(period);
    }

    // Used only to set up paid instalments. A payment that cannot be planned or posted stops the
    // whole run with qFatal, because every later count would be meaningless.
    static void pay(const QString &policyNo)
    {
        const testcontracts::Payment payment = testcontracts::planPayment(loan(), policyNo, Today, QStringLiteral("1000"));
        if (!payment.plan || !PostReceipt(loan(), *payment.plan, payment.due.panel.receiptNo))
            qFatal("cannot pay %s", qPrintable(policyNo));
    }

    // A new monthly contract whose parties are in the register, numbered from the counter now.
    static NewContract registeredContract()
    {
        // The counter is read at each call, so the prepare step and the act step of "contract
        // stored" each get a contract numbered from the counter as it stands at that moment.
        NewContract contract = sampleContract("03-", "1", count(loan(), "SELECT Run_Policy3 FROM config_setting"));
        // The parties go into the customer database, which is a separate connection from the loan
        // database where the contract itself is stored.
        registerParties(contract.write.policy, customers());
        return contract;
    }

    static QString storedContract()
    {
        // Stores a contract at once, before any cut, and returns its policy number. The change and
        // delete actions use it to have a contract to work on.
        return ContractStore(loan(), customers()).create(registeredContract())->policy_no;
    }

    // Builds the closures for one named action. They share one QVariantMap through a shared_ptr,
    // so a number or count that prepare saves is still there for act and times after this function
    // returns. The value lambda reads the map back by key; a key never set gives an invalid
    // QVariant. A name that matches no branch ends the run with qFatal.
    WriteAction action(const QString &name, Cut cut)
    {
        auto state = std::make_shared<QVariantMap>();
        const auto value = [state](const char *key) { return state->value(QLatin1StringView(key)); };
        // times is the change in the Policy count since prepare, so rows from earlier tests never
        // count. One store gives 1, none gives 0.
        if (name == u"contract stored") {
            return {[=] {
                        registeredContract(); // its parties are in the register before the cut
                        (*state)["before"] = count(loan(), "SELECT COUNT(*) FROM Policy");
                    },
                    [] {
                        const NewContract contract = registeredContract();
                        runTrapped([&] { ContractStore(loan(), customers()).create(contract); });
                    },
                    [=] { return count(loan(), "SELECT COUNT(*) FROM Policy") - value("before").toInt(); }, "สัญญาใหม่เลขที่ "};
        }
        if (name == u"contract changed") {
            return {[=] { (*state)["number"] = storedContract(); },
                    [=] {
                        // The sample is only a full set of column values. Its number is then
                        // replaced with the stored contract's and its note with the edited text,
                        // so the update changes only the note.
                        NewContract changed = sampleContract("03-", "1", 0);
                        PolicyValues &values = changed.write.policy;
                        values.values[values.columns.indexOf("Policy_no")] = value("number");
                        values.values[values.columns.indexOf("P_note")] = QStringLiteral("แก้ไขแล้ว");
                        ContractStore store(loan(), customers());
                        const QSqlRecord row = *store.find(value("number").toString());
                        values.values[values.columns.indexOf("Ref_no")] = row.value("Ref_no"); // its own, kept
                        // The row's stamp, taken as it was read, is passed to update as the state
                        // the edit started from.
                        const RowStamp read = StampOf(row);
                        runTrapped([&] { store.update(value("number").toString(), values, read); });
                    },
                    [=] {
                        // A row counts only if it carries the new note, so an update that did not
                        // land gives 0 even though the contract exists.
                        return count(loan(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ? AND P_note = 'แก้ไขแล้ว'",
                                     {value("number")});
                    },
                    "การแก้ไขสัญญาเลขที่ "};
        }
        if (name == u"contract deleted") {
            return {[=] { (*state)["number"] = storedContract(); },
                    [=] {
                        runTrapped([&] {
                            const QString number = value("number").toString();
                            // The deletion gets the whole contract, read just before, together
                            // with the reason, the user and a fixed 09:00 time.
                            DeleteContract(loan(), {number, "ทดสอบ", "admin", QDateTime(Today, QTime(9, 0)), *ReadContract(loan(), number)});
                        });
                    },
                    [=] {
                        // A deleted contract leaves one Log row and no Policy row; a kept one
                        // leaves its Policy row and no Log row. Any other mix sums to something
                        // other than 1 and gives -1. Example: logged 1 and left 1 means the log
                        // was written without the delete.
                        const int logged = count(loan(), "SELECT COUNT(*) FROM Log WHERE What = ?",
                                                 {QString("ลบสัญญาเลขที่ " + value("number").toString())});
                        const int left = count(loan(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {value("number")});
                        return logged + left == 1 ? logged : -1;
                    },
                    "การลบสัญญาเลขที่ "};
        }
        if (name == u"receipt") {
            return {[=] { (*state)["number"] = paymentContract("1", cut); },
                    [=] {
                        const testcontracts::Payment payment =
                            testcontracts::planPayment(loan(), value("number").toString(), Today, QStringLiteral("1000"));
                        // The payment is planned outside runTrapped, so only the posting itself
                        // can meet the cut.
                        runTrapped([&] { PostReceipt(loan(), *payment.plan, payment.due.panel.receiptNo); });
                    },
                    [=] {
                        // Counts the contract's card rows whose recv_no is something other than
                        // '-'. The fresh contract from prepare has none, so a single posting gives
                        // 1.
                        return count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no <> '-'",
                                     {value("number")});
                    },
                    "ใบเสร็จเลขที่ "};
        }
        if (name == u"cancel") {
            // Two receipts: a cancel done twice would reverse both.
            return {[=] {
                        (*state)["number"] = paymentContract("0", cut);
                        pay(value("number").toString());
                        pay(value("number").toString());
                    },
                    [=] {
                        // The newest paid row, as the paid-instalment view shows it.
                        const std::vector<CardRow> cards = PaymentStore(loan()).cards(value("number").toString());
                        // The index needs at least two cards, which the two payments in prepare
                        // provide. Its ID and receipt number are what the cancel is told the user
                        // is looking at.
                        const CardRow &viewed = cards[cards.size() - 2];
                        runTrapped([&] {
                            CancelNewestPayment(loan(),
                                                {value("number").toString(),
                                                 {"อนุญาต", "อนุญาต", true},
                                                 "ใส่ยอดผิด",
                                                 "admin",
                                                 QDateTime(Today, QTime(16, 30)),
                                                 viewed.ID,
                                                 viewed.recv_no});
                        });
                    },
                    [=] {
                        // Two receipts were posted in prepare. So 2 minus the receipts left gives
                        // 1 after one cancel and 0 after none; a cancel run twice would give 2,
                        // which no row expects.
                        return 2
                            - count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no <> '-'",
                                    {value("number")});
                    },
                    "การยกเลิกใบเสร็จเลขที่ "};
        }
        if (name == u"top-up") {
            return {[=] { (*state)["number"] = paymentContract("3", cut); },
                    [=] {
                        const QString number = value("number").toString();
                        // The interest and fee are entered on the panel that OpenTopUp fills from
                        // the contract and its cards, as the window would do. The request then
                        // asks for 1000 more.
                        PaymentPanel panel;
                        panel.interest = "250";
                        panel.fee = "50";
                        const TopUpRequest request{number,
                                                   *OpenTopUp(*PaymentStore(loan()).contract(number),
                                                              PaymentStore(loan()).cards(number), panel),
                                                   "1000",
                                                   "ต่อเติมบ้าน",
                                                   "admin",
                                                   Today,
                                                   {"อนุญาต", "อนุญาต"}};
                        runTrapped([&] { PostTopUp(loan(), request); });
                    },
                    [=] {
                        // A top-up is stored as a card row whose recv_no is CardRow::TopUpMark, so
                        // this counts the top-ups posted on the contract.
                        return count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no = ?",
                                     {value("number"), CardRow::TopUpMark});
                    },
                    "การกู้เพิ่ม 1000 บาท ของสัญญาเลขที่ T-3-"};
        }
        if (name == u"customer added") {
            // times is the Customer count minus the count taken in prepare, so it is 1 for one
            // added customer and 0 for none.
            return {[=] { (*state)["before"] = count(customers(), "SELECT COUNT(*) FROM Customer"); },
                    [] { runTrapped([] { CustomerStore(customers()).add(); }); },
                    [=] { return count(customers(), "SELECT COUNT(*) FROM Customer") - value("before").toInt(); }, "ลูกค้าใหม่รหัส "};
        }
        if (name == u"customer changed") {
            return {[=] { (*state)["id"] = CustomerStore(customers()).add().id(); },
                    [=] {
                        // The customer is read fresh and its stamp is taken before the name is
                        // changed, so the save is checked against the row as read.
                        CustomerRow row = *readCustomer(customers(), value("id").toLongLong());
                        const RowStamp read = RowStamp::of(row.values());
                        row.set(u"C_name", QStringLiteral("สมหญิง"));
                        runTrapped([&] { CustomerStore(customers()).save(row, read); });
                    },
                    [=] {
                        // Only the row with the new name counts; an unchanged customer gives 0.
                        return count(customers(), "SELECT COUNT(*) FROM Customer WHERE ID = ? AND C_name = 'สมหญิง'",
                                     {value("id")});
                    },
                    "การแก้ไขลูกค้ารหัส "};
        }
        if (name == u"interest run") {
            return {[=] {
                        // The contract gives the run something to write. Its number is not kept,
                        // because times counts all Interest rows against the total taken just
                        // after.
                        paymentContract("2", cut);
                        (*state)["before"] = count(loan(), "SELECT COUNT(*) FROM Interest");
                    },
                    [] { InterestDesk(loan()).run(Today, "สิ้นเดือน"); },
                    [=] { return count(loan(), "SELECT COUNT(*) FROM Interest") - value("before").toInt(); },
                    "การปรับดอกเบี้ยถึงวันที่ " + ShortDate(Today)};
        }
        if (name == u"archive move") {
            return {[=] {
                        (*state)["number"] = paymentContract("4", cut);
                        // P_status is set to 0 here, with the proxy not yet armed, so the only
                        // writes near the cut are the move's own.
                        execSql(loan(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = ?", {value("number")});
                    },
                    [=] { ArchiveMoveDesk(ArchiveMove::Direction::ToArchive).move({value("number").toString()}); },
                    [=] {
                        // The contract is either in the archive or still in the loan database, and
                        // only one of the two is allowed. A copy in both places, or in neither,
                        // gives -1.
                        const int archived =
                            count(Database::archive(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {value("number")});
                        const int left = count(loan(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {value("number")});
                        return archived + left == 1 ? archived : -1;
                    },
                    "การย้าย 1 สัญญาไปที่ฐานข้อมูลรอง (เลขที่ T-4-"};
        }
        if (name == u"customers imported") {
            // Each cut imports codes with its own prefix, IMA or IMB, so rows from the other cut's
            // import are never counted.
            const QString prefix = cut == Cut::AfterAnswer ? QStringLiteral("IMA") : QStringLiteral("IMB");
            return {[] {},
                    [=] {
                        QList<CustomerSheet::ImportRow> rows;
                        for (int i = 1; i <= 2; ++i) {
                            // Each import row is a value list as wide as the customer columns.
                            // Only column 1, which carries the code the count looks for, and the
                            // name are set.
                            CustomerSheet::ImportRow row{i + 1, {}};
                            row.values.resize(CustomerRow::columns().size());
                            row.values[1] = QVariant(prefix + QString::number(i));
                            row.values[CustomerRow::indexOf(u"C_name")] = QStringLiteral("นำเข้า");
                            rows.append(row);
                        }
                        runTrapped([&] { CustomerTransfer(customers()).import(rows, Today); });
                    },
                    [=] {
                        // One import writes two rows with the prefix, so dividing by 2 gives 1 for
                        // an import that landed once, 0 for none, and 2 had it been imported
                        // twice.
                        return count(customers(), "SELECT COUNT(*) FROM Customer WHERE C_code LIKE ?", {QString(prefix + "%")})
                            / 2;
                    },
                    "การนำเข้าลูกค้า 2 แถว"};
        }
        if (name == u"penalty step added") {
            // A table of its own for each cut, emptied first.
            const QString table = QStringList{"Plub_Daily", "Plub_Weekly", "Plub_Monthly", "Plub_Daily_Finance"}.at(int(cut));
            // Shared by the three closures. prepare opens it, act edits its first row, and times
            // compares its steps with the table.
            auto model = std::make_shared<PenaltyStepModel>();
            return {[=] {
                        execSql(loan(), SqlStatement::withName("DELETE FROM {name}", table, Columns::penaltyTables()));
                        model->open(PenaltyStepStore(loan(), table), true);
                    },
                    [=] {
                        // Both cells of row 0 are set in act, so the write that follows the second
                        // edit is the one that meets the cut.
                        model->setData(model->index(0, PenaltyStepModel::Duration), "30", Qt::EditRole);
                        model->setData(model->index(0, PenaltyStepModel::Fee), "12", Qt::EditRole);
                    },
                    [=] {
                        const int stored = count(loan(),
                                                 SqlStatement::withName("SELECT COUNT(*) FROM {name} WHERE duration = 30", table,
                                                                        Columns::penaltyTables()));
                        // The model's list of steps must agree with the table. Equal sizes return
                        // the stored count; anything else gives -1, so a grid showing a step the
                        // table lacks, or the reverse, fails.
                        return int(model->steps().size()) == stored ? stored : -1;
                    },
                    "แถวค่าปรับ 30 วัน ของตาราง " + table, "INSERT INTO Plub_"};
        }
        if (name == u"penalty step changed" || name == u"penalty step deleted") {
            // A row of its own at the end of a table, past any days a later test charges: the
            // table's other rows stay as they are.
            const bool deleted = name == u"penalty step deleted";
            // These tables are not in the list picked by cut for "penalty step added", so the two
            // kinds of action never touch the same table.
            const QString table = deleted ? QStringLiteral("Plub_Monthly_Finance") : QStringLiteral("Plub_Weekly_Finance");
            const SqlStatement rows = SqlStatement::withName("SELECT COUNT(*) FROM {name} WHERE duration = 36000 AND fee = ?",
                                                             table, Columns::penaltyTables());
            auto model = std::make_shared<PenaltyStepModel>();
            return {[=] {
                        // Any 36000-day row left by an earlier row of the test is removed, then
                        // one with fee 5 is added. That row is the model's last step when act
                        // runs.
                        execSql(
                            loan(),
                            SqlStatement::withName("DELETE FROM {name} WHERE duration = 36000", table, Columns::penaltyTables()));
                        execSql(loan(),
                                SqlStatement::withName("INSERT INTO {name} (duration, fee) VALUES (36000, 5)", table,
                                                       Columns::penaltyTables()));
                        model->open(PenaltyStepStore(loan(), table), true);
                    },
                    [=] {
                        // The last step is the fee-5 row from prepare, since 36000 days is past
                        // any other duration in the table.
                        const int last = int(model->steps().size()) - 1;
                        deleted ? model->removeStep(last)
                                : model->setData(model->index(last, PenaltyStepModel::Fee), "7", Qt::EditRole);
                    },
                    [=] {
                        // Done once, and the grid shows the row as stored.
                        const int done = deleted ? 1 - count(loan(), rows, {5}) : count(loan(), rows, {7});
                        const StoredPenaltyStep last = model->steps().value(model->steps().size() - 1);
                        const bool shown = deleted ? last.duration != 36000 : last.fee == 7.0;
                        return shown == (done == 1) ? done : -1;
                    },
                    deleted ? "การลบแถว ID " : "การแก้ไขแถว ID ", deleted ? "DELETE FROM Plub_" : "UPDATE Plub_"};
        }
        if (name == u"user added") {
            // Distinct per cut, e.g. "net" plus the cut's number, so a user added under one cut is
            // not counted under another.
            const QString code = "net" + cutName(cut);
            return {[] {},
                    [=] {
                        const QString allowed = AccessRight::Allowed.toString();
                        runTrapped([&] {
                            // The new employee gets Allowed for all six rights and the password
                            // "pw".
                            EmployeeStore(loan()).add({code, "ผู้ใช้ทดสอบ", allowed, allowed, allowed, allowed, allowed, allowed}, "pw");
                        });
                    },
                    [=] { return count(loan(), "SELECT COUNT(*) FROM employee WHERE EN = ?", {code}); }, "พนักงานรหัส " + code,
                    "INSERT INTO employee"};
        }
        if (name == u"password changed") {
            const QString code = "pw" + cutName(cut);
            return {[=] {
                        const QString allowed = AccessRight::Allowed.toString();
                        // Made in prepare with the password "old", so the act step only changes
                        // it.
                        EmployeeStore(loan()).add({code, "ผู้ใช้ทดสอบ", allowed, allowed, allowed, allowed, allowed, allowed}, "old");
                    },
                    [=] {
                        runTrapped([&] {
                            (*state)["changed"] = EmployeeStore(loan()).changePassword(code, "old", "new")
                                == EmployeeStore::PasswordChange::Changed;
                        });
                    },
                    [=] {
                        // A login with the new password tells whether it was stored. That must
                        // match what changePassword reported to its caller, or the result is -1.
                        const bool stored = EmployeeStore(loan()).login(code, "new").outcome == EmployeeStore::LoginOutcome::Ok;
                        return stored == value("changed").toBool() ? int(stored) : -1;
                    },
                    "รหัสผ่านใหม่ของพนักงานรหัส " + code, "UPDATE employee SET PWD"};
        }
        if (name == u"lookup row added") {
            const QString group = "กลุ่มใหม่" + cutName(cut);
            // The model is built in prepare, not here, so it reads the table as it stands when the
            // row runs. An optional in a shared_ptr lets all three closures share it before it
            // exists.
            auto model = std::make_shared<std::optional<LookupTableModel>>();
            return {[=] {
                        model->emplace(customers(), LookupTableModel::Table::Groups);
                        (*model)->setWriteRunner([](const std::function<void()> &write) { return runTrapped(write); });
                    },
                    [=] {
                        LookupTableModel &m = **model;
                        // The group is typed into the last, empty row; submit is what writes it.
                        m.setData(m.index(m.rowCount() - 1, 0), group);
                        m.submit();
                    },
                    [=] {
                        const int stored = count(customers(), "SELECT COUNT(*) FROM size WHERE size = ?", {group});
                        // Shown stored, never kept as typed (leaving the row would store it again).
                        const LookupTableModel &m = **model;
                        // After a stored add, the group sits second-last, above a fresh empty row.
                        // The model must show it that way exactly when the table holds it once.
                        return showsStored(m, m.rowCount() - 2, group) == (stored == 1) ? stored : -1;
                    },
                    "แถว \"" + group + "\" ที่เพิ่มในตาราง กลุ่มลูกค้า", "INSERT INTO size"};
        }
        if (name == u"lookup cell changed") {
            const QString before = "กลุ่มเดิม" + cutName(cut), after = "กลุ่มแก้" + cutName(cut);
            auto model = std::make_shared<std::optional<LookupTableModel>>();
            return {[=] {
                        // Inserted straight into the table before the model opens, so it is the
                        // last stored row and sits second-last in the model.
                        execSql(customers(), "INSERT INTO size (size) VALUES (?)", {before});
                        model->emplace(customers(), LookupTableModel::Table::Groups);
                        (*model)->setCaptions({"กลุ่มลูกค้า"});
                        (*model)->setWriteRunner([](const std::function<void()> &write) { return runTrapped(write); });
                    },
                    [=] {
                        LookupTableModel &m = **model;
                        // An existing cell is written by setData alone; no submit follows.
                        m.setData(m.index(m.rowCount() - 2, 0), after);
                    },
                    [=] {
                        const int stored = count(customers(), "SELECT COUNT(*) FROM size WHERE size = ?", {after});
                        const LookupTableModel &m = **model;
                        // The cell must show what the table holds: the new text when it was
                        // stored, the old one otherwise. Either way the stored count is returned;
                        // a cell that disagrees gives -1.
                        return showsStored(m, m.rowCount() - 2, stored ? after : before) ? stored : -1;
                    },
                    "การแก้ไขช่อง กลุ่มลูกค้า แถวที่ ", "UPDATE size SET size"};
        }
        // No branch matched the name. A data row with a misspelt action ends the run here instead
        // of testing nothing.
        qFatal("no action %s", qPrintable(name));
    }

    // The contract window for a new monthly loan of 10,000 baht in 12 instalments to a customer of
    // the register, ready to be stored.
    static ContractWindow *newMonthlyLoan()
    {
        // The login's policy right is set to Allowed before the window opens.
        Session::login().rights.policy = driver::Allowed;
        ContractWindow *w = driver::newLoan("Command4");
        driver::set(w, "Text6", "1");
        driver::click(w, "Command38");
        driver::set(w, "Text5", "10000");
        driver::set(w, "T_6", "12");
        driver::click(w, "Command42");
        // The borrower is the first customer with a non-empty name in ID order. The party is
        // filled from the first match of a lookup by that code.
        const QString borrower =
            scalarSql(customers(), "SELECT C_code FROM Customer WHERE C_name <> '' ORDER BY ID LIMIT 1")->toString();
        w->party(1)->fill(LookedUpParty(CustomerLookup::withCode(customers(), borrower).at(0)));
        return w;
    }

    // The new contract, customer or lookup row of a window, or its interest run (`window`), ready
    // to be saved.
    WindowSave windowSave(const QString &window)
    {
        if (window == u"contract") {
            // Counted before the window is built, so stored() is the number of contracts the
            // window's saves added.
            const int before = count(loan(), "SELECT COUNT(*) FROM Policy");
            ContractWindow *w = newMonthlyLoan();
            return {[w] { driver::click(w, "Command3"); },
                    [before] { return count(loan(), "SELECT COUNT(*) FROM Policy") - before; },
                    [w] { return w->policyMode() == u"Edit" ? driver::text(w, "T_0") : QString(); },
                    [w]() -> QString { return "สัญญาใหม่เลขที่ " + driver::text(w, "T_0"); }};
        }
        if (window == u"customer") {
            // The login's bk right is set to Allowed before the customer window is made.
            Session::login().rights.bk = driver::Allowed;
            const int before = count(customers(), "SELECT COUNT(*) FROM Customer");
            // Held by a shared_ptr so the window lives as long as the closures that press and read
            // it.
            auto w = std::make_shared<CustomerWindow>();
            return {[w] { w->add(); },
                    [before] { return count(customers(), "SELECT COUNT(*) FROM Customer") - before; },
                    [w] { return w->form()->code->text(); },
                    [w]() -> QString { return "ลูกค้าใหม่รหัส " + w->form()->code->text(); }};
        }
        if (window == u"interest run") {
            const int before = count(loan(), "SELECT COUNT(*) FROM Interest");
            // A QPointer, because the window may close and be deleted once its run goes through.
            // The press checks the pointer and visibility, so a second press after a closed window
            // does nothing.
            QPointer<InterestWindow> w = showSingleWindow<InterestWindow>();
            child<QPushButton>(w, "Command5")->click(); // the confirmation panel
            return {[w] {
                        if (w && w->isVisible())
                            child<QPushButton>(w, "Command1")->click();
                    },
                    [before] { return count(loan(), "SELECT COUNT(*) FROM Interest") - before; },
                    [w] { return w && w->isVisible() ? QString() : QStringLiteral("closed"); },
                    []() -> QString { return "การปรับดอกเบี้ยถึงวันที่ " + ShortDate(Today); }};
        }
        // Any window name not matched above gets this lookup-row save; the data table names it
        // "lookup row". The counter makes each call's group new, because the slot calls this once
        // per cut and the group must not exist yet.
        const QString group = "กลุ่มซ้ำ" + QString::number(++m_groups);
        auto model = std::make_shared<LookupTableModel>(customers(), LookupTableModel::Table::Groups);
        model->setWriteRunner([](const std::function<void()> &write) { return runTrapped(write); });
        // The group is typed now, so press only submits it and the cut meets that one write.
        model->setData(model->index(model->rowCount() - 1, 0), group);
        return {[model] { model->submit(); },
                [group] { return count(customers(), "SELECT COUNT(*) FROM size WHERE size = ?", {group}); },
                [model, group] { return showsStored(*model, model->rowCount() - 2, group) ? group : QString(); },
                [group]() -> QString { return "แถว \"" + group + "\" ที่เพิ่มในตาราง กลุ่มลูกค้า"; }};
    }
    // Counts the lookup-row saves made so far, giving each one a different group name.
    int m_groups = 0;

    // A contract of method `method` numbered `number`, as addContract makes T-<method>-M (one
    // made so before is set aside meanwhile).
    static QString addNamedContract(const QString &method, const QString &number)
    {
        // addContract names its contract T-<method>-M. The existing one is moved aside, the new
        // one is given the requested number, and the old one gets its name back. Example: method
        // "0" and number "AC-R" leave the new contract as AC-R, and an earlier T-0-M is still
        // T-0-M.
        const QString made = "T-" + method + "-M", aside = made + "-aside";
        const auto rename = [](const QString &from, const QString &to) {
            // The card rows carry the policy number too, so both tables are renamed together and
            // the contract keeps its instalments.
            for (const QString &table : {QStringLiteral("Policy"), QStringLiteral("card")})
                execSql(loan(),
                        SqlStatement::withName("UPDATE {name} SET Policy_no = ? WHERE Policy_no = ?", table, {"Policy", "card"}),
                        {to, from});
        };
        rename(made, aside);
        testcontracts::addContract(loan(), method, "เดือน", Today);
        rename(made, number);
        rename(aside, made);
        return number;
    }

    // An employee with no right, as a new user starts.
    static void addEmployee(const QString &code, const QString &password)
    {
        // All six rights are NotAllowed, and the name is fixed.
        const QString none = AccessRight::NotAllowed.toString();
        EmployeeStore(loan()).add({code, "ผู้ใช้เดิม", none, none, none, none, none, none}, password);
    }

    // Whether some cell of the payment window's card grid shows `text`.
    bool gridShows(const QString &text) const
    {
        // Every cell of every row is compared as text, so a receipt number is found in whichever
        // column the grid shows it.
        const QAbstractItemModel *model = find<QTableView>("DataGrid1")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            for (int column = 0; column < model->columnCount(); ++column)
                if (model->index(row, column).data().toString() == text)
                    return true;
        return false;
    }

    // The write of `window` ready to be pressed (see AnsweredWrite).
    AnsweredWrite answeredWrite(const QString &window)
    {
        // Used as said by windows whose message is not checked for a given text.
        const auto none = [] { return QString(); };
        if (window == u"new contract") {
            // Counted before the window is built; made gives how many contracts the window's
            // presses added.
            const int before = count(loan(), "SELECT COUNT(*) FROM Policy");
            const auto made = [before] { return count(loan(), "SELECT COUNT(*) FROM Policy") - before; };
            ContractWindow *w = newMonthlyLoan();
            return {[w] { driver::click(w, "Command3"); }, "INSERT INTO Policy", made,
                    [w]() -> QString { return "สัญญาใหม่เลขที่ " + driver::text(w, "T_0") + " บันทึกแล้ว"; },
                    [w] {
                        // After the save the window is in Edit mode on the stored number, and
                        // exactly one contract holds that number.
                        QCOMPARE(w->policyMode(), QStringLiteral("Edit"));
                        QCOMPARE(count(loan(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {driver::text(w, "T_0")}), 1);
                    },
                    [w] { driver::click(w, "Command3"); }};
        }
        if (window == u"receipt") {
            // Gets its own contract number, so this row's receipt count starts at 0 whatever
            // earlier rows left behind.
            const QString number = addNamedContract("0", "AC-R");
            m_window = PaymentWindow::openOnSearch();
            showAndPay(number);
            find<QPushButton>("Command10")->click();
            // These four buttons are clicked in turn before the panel is opened with Command30;
            // the cut then waits for the card INSERT of Command15.
            for (const char *carry : {"Command34", "Command35", "Command36", "Command37"})
                find<QPushButton>(carry)->click();
            find<QPushButton>("Command30")->click();
            // Reads the receipt number of the contract's paid row. Before any payment the query
            // finds no row, and value_or yields an empty text instead of dereferencing nothing.
            const auto receipt = [number] {
                return scalarSql(loan(), "SELECT recv_no FROM card WHERE Policy_no = ? AND recv_no <> '-'", {number})
                    .value_or(QVariant())
                    .toString();
            };
            return {[this] { find<QPushButton>("Command15")->click(); }, "INSERT INTO card",
                    [number] { return count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no <> '-'", {number}); },
                    [=]() -> QString { return "ใบเสร็จเลขที่ " + receipt() + " ของสัญญาเลขที่ " + number + " บันทึกแล้ว"; },
                    [=, this] {
                        // Neither payment panel is still shown, and the grid shows the new receipt
                        // number.
                        QVERIFY(!find("Frame2")->isVisible() && !find("Frame8")->isVisible());
                        QVERIFY(gridShows(receipt())); // the instalment shown paid
                    },
                    [this] { find<QPushButton>("Command15")->click(); }};
        }
        if (window == u"customer edit") {
            // The window opens on a customer, and its code is read before the edit. named counts
            // the rows with that code and a given name.
            auto w = std::make_shared<CustomerWindow>();
            const QString code = w->form()->code->text();
            const auto named = [code](const QString &name) {
                return count(customers(), "SELECT COUNT(*) FROM Customer WHERE C_code = ? AND C_name = ?", {code, name});
            };
            w->form()->name->setText("แก้หลังตอบ");
            return {[w] { w->save(); }, "UPDATE Customer SET", [named] { return named("แก้หลังตอบ"); },
                    [] { return QStringLiteral("Data Saved"); },
                    [w] { QCOMPARE(w->form()->name->text(), QStringLiteral("แก้หลังตอบ")); },
                    [w, named] {
                        // Its own edit, never refused as changed since the window read it.
                        w->form()->name->setText("แก้อีกที");
                        // Two more saves: first another name, then back to the name the press
                        // stored. The test's later check of stored() then still finds exactly one
                        // row with that name.
                        QVERIFY(w->save());
                        QCOMPARE(named("แก้อีกที"), 1);
                        w->form()->name->setText("แก้หลังตอบ");
                        QVERIFY(w->save());
                    }};
        }
        if (window == u"top-up") {
            // Gets its own contract number, so the TopUpMark count starts at 0.
            const QString number = addNamedContract("3", "AC-T");
            m_window = PaymentWindow::openOnSearch();
            showAndPay(number);
            // Interest 250 and fee 50 are set, and the seven other amount boxes are zeroed, before
            // the top-up panel is opened and 1000 is entered.
            find<QLineEdit>("Text7")->setText("250");
            find<QLineEdit>("Text1")->setText("50");
            for (const char *box : {"Text13", "Text6", "Text34", "Text35", "Text14", "Text36", "Text37"})
                find<QLineEdit>(box)->setText("0");
            find<QPushButton>("Command40")->click();
            find<QLineEdit>("Text46")->setText("1000");
            return {[this] { find<QPushButton>("Command42")->click(); }, "INSERT INTO card",
                    [number] {
                        return count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no = ?", {number, CardRow::TopUpMark});
                    },
                    [number]() -> QString { return "การกู้เพิ่ม 1000 บาท ของสัญญาเลขที่ " + number + " บันทึกแล้ว"; },
                    [this] {
                        // Neither the top-up panel nor the payment panel it could not fill again.
                        QVERIFY(!find("Frame11")->isVisible() && !find("Frame2")->isVisible());
                    },
                    [this] { find<QPushButton>("Command42")->click(); }};
        }
        if (window == u"cancel") {
            const QString number = addNamedContract("0", "AC-C");
            // Two payments, so the cancel of the newest leaves one; stored() counts 1 only after
            // exactly one cancel.
            pay(number);
            pay(number);
            // The newest receipt by pay_no is the one the cancel removes, and it must no longer
            // show in the grid.
            const QString receipt =
                scalarSql(loan(), "SELECT recv_no FROM card WHERE Policy_no = ? AND recv_no <> '-' ORDER BY pay_no DESC LIMIT 1", {number})
                    ->toString();
            m_window = PaymentWindow::openOnSearch();
            search(0, number);
            // Row 1 of the grid is selected before the cancel panel opens and its reason is typed;
            // Command8 then confirms it.
            clickRow(1);
            find<QPushButton>("Command45")->click();
            find<QLineEdit>("Text48")->setText("ใส่ยอดผิด");
            return {[this] { find<QPushButton>("Command8")->click(); }, "DELETE FROM card WHERE ID",
                    [number] {
                        return 2 - count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no <> '-'", {number});
                    },
                    [receipt]() -> QString { return "การยกเลิกใบเสร็จเลขที่ " + receipt; },
                    [=, this] {
                        QVERIFY(!find("Frame2")->isVisible());
                        // The grid keeps two rows after the cancel.
                        QCOMPARE(find<QTableView>("DataGrid1")->model()->rowCount(), 2); // the row restored
                        QVERIFY(!gridShows(receipt));
                    },
                    [this] { find<QPushButton>("Command8")->click(); }};
        }
        if (window == u"user added" || window == u"user changed") {
            const bool adding = window == u"user added";
            // Different codes for adding and changing, so each row's employee is its own. The
            // employee to change is made first with the password "pw".
            const QString code = adding ? "ac1" : "ac2";
            if (!adding)
                addEmployee(code, "pw");
            auto *w = showSingleWindow<UsersWindow>();
            auto *grid = w->findChild<QTableView *>();
            if (adding) {
                // Adding starts from the new-user button, with the code and password typed.
                QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
                child<QLineEdit>(w, "Text24")->setText(code);
                child<QLineEdit>(w, "Text46")->setText("pw");
            } else {
                // Changing selects the grid row whose first column shows the code. value(0) gives
                // an invalid index when nothing matches.
                grid->setCurrentIndex(grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole, code).value(0));
            }
            child<QLineEdit>(w, "Text45")->setText("ผู้ใช้หลังตอบ");
            // The same save is used as again, so a second press saves the same fields once more.
            const auto save = [w] { QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton); };
            return {save, adding ? "INSERT INTO employee" : "UPDATE employee SET EN",
                    [code] { return count(loan(), "SELECT COUNT(*) FROM employee WHERE EN = ? AND E_name = 'ผู้ใช้หลังตอบ'", {code}); },
                    [=]() -> QString { return (adding ? "พนักงานรหัส " : "ข้อมูลพนักงานรหัส ") + code + " บันทึกแล้ว"; },
                    [grid, code] { QCOMPARE(grid->currentIndex().siblingAtColumn(0).data().toString(), code); }, save};
        }
        if (window == u"customer deleted") {
            // A customer made for this row, so the window can move to it and delete it.
            const qint64 id = CustomerStore(customers()).add().id();
            auto w = std::make_shared<CustomerWindow>();
            w->moveTo(w->list().positionOf(id));
            // The delete is asked for before the press, so the press only confirms it and the cut
            // meets the DELETE.
            w->askDelete();
            // left is 1 once the customer's row is gone, 0 while it is still there.
            const auto left = [id] { return 1 - count(customers(), "SELECT COUNT(*) FROM Customer WHERE ID = ?", {id}); };
            return {[w] { w->deleteCurrent(); }, "DELETE FROM Customer WHERE ID", left,
                    [] { return QStringLiteral("การลบลูกค้า 1 ราย บันทึกแล้ว"); },
                    [w, id] { QVERIFY(w->list().positionOf(id) < 0); }, [w] { w->deleteCurrent(); }};
        }
        if (window == u"new customer") {
            auto w = std::make_shared<CustomerWindow>();
            const int before = count(customers(), "SELECT COUNT(*) FROM Customer");
            return {[w] { w->add(); }, "INSERT INTO Customer",
                    [before] { return count(customers(), "SELECT COUNT(*) FROM Customer") - before; }, none,
                    [w] {
                        // The window shows the code of the customer with the highest ID, i.e. the
                        // one just added.
                        QCOMPARE(w->form()->code->text(),
                                 scalarSql(customers(), "SELECT C_code FROM Customer WHERE ID = (SELECT MAX(ID) FROM Customer)")
                                     ->toString());
                    }};
        }
        if (window == u"own password") {
            // The window changes the current login's password, so currentEN is switched to ac3.
            // The cleanup in anAnsweredCommitIsTheOutcome restores the operator's code.
            addEmployee("ac3", "old");
            Session::login().currentEN = "ac3";
            auto *w = showSingleWindow<PrinterSettingsWindow>();
            child<QLineEdit>(w, "Text5")->setText("old");
            child<QLineEdit>(w, "Text6")->setText("new");
            const auto change = [w] { QTest::mouseClick(child<QPushButton>(w, "Command6"), Qt::LeftButton); };
            // stored is 1 once a login with the new password succeeds.
            return {change, "UPDATE employee SET PWD",
                    [] { return int(EmployeeStore(loan()).login("ac3", "new").outcome == EmployeeStore::LoginOutcome::Ok); },
                    [] { return QStringLiteral("Your Password changed."); }, [] {}, change};
        }
        if (window == u"settings") {
            // A QPointer, because a successful save closes the window. save checks the pointer and
            // visibility, so the second press does nothing once it has closed.
            QPointer<SettingsWindow> w = showSingleWindow<SettingsWindow>();
            child<QLineEdit>(w, "Text34")->setText("นายหลังตอบ");
            const auto save = [w] {
                if (w && w->isVisible())
                    QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
            };
            return {save, "UPDATE config_setting SET",
                    [] { return count(loan(), "SELECT COUNT(*) FROM config_setting WHERE payan_one = 'นายหลังตอบ'"); }, none,
                    [w] { QVERIFY(!w || !w->isVisible()); }, save};
        }
        if (window == u"printer settings" || window == u"printer preferences") {
            // A report's left offset, or the backup reminder.
            const bool reports = window == u"printer settings";
            auto *w = showSingleWindow<PrinterSettingsWindow>();
            // The first report's name is read from its label, so the count can filter Printer_tb
            // on it.
            const QString report = child<QLabel>(w, "Label1(0)")->text();
            // One branch sets the first report's left offset to 7 and saves with Command3. The
            // other sets the backup reminder to 41 and saves with Command5.
            if (reports)
                child<QLineEdit>(w, "Text3(0)")->setText("7");
            else
                child<QLineEdit>(w, "Text16")->setText("41");
            const auto save = [w, reports] { QTest::mouseClick(child<QPushButton>(w, reports ? "Command3" : "Command5"), Qt::LeftButton); };
            return {save, reports ? "UPDATE Printer_tb SET" : "UPDATE config_setting SET",
                    [reports, report] {
                        return reports ? count(loan(), "SELECT COUNT(*) FROM Printer_tb WHERE report_name = ? AND OffsetLeft = '7'", {report})
                                       : count(loan(), "SELECT COUNT(*) FROM config_setting WHERE Backup_duration = 41");
                    },
                    none, [] {}, save};
        }
        if (window == u"interest run") {
            // A payment window shows the contract the run changes: it cannot read it again.
            const QString number = addNamedContract("2", "AC-I");
            m_window = PaymentWindow::openOnSearch();
            search(0, number);
            // Counted before the run; stored() is the number of Interest rows the run added.
            const int before = count(loan(), "SELECT COUNT(*) FROM Interest");
            QPointer<InterestWindow> w = showSingleWindow<InterestWindow>();
            // The confirmation panel is opened before the cut; run then only confirms. run does
            // nothing once the window has closed.
            child<QPushButton>(w, "Command5")->click(); // the confirmation panel
            const auto run = [w] {
                if (w && w->isVisible())
                    child<QPushButton>(w, "Command1")->click();
            };
            return {run, "INSERT INTO Interest", [before] { return count(loan(), "SELECT COUNT(*) FROM Interest") - before; },
                    []() -> QString { return "การปรับดอกเบี้ยถึงวันที่ " + ShortDate(Today) + " บันทึกแล้ว"; },
                    [w] { QVERIFY(!w || !w->isVisible()); }, run};
        }
        if (window == u"archive moved back") {
            // The contract is moved to the archive here, before the cut, so the press only moves
            // it back.
            const QString number = addNamedContract("4", "AC-B");
            execSql(loan(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = ?", {number});
            ArchiveMoveDesk(ArchiveMove::Direction::ToArchive).move({number});
            // The empty trigger makes the cut wait for the next COMMIT, which is the move's own.
            // stored() counts the contract back in the loan database.
            return {[number] { ArchiveMoveDesk(ArchiveMove::Direction::FromArchive).move({number}); }, {},
                    [number] { return count(loan(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {number}); },
                    [] { return QStringLiteral("ย้ายกลับฐานข้อมูลหลักเรียบร้อย"); }, [] {},
                    [number] { ArchiveMoveDesk(ArchiveMove::Direction::FromArchive).move({number}); }};
        }
        if (window == u"contract edited") {
            // The login's policy right is set to Allowed, and a stored contract is opened for
            // editing.
            Session::login().rights.policy = driver::Allowed;
            const QString number = storedContract();
            ContractWindow *w = driver::openForEditing(number);
            driver::set(w, "Text2", "แก้หลังตอบ");
            return {[w] { driver::click(w, "Command3"); }, "UPDATE Policy SET",
                    [number] { return count(loan(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ? AND P_note = 'แก้หลังตอบ'", {number}); },
                    // Nothing after its COMMIT fails (the window takes the stamp it wrote, no view
                    // reads it): its own message.
                    [] { return QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย"); },
                    [w, number] {
                        // After the save the window is still in Edit mode on the same number, with
                        // the edited text.
                        QCOMPARE(w->policyMode(), QStringLiteral("Edit"));
                        QCOMPARE(driver::text(w, "T_0"), number);
                        QCOMPARE(driver::text(w, "Text2"), QStringLiteral("แก้หลังตอบ"));
                    },
                    [w] { driver::click(w, "Command3"); }};
        }
        if (window == u"user deleted") {
            // The employee is made here, selected in the grid, and its delete is asked for;
            // Command8 answers the question, and the cut waits for the DELETE.
            addEmployee("ac4", "pw");
            auto *w = showSingleWindow<UsersWindow>();
            auto *grid = w->findChild<QTableView *>();
            grid->setCurrentIndex(grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole, "ac4").value(0));
            QTest::mouseClick(child<QPushButton>(w, "Command2"), Qt::LeftButton);
            // Pressed again: the question was answered and is gone, nothing is there to press.
            const auto yes = [w] {
                if (child<QPushButton>(w, "Command8")->isVisible())
                    QTest::mouseClick(child<QPushButton>(w, "Command8"), Qt::LeftButton);
            };
            return {yes, "DELETE FROM employee", [] { return 1 - count(loan(), "SELECT COUNT(*) FROM employee WHERE EN = 'ac4'"); },
                    [] { return QStringLiteral("การลบพนักงานรหัส ac4 บันทึกแล้ว"); },
                    [grid] {
                        // The employee's code is gone from the grid, and the grid still has a
                        // current row.
                        QVERIFY(grid->model()->match(grid->model()->index(0, 0), Qt::DisplayRole, "ac4").isEmpty());
                        QVERIFY(grid->currentIndex().isValid());
                    },
                    yes};
        }
        if (window == u"picture") {
            // A picture taken for a customer the window no longer shows goes straight into its row.
            const qint64 id = CustomerStore(customers()).add().id();
            CustomerPictureRequest::forScan().askedBy(nullptr, id);
            // The same store is used as press and as again, so a second store writes the same path
            // to the same row.
            const auto store = [] { CustomerPictureRequest::forScan().storePicture("B2", "Images/หลังตอบ.jpg"); };
            return {store, "UPDATE Customer SET image2",
                    [id] { return count(customers(), "SELECT COUNT(*) FROM Customer WHERE ID = ? AND image2 = 'Images/หลังตอบ.jpg'", {id}); },
                    none, [] {}, store};
        }
        if (window == u"customer ages" || window == u"customer addresses") {
            // A customer whose stored age, or address line, the correction puts right.
            const bool ages = window == u"customer ages";
            // The age is set to 999 and the first address line to a fixed text, with a birthday 30
            // years back. A recount or correction is then the only thing that changes them, and
            // stored() counts the row once it does.
            const qint64 id = CustomerStore(customers()).add().id();
            execSql(customers(), "UPDATE Customer SET birthday = ?, C_age = 999, Full_address1 = 'ผิด' WHERE ID = ?",
                    {IsoDate(Today.addYears(-30)), id});
            auto w = std::make_shared<CustomerWindow>();
            w->moveTo(w->list().positionOf(id));
            // The window is on that customer, and the press recomputes ages or corrects all
            // addresses. shown and again keep their defaults.
            return {[w, ages] { ages ? w->recomputeAges() : w->correctAllAddresses(); },
                    ages ? "UPDATE Customer SET C_age" : "UPDATE Customer SET city_call",
                    [id, ages] {
                        return count(customers(), ages ? SqlStatement("SELECT COUNT(*) FROM Customer WHERE ID = ? AND C_age <> 999")
                                                       : SqlStatement("SELECT COUNT(*) FROM Customer WHERE ID = ? AND Full_address1 <> 'ผิด'"),
                                     {id});
                    },
                    [ages]() -> QString { return ages ? QStringLiteral("ปรับปรุงอายุ") : QStringLiteral("การจัดบรรทัดที่อยู่ใหม่ของลูกค้า "); }};
        }
        if (window == u"lookup cell changed" || window == u"lookup row deleted") {
            const bool deleted = window == u"lookup row deleted";
            // Inserted before the model opens, so it is the model's last stored row at rowCount()
            // - 2.
            execSql(customers(), "INSERT INTO size (size) VALUES ('กลุ่มก่อนตอบ')");
            auto model = std::make_shared<LookupTableModel>(customers(), LookupTableModel::Table::Groups);
            model->setWriteRunner([](const std::function<void()> &write) { return runTrapped(write); });
            const int row = model->rowCount() - 2;
            // A delete removes that row; a change writes the new text into its cell.
            return {[=] { deleted ? model->removeRows(row, 1) : model->setData(model->index(row, 0), "กลุ่มแก้หลังตอบ"); },
                    deleted ? "DELETE FROM size" : "UPDATE size SET size",
                    [deleted] {
                        // A delete counts 1 once the old group is gone; a change counts the new
                        // text.
                        return deleted ? 1 - count(customers(), "SELECT COUNT(*) FROM size WHERE size = 'กลุ่มก่อนตอบ'")
                                       : count(customers(), "SELECT COUNT(*) FROM size WHERE size = 'กลุ่มแก้หลังตอบ'");
                    },
                    none,
                    [=] {
                        // After a change the cell shows the new text; after a delete it does not.
                        // In both cases the old group shows nowhere.
                        QCOMPARE(model->index(row, 0).data().toString() == u"กลุ่มแก้หลังตอบ", !deleted);
                        QVERIFY(model->match(model->index(0, 0), Qt::DisplayRole, "กลุ่มก่อนตอบ").isEmpty());
                    },
                    [=] {
                        // Only the change can be done again, by setting the same text. After a
                        // delete the row is no longer there to remove.
                        if (!deleted)
                            model->setData(model->index(row, 0), "กลุ่มแก้หลังตอบ");
                    }};
        }
        if (window == u"archive move") {
            // The contract is given its own number and P_status 0 before the cut. The empty
            // trigger cuts at the move's COMMIT, and stored() counts it in the archive.
            const QString number = addNamedContract("4", "AC-A");
            execSql(loan(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = ?", {number});
            return {[number] { ArchiveMoveDesk(ArchiveMove::Direction::ToArchive).move({number}); }, {},
                    [number] { return count(Database::archive(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = ?", {number}); },
                    [] { return QStringLiteral("ย้ายไปเก็บที่ฐานข้อมูลรองเรียบร้อย"); }};
        }
        if (window == u"contract deleted") {
            // The login's policy right is set to Allowed. A stored contract is opened, Command2
            // starts its deletion, Text7 takes the reason, and the press confirms with Command8.
            Session::login().rights.policy = driver::Allowed;
            const QString number = storedContract();
            QPointer<ContractWindow> w = driver::openForEditing(number);
            driver::click(w, "Command2");
            driver::set(w, "Text7", "ลบหลังตอบ");
            return {[w] { driver::click(w, "Command8"); }, "DELETE FROM Policy WHERE",
                    [number] { return count(loan(), "SELECT COUNT(*) FROM Log WHERE What = ?", {QString("ลบสัญญาเลขที่ " + number)}); },
                    none, [w] { QVERIFY(!w || !w->isVisible()); }};
        }
        if (window == u"lookup row") {
            // The group is typed before the press, so press only submits, and again submits a
            // second time.
            auto model = std::make_shared<LookupTableModel>(customers(), LookupTableModel::Table::Groups);
            model->setWriteRunner([](const std::function<void()> &write) { return runTrapped(write); });
            model->setData(model->index(model->rowCount() - 1, 0), "กลุ่มหลังตอบ");
            return {[model] { model->submit(); }, "INSERT INTO size",
                    [] { return count(customers(), "SELECT COUNT(*) FROM size WHERE size = 'กลุ่มหลังตอบ'"); }, none,
                    [model] { QVERIFY(showsStored(*model, model->rowCount() - 2, "กลุ่มหลังตอบ")); },
                    [model] { model->submit(); }};
        }
        if (window == u"penalty step") {
            // A table of its own, emptied first.
            const QString table = QStringLiteral("Plub_Monthly_Finance");
            // The table is emptied, so the count for duration 45 starts at 0.
            execSql(loan(), SqlStatement::withName("DELETE FROM {name}", table, Columns::penaltyTables()));
            const SqlStatement steps =
                SqlStatement::withName("SELECT COUNT(*) FROM {name} WHERE duration = 45", table, Columns::penaltyTables());
            auto model = std::make_shared<PenaltyStepModel>();
            model->open(PenaltyStepStore(loan(), table), true);
            const int row = model->rowCount() - 1;
            // Only the duration is set before the proxy is armed. The fee set by press is the edit
            // that writes the row, since the cut waits for its INSERT.
            model->setData(model->index(row, PenaltyStepModel::Duration), "45", Qt::EditRole);
            return {[model, row] { model->setData(model->index(row, PenaltyStepModel::Fee), "12", Qt::EditRole); }, "INSERT INTO Plub_",
                    [steps] { return count(loan(), steps); }, none,
                    [model] { QCOMPARE(int(model->steps().size()), model->rowCount() - 1); }};
        }
        // Customers imported: two rows of a sheet.
        QList<CustomerSheet::ImportRow> rows;
        for (int i = 1; i <= 2; ++i) {
            CustomerSheet::ImportRow row{i + 1, {}};
            row.values.resize(CustomerRow::columns().size());
            row.values[1] = QVariant("IMC" + QString::number(i));
            row.values[CustomerRow::indexOf(u"C_name")] = QStringLiteral("นำเข้า");
            rows.append(row);
        }
        return {[rows] { runTrapped([&] { CustomerTransfer(customers()).import(rows, Today); }); }, "INSERT INTO Customer",
                [] { return count(customers(), "SELECT COUNT(*) FROM Customer WHERE C_code LIKE 'IMC%'") / 2; }, none};
    }

    // A connection the window did not use since the server came back is opened again (silently:
    // nothing of it was sent).
    static void reopenUnused()
    {
        // One query on each of the three connections. A connection cut while the server was away
        // is opened again by runReconnecting before the test reads counts or messages.
        runReconnecting([] { count(loan(), "SELECT 1"); });
        runReconnecting([] { count(customers(), "SELECT 1"); });
        runReconnecting([] { count(Database::archive(), "SELECT 1"); });
    }

    // The message that says the write `what…` was found stored, or not stored.
    static bool toldOnce(const QList<Message> &shown, const QString &place, const QString &what, bool stored)
    {
        // The found-stored or found-not-stored text is built with the marker where the write's
        // name goes. head is the text before the marker and tail the text after it.
        const QString marker = QStringLiteral("\u0001");
        const QString model = stored ? foundStoredText(place, marker) : foundNotStoredText(place, marker);
        const QString head = model.section(marker, 0, 0);
        const QString tail = model.section(marker, 1);
        int told = 0, aboutTheCut = 0;
        for (const Message &m : shown) {
            told += m.text.startsWith(head + what) && m.text.contains(tail);
            aboutTheCut += m.text.contains(place);
        }
        // Exactly one message tells the outcome, and exactly one names the server's place. A
        // second connection message beside the outcome therefore fails.
        return told == 1 && aboutTheCut == 1;
    }

private slots:
    void initTestCase()
    {
        const std::optional<ServerSettings> direct = testServer();
        QVERIFY2(direct, "a server test: scripts/test runs it against the throw-away cluster");
        // The proxy is set up to forward to the direct server, and m_server is pointed at its
        // port. Everything the test and the application open after this goes through the proxy.
        m_proxy.emplace(direct->host, direct->port);
        m_server = *direct;
        m_server.port = m_proxy->port();
        // Clock reads always return today at 10:00, so dates in rows and messages, such as
        // ShortDate(Today), are stable.
        Clock::setNowSource([] { return QDateTime(Today, QTime(10, 0)); });
        const QString folder = m_dir.filePath("demo") + "/";
        // The demo database is made through the proxy; an empty string means it was made.
        QCOMPARE(DemoData::makeOnServer(folder, m_server, 4, 2), QString());
        // openServer gives nothing on success, so a returned value fails the test. The archive
        // open below is checked the same way, and its text is printed when it fails.
        QVERIFY(!Database::openServer(m_server));
        const auto archive = Database::openArchive({});
        QVERIFY2(!archive, archive ? qPrintable(archive->text()) : "");
        // The session is reset and then set up as a supervisor "admin" with the tool, card and
        // blacklist rights, the demo folder, the proxied server and a master password.
        Session::reset();
        LoginState &login = Session::login();
        login.currentEN = "admin";
        login.isSupervisor = true;
        login.rights.tool = "อนุญาต";
        login.drivePath = folder;
        login.programFolder = folder;
        login.server = m_server;
        login.rights.card = "อนุญาต";
        login.rights.blacklist = "อนุญาต";
        login.masterPassword = "master";
        // These config_setting values are set once here, before any test slot runs.
        execSql(loan(), "UPDATE config_setting SET recv_cfg = '1', recv_TTonly = 0, Policy_use = '1'");
        // The table is used only by aWriteOnItsOwnIsNeverRunAgain: an INSERT no store names.
        execSql(loan(), "CREATE TABLE network_note (n INTEGER)");
    }
    void cleanupTestCase()
    {
        // All connections are closed, and the clock is put back to its own source.
        Database::closeAll();
        Clock::setNowSource({});
    }

    void aWriteIsDoneOnceWhateverTheCut_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<int>("times");
        for (const char *action : {"contract stored", "contract changed", "contract deleted", "receipt", "cancel", "top-up",
                                   "customer added", "customer changed", "interest run", "archive move", "customers imported",
                                   "penalty step added", "penalty step changed", "penalty step deleted", "user added",
                                   "password changed", "lookup row added", "lookup cell changed"}) {
            // Each action gets two rows. A lost answer means the COMMIT reached the server, so the
            // write is there once. A lost COMMIT means it never did, so it is not there.
            QTest::addRow("%s, answer lost", action) << QString(action) << Cut::AfterAnswer << 1;
            QTest::addRow("%s, commit lost", action) << QString(action) << Cut::BeforeCommit << 0;
        }
        // The writes that once committed themselves, their statement's answer lost: run again
        // unseen, since nothing of them was committed.
        for (const char *action : {"penalty step added", "penalty step changed", "penalty step deleted", "user added",
                                   "password changed", "lookup row added", "lookup cell changed"})
            QTest::addRow("%s, statement's answer lost", action) << QString(action) << Cut::AfterStatement << 1;
    }
    // The steps run in a fixed order. prepare comes before MessengerGuard and before the proxy is
    // armed, so setup writes are never cut and their messages are never counted. act runs with the
    // proxy armed, and then the counts and messages are checked.
    void aWriteIsDoneOnceWhateverTheCut()
    {
        QFETCH(QString, action);
        QFETCH(Cut, cut);
        QFETCH(int, times);
        const WriteAction write = this->action(action, cut);
        write.prepare();
        MessengerGuard messages;
        // A statement's lost answer cuts before COMMIT is sent. The action is expected to be sent
        // again without telling the user, so no message may appear, and the write lands once.
        if (cut == Cut::AfterStatement)
            m_proxy->cutAfterStatement(write.statement);
        else
            m_proxy->cutAtNextCommit(cut);
        write.act();
        // The proxy must have cut something. Otherwise the row would pass without testing a cut.
        QVERIFY(m_proxy->hasCut());
        QCOMPARE(write.times(), times);
        if (cut == Cut::AfterStatement)
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        else
            QVERIFY2(toldOnce(messages->shown, m_server.place(), write.what, times == 1),
                     qPrintable(messages->shown.isEmpty() ? QString("no message") : messages->lastText()));
    }

    // A write sent on its own, outside a transaction, commits itself: once its statement left,
    // a lost answer never runs it again, whatever form the write takes, and the user is told it
    // is not known whether it was stored.
    void aWriteOnItsOwnIsNeverRunAgain_data()
    {
        QTest::addColumn<int>("form");
        QTest::newRow("execSql") << 0;
        QTest::newRow("insertSql") << 1;
        QTest::newRow("a query that returns its row") << 2;
        QTest::newRow("a prepared statement") << 3;
    }
    void aWriteOnItsOwnIsNeverRunAgain()
    {
        QFETCH(int, form);
        // Each form inserts its own value, so the count of n = form is 0 or 1 in this row alone.
        const QVariantList row{form};
        MessengerGuard messages;
        // Allows a write that no store gives a name to, so only the data layer's own rule for
        // single statements is tested.
        const UnnamedWritesAllowed unnamed; // the data layer's rule alone, for a write no store names
        m_proxy->cutAfterStatement("INSERT INTO network_note");
        // runTrapped reports failure, because the statement's answer was lost. The row must still
        // be there once, so it was not sent again.
        QVERIFY(!runTrapped([&] {
            switch (form) {
            case 0:
                execSql(loan(), "INSERT INTO network_note (n) VALUES (?)", row);
                break;
            case 1:
                insertSql(loan(), "INSERT INTO network_note (n) VALUES (?)", row);
                break;
            case 2:
                SqlQuery(loan(), "INSERT INTO network_note (n) VALUES (?) RETURNING n", row);
                break;
            default:
                PreparedSql(loan(), "INSERT INTO network_note (n) VALUES (?)").run(row);
            }
        }));
        QVERIFY(m_proxy->hasCut());
        QCOMPARE(count(loan(), "SELECT COUNT(*) FROM network_note WHERE n = ?", row), 1);
        QCOMPARE(messages->shown.size(), 1);
        const QString marker = QStringLiteral("\u0001");
        // The outcome-unknown text is built with markers and split into pieces. The message must
        // start with the first piece, then the generic name the data layer gives an unnamed write,
        // then the second piece.
        const QStringList model = outcomeUnknownText(m_server.place(), true, true, marker, marker).split(marker);
        QVERIFY2(messages->lastText().startsWith(model.at(0) + "รายการนี้" + model.at(1)), qPrintable(messages->lastText()));
    }

    // A save whose outcome could not be told (its COMMIT went out and the answer was lost, or it
    // was lost on the way, and the server stayed away a while): the window's next save first
    // finds out. The first one landed: the window says so in one message, shows it stored and
    // stores no second; it did not: the save stores it once.
    void aSecondSaveFindsTheFirst_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<Cut>("cut");
        for (const char *window : {"contract", "customer", "lookup row", "interest run"}) {
            QTest::addRow("%s, answer lost", window) << QString(window) << Cut::AfterAnswer;
            QTest::addRow("%s, commit lost", window) << QString(window) << Cut::BeforeCommit;
        }
    }
    void aSecondSaveFindsTheFirst()
    {
        QFETCH(QString, window);
        QFETCH(Cut, cut);
        const WindowSave save = windowSave(window);
        const QString place = m_server.place();
        MessengerGuard messages;
        // The second argument keeps the server away after the cut, so the window cannot look the
        // write up. It is lifted just after the press.
        m_proxy->cutAtNextCommit(cut, true);
        save.press();
        m_proxy->setServerAway(false);
        QVERIFY(m_proxy->hasCut());
        QCOMPARE(messages->shown.size(), 1);
        // Only the text before the first placeholder is compared, since the window names the write
        // in its own words.
        const QString unknown = headOf([&](const QString &m) { return outcomeUnknownText(place, true, false, m, m); });
        QVERIFY2(messages->lastText().startsWith(unknown), qPrintable(messages->lastText()));

        messages->shown.clear();
        // The second press, with the server back, must find the first write instead of writing a
        // second one. reopenUnused then restores the connections the window did not use.
        save.press();
        reopenUnused();
        QCOMPARE(save.stored(), 1);
        QVERIFY(!save.shown().isEmpty());
        // When the answer was lost, the first write exists and the window says so in exactly one
        // found-stored message. When the COMMIT was lost, the save stores it and no message may
        // mention the server.
        if (cut == Cut::AfterAnswer) {
            QCOMPARE(messages->shown.size(), 1);
            QCOMPARE(messages->lastText(), foundStoredText(place, save.what()));
        } else {
            for (const Message &m : std::as_const(messages->shown))
                QVERIFY2(!m.text.contains(place), qPrintable(m.text));
        }
        driver::closeWindow();
    }

    // A window whose write lost its COMMIT answer and was found stored says that one message,
    // never its own "saved" beside it; a new customer added so shows in its window, also when
    // the list cannot be read just after (the server away again for a moment).
    void aWriteFoundStoredIsSaidOnce_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("users window") << "users";
        QTest::newRow("own password") << "password";
        QTest::newRow("customer saved") << "customer saved";
        QTest::newRow("customer added, list unreadable after") << "customer added";
    }
    void aWriteFoundStoredIsSaidOnce()
    {
        QFETCH(QString, window);
        const QString allowed = AccessRight::Allowed.toString();
        // The login's bk right is set to Allowed before any of the branches opens its window.
        Session::login().rights.bk = allowed;
        const QString place = m_server.place();
        MessengerGuard messages;
        QString what;
        std::function<void()> checkShown = [] {};
        if (window == u"users") {
            auto *w = showSingleWindow<UsersWindow>();
            QTest::mouseClick(child<QPushButton>(w, "Command1"), Qt::LeftButton);
            child<QLineEdit>(w, "Text24")->setText("once1");
            child<QLineEdit>(w, "Text45")->setText("ผู้ใช้ใหม่");
            child<QLineEdit>(w, "Text46")->setText("pw");
            // The cut waits for the COMMIT of the employee INSERT only. Other statements the
            // window sends pass untouched.
            m_proxy->cutAtCommitOf(Cut::AfterAnswer, "INSERT INTO employee");
            QTest::mouseClick(child<QPushButton>(w, "Command3"), Qt::LeftButton);
            what = "พนักงานรหัส once1";
            QCOMPARE(count(loan(), "SELECT COUNT(*) FROM employee WHERE EN = 'once1'"), 1);
        } else if (window == u"password") {
            EmployeeStore(loan()).add({"once2", "ผู้ใช้ทดสอบ", allowed, allowed, allowed, allowed, allowed, allowed}, "old");
            // The current employee is switched to once2 for the window and put back right after
            // the press.
            const QString current = std::exchange(Session::login().currentEN, QStringLiteral("once2"));
            auto *w = showSingleWindow<PrinterSettingsWindow>();
            child<QLineEdit>(w, "Text5")->setText("old");
            child<QLineEdit>(w, "Text6")->setText("new");
            m_proxy->cutAtCommitOf(Cut::AfterAnswer, "UPDATE employee SET PWD");
            QTest::mouseClick(child<QPushButton>(w, "Command6"), Qt::LeftButton);
            Session::login().currentEN = current;
            what = "รหัสผ่านใหม่ของพนักงานรหัส once2";
            QVERIFY(EmployeeStore(loan()).login("once2", "new").outcome == EmployeeStore::LoginOutcome::Ok);
        } else if (window == u"customer saved") {
            CustomerWindow w;
            // The window opens on an existing customer, whose code names the edit.
            QVERIFY(w.form()->hasRow());
            w.form()->name->setText("แก้ไขครั้งเดียว");
            what = "การแก้ไขลูกค้ารหัส " + w.form()->code->text();
            m_proxy->cutAtCommitOf(Cut::AfterAnswer, "UPDATE Customer SET");
            w.save();
        } else {
            // The list read just after the found-stored new row fails: the server is away from the
            // statement after the check on.
            int seen = 0;
            // A small state machine on every statement. seen goes from 0 to 1 at the look-up of
            // the new row's ID after the cut. It goes to 2 at the next statement that is neither
            // ROLLBACK nor COMMIT, which sends the server away so the list read fails.
            SqlTrace::setObserver([&](const QSqlDatabase &, const QString &sql, const QVariantList &) {
                if (seen == 0 && m_proxy->hasCut() && sql.contains(u"COUNT(*) FROM Customer WHERE ID = ?"))
                    seen = 1;
                else if (seen == 1 && !sql.startsWith(u"ROLLBACK") && !sql.startsWith(u"COMMIT"))
                    seen = 2, m_proxy->setServerAway(true);
            });
            // The highest ID before the add. Exactly one customer with a higher ID means the add
            // landed once.
            const qint64 last = count(customers(), "SELECT MAX(ID) FROM Customer");
            CustomerWindow w;
            m_proxy->cutAtCommitOf(Cut::AfterAnswer, "INSERT INTO Customer");
            w.add();
            // The observer is removed and the server brought back before the connections are
            // reopened, so the state machine sees only the add.
            SqlTrace::setObserver({});
            m_proxy->setServerAway(false);
            reopenUnused();
            // Both steps of the state machine happened, so the list really was unreadable after
            // the found-stored check.
            QCOMPARE(seen, 2);
            // Its key as text, or the next number nobody holds (the sample parties hold some).
            const QString code =
                scalarSql(customers(), "SELECT C_code FROM Customer WHERE ID = (SELECT MAX(ID) FROM Customer)")->toString();
            QCOMPARE(count(customers(), "SELECT COUNT(*) FROM Customer WHERE ID > ?", {last}), 1);
            QCOMPARE(w.form()->code->text(), code);
            what = "ลูกค้าใหม่รหัส " + code;
        }
        QVERIFY(m_proxy->hasCut());
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), foundStoredText(place, what));
        // All windows are closed and deferred deletes are delivered, so no window of this row is
        // still there in the next one.
        for (QWidget *top : QApplication::topLevelWidgets())
            top->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The company window writes both copies of the lender's details in one transaction. With the
    // link cut on the way, both copies hold them or neither, and the one message says which: a
    // statement's answer lost before COMMIT is sent again unseen; an answer lost is looked up
    // (found stored; or, with the server away, not known, and the next press finds it stored and
    // writes nothing); a COMMIT lost is not stored and the next press stores it. An answer handed
    // on before the cut is the outcome: stored, said as nothing else, the window reopened shows
    // it, and its "จัดเก็บ" writes nothing.
    void companyDetailsAfterACut_data()
    {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<bool>("away");
        QTest::addColumn<bool>("stored");
        QTest::newRow("statement's answer lost") << Cut::AfterStatement << false << true;
        QTest::newRow("answer lost") << Cut::AfterAnswer << false << true;
        QTest::newRow("commit lost") << Cut::BeforeCommit << false << false;
        QTest::newRow("answer lost, server away") << Cut::AfterAnswer << true << true;
        QTest::newRow("answer handed on, then away") << Cut::AnswerThenAway << true << true;
    }
    void companyDetailsAfterACut()
    {
        QFETCH(Cut, cut);
        QFETCH(bool, away);
        QFETCH(bool, stored);
        // The name comes from the data tag, so each row writes a different name and a copy left by
        // an earlier row never counts.
        const QString name = QStringLiteral("ร้าน ") + QLatin1StringView(QTest::currentDataTag());
        // Both copies are reset before the row.
        for (const QSqlDatabase &db : {loan(), customers()})
            execSql(db, "UPDATE config_setting SET company_name = 'เดิม'");
        // Customers times 10 plus loan. 11 means both copies hold the name, 0 means neither; 10 or
        // 1 would mean only one copy, which no row allows.
        const auto holding = [&] {
            return count(customers(), "SELECT COUNT(*) FROM config_setting WHERE company_name = ?", {name}) * 10
                + count(loan(), "SELECT COUNT(*) FROM config_setting WHERE company_name = ?", {name});
        };
        int writes = 0;
        const auto unwatch = qScopeGuard([] { SqlTrace::setObserver({}); });
        // Counts the UPDATEs of config_setting sent through the data layer. It is reset before the
        // second press, so that press's writes are counted alone.
        SqlTrace::setObserver([&](const QSqlDatabase &, const QString &sql, const QVariantList &) {
            writes += sql.startsWith(u"UPDATE") && sql.contains(u"config_setting");
        });
        // Runs on every exit, including a failed QCOMPARE: the proxy is disarmed, the server
        // brought back, and all windows closed and deleted.
        const auto cleanup = qScopeGuard([&] {
            m_proxy->disarm();
            m_proxy->setServerAway(false);
            for (QWidget *top : QApplication::topLevelWidgets())
                top->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        MessengerGuard messages;
        QPointer<CompanyWindow> w = showSingleWindow<CompanyWindow>();
        child<QLineEdit>(w, "Text1")->setText(name);
        const QByteArray trigger = "config_setting SET";
        // Cut::AfterStatement cuts the answer to the first config_setting UPDATE. Every other cut
        // waits for the COMMIT that follows that UPDATE, with away deciding whether the server
        // stays away.
        if (cut == Cut::AfterStatement)
            m_proxy->cutAfterStatement(trigger);
        else
            m_proxy->cutAtCommitOf(cut, trigger, away);
        // whole is what save reports: the window's own view of whether both copies are stored.
        const bool whole = w->save();
        QVERIFY(m_proxy->hasCut());
        m_proxy->setServerAway(false);
        reopenUnused();
        QCOMPARE(holding(), stored ? 11 : 0);
        const QString what = "ชื่อ-ที่อยู่บริษัท (ทั้งในฐานข้อมูลลูกค้าและฐานข้อมูลเงินกู้)";
        const QString place = m_server.place();
        const QString said = messages->shown.isEmpty() ? QString() : messages->lastText();
        QVERIFY2(messages->shown.size() <= 1, qPrintable(said));
        // The rows expect four outcomes. A resent statement and an answer handed on are silent and
        // whole. An answer lost is found stored. A COMMIT lost is not stored. An answer lost while
        // the server stays away is not known.
        if (cut == Cut::AfterStatement || cut == Cut::AnswerThenAway) {
            QVERIFY2(whole && messages->shown.isEmpty(), qPrintable(said));
        } else if (cut == Cut::AfterAnswer && !away) {
            QVERIFY(whole);
            QCOMPARE(said, foundStoredText(place, what));
        } else if (cut == Cut::BeforeCommit) {
            QVERIFY(!whole);
            QCOMPARE(said, foundNotStoredText(place, what));
        } else {
            QVERIFY(!whole);
            QCOMPARE(said, outcomeUnknownText(place, true, false, what, "หน้าจอ \"ชื่อ - ที่อยู่บริษัท\" ที่เปิดใหม่"));
        }
        // The window closes exactly when its save was whole. Otherwise it stays open with the name
        // still typed. After a whole save it is opened again, and it must show the name as stored.
        QCOMPARE(!w || !w->isVisible(), whole);
        if (!whole)
            QCOMPARE(child<QLineEdit>(w, "Text1")->text(), name);
        else
            w = showSingleWindow<CompanyWindow>(); // the details as stored
        QCOMPARE(child<QLineEdit>(w, "Text1")->text(), name);

        // The same button again: what the first press left unstored is stored, nothing twice.
        messages->shown.clear();
        writes = 0;
        QVERIFY2(w->save(), qPrintable(messages->lastText()));
        QCOMPARE(holding(), 11);
        // A first press that stored the name leaves the second nothing to write. One that did not
        // makes the second write both copies, two UPDATEs.
        QCOMPARE(writes, stored ? 0 : 2);
        // Only the not-known row is told found stored on the second press. Every other row's
        // second press is silent.
        if (!whole && stored)
            QCOMPARE(messages->lastText(), foundStoredText(place, what));
        else
            QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
    }

    // A save that meets another workstation's unfinished write (its transaction holds the write
    // lock) waits the lock's time, then says once, in Thai and without the server's words, that
    // another workstation holds the data for the moment and to try again in a minute; nothing
    // is stored, and the same save stores once the other is done.
    void aSaveThatMeetsAnotherWorkstationsLock()
    {
        const WindowSave save = windowSave("contract");
        // A separate, private connection to the loan schema stands for the other workstation.
        QSqlDatabase other = Database::openPrivateServer("other workstation", m_server, m_server.loanSchema);
        MessengerGuard messages;
        {
            // The other connection's transaction stays open only for this block, so the first
            // press meets it. Leaving the block ends it before the second press.
            const Transaction unfinished(other);
            save.press();
        }
        // The handle is released before removeDatabase, because Qt does not remove a connection
        // that a QSqlDatabase still refers to.
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase("other workstation");
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), Database::lockWaitText(m_server.place()));
        // Nothing was stored, and the window does not show a number.
        QCOMPARE(save.stored(), 0);
        QVERIFY(save.shown().isEmpty());

        messages->shown.clear();
        save.press();
        QCOMPARE(save.stored(), 1);
        // With the other transaction gone, the same press stores the contract once and says the
        // window's own saved message.
        QCOMPARE(messages->lastText(), QStringLiteral("ข้อมูลจัดเก็บ เรียบร้อย"));
        driver::closeWindow();
    }

    // A backup whose loan connection was lost while the window stood open (the link broke and came
    // back): the record of the finished backup opens it again as any action does, and the backup
    // says it is whole, never the connection message of an action to check.
    void aBackupRecordsItsRunAfterALostConnection()
    {
        // ServerDump::findProgram must find pg_dump for this test to run.
        QVERIFY2(!ServerDump::findProgram().isEmpty(), "pg_dump is needed (Debian package postgresql-client)");
        MessengerGuard messages;
        QPointer<BackupWindow> w = showSingleWindow<BackupWindow>();
        const QString target = m_dir.filePath("backup after a lost connection");
        QVERIFY(QDir().mkpath(target));
        w->setTargetFolder(target);
        // The server is sent away until a query on the customer connection throws ConnectionLost,
        // which proves the open connection is really broken before the backup runs.
        m_proxy->setServerAway(true);
        QTRY_VERIFY([] {
            try {
                count(customers(), "SELECT 1");
                return false;
            } catch (const ConnectionLost &) {
                return true;
            }
        }());
        // The server is back, but the broken connection is left for the backup to open again.
        m_proxy->setServerAway(false);
        QVERIFY2(w->runBackup(), qPrintable(messages->lastText()));
        // The backup ends with two messages, the last of them the completion notice with the
        // Information icon.
        QCOMPARE(messages->shown.size(), 2);
        QVERIFY2(messages->lastText().startsWith("      สำรองข้อมูลสมบูรณ์         \n"), qPrintable(messages->lastText()));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Information);
        // The dump file exists in the target folder, and the loan database records that folder as
        // backup_path.
        QVERIFY(QFile::exists(target + u'/' + ServerDump::fileName(m_server)));
        QCOMPARE(scalarSql(loan(), "SELECT backup_path FROM config_setting")->toString(), target);
        w->close();
    }

    // A workstation whose COMMIT never reaches the server while its link stays open (the server's
    // session waits in its transaction, holding the write lock): another workstation's writes
    // wait, and go through once the server has ended that session, well within 100 s. The first
    // workstation is then told its receipt was not stored.
    void anotherWorkstationWritesSoonAfterASwallowedCommit()
    {
        // addContract names this contract T-2-M, the number used below.
        testcontracts::addContract(loan(), "2", "เดือน", Today);
        const QString number = "T-2-M";
        m_proxy->cutAtNextCommit(Cut::SwallowCommit);
        QProcess other;
        QProcessEnvironment environment = helperEnvironment(m_server);
        // The helper gets the proxied server, since m_server.port is the proxy's port, so its
        // COMMIT is the one the proxy swallows.
        environment.insert("VONU_TEST_SERVER", m_server.host + ':' + QString::number(m_server.port) + '/' + m_server.database
                                                   + '/' + m_server.user);
        other.setProcessEnvironment(environment);
        other.start(RECEIPT_POSTER, {m_server.loanSchema, number, "1", Today.toString(Qt::ISODate)});
        // Waits up to 30 seconds for the helper to reach its COMMIT and for the proxy to swallow
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(m_proxy->hasCut(), 30000);
        QElapsedTimer waited;
        waited.start();
        int refused = 0;
        // Retries the same update on the loan connection until it commits. Each failure is a lock
        // wait that must come before 100 seconds from the start, and refused counts them.
        for (;;) {
            try {
                Transaction transaction(loan());
                execSql(loan(), "UPDATE Policy SET P_note = 'อีกเครื่อง' WHERE Policy_no = ?", {number});
                transaction.commit();
                break;
            } catch (const DbFailure &lockWait) {
                ++refused;
                QVERIFY2(waited.elapsed() < 100000, qPrintable(lockWait.message()));
            }
        }
        QVERIFY2(waited.elapsed() < 100000, qPrintable(QString::number(waited.elapsed())));
        QVERIFY(refused > 0); // it did wait for the other workstation
        QVERIFY(other.waitForFinished(30000));
        const QString said = QString::fromUtf8(other.readAllStandardError()).trimmed();
        // The not-stored text is split on the marker. The helper's last words must start with the
        // first piece plus the receipt wording and end with the contract number plus the second
        // piece.
        const QStringList model = foundNotStoredText(m_server.place(), QStringLiteral("\u0001")).split(u'\u0001');
        QVERIFY2(said.startsWith(model.at(0) + "ใบเสร็จเลขที่ ") && said.endsWith(" ของสัญญาเลขที่ " + number + model.at(1)),
                 qPrintable(said));
        // The swallowed COMMIT left the contract with no receipt.
        QCOMPARE(count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no <> '-'", {number}), 0);
    }

    // A COMMIT whose answer is lost while the server then stays away: the outcome cannot be
    // told, so the action is not repeated and the user is told what to check before doing it
    // again; the write is there once when the server is back.
    void outcomeUnknownWhileTheServerStaysAway()
    {
        testcontracts::addContract(loan(), "3", "เดือน", Today);
        const testcontracts::Payment payment = testcontracts::planPayment(loan(), "T-3-M", Today, QStringLiteral("1000"));
        QVERIFY(payment.plan);
        MessengerGuard messages;
        // The second argument keeps the server away after the lost answer, so the outcome cannot
        // be looked up.
        m_proxy->cutAtNextCommit(Cut::AfterAnswer, true);
        // runTrapped reports failure, because the outcome was not known when the posting returned.
        QVERIFY(!runTrapped([&] { PostReceipt(loan(), *payment.plan, payment.due.panel.receiptNo); }));
        m_proxy->setServerAway(false);
        // The customer connection was cut with the server's going: its next statement opens it again.
        runReconnecting([] { count(customers(), "SELECT 1"); });
        QCOMPARE(messages->shown.size(), 1);
        const QString number = payment.due.panel.receiptNo;
        // The outcome-unknown message names the receipt and contract, and tells the user where to
        // check.
        QCOMPARE(messages->lastText(), outcomeUnknownText(m_server.place(), true, false,
                                                          "ใบเสร็จเลขที่ " + number + " ของสัญญาเลขที่ T-3-M",
                                                          "รายการงวดของสัญญาเลขที่ T-3-M ในหน้าจอรับชำระ ว่ามีใบเสร็จเลขที่ "
                                                              + number + " แล้วหรือยัง"));
        // Once the server is back, the receipt is stored once; the lost answer was for a COMMIT
        // that landed.
        QCOMPARE(count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = 'T-3-M' AND recv_no = ?", {number}), 1);
    }

    // A move whose batch lost its COMMIT answer while the server then stays away: the message
    // names that batch as not known, never among the contracts still where they were.
    void archiveMoveOutcomeUnknownWhileTheServerStaysAway()
    {
        testcontracts::addContract(loan(), "4", "เดือน", Today);
        // P_status 0 is set before the cut, so the only COMMIT near it is the move's.
        execSql(loan(), "UPDATE Policy SET P_status = 0 WHERE Policy_no = 'T-4-M'");
        MessengerGuard messages;
        m_proxy->cutAtNextCommit(Cut::AfterAnswer, true);
        // The move reports failure, because its one batch's outcome was not known.
        QVERIFY(!ArchiveMoveDesk(ArchiveMove::Direction::ToArchive).move({"T-4-M"}));
        m_proxy->setServerAway(false);
        runReconnecting([] { count(loan(), "SELECT 1"); });
        runReconnecting([] { count(customers(), "SELECT 1"); });
        QCOMPARE(messages->shown.size(), 1);
        // The message names the batch as not known and adds the tally: 0 moved, 1 not known, and
        // the rest where they were.
        QCOMPARE(messages->lastText(),
                 outcomeUnknownText(m_server.place(), true, false, "การย้าย 1 สัญญาไปที่ฐานข้อมูลรอง (เลขที่ T-4-M)",
                                    "รายการสัญญาทั้งสองฝั่งในหน้าจอย้ายสัญญา (เปิดหน้าจอใหม่)")
                     + "\nย้ายแล้ว 0 สัญญา ยังไม่ทราบผลของอีก 1 สัญญาข้างต้น"
                       " สัญญาอื่นที่ยังไม่ได้ย้ายอยู่ที่เดิมครบทุกรายการ");
        int archived = 0;
        // The archive connection may also have been cut while the server was away, so it is read
        // through runReconnecting. The contract is found there once.
        runReconnecting([&] { archived = count(Database::archive(), "SELECT COUNT(*) FROM Policy WHERE Policy_no = 'T-4-M'"); });
        QCOMPARE(archived, 1);
    }

    // A receipt issued in the payment window whose COMMIT answer is lost is posted and printed
    // once, the cashier is told it was posted, and the panel closes; one whose COMMIT is lost is
    // neither posted nor printed, the cashier is told, and the panel stays to issue it again.
    void receiptIssuedInTheWindow_data()
    {
        QTest::addColumn<Cut>("cut");
        QTest::addColumn<QString>("method");
        // Each row uses its own method, so the two rows' contracts, T-0-M and T-1-M, are
        // different.
        QTest::newRow("answer lost") << Cut::AfterAnswer << "0";
        QTest::newRow("commit lost") << Cut::BeforeCommit << "1";
    }
    void receiptIssuedInTheWindow()
    {
        QFETCH(Cut, cut);
        QFETCH(QString, method);
        testcontracts::addContract(loan(), method, "เดือน", Today);
        const QString policyNo = "T-" + method + "-M";
        m_window = PaymentWindow::openOnSearch();
        showAndPay(policyNo);
        // The receipt number is read before the cut, so the counts and the message can be checked
        // against it.
        const QString receiptNo = text("Text19"); // the number the panel shows
        MessengerGuard messages;
        m_proxy->cutAtNextCommit(cut);
        settleAndIssue();
        QVERIFY(m_proxy->hasCut());
        // A lost answer means the posting landed. It is then printed once and the panels close; a
        // lost COMMIT prints nothing and leaves a panel open.
        const bool posted = cut == Cut::AfterAnswer;
        const int paid = count(loan(), "SELECT COUNT(*) FROM card WHERE Policy_no = ? AND recv_no = ?", {policyNo, receiptNo});
        QCOMPARE(paid, posted ? 1 : 0);
        const QString what = "ใบเสร็จเลขที่ " + receiptNo + " ของสัญญาเลขที่ " + policyNo;
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), posted ? foundStoredText(m_server.place(), what) : foundNotStoredText(m_server.place(), what));
        if (posted) {
            QCOMPARE(m_window->printer().lastFiles(), QStringList{"\\recvform.rpt"});
            // The printed document's first block holds the receipt number.
            QVERIFY(m_window->printer().engine().lastDocument().blockTexts().value(0).join(u'\n').contains("เลขที่ " + receiptNo));
            QVERIFY(!find("Frame2")->isVisible() && !find("Frame8")->isVisible());
        } else {
            QVERIFY(m_window->printer().lastFiles().isEmpty());
            QVERIFY(find("Frame2")->isVisible() || find("Frame8")->isVisible());
        }
        closeWindow();
    }

    // The server's answer to a write's COMMIT reaches the workstation, then the link goes (the
    // server away a while): the write is stored once, the window shows it stored, and what it
    // could not do after says so in one message with the write's number, never "do it again" or
    // "not stored"; pressed again once the server is back, the same button stores nothing more.
    void anAnsweredCommitIsTheOutcome_data()
    {
        QTest::addColumn<QString>("window");
        for (const char *window :
             {"new contract", "contract edited", "contract deleted", "receipt", "top-up", "cancel", "interest run", "archive move",
              "archive moved back", "new customer", "customer edit", "customer deleted", "customers imported", "customer ages",
              "customer addresses", "picture", "lookup row", "lookup cell changed", "lookup row deleted", "user added",
              "user changed", "user deleted", "own password", "settings", "printer settings", "printer preferences",
              "penalty step"})
            QTest::newRow(window) << QString(window);
    }
    void anAnsweredCommitIsTheOutcome()
    {
        QFETCH(QString, window);
        // Some windows switch currentEN. The operator's code is kept here so the cleanup can put
        // it back.
        const QString operatorCode = Session::login().currentEN;
        Session::login().rights.bk = AccessRight::Allowed.toString();
        MessengerGuard messages;
        const AnsweredWrite write = answeredWrite(window);
        // Runs on every exit, including a failed check: the proxy is disarmed, the server brought
        // back, the login restored, and all windows closed and deleted.
        const auto cleanup = qScopeGuard([&] {
            m_proxy->disarm();
            m_proxy->setServerAway(false);
            Session::login().currentEN = operatorCode;
            if (m_window)
                closeWindow();
            for (QWidget *top : QApplication::topLevelWidgets())
                top->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        });
        // Nothing is stored before the press, so a 1 afterwards means this press alone stored it.
        QCOMPARE(write.stored(), 0);
        messages->shown.clear();
        // AnswerThenAway lets the COMMIT's answer reach the workstation before the link goes. The
        // window has its outcome, and only what it does after the COMMIT meets the server's
        // absence.
        m_proxy->cutAtCommitOf(Cut::AnswerThenAway, write.trigger);
        write.press();
        QVERIFY2(m_proxy->hasCut(), qPrintable(messages->shown.isEmpty() ? QString() : messages->lastText()));
        m_proxy->setServerAway(false);
        reopenUnused();
        QCOMPARE(write.stored(), 1);
        QVERIFY2(messages->shown.size() <= 1, qPrintable(messages->shown.isEmpty() ? QString() : messages->shown.first().text));
        const QString said = messages->shown.isEmpty() ? QString() : messages->lastText();
        const QString expected = write.said();
        // contains passes for an empty expected text. The second condition then also requires some
        // message whenever a text is expected.
        QVERIFY2(said.contains(expected) && (expected.isEmpty() || !said.isEmpty()), qPrintable(said));
        // None of the wording the comment above calls "do it again" or "not stored" may appear.
        for (const char *doItAgain : {"อีกครั้ง", "ไม่ได้บันทึก", "ไม่ได้จัดเก็บ"})
            QVERIFY2(!said.contains(QString::fromUtf8(doItAgain)), qPrintable(said));
        write.shown();
        // Stops after a failed shown check, so again is not pressed on a window already in the
        // wrong state.
        if (QTest::currentTestFailed())
            return;
        messages->shown.clear();
        write.again();
        // The second press stores nothing more.
        QCOMPARE(write.stored(), 1);
    }

    // While the server cannot be reached every customer search says so in Thai, as the saves do,
    // also in a window opened meanwhile (whose list could not be read: never "Not found"); once
    // the server is back the search reads the list and finds.
    void customerSearchesSayTheServerIsAway_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("next");
        QTest::addColumn<bool>("openedWhileAway");
        // CodeKey searches the code column; key 1 searches the name column. The last row opens the
        // window before the server goes, so its list was read.
        QTest::newRow("Find by code, window opened while away") << CustomerSearch::CodeKey << "C_code" << false << true;
        QTest::newRow("Find by a name, window opened while away") << 1 << "C_name" << false << true;
        QTest::newRow("Find Next, window opened while away") << 1 << "C_name" << true << true;
        QTest::newRow("Find by a name, server gone since") << 1 << "C_name" << false << false;
    }
    void customerSearchesSayTheServerIsAway()
    {
        QFETCH(int, key);
        QFETCH(QString, column);
        QFETCH(bool, next);
        QFETCH(bool, openedWhileAway);
        // The search value is the first customer's code or name, so a search with the server back
        // must land on that customer.
        const SqlStatement first = SqlStatement::withName("SELECT {name} FROM Customer ORDER BY ID LIMIT 1", column, {"C_code", "C_name"});
        const QString value = scalarSql(customers(), first)->toString();
        const QString code = scalarSql(customers(), "SELECT C_code FROM Customer ORDER BY ID LIMIT 1")->toString();
        MessengerGuard messages;
        // Away from before the window opens only in the rows that open it meanwhile, so their list
        // cannot be read.
        m_proxy->setServerAway(openedWhileAway);
        CustomerWindow w;
        SearchPanel *search = w.searchPanel();
        w.openSearch();
        search->keys()->setCurrentIndex(key);
        search->chooseKey(key);
        search->value()->setEditText(value);
        messages->shown.clear();
        // The server is away for the search itself in every row.
        m_proxy->setServerAway(true);
        next ? search->findNext() : search->find();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), unreachableText(m_server.place(), true));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Warning);

        m_proxy->setServerAway(false);
        search->find();
        // Still one message: the earlier one, with none added by the search after the server came
        // back.
        QVERIFY2(messages->shown.size() == 1, qPrintable(messages->lastText()));
        QCOMPARE(w.form()->code->text(), code);
    }

    // The list of a window open when the server goes away: drawing rows not read yet (past the
    // keys its first read holds) throws nothing through the grid; they show empty, and the
    // connection message is said once, after the drawing or at a select, and again at Find while
    // the server is away. Once it is back, Find reads the list again and finds, and the grid shows
    // the rows.
    void customerListWhileTheServerIsAway_data()
    {
        QTest::addColumn<bool>("select");
        QTest::newRow("the grid scrolled") << false;
        QTest::newRow("a row selected") << true;
    }
    void customerListWhileTheServerIsAway()
    {
        QFETCH(bool, select);
        // 17000 customers with codes 0 plus six digits are added only if none exist yet. That puts
        // the rows past what the list's first read holds.
        if (count(customers(), "SELECT COUNT(*) FROM Customer WHERE C_code LIKE '0%'") == 0)
            execSql(customers(), "INSERT INTO Customer (C_code, C_name) SELECT '0' || lpad(CAST(i AS text), 6, '0'),"
                                 " 'ท้ายรายการ' FROM generate_series(1, 17000) AS n(i)");
        MessengerGuard messages;
        CustomerWindow w;
        w.resize(1366, 768);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QAbstractItemModel *model = w.grid()->model();
        const int last = model->rowCount() - 1;
        // Checks the added customers are in the list, so the last row is one not read yet.
        QVERIFY(last > 17000);
        // data() may not throw through the grid. Any exception is turned into a test failure here,
        // instead of ending the test run.
        const auto codeAt = [&](int row) {
            QVariant code;
            try {
                code = model->data(model->index(row, 1));
            } catch (...) {
                QTest::qFail("the list threw through the grid", __FILE__, __LINE__);
            }
            return code;
        };
        // Grabbing the viewport paints the visible rows, so the grid asks the model for their data
        // as it would on screen.
        const auto drawn = [&] {
            w.grid()->viewport()->grab();
            QCoreApplication::processEvents();
        };
        const QString place = m_server.place();

        m_proxy->setServerAway(true);
        if (select) {
            w.moveTo(last);
        } else {
            // The last row has not been read yet, so it shows empty before anything is drawn.
            QCOMPARE(codeAt(last), QVariant());
            w.grid()->scrollToBottom();
        }
        drawn();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), unreachableText(place, true));
        QCOMPARE(messages->shown.last().icon, Message::Icon::Warning);
        // Drawing while away leaves the row empty and shows the connection message exactly once.
        QCOMPARE(codeAt(last), QVariant());

        SearchPanel *search = w.searchPanel();
        w.openSearch();
        search->keys()->setCurrentIndex(CustomerSearch::CodeKey);
        search->chooseKey(CustomerSearch::CodeKey);
        // Code 0000001 is the first of the added customers, which the checks below find at the
        // list's last row.
        search->value()->setEditText(QStringLiteral("0000001"));
        messages->shown.clear();
        search->find();
        drawn();
        QCOMPARE(messages->shown.size(), 1);
        QCOMPARE(messages->lastText(), unreachableText(place, true));

        m_proxy->setServerAway(false);
        messages->shown.clear();
        // With the server back, Find reads the list again, lands on the last row, and shows no
        // message.
        search->find();
        drawn();
        QVERIFY2(messages->shown.isEmpty(), qPrintable(messages->lastText()));
        QCOMPARE(w.form()->code->text(), QStringLiteral("0000001"));
        QCOMPARE(w.position(), last);
        QCOMPARE(codeAt(last), QVariant(QStringLiteral("0000001")));
        // Toward the end of the list the added codes run in descending order: row last - k holds
        // code k + 1. Example: k = 16500 gives 0016501.
        QCOMPARE(codeAt(last - 16500), QVariant(QStringLiteral("0016501")));
    }
};

// The tests show and paint real windows, so QTEST_MAIN starts a full application rather than a
// GUI-less one.
QTEST_MAIN(TestServerNetwork)
#include "tst_servernetwork.moc"
