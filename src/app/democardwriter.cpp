/*
 * Writes card rows, LatestPayment snapshots and receipt numbers for the demo. Fields pairs each
 * card column with the CardRow member that holds it, and the constructor checks that list against
 * the card table's columns. On an SQLite handle, the three statements are prepared once and
 * reused: each row binds every parameter by position, steps, then resets. On any other connection,
 * each call builds a PreparedSql and runs it with the QVariant values from valuesOf. Both paths
 * store values the same way: an empty text, an invalid date or a number with no value becomes
 * Null, and a date becomes "yyyy-MM-dd" text.
 */
#include "democardwriter.h"

#include "common/dates.h"
#include "common/failure.h"
#include "common/numbers.h"
#include "common/preparedsql.h"
#include "common/schema/columns.h"
#include "common/sqldialect.h"
#include "common/sqlitehandle.h"

#include <sqlite3.h>

#include <array>
#include <span>
#include <variant>

namespace vonu {

namespace {

// A date as the stores write it, "yyyy-MM-dd", without going through QString.
using DateText = std::array<char, 10>;

// Builds the digits by hand for dates IsStorableDate accepts and throws for any other date. For
// 2024-07-05 the loop fills positions 3 to 0 with 4, 2, 0, 2, giving "2024"; month 7 becomes "07"
// and day 5 becomes "05".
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

// The card's columns in their stored order, each with the member that holds it.
using Field = std::variant<qint64 CardRow::*, int CardRow::*, QString CardRow::*, QDate CardRow::*, std::optional<double> CardRow::*>;

// The name is used only by checkColumns; the field picks which member is bound.
struct Column
{
    const char *name;
    Field field;
};

// The order here is the parameter order of both inserts. ID must stay first, because snapshots
// skip index 0 and bind the ID last.
constexpr Column Fields[] = {
    {"ID", &CardRow::ID},
    {"Policy_no", &CardRow::Policy_no},
    {"pay_no", &CardRow::pay_no},
    {"plan_date", &CardRow::plan_date},
    {"pay_date", &CardRow::pay_date},
    {"last_cal_after_pay", &CardRow::last_cal_after_pay},
    {"Lastest_PayDate", &CardRow::Lastest_PayDate},
    {"TodayIs", &CardRow::TodayIs},
    {"SystemDateIs", &CardRow::SystemDateIs},
    {"Next_Pay", &CardRow::Next_Pay},
    {"Previus_Pay", &CardRow::Previus_Pay},
    {"YodYokMa", &CardRow::YodYokMa},
    {"YodYokMa2", &CardRow::YodYokMa2},
    {"deduc", &CardRow::deduc},
    {"Interest", &CardRow::Interest},
    {"Fee", &CardRow::Fee},
    {"plub", &CardRow::plub},
    {"discount", &CardRow::discount},
    {"Net_pay", &CardRow::Net_pay},
    {"Balance", &CardRow::Balance},
    {"balance2", &CardRow::balance2},
    {"ton_yokma", &CardRow::ton_yokma},
    {"int_yokma", &CardRow::int_yokma},
    {"fee_yokma", &CardRow::fee_yokma},
    {"plub_yokma", &CardRow::plub_yokma},
    {"follow_yokma", &CardRow::follow_yokma},
    {"ton_fwd", &CardRow::ton_fwd},
    {"int_fwd", &CardRow::int_fwd},
    {"fee_fwd", &CardRow::fee_fwd},
    {"plub_fwd", &CardRow::plub_fwd},
    {"follow_fwd", &CardRow::follow_fwd},
    {"recv_no", &CardRow::recv_no},
    {"EN_recv", &CardRow::EN_recv},
    {"C_Note", &CardRow::C_Note},
    {"wordsay", &CardRow::wordsay},
    {"pay_type", &CardRow::pay_type},
    {"bank", &CardRow::bank},
    {"cheq_no", &CardRow::cheq_no},
    {"ect2", &CardRow::ect2},
    {"ect3", &CardRow::ect3},
    {"point_config", &CardRow::point_config},
};

// The list above is the card's own, column for column.
void checkColumns()
{
    const QStringList &stored = vonu::Columns::card();
    // The sizes are compared first; the loop then stops at the first name that differs, ignoring
    // case.
    bool same = stored.size() == qsizetype(std::size(Fields));
    for (qsizetype i = 0; same && i < stored.size(); ++i)
        same = stored[i].compare(QLatin1StringView(Fields[i].name), Qt::CaseInsensitive) == 0;
    if (!same)
        throw Failure(QStringLiteral("The demo's card columns are not the card table's"));
}

// A column's value as the data layer binds it.
QVariant valueOf(const CardRow &row, const Field &field)
{
    // Each kind of member pointer picks one branch at compile time; the last branch covers the
    // qint64 and int members.
    return std::visit(
        [&row](auto member) -> QVariant {
            const auto &value = row.*member;
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, QString>)
                return value.isEmpty() ? QVariant() : QVariant(value);
            else if constexpr (std::is_same_v<T, QDate>) {
                if (!value.isValid())
                    return QVariant();
                const DateText text = dateText(value);
                return QString::fromLatin1(text.data(), qsizetype(text.size()));
            } else if constexpr (std::is_same_v<T, std::optional<double>>)
                return value ? QVariant(CheckedFinite(*value)) : QVariant();
            else
                return QVariant(qint64(value));
        },
        field);
}

QStringList snapshotColumns()
{
    // The card's columns without the first one (ID), followed by PayId; this matches the order
    // valuesOf and write use for snapshots.
    return vonu::Columns::card().mid(1) << QStringLiteral("PayId");
}

SqlStatement cardInsert()
{
    return SqlStatement::withNames("INSERT INTO card ({names}) VALUES ({placeholders})", vonu::Columns::card(),
                                   vonu::Columns::card());
}

SqlStatement snapshotInsert()
{
    return SqlStatement::withNames("INSERT INTO LatestPayment ({names}) VALUES ({placeholders})", snapshotColumns(),
                                   vonu::Columns::latestPayment());
}

// Parameter 1 is the number and parameter 2 the row ID, as both paths of setReceiptNumber pass
// them.
constexpr char NumberUpdate[] = "UPDATE card SET recv_no = ? WHERE ID = ?";

// The values of a row in the order of its statement: a snapshot leaves the ID for last, as PayId.
QVariantList valuesOf(const CardRow &row, bool snapshot)
{
    QVariantList values;
    // Starting at 1 skips ID, which a snapshot then appends last as its PayId value.
    for (std::size_t i = snapshot ? 1 : 0; i < std::size(Fields); ++i)
        values << valueOf(row, Fields[i].field);
    if (snapshot)
        values << row.ID;
    return values;
}

} // namespace

// m_handle stays null on a non-SQLite connection. checkColumns runs first, so a column mismatch
// throws before anything is prepared.
DemoCardWriter::DemoCardWriter(const QSqlDatabase &loan) : m_db(loan), m_handle(sqliteHandle(loan))
{
    checkColumns();
    if (!m_handle) {
        if (!SqlDialect::onServer(loan))
            throw Failure(QStringLiteral("The demo's card rows need an SQLite or a PostgreSQL connection"));
        return;
    }
    m_card = prepare(cardInsert().text());
    m_snapshot = prepare(snapshotInsert().text());
    m_number = prepare(QString::fromLatin1(NumberUpdate));
}

DemoCardWriter::~DemoCardWriter()
{
    // sqlite3_finalize accepts a null statement, which is what the server path leaves in all three
    // members.
    sqlite3_finalize(m_card);
    sqlite3_finalize(m_snapshot);
    sqlite3_finalize(m_number);
}

sqlite3_stmt *DemoCardWriter::prepare(const QString &sql)
{
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *statement = nullptr;
    // The SQL is passed with its byte length. On failure, any partly made statement is finalized
    // before the error is thrown.
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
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

void DemoCardWriter::step(sqlite3_stmt *statement)
{
    // INSERT and UPDATE finish with SQLITE_DONE. The reset makes the statement ready for the next
    // row, whose values are all bound again.
    if (sqlite3_step(statement) != SQLITE_DONE)
        throwSqliteFailure(m_handle);
    sqlite3_reset(statement);
}

void DemoCardWriter::write(sqlite3_stmt *s, const CardRow &row, bool snapshot)
{
    // SQLite parameters count from 1. A card row binds all 41 fields as parameters 1 to 41; a
    // snapshot binds fields 2 to 41 as parameters 1 to 40, then the ID as 41.
    int parameter = 0;
    for (std::size_t i = snapshot ? 1 : 0; i < std::size(Fields); ++i) {
        ++parameter;
        std::visit(
            [&](auto member) {
                const auto &value = row.*member;
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, QString>) {
                    if (value.isEmpty()) {
                        check(sqlite3_bind_null(s, parameter));
                    } else {
                        const QByteArray text = value.toUtf8();
                        // SQLITE_TRANSIENT makes SQLite copy the text, because `text` is destroyed
                        // at the end of this branch, before step runs.
                        check(sqlite3_bind_text(s, parameter, text.constData(), int(text.size()), SQLITE_TRANSIENT));
                    }
                } else if constexpr (std::is_same_v<T, QDate>) {
                    if (!value.isValid()) {
                        check(sqlite3_bind_null(s, parameter));
                    } else {
                        const DateText text = dateText(value);
                        // Copied for the same reason: the DateText array is local to this branch.
                        check(sqlite3_bind_text(s, parameter, text.data(), int(text.size()), SQLITE_TRANSIENT));
                    }
                } else if constexpr (std::is_same_v<T, std::optional<double>>) {
                    check(value ? sqlite3_bind_double(s, parameter, CheckedFinite(*value)) : sqlite3_bind_null(s, parameter));
                } else {
                    check(sqlite3_bind_int64(s, parameter, sqlite3_int64(value)));
                }
            },
            Fields[i].field);
    }
    if (snapshot)
        check(sqlite3_bind_int64(s, ++parameter, sqlite3_int64(row.ID)));
    step(s);
}

void DemoCardWriter::writeRows(const std::vector<CardRow> &rows)
{
    writeAll(rows, false);
}

void DemoCardWriter::writeSnapshots(const std::vector<CardRow> &rows)
{
    writeAll(rows, true);
}

void DemoCardWriter::writeAll(const std::vector<CardRow> &rows, bool snapshot)
{
    if (!m_handle) {
        // On a server connection, the statement is prepared again for each batch of rows.
        PreparedSql insert(m_db, snapshot ? snapshotInsert() : cardInsert());
        for (const CardRow &row : rows)
            insert.run(valuesOf(row, snapshot));
        return;
    }
    for (const CardRow &row : rows)
        write(snapshot ? m_snapshot : m_card, row, snapshot);
}

void DemoCardWriter::setReceiptNumber(qint64 rowId, const QString &number)
{
    if (!m_handle) {
        PreparedSql update(m_db, NumberUpdate);
        update.run({number, rowId});
        return;
    }
    const QByteArray text = number.toUtf8();
    // Copied because `text` is destroyed when the call returns, before the statement is reused.
    check(sqlite3_bind_text(m_number, 1, text.constData(), int(text.size()), SQLITE_TRANSIENT));
    check(sqlite3_bind_int64(m_number, 2, sqlite3_int64(rowId)));
    step(m_number);
}

} // namespace vonu
