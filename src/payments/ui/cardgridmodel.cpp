/*
 * Shows card rows as a flat, read-only table. setRows replaces the whole vector inside a model
 * reset. data formats each cell through text and right-aligns the amount range. headerData and
 * widthTwips read captions and widths from Specs, which has one entry per Column value in the same
 * order.
 */
#include "cardgridmodel.h"

#include "common/dates.h"
#include "common/numbers.h"

namespace vonu {

namespace {

struct ColumnSpec
{
    const char16_t *caption;
    int width; // twips
};

// The entries must follow the Column enum's order; with a size of ColumnCount, the compiler
// rejects more entries than there are columns.
constexpr ColumnSpec Specs[CardGridModel::ColumnCount] = {
    {u"งวด", 500},        {u"กำหนดชำระ", 1000},     {u"ชำระวันที่ ", 1000}, {u"ตัดดอกถึงวันที่ ", 1200}, {u"ผู้รับชำระ", 1000},
    {u"ยอดยกมา", 1000},   {u"ใบเสร็จเลขที่", 1000},    {u"คืนต้น", 800},      {u"ดอกเบี้ย", 800},       {u"ธรรมเนียม", 800},
    {u"ค่าปรับ", 800},      {u"ส่วนลด", 800},          {u"ต้นยกมา", 800},    {u"ดอกยกมา", 800},      {u"ธรรมเนียมยกมา", 1200},
    {u"ค่าปรับยกมา", 1000}, {u"ค่าติดตามทวงถาม", 1300}, {u"รวมชำระ", 1000},  {u"ต้นยกไป", 1000},      {u"หมายเหตุ", 4000},
};

// An absent amount shows an empty cell rather than 0.
QString amount(const std::optional<double> &value)
{
    return value ? NumberText(*value) : QString();
}

QString text(const CardRow &r, int column)
{
    using C = CardGridModel;
    // The default branch serves Note and any column not listed above.
    switch (column) {
    case C::PayNo:
        return QString::number(r.pay_no);
    case C::PlanDate:
        return ShortDate(r.plan_date);
    case C::PayDate:
        return ShortDate(r.pay_date);
    case C::PaidTo:
        return ShortDate(r.last_cal_after_pay);
    case C::Receiver:
        return r.EN_recv;
    case C::BroughtIn:
        return amount(r.YodYokMa);
    case C::ReceiptNo:
        return r.recv_no;
    case C::Principal:
        return amount(r.deduc);
    case C::Interest:
        return amount(r.Interest);
    case C::Fee:
        return amount(r.Fee);
    case C::Penalty:
        return amount(r.plub);
    case C::Discount:
        return amount(r.discount);
    case C::TonYokma:
        return amount(r.ton_yokma);
    case C::IntYokma:
        return amount(r.int_yokma);
    case C::FeeYokma:
        return amount(r.fee_yokma);
    case C::PlubYokma:
        return amount(r.plub_yokma);
    case C::FollowYokma:
        return amount(r.follow_yokma);
    case C::NetPay:
        return amount(r.Net_pay);
    case C::Balance:
        return amount(r.Balance);
    default:
        return r.C_Note;
    }
}

} // namespace

void CardGridModel::setRows(std::vector<CardRow> rows)
{
    // The reset tells attached views that every row changed; the vector is moved in, not copied.
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int CardGridModel::widthTwips(int column)
{
    // A column out of range gives a width of 0.
    return column >= 0 && column < ColumnCount ? Specs[column].width : 0;
}

int CardGridModel::rowCount(const QModelIndex &parent) const
{
    // Rows exist only under the root; any valid parent has none, which keeps the table flat.
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CardGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CardGridModel::data(const QModelIndex &index, int role) const
{
    // An index past the end gives an empty value instead of reading outside the vector.
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    if (role == Qt::DisplayRole)
        return text(m_rows[std::size_t(index.row())], index.column());
    // The range BroughtIn to Balance follows enum order, so every column between them, ReceiptNo
    // among them, is right-aligned too.
    if (role == Qt::TextAlignmentRole && index.column() >= BroughtIn && index.column() <= Balance)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant CardGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers, other roles and sections out of range fall back to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    return QString::fromUtf16(Specs[section].caption);
}

} // namespace vonu
