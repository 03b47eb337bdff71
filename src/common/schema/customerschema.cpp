#include "customerschema.h"

#include "schemaversion.h"
#include "tabledefs.h"

#include "common/sqlquery.h"

namespace vonu::CustomerSchema {

namespace {

constexpr int UserFields = 5;
constexpr int FirstUserFieldPosition = 18; // user1 in Customer

void createVersion1(const QSqlDatabase &db)
{
    execSql(db, VONU_CREATE_TABLE("config_setting", VONU_CUSTOMER_SETTINGS_ROW));
    execSql(db, VONU_CREATE_TABLE("Customer", VONU_CUSTOMER));
    execSql(db, "CREATE INDEX IF NOT EXISTS customer_code ON Customer (C_code)");
    execSql(db, "CREATE INDEX IF NOT EXISTS customer_id_no ON Customer (C_ID)");
    execSql(db, VONU_CREATE_TABLE("Post_code", VONU_POST_CODE));
    execSql(db, VONU_CREATE_TABLE("pre_name", VONU_PRE_NAME));
    execSql(db, VONU_CREATE_TABLE("size", VONU_NAME_LIST));
    execSql(db, VONU_CREATE_TABLE("status_cust", VONU_NAME_LIST));
    execSql(db, VONU_CREATE_TABLE("user_column", VONU_USER_COLUMN));

    if (scalarSql(db, "SELECT count(*) FROM config_setting")->toInt() == 0)
        execSql(db, "INSERT INTO config_setting DEFAULT VALUES");
    if (scalarSql(db, "SELECT count(*) FROM user_column")->toInt() == 0) {
        for (int n = 1; n <= UserFields; ++n) {
            const QString field = QStringLiteral("user") + QString::number(n);
            execSql(db, "INSERT INTO user_column (ID, db_field, field_index, user_caption) VALUES (?, ?, ?, ?)",
                    {n, field, FirstUserFieldPosition + n - 1, field});
        }
    }
    execSql(db, "PRAGMA user_version = 1");
}

} // namespace

void ensure(const QSqlDatabase &db)
{
    SchemaVersion::ensure(db, Version, "customer", [&db](int from) {
        if (from < 1)
            createVersion1(db);
    });
}

} // namespace vonu::CustomerSchema
