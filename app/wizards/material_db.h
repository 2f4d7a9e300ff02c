#pragma once
// The speeds-and-feeds material database, SPEEDSFEEDS.db in the program's
// folder: opened read-only, queried only with our own fixed statements.
// Values are bound, never pasted into the text; a table name is used only
// when it names a table of the database itself and is then quoted as an
// identifier. Text compares without regard to letter case.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace qv {

inline constexpr const char* kMaterialDbName = "SPEEDSFEEDS.db";

// One value of a row as the database holds it.
struct DbValue {
    enum class Kind { Null, Integer, Real, Text };
    Kind kind = Kind::Null;
    int64_t integer = 0;
    double real = 0;
    std::string text;  // also a blob's bytes
};

// A statement's result: its column names in table order and its rows.
struct DbRows {
    std::vector<std::string> columns;
    std::vector<std::vector<DbValue>> rows;
    // The position of the column named exactly so; -1 when there is none.
    int Column(const std::string& name) const;
};

// A failed statement or read: its number and description, shown to the
// operator as "number: description".
struct DbFailure {
    int number = 0;
    std::string description;
    std::string Message() const;
};

// The failures the reads of a row report.
inline constexpr int kErrNoSuchColumn = 3265;
inline constexpr int kErrNoSuchTable = 3078;
inline constexpr int kErrNotOpen = 3704;

class MaterialDb {
public:
    MaterialDb() = default;
    ~MaterialDb();
    MaterialDb(const MaterialDb&) = delete;
    MaterialDb& operator=(const MaterialDb&) = delete;

    // Opens the file read-only in place of any open one; false, with no
    // message, when it is missing or no database.
    bool Open(const std::string& path);
    void Close();
    bool IsOpen() const { return db_ != nullptr; }

    // The categories offered for milling, by name.
    bool Categories(DbRows& out, DbFailure& failure);
    // The milling category of that name.
    bool Category(const std::string& category, DbRows& out, DbFailure& failure);
    // Every row of a category table, by material.
    bool Materials(const std::string& table, DbRows& out, DbFailure& failure);
    // The rows of one material, by hardness when asked.
    bool MaterialRows(const std::string& table, const std::string& material, bool byHardness, DbRows& out,
                      DbFailure& failure);
    // The rows of one material narrowed by a condition code and a hardness
    // text when they are given.
    bool FilteredRows(const std::string& table, const std::string& material,
                      const std::optional<std::string>& conditionCode, const std::optional<std::string>& hardness,
                      DbRows& out, DbFailure& failure);
    // Whether the table has rows and a column of that name (blanks around
    // either name do not count); false on any failure.
    bool ColumnExists(const std::string& table, const std::string& column);
    // The description of a condition code, the code itself when there is
    // none; and back. False when the statement failed.
    bool ConditionDescription(const std::string& code, std::string& description, DbFailure& failure);
    bool ConditionCode(const std::string& description, std::string& code, DbFailure& failure);

private:
    // The table's name as the database spells it, quoted as an identifier;
    // a failure when it is no table of the database.
    bool QuotedTable(const std::string& table, std::string& quoted, DbFailure& failure);
    bool Query(const std::string& sql, const std::vector<std::string>& values, DbRows& out, DbFailure& failure);
    bool ConditionLookup(const char* keyColumn, const char* valueColumn, const std::string& key,
                         std::string& value, DbFailure& failure);
    sqlite3* db_ = nullptr;
};

}  // namespace qv
