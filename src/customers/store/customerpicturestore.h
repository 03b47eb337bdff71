#pragma once

#include <QSqlDatabase>
#include <QString>

namespace vonu {

// Writes one picture slot (0..2: image1/dt_im1 .. image3/dt_im3) of one customer straight into
// its row: for a picture taken for a customer the window no longer shows. False when that
// customer no longer exists. Throws DbFailure.
bool StoreCustomerPicture(const QSqlDatabase &db, qint64 id, int slot, const QString &path, const QString &name);

} // namespace vonu
