#include "democardwriter.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/preparedsql.h"
#include "common/sqldialect.h"
#include "common/sqlitehandle.h"

#include <sqlite3.h>

#include <algorithm>
#include <array>

namespace vonu {

namespace {

// A date as the stores write it, "yyyy-MM-dd", without going through QString.
using DateText = std::array<char, 10>;

DateText dateText(const QDate &date)
{
    if (!IsStorableDate(date))
        throw Failure(DateRangeRefusal().message);
    int year = 0, month = 0, day = 0;
    date.getDate(&year, &month, &day);
    DateText text{};
    for (int i = 3; i >= 0; --i, year /= 10)
        text[std::size_t(i)] = char('0' + year % 10);
    text[4] = '-';
    text[5] = char('0' + month / 10);
    text[6] = char('0' + month % 10);
    text[7] = '-';
    text[8] = char('0' + day / 10);
    text[9] = char('0' + day % 10);
    return text;
}

enum Column : int {
    PolicyNo = 1,
    PayNo,
    PlanDate,
    LastCalAfterPay,
    LastestPayDate,
    YodYokMa,
    YodYokMa2,
    Deduc,
    Interest,
    Fee,
    NetPay,
    Balance,
    Balance2,
    RecvNo,
    PayDate,
    TodayIs,
    SystemDateIs,
    EnRecv,
    PayType,
};

} // namespace

namespace {

constexpr char UnpaidRow[] = "INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay, Lastest_PayDate,"
                             " YodYokMa, YodYokMa2, deduc, Interest, Fee, Net_pay, Balance, balance2, recv_no)"
                             " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
constexpr char PaidRow[] = "INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay, Lastest_PayDate,"
                           " YodYokMa, YodYokMa2, deduc, Interest, Fee, Net_pay, Balance, balance2, recv_no,"
                           " pay_date, TodayIs, SystemDateIs, EN_recv, pay_type)"
                           " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";

} // namespace

DemoCardWriter::DemoCardWriter(const QSqlDatabase &loan) : m_db(loan), m_handle(sqliteHandle(loan))
{
    if (!m_handle) {
        if (!SqlDialect::onServer(loan))
            throw Failure(QStringLiteral("The demo's card rows need an SQLite or a PostgreSQL connection"));
        return;
    }
    m_unpaid = prepare(UnpaidRow, int(sizeof UnpaidRow - 1));
    m_paid = prepare(PaidRow, int(sizeof PaidRow - 1));
}

DemoCardWriter::~DemoCardWriter()
{
    sqlite3_finalize(m_unpaid);
    sqlite3_finalize(m_paid);
}

sqlite3_stmt *DemoCardWriter::prepare(const char *sql, int size)
{
    sqlite3_stmt *statement = nullptr;
    if (sqlite3_prepare_v2(m_handle, sql, size, &statement, nullptr) != SQLITE_OK) {
        sqlite3_finalize(statement);
        throwSqliteFailure(m_handle);
    }
    return statement;
}

void DemoCardWriter::check(int rc) const
{
    if (rc != SQLITE_OK)
        throwSqliteFailure(m_handle);
}

DemoPaid DemoCardWriter::write(const QString &policyNo, const std::vector<NewCardRow> &rows, const DemoPayment *payment)
{
    if (!m_handle)
        return writeOnServer(policyNo, rows, payment);
    const QByteArray number = policyNo.toUtf8();
    const QByteArray today = payment ? payment->today.toUtf8() : QByteArray();
    const QByteArray prefix = payment ? payment->prefix.toUtf8() : QByteArray();
    static const QByteArray admin = QByteArrayLiteral("admin");
    static const QByteArray cash = QStringLiteral("เงินสด").toUtf8();
    const auto text = [this](sqlite3_stmt *s, int column, const char *data, std::size_t size) {
        check(sqlite3_bind_text(s, column, data, int(size), SQLITE_TRANSIENT));
    };
    const auto date = [&](sqlite3_stmt *s, int column, const DateText &value) { text(s, column, value.data(), value.size()); };
    const auto figure = [this](sqlite3_stmt *s, int column, const std::optional<double> &value) {
        check(value ? sqlite3_bind_double(s, column, CheckedFinite(*value)) : sqlite3_bind_null(s, column));
    };

    DemoPaid paid;
    DateText lastPay{};
    for (const NewCardRow &row : rows) {
        const DateText plan = dateText(row.plan_date);
        const QByteArrayView planView(plan.data(), qsizetype(plan.size()));
        const bool paysThis = payment && (payment->closed || planView < QByteArrayView(today));
        sqlite3_stmt *const s = paysThis ? m_paid : m_unpaid;
        text(s, PolicyNo, number.constData(), std::size_t(number.size()));
        check(sqlite3_bind_int(s, PayNo, row.pay_no));
        date(s, PlanDate, plan);
        date(s, LastCalAfterPay, dateText(row.last_cal_after_pay));
        date(s, LastestPayDate, dateText(row.Lastest_PayDate));
        figure(s, YodYokMa, row.YodYokMa);
        figure(s, YodYokMa2, row.YodYokMa2);
        figure(s, Deduc, row.deduc);
        figure(s, Interest, row.Interest);
        figure(s, Fee, row.Fee);
        figure(s, NetPay, row.Net_pay);
        figure(s, Balance, row.Balance);
        figure(s, Balance2, row.balance2);
        if (paysThis) {
            // Paid on its due day, today at the latest.
            DateText on = plan;
            if (QByteArrayView(today) < planView)
                std::copy(today.begin(), today.end(), on.begin());
            const QByteArray receipt = prefix + QByteArray::number(payment->counter - 1 + row.pay_no);
            text(s, RecvNo, receipt.constData(), std::size_t(receipt.size()));
            for (int column : {PayDate, TodayIs, SystemDateIs})
                date(s, column, on);
            text(s, EnRecv, admin.constData(), std::size_t(admin.size()));
            text(s, PayType, cash.constData(), std::size_t(cash.size()));
            if (paid.rows == 0 || lastPay < on)
                lastPay = on;
            ++paid.rows;
        } else {
            const QByteArray receipt = row.recv_no.toUtf8();
            text(s, RecvNo, receipt.constData(), std::size_t(receipt.size()));
        }
        if (sqlite3_step(s) != SQLITE_DONE)
            throwSqliteFailure(m_handle);
        sqlite3_reset(s);
    }
    if (paid.rows > 0)
        paid.lastPayDate = QString::fromLatin1(lastPay.data(), qsizetype(lastPay.size()));
    return paid;
}

DemoPaid DemoCardWriter::writeOnServer(const QString &policyNo, const std::vector<NewCardRow> &rows, const DemoPayment *payment)
{
    const auto figure = [](const std::optional<double> &value) { return value ? QVariant(CheckedFinite(*value)) : QVariant(); };
    const auto date = [](const QDate &day) {
        const DateText text = dateText(day);
        return QString::fromLatin1(text.data(), qsizetype(text.size()));
    };
    DemoPaid paid;
    QVariantList values;
    values.reserve(qsizetype(rows.size()) * PayType);
    for (const NewCardRow &row : rows) {
        const QString plan = date(row.plan_date);
        values << policyNo << row.pay_no << plan << date(row.last_cal_after_pay) << date(row.Lastest_PayDate)
               << CheckedFinite(row.YodYokMa) << CheckedFinite(row.YodYokMa2) << figure(row.deduc) << figure(row.Interest)
               << figure(row.Fee) << figure(row.Net_pay) << CheckedFinite(row.Balance) << CheckedFinite(row.balance2);
        if (payment && (payment->closed || plan < payment->today)) {
            // Paid on its due day, today at the latest.
            const QString on = std::min(plan, payment->today);
            values << QString(payment->prefix + QString::number(payment->counter - 1 + row.pay_no)) << on << on << on
                   << QStringLiteral("admin") << QStringLiteral("เงินสด");
            paid.lastPayDate = std::max(paid.lastPayDate, on);
            ++paid.rows;
        } else {
            values << row.recv_no << QVariant() << QVariant() << QVariant() << QVariant() << QVariant();
        }
    }
    if (rows.empty())
        return paid;
    // The paid row's columns for every row: an unpaid one holds nothing in the paid columns.
    PreparedSql insert(
        m_db,
        SqlStatement::withRows("INSERT INTO card (Policy_no, pay_no, plan_date, last_cal_after_pay, Lastest_PayDate,"
                               " YodYokMa, YodYokMa2, deduc, Interest, Fee, Net_pay, Balance, balance2, recv_no,"
                               " pay_date, TodayIs, SystemDateIs, EN_recv, pay_type) VALUES ",
                               "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", int(rows.size())));
    insert.run(values);
    return paid;
}

} // namespace vonu
