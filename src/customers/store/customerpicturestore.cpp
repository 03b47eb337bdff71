#include "customerpicturestore.h"

#include "customerstore.h"

#include "common/sqlquery.h"

namespace vonu {

bool StoreCustomerPicture(const QSqlDatabase &db, qint64 id, int slot, const QString &path, const QString &name)
{
    if (slot < 0 || slot > 2)
        return false;
    // A transaction of its own, named by the customer's code: what fails after it is said as
    // stored, and a lost answer is looked up by the row holding the picture.
    Transaction transaction(db);
    const std::optional<QVariant> code = scalarSql(db, "SELECT C_code FROM Customer WHERE ID = ?", {id});
    if (!code)
        return false;
    switch (slot) {
    case 0:
        execSql(db, "UPDATE Customer SET image1 = ?, dt_im1 = ? WHERE ID = ?", {path, name, id});
        break;
    case 1:
        execSql(db, "UPDATE Customer SET image2 = ?, dt_im2 = ? WHERE ID = ?", {path, name, id});
        break;
    default:
        execSql(db, "UPDATE Customer SET image3 = ?, dt_im3 = ? WHERE ID = ?", {path, name, id});
    }
    const QString number = QString::number(slot + 1);
    const QStringList columns{QStringLiteral("image") + number, QStringLiteral("dt_im") + number};
    transaction.commit({QStringLiteral("ภาพที่ ") + number + QStringLiteral(" ของลูกค้ารหัส ") + code->toString(), {},
                        [id, columns, values = QVariantList{path, name}](const QSqlDatabase &look) -> std::optional<bool> {
                            return CustomerStore::rowHolds(look, id, columns, values);
                        }});
    return true;
}

} // namespace vonu
