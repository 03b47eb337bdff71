#include "customerpicturestore.h"

#include "common/sqlquery.h"

namespace vonu {

bool StoreCustomerPicture(const QSqlDatabase &db, qint64 id, int slot, const QString &path, const QString &name)
{
    switch (slot) {
    case 0:
        return execSql(db, "UPDATE Customer SET image1 = ?, dt_im1 = ? WHERE ID = ?", {path, name, id}) > 0;
    case 1:
        return execSql(db, "UPDATE Customer SET image2 = ?, dt_im2 = ? WHERE ID = ?", {path, name, id}) > 0;
    case 2:
        return execSql(db, "UPDATE Customer SET image3 = ?, dt_im3 = ? WHERE ID = ?", {path, name, id}) > 0;
    default:
        return false;
    }
}

} // namespace vonu
