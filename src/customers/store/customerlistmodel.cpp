/*
 * Shows a CustomerList as a read-only grid table: data reads each shown row through the list and
 * formats dates and numbers by column name. The first failed read during drawing stores its cause
 * and queues rowsUnread. After that, data answers only from rows already in memory until markRead
 * clears the cause and repaints every cell.
 */
#include "customerlistmodel.h"

#include "common/connectionlost.h"
#include "common/dates.h"
#include "common/numbers.h"

#include <array>
#include <utility>

namespace vonu {

namespace {

// Indexed by grid column, which is the same index data uses into the row's values and column
// names, so each caption's place must match its column's.
const std::array<const char16_t *, CustomerListModel::ColumnCount> Captions = {
    u"ID",           u"รหัสลูกค้า",        u"คำนำหน้า",       u"ชื่อ สกุล/บริษัท",
    u"ชื่อเล่น/ชื่อติดต่อ", u"วันเกิด",          u"อายุ",           u"เลขบัตร ปชช/TAX ID",
    u"ที่อยุ่ เลขที่ หมู่ที่", u"หมู่บ้าน/อาคาร",    u"ซอย",           u"ถนน",
    u"แขวง/ตำบล",    u"เขต/อำเภอ",      u"จังหวัด",         u"มือถือ",
    u"โทรศัพท์บ้าน",    u"โทรสาร",         u"user1",         u"user2",
    u"user3",        u"user4",          u"user5",         u"email",
    u"Note",         u"image1",         u"image2",        u"image3",
    u"Excel_file",   u"dt_im1",         u"dt_im2",        u"dt_im3",
    u"Excel_name",   u"รายได้",          u"อยู่กทม",         u"กลุ่ม",
    u"เพศ",          u"การศึกษา",        u"สถานะแต่งงาน",   u"คู่สมรส",
    u"คู่สมรส อาชีพ",   u"หมายเหต คู่สมรส ", u"spare1",        u"spare2",
    u"spare3",       u"Full_address1",  u"Full_address2", u"รหัสไปรษณีย์",
    u"เดือนเกิด",
};

} // namespace

CustomerListModel::CustomerListModel(CustomerList &list, QObject *parent) : QAbstractTableModel(parent), m_list(list)
{
}

QString CustomerListModel::caption(int column)
{
    return column >= 0 && column < ColumnCount ? QString::fromUtf16(Captions[column]) : QString();
}

int CustomerListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_list.size();
}

int CustomerListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CustomerListModel::data(const QModelIndex &index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= m_list.size())
        return {};
    // While unread, rows that are not in memory are left blank, so drawing sends no query to a
    // database already known to fail.
    if (m_unread && !m_list.isRead(index.row()))
        return {};
    std::optional<CustomerRow> row;
    try {
        // The inner catch retries only after a reopened connection; any other failure, or a failed
        // retry, reaches the outer catch.
        try {
            row = m_list.row(index.row());
        } catch (const ConnectionLost &lost) {
            // A read: asked again once the connection is open again.
            if (!lost.reopened())
                throw;
            row = m_list.row(index.row());
        }
    } catch (...) {
        // Each failure replaces the stored cause, but only the first one queues the signal.
        const bool first = !m_unread;
        m_unread = std::current_exception();
        // Said once the drawing is over, never inside it.
        if (first)
            QMetaObject::invokeMethod(const_cast<CustomerListModel *>(this), &CustomerListModel::rowsUnread,
                                      Qt::QueuedConnection);
        return {};
    }
    // A row deleted since the list was read shows a marker in column 0 and blanks elsewhere.
    if (!row)
        return index.column() == 0 ? QVariant(QStringLiteral("#ลบแล้ว")) : QVariant();
    const QVariant v = row->values().at(index.column());
    if (v.isNull())
        return {};
    const QString &name = CustomerRow::columns().at(index.column());
    // A stored date that does not parse is shown as its stored text.
    if (name == u"birthday" || name == u"user5") {
        const QDate d = ParseStoredDate(v.toString());
        return d.isValid() ? ShortDate(d) : v.toString();
    }
    if (name == u"user4" || name == u"C_income")
        return NumberText(v.toDouble());
    return v.toString();
}

QVariant CustomerListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Horizontal)
        return caption(section);
    // The vertical header numbers rows from 1.
    return section + 1;
}

void CustomerListModel::markRead()
{
    // The exchange clears the cause and returns the previous one. If there was none, nothing was
    // left blank and nothing needs repainting.
    if (!std::exchange(m_unread, nullptr))
        return;
    if (m_list.size() > 0)
        emit dataChanged(index(0, 0), index(m_list.size() - 1, ColumnCount - 1));
}

void CustomerListModel::rowChanged(int position)
{
    if (position >= 0 && position < m_list.size())
        emit dataChanged(index(position, 0), index(position, ColumnCount - 1));
}

} // namespace vonu
