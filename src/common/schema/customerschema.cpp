#include "customerschema.h"

#include "columns.h"
#include "schemaversion.h"
#include "tabledefs.h"

#include "common/sqldialect.h"
#include "common/sqlquery.h"

namespace vonu::CustomerSchema {

namespace {

constexpr int UserFields = 5;
constexpr int FirstUserFieldPosition = 18; // user1 in Customer

void createVersion1(const QSqlDatabase &db)
{
    execSql(db, VONU_CREATE_TABLE("config_setting", VONU_CUSTOMER_SETTINGS_ROW));
    SqlDialect::ensureRowNumber(db, QStringLiteral("config_setting"));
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
    SqlDialect::setSchemaVersion(db, 1);
}

// On the server the "contains" columns get trigram indexes of their own (pg_trgm), which serve
// ILIKE '%text%' directly; the extension lives in the database's public schema.
void createServerContainsIndexes(const QSqlDatabase &db)
{
    execSql(db, "CREATE EXTENSION IF NOT EXISTS pg_trgm SCHEMA public");
    for (const QString &column : Columns::customerContains())
        execSql(db,
                SqlStatement::withName("CREATE INDEX IF NOT EXISTS \"customer_contains_{name}\" ON Customer USING gin"
                                       " (\"{name}\" public.gin_trgm_ops)",
                                       column, Columns::customerContains()));
    execSql(db, "CREATE INDEX IF NOT EXISTS customer_user4 ON Customer (user4)");
    execSql(db, "CREATE INDEX IF NOT EXISTS customer_user5 ON Customer (user5)");
}

// Version 2: the search keys that compare whole values get indexes: user field 4 (a number) and
// 5 (a date). It also made the trigram index of the "contains" columns, which version 4 makes
// anew (and a file brought up from version 1 gets from there).
void upgradeToVersion2(const QSqlDatabase &db)
{
    if (SqlDialect::onServer(db)) {
        createServerContainsIndexes(db);
        SqlDialect::setSchemaVersion(db, 2);
        return;
    }
    execSql(db, "CREATE INDEX IF NOT EXISTS customer_user4 ON Customer (user4)");
    execSql(db, "CREATE INDEX IF NOT EXISTS customer_user5 ON Customer (user5)");
    SqlDialect::setSchemaVersion(db, 2);
}

// Version 3: an index of each "contains" column that had none (the code and the citizen ID had
// theirs). A text too short for the trigram index (one or two characters) is then looked for in
// the column's index, a small part of the file, instead of in every customer's whole row. The
// server keeps its trigram indexes only.
void upgradeToVersion3(const QSqlDatabase &db)
{
    if (!SqlDialect::onServer(db)) {
        for (const QString &column : Columns::customerContains()) {
            if (column == QLatin1String("C_code") || column == QLatin1String("C_ID"))
                continue;
            execSql(db, SqlStatement::withName("CREATE INDEX IF NOT EXISTS \"customer_text_{name}\" ON Customer (\"{name}\")",
                                               column, Columns::customerContains()));
        }
    }
    SqlDialect::setSchemaVersion(db, 3);
}

// Version 4: a trigram index of the columns the search and the filter look into ("contains"),
// kept by triggers, so a search among a million customers reads only the rows that hold the
// text. It reads the values from Customer itself (external content, through a view), keyed by
// ID; the trigram tokenizer folds letter case, so it finds a superset of what the case-blind
// comparison keeps. Each text is read with a mark after its end (char(1)): every two characters
// a text holds, its last two included, then begin one of its trigrams, so the index's own list
// of trigrams (Customer_contains_terms) names those that hold a text of two characters.
// Replaces the index of version 2, which read the texts without the mark.
void upgradeToVersion4(const QSqlDatabase &db)
{
    if (SqlDialect::onServer(db)) {
        SqlDialect::setSchemaVersion(db, 4);
        return;
    }
    execSql(db, "DROP TRIGGER IF EXISTS customer_contains_insert");
    execSql(db, "DROP TRIGGER IF EXISTS customer_contains_delete");
    execSql(db, "DROP TRIGGER IF EXISTS customer_contains_update");
    execSql(db, "DROP TABLE IF EXISTS Customer_contains_terms");
    execSql(db, "DROP TABLE IF EXISTS Customer_contains");
    execSql(db, "CREATE VIEW IF NOT EXISTS Customer_contains_text AS SELECT ID, " VONU_CUSTOMER_CONTAINS(
                    VONU_CONTAINS_MARKED_FIRST, VONU_CONTAINS_MARKED_NEXT) " FROM Customer");
    execSql(db,
            "CREATE VIRTUAL TABLE Customer_contains USING fts5(" VONU_CUSTOMER_CONTAINS(
                VONU_CONTAINS_FIRST, VONU_CONTAINS_NEXT) ", content='Customer_contains_text', content_rowid='ID',"
                                                         " tokenize='trigram case_sensitive 0')");
    execSql(db,
            "CREATE TRIGGER customer_contains_insert AFTER INSERT ON Customer BEGIN"
            " INSERT INTO Customer_contains (rowid, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_FIRST, VONU_CONTAINS_NEXT) ")"
            " VALUES (new.ID, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_MARKED_NEW_FIRST, VONU_CONTAINS_MARKED_NEW_NEXT) "); END");
    execSql(db,
            "CREATE TRIGGER customer_contains_delete AFTER DELETE ON Customer BEGIN"
            " INSERT INTO Customer_contains (Customer_contains, rowid, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_FIRST,
                                                                                              VONU_CONTAINS_NEXT) ")"
            " VALUES ('delete', old.ID, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_MARKED_OLD_FIRST,
                                                                  VONU_CONTAINS_MARKED_OLD_NEXT) "); END");
    execSql(db,
            "CREATE TRIGGER customer_contains_update AFTER UPDATE ON Customer BEGIN"
            " INSERT INTO Customer_contains (Customer_contains, rowid, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_FIRST,
                                                                                              VONU_CONTAINS_NEXT) ")"
            " VALUES ('delete', old.ID, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_MARKED_OLD_FIRST,
                                                                  VONU_CONTAINS_MARKED_OLD_NEXT) ");"
            " INSERT INTO Customer_contains (rowid, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_FIRST, VONU_CONTAINS_NEXT) ")"
            " VALUES (new.ID, " VONU_CUSTOMER_CONTAINS(VONU_CONTAINS_MARKED_NEW_FIRST, VONU_CONTAINS_MARKED_NEW_NEXT) "); END");
    execSql(db, "INSERT INTO Customer_contains (Customer_contains) VALUES ('rebuild')");
    execSql(db, "CREATE VIRTUAL TABLE Customer_contains_terms USING fts5vocab(Customer_contains, 'col')");
    SqlDialect::setSchemaVersion(db, 4);
}

// Version 5: the code compared in any letter case (Find by code, the borrower lookup) has an
// index of its own, so a code typed whole is found in one step of it, however short it is and
// however many codes hold it.
void upgradeToVersion5(const QSqlDatabase &db)
{
    execSql(db, SqlDialect::pick(db, "CREATE INDEX IF NOT EXISTS customer_code_any_case ON Customer (C_code COLLATE NOCASE)",
                                 "CREATE INDEX IF NOT EXISTS customer_code_any_case ON Customer"
                                 " (lower(CAST(C_code AS text) COLLATE ucs_basic))"));
    SqlDialect::setSchemaVersion(db, 5);
}

// Version 6: a code is one customer's compared without its surrounding blanks too (a code stored
// with blanks by an earlier version included), so the lookup and the check of a code given to a
// customer find it in one step of an index of the codes compared so.
void upgradeToVersion6(const QSqlDatabase &db)
{
    execSql(db, SqlDialect::pick(db, "CREATE INDEX IF NOT EXISTS customer_code_trimmed ON Customer (trim(C_code) COLLATE NOCASE)",
                                 "CREATE INDEX IF NOT EXISTS customer_code_trimmed ON Customer"
                                 " (lower(btrim(CAST(C_code AS text)) COLLATE ucs_basic))"));
    SqlDialect::setSchemaVersion(db, 6);
}

} // namespace

void ensure(const QSqlDatabase &db)
{
    SchemaVersion::ensure(db, Version, "customer", [&db](int from) {
        if (from < 1)
            createVersion1(db);
        if (from < 2)
            upgradeToVersion2(db);
        if (from < 3)
            upgradeToVersion3(db);
        if (from < 4)
            upgradeToVersion4(db);
        if (from < 5)
            upgradeToVersion5(db);
        if (from < 6)
            upgradeToVersion6(db);
    });
}

} // namespace vonu::CustomerSchema
