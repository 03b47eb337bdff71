/*
 * Lays out passbook lines for the card rows waiting to be printed. PassbookLayout walks the rows
 * with a running line index, giving each waiting row a page, a line and its fields from fieldsOf,
 * which pushes a field right when the one before it runs long.
 */
#include "passbookrun.h"

#include "common/dates.h"
#include "common/numbers.h"
#include "payments/contractdisplay.h"

namespace vonu {

namespace {

// The default number form: a blank where a plus sign would be.
QString signedNumber(const std::optional<double> &value)
{
    if (!value)
        return {};
    // A non-negative amount gets a leading blank in place of a plus sign, so it lines up with a
    // negative one.
    return *value < 0 ? NumberText(*value) : u' ' + NumberText(*value);
}

QString grouped(const std::optional<double> &value)
{
    return value ? GroupedWholeText(*value) : QString();
}

bool waitsToBePrinted(const CardRow &row)
{
    double value = 0;
    // Only a point_config that parses as a number equal to 0 waits; an empty or unparsable value
    // counts as printed.
    return ParseNumber(row.point_config, &value) && value == 0;
}

QList<PassbookField> fieldsOf(const CardRow &r)
{
    // The columns leave a blank after a two-digit instalment number and after each date.
    const QList<PassbookField> placed = {
        {2, u' ' + QString::number(r.pay_no)},
        {6, ShortDate(r.plan_date)},
        {17, ShortDate(r.pay_date)},
        {28, r.recv_no},
        {34, grouped(r.Net_pay)},
        {42, grouped(r.deduc)},
        {50, grouped(r.Interest)},
        {58, grouped(r.Fee)},
        {68, grouped(r.plub)},
        {76, grouped(r.plub_fwd)},
        {82, signedNumber(r.int_fwd)},
        {90, signedNumber(r.fee_fwd)},
        {98, signedNumber(r.ton_fwd)},
        {105, signedNumber(r.follow_fwd)},
        {111, grouped(r.Balance)},
    };
    QList<PassbookField> out;
    int nextFree = 1;
    for (PassbookField f : placed) {
        // E.g. a 10-character receipt number at 28 sets nextFree to 39, so the amount meant for 34
        // moves to 39.
        f.column = std::max(f.column, nextFree);
        // An empty field leaves nextFree alone, so the field after it keeps its own column.
        if (!f.text.isEmpty())
            nextFree = f.column + int(f.text.size()) + 1;
        out.append(f);
    }
    return out;
}

} // namespace

PassbookRun PassbookLayout(std::span<const CardRow> rows, int linesPerPage)
{
    PassbookRun run;
    const int perPage = std::max(1, linesPerPage - PassbookFirstLine + 1);
    int at = 0; // lines after the first page's line 15
    bool atLineStart = true;
    for (const CardRow &row : rows) {
        if (!waitsToBePrinted(row)) {
            ++at;
            atLineStart = true;
            continue;
        }
        // Either branch keeps the n-th row at index n: a printed row steps past its own line, a
        // waiting row past the line of the waiting row before it.
        if (!atLineStart)
            ++at;
        run.lines.append({at / perPage, PassbookFirstLine + at % perPage, row.ID, fieldsOf(row)});
        atLineStart = false;
    }
    return run;
}

} // namespace vonu
