#include "rowstamp.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QIODevice>

namespace vonu {

RowStamp RowStamp::of(const QVariantList &values)
{
    // The stream writes each value with its type and Null flag, doubles as their 8 bytes.
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    for (const QVariant &value : values)
        stream << value;
    RowStamp stamp;
    stamp.m_digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return stamp;
}

} // namespace vonu
