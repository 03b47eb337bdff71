#include "passbookpage.h"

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
    return *value < 0 ? NumberText(*value) : u' ' + NumberText(*value);
}

QString grouped(const std::optional<double> &value)
{
    return value ? GroupedWholeText(*value) : QString();
}

bool waitsToBePrinted(const CardRow &row)
{
    double value = 0;
    return ParseNumber(row.point_config, &value) && value == 0;
}

QList<PassbookField> fieldsOf(const CardRow &r)
{
    const QList<PassbookField> placed = {
        {2, u' ' + QString::number(r.pay_no)},
        {5, ShortDate(r.plan_date)},
        {15, ShortDate(r.pay_date)},
        {25, r.recv_no},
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
        f.column = std::max(f.column, nextFree);
        if (!f.text.isEmpty())
            nextFree = f.column + int(f.text.size());
        out.append(f);
    }
    return out;
}

} // namespace

PassbookPage PassbookLayout(std::span<const CardRow> rows)
{
    PassbookPage page;
    int line = PassbookFirstLine;
    bool atLineStart = true;
    for (const CardRow &row : rows) {
        if (!waitsToBePrinted(row)) {
            ++line;
            atLineStart = true;
            continue;
        }
        if (!atLineStart)
            ++line;
        page.lines.append({line, row.ID, fieldsOf(row)});
        atLineStart = false;
    }
    return page;
}

} // namespace vonu
