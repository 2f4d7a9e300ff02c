/*
 * Runs read-only queries against a SQLite file and returns whole result sets as copied rows. A
 * lookup builds its SQL text and hands it, with the values to bind, to Query, which takes one
 * statement from prepare to finalize. A table name cannot be bound as a value, so it first passes
 * through QuotedTable, which finds it in the schema and gives back a quoted identifier. The open
 * connection is the state they share: until Open has succeeded, a lookup fails with kErrNotOpen.
 */
#include "app/wizards/material_db.h"

#include <sqlite3.h>

#include "app/vb/vb.h"
#include "app/wizards/material_db_values.h"

namespace qv {

namespace {

// Jet's literal True is any non-zero number here: a yes/no column may hold
// 1 or -1, or a number as text.
constexpr const char* kMilling = "(CAST(Milling AS REAL) <> 0)";

// Reads the connection's latest error, so it has to run before another call on that connection
// replaces it. The description is copied because the message buffer belongs to SQLite.
DbFailure SqliteFailure(sqlite3* db) {
    return {sqlite3_errcode(db), sqlite3_errmsg(db)};
}

// Doubling an inner quote keeps the name one identifier: my"tab becomes "my""tab".
std::string QuoteIdentifier(const std::string& name) {
    std::string q = "\"";
    for (char c : name) {
        if (c == '"') q += '"';
        q += c;
    }
    return q + "\"";
}

// Copies a field out of the current row; the pointer SQLite gives for text or a blob is good only
// until the next step or finalize. The stored type of the field decides the kind, not the declared
// type of its column, so one column can yield different kinds from row to row.
DbValue ReadColumn(sqlite3_stmt* st, int i) {
    DbValue v;
    switch (sqlite3_column_type(st, i)) {
        case SQLITE_INTEGER:
            v.kind = DbValue::Kind::Integer;
            v.integer = sqlite3_column_int64(st, i);
            break;
        case SQLITE_FLOAT:
            v.kind = DbValue::Kind::Real;
            v.real = sqlite3_column_double(st, i);
            break;
        case SQLITE_NULL:
            break;
        default: {
            v.kind = DbValue::Kind::Text;
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(st, i));
            // A blob of no length comes back as a null pointer; the value is then an empty Text,
            // not a Null. Taking the length from SQLite keeps any zero bytes inside the data.
            if (bytes) v.text.assign(bytes, static_cast<size_t>(sqlite3_column_bytes(st, i)));
            break;
        }
    }
    return v;
}

}  // namespace

// Unlike names inside the SQL text, this comparison minds letter case. Of two columns with the
// same name the first is found.
int DbRows::Column(const std::string& name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == name) return static_cast<int>(i);
    return -1;
}

std::string DbFailure::Message() const { return std::to_string(number) + ": " + description; }

MaterialDb::~MaterialDb() { Close(); }

void MaterialDb::Close() {
    // Clearing the pointer afterwards makes a second Close harmless, as when the destructor
    // follows an explicit one.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool MaterialDb::Open(const std::string& path) {
    // The old connection goes first, so a failed Open leaves the object closed and not on the
    // previous file.
    Close();
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails, and it must be released;
        // closing a null one does nothing.
        sqlite3_close_v2(db);
        return false;
    }
    // Nothing the file itself brings (views, triggers calling functions)
    // runs with our trust, and the connection cannot write even if asked.
    sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    // Reading the schema proves the file is a database at all.
    const char* setup = "PRAGMA trusted_schema=OFF; PRAGMA query_only=ON; SELECT count(*) FROM sqlite_master;";
    if (sqlite3_exec(db, setup, nullptr, nullptr, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        return false;
    }
    // The member is set after the checks have passed, so IsOpen is never true for a file that
    // could not be read.
    db_ = db;
    return true;
}

bool MaterialDb::Query(const std::string& sql, const std::vector<std::string>& values, DbRows& out,
                       DbFailure& failure) {
    // Old rows are dropped before anything can fail, so a caller that ignores the result does not
    // read the previous answer.
    out = DbRows{};
    if (!db_) {
        failure = {kErrNotOpen, "The material database is not open."};
        return false;
    }
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    // The tail points just past the first statement. The text must therefore end right at its
    // semicolon: even a blank after it would be refused below.
    if (sqlite3_prepare_v2(db_, sql.c_str(), static_cast<int>(sql.size()), &st, &tail) != SQLITE_OK || !st) {
        // The error is taken before finalize, which is itself a call on the connection. Finalizing
        // a null statement does nothing.
        failure = SqliteFailure(db_);
        sqlite3_finalize(st);
        return false;
    }
    // Our statements are single and read only; anything else is refused.
    if (!sqlite3_stmt_readonly(st) || (tail && *tail)) {
        sqlite3_finalize(st);
        failure = {SQLITE_MISUSE, "Refused statement."};
        return false;
    }
    // Parameters count from 1, so ?1 receives values[0]. SQLITE_TRANSIENT makes SQLite take its
    // own copy of the text.
    for (size_t i = 0; i < values.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), values[i].data(), static_cast<int>(values[i].size()),
                          SQLITE_TRANSIENT);
    const int n = sqlite3_column_count(st);
    for (int i = 0; i < n; ++i) {
        const char* name = sqlite3_column_name(st, i);
        out.columns.emplace_back(name ? name : "");
    }
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        std::vector<DbValue> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(ReadColumn(st, i));
        out.rows.push_back(std::move(row));
    }
    // The loop also ends on an error partway through. The rows read so far are then thrown away,
    // so a result is complete or empty; a query that matches nothing still succeeds, with its
    // column names filled.
    if (rc != SQLITE_DONE) {
        failure = SqliteFailure(db_);
        sqlite3_finalize(st);
        out = DbRows{};
        return false;
    }
    sqlite3_finalize(st);
    return true;
}

// The lookup ignores case but returns the stored spelling: asking for STEELS finds a table Steels
// and gives "Steels" in quotes. The escaped underscore in the pattern is a literal one, so just
// names beginning with sqlite_, SQLite's own tables, are left out.
bool MaterialDb::QuotedTable(const std::string& table, std::string& quoted, DbFailure& failure) {
    DbRows rows;
    const char* sql =
        "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "AND name = ?1 COLLATE NOCASE;";
    if (!Query(sql, {table}, rows, failure)) return false;
    if (rows.rows.empty() || rows.rows[0][0].kind != DbValue::Kind::Text) {
        failure = {kErrNoSuchTable, "Table '" + table + "' is not in the material database."};
        return false;
    }
    quoted = QuoteIdentifier(rows.rows[0][0].text);
    return true;
}

bool MaterialDb::Categories(DbRows& out, DbFailure& failure) {
    return Query(std::string("SELECT * FROM MaterialCategory WHERE ") + kMilling +
                     " ORDER BY [Material Category] COLLATE NOCASE;",
                 {}, out, failure);
}

// The cast to text lets a name stored as a number match the bound text, so a stored 316 is found
// by "316".
bool MaterialDb::Category(const std::string& category, DbRows& out, DbFailure& failure) {
    return Query(std::string("SELECT * FROM MaterialCategory WHERE ") + kMilling +
                     " AND (CAST([Material Category] AS TEXT) = ?1 COLLATE NOCASE);",
                 {category}, out, failure);
}

bool MaterialDb::Materials(const std::string& table, DbRows& out, DbFailure& failure) {
    std::string t;
    // QuotedTable works with rows of its own, so without this a refused table would leave the
    // caller's old rows in place.
    out = DbRows{};
    if (!QuotedTable(table, t, failure)) return false;
    return Query("SELECT * FROM " + t + " ORDER BY Material COLLATE NOCASE;", {}, out, failure);
}

bool MaterialDb::MaterialRows(const std::string& table, const std::string& material, bool byHardness, DbRows& out,
                              DbFailure& failure) {
    std::string t;
    out = DbRows{};
    if (!QuotedTable(table, t, failure)) return false;
    return Query("SELECT * FROM " + t + " WHERE (CAST(Material AS TEXT) = ?1 COLLATE NOCASE)" +
                     (byHardness ? " ORDER BY Hardness COLLATE NOCASE" : "") + ";",
                 {material}, out, failure);
}

// An absent filter adds no condition, while one holding an empty text does and then matches fields
// with empty text. A null field matches no filter.
bool MaterialDb::FilteredRows(const std::string& table, const std::string& material,
                              const std::optional<std::string>& conditionCode,
                              const std::optional<std::string>& hardness, DbRows& out, DbFailure& failure) {
    std::string t;
    out = DbRows{};
    if (!QuotedTable(table, t, failure)) return false;
    std::string sql = "SELECT * FROM " + t + " WHERE (CAST(Material AS TEXT) = ?1 COLLATE NOCASE)";
    std::vector<std::string> values{material};
    if (conditionCode) {
        // The value is added first, so the list's size is its parameter number: with both filters
        // the condition is ?2 and the hardness ?3, with hardness alone it is ?2.
        values.push_back(*conditionCode);
        sql += " AND (CAST([Material Condition] AS TEXT) = ?" + std::to_string(values.size()) + " COLLATE NOCASE)";
    }
    if (hardness) {
        values.push_back(*hardness);
        sql += " AND (CAST(Hardness AS TEXT) = ?" + std::to_string(values.size()) + " COLLATE NOCASE)";
    }
    return Query(sql + ";", values, out, failure);
}

bool MaterialDb::ColumnExists(const std::string& table, const std::string& column) {
    std::string t;
    DbFailure failure;
    DbRows rows;
    if (!QuotedTable(table, t, failure) || !Query("SELECT * FROM " + t + " LIMIT 1;", {}, rows, failure)) return false;
    // LIMIT 1 fetches just enough to tell a table with rows from an empty one, which answers false
    // whatever its columns are.
    if (rows.rows.empty()) return false;
    const std::string want = vb::Trim(column);
    for (const std::string& name : rows.columns)
        if (vb::Trim(name) == want) return true;
    return false;
}

// The key column is pasted into the SQL, so it must be a constant of this code and not a value
// from outside. The first matching row counts.
bool MaterialDb::ConditionLookup(const char* keyColumn, const char* valueColumn, const std::string& key,
                                 std::string& value, DbFailure& failure) {
    value.clear();
    DbRows rows;
    if (!Query(std::string("SELECT * FROM MaterialCodes WHERE (CAST(") + keyColumn +
                   " AS TEXT) = ?1 COLLATE NOCASE);",
               {key}, rows, failure))
        return false;
    if (!rows.rows.empty()) {
        const int c = rows.Column(valueColumn);
        if (c < 0) {
            failure = {kErrNoSuchColumn, std::string("Column '") + valueColumn + "' is not in the material codes."};
            return false;
        }
        value = DbText(rows.rows[0][static_cast<size_t>(c)]);
    }
    // Covers both a missing row and a row whose value is empty: a code T6 without a description
    // comes back as T6.
    if (!key.empty() && value.empty()) value = key;
    return true;
}

bool MaterialDb::ConditionDescription(const std::string& code, std::string& description, DbFailure& failure) {
    return ConditionLookup("ConditionCode", "Description", code, description, failure);
}

// Not a strict inverse of ConditionDescription: when several codes share a description, the first
// row found decides.
bool MaterialDb::ConditionCode(const std::string& description, std::string& code, DbFailure& failure) {
    return ConditionLookup("Description", "ConditionCode", description, code, failure);
}

}  // namespace qv
