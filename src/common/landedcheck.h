#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

namespace vonu {

// How a write whose COMMIT went out but whose answer never came is looked for once the
// connection is open again: `what` names it as its user knows it ("ใบเสร็จเลขที่ R0012 ของสัญญา
// เลขที่ 01-00031"), `whereToLook` where the user checks it when the database cannot tell ("หน้าจอ
// รับชำระของสัญญาเลขที่ 01-00031"), and `stored` asks the database by what the write made: true
// when it is there, false when it is not, nothing when that cannot be told. `stored` runs inside
// a transaction of its own that holds the write lock, so a commit still under way ends first.
// Without `stored` the outcome is unknown. `made` is the key of what the write made (a new
// contract's number, a new row's key): the window that made it shows that once it is found stored.
struct LandedCheck
{
    QString what;
    QString whereToLook;
    std::function<std::optional<bool>(const QSqlDatabase &db)> stored;
    QVariant made = {};
};

} // namespace vonu
