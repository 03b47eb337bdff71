#pragma once

#include <QByteArray>
#include <QVariantList>

namespace vonu {

// What a window read of one stored row: a digest of its values exactly as the database gave them
// (type, Null and value of each column, in the query's order). A write that must apply to what its
// window showed reads the row again inside its transaction, by a query of the same columns, and
// goes on only when the two stamps agree. A row that was never read has the empty stamp.
class RowStamp
{
public:
    RowStamp() = default;
    static RowStamp of(const QVariantList &values);

    friend bool operator==(const RowStamp &, const RowStamp &) = default;

private:
    QByteArray m_digest;
};

} // namespace vonu
