/*
 * Serves the pending contract rows to the interest window's contract list, read only. setRows
 * swaps the whole list under a model reset. data and headerData both read the one Specs table for
 * caption, width and alignment, so a column's look is set in one place. Each row is a QVariantList
 * indexed by the Column enum, and shown() turns a stored value into the text seen.
 */
#include "interestlistmodel.h"

#include "common/dates.h"
#include "common/numbers.h"

namespace vonu {

namespace {

// One column's look: its header caption, its width in twips and whether its cells are right
// aligned.
struct ColumnSpec
{
    const char16_t *caption;
    int width; // twips
    bool right;
};

// Holds one entry per Column, in enum order, because every lookup indexes it by the column number.
constexpr ColumnSpec Specs[InterestListModel::ColumnCount] = {
    {u"สัญญาเลขที่", 1500, false}, {u"ผู้กู้", 2000, false},
    {u"ยอดกู้", 1000, true},      {u"ดบ ต่อวัน", 1000, true},
    {u"ธน ต่อวัน", 1000, true},   {u"ยอดคงเหลือ", 1000, true},
    {u"ดบ งวดนี้", 900, true},    {u"ธน งวดนี้", 900, true},
    {u"ต้น ยกมา", 900, true},    {u"ดบ ยกมา", 900, true},
    {u"ธน ยกมา", 900, true},    {u"ปรับ ยกมา", 900, true},
    {u"ค่าติดตาม", 900, true},    {u"ปรับ ดบ ครั้งก่อน", 1500, false},
};

// Turns a stored value into display text. A null value is blank, and LastIntCal is parsed from its
// stored text and shown as a short date. A non-text value in a right-aligned column goes through
// NumberText, so a double such as 1500.5 becomes a formatted number, while a string in that column
// is shown as it stands.
QString shown(const QVariant &value, int column)
{
    if (value.isNull())
        return {};
    if (column == InterestListModel::LastIntCal)
        return ShortDate(ParseStoredDate(value.toString()));
    if (Specs[column].right && value.typeId() != QMetaType::QString)
        return NumberText(value.toDouble());
    return value.toString();
}

} // namespace

// The reset makes attached views drop their selection and read every row again.
void InterestListModel::setRows(std::vector<QVariantList> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Expects a column from 0 to ColumnCount - 1; the index is not checked.
int InterestListModel::widthTwips(int column)
{
    return Specs[column].width;
}

// A flat table: a valid parent has no children.
int InterestListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int InterestListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant InterestListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return shown(m_rows[std::size_t(index.row())].value(index.column()), index.column());
    if (role == Qt::TextAlignmentRole && Specs[index.column()].right)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant InterestListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Only horizontal display captions come from Specs; every other request falls back to the base
    // class.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < ColumnCount)
        return QString::fromUtf16(Specs[section].caption);
    return QAbstractTableModel::headerData(section, orientation, role);
}

} // namespace vonu
