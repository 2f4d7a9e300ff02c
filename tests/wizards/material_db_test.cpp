/*
 * Checks how MaterialDb opens a database file, matches table and column names, and answers each
 * query with rows or a reported failure. The fixture tests share one path: SetUp writes the feeds
 * database into a temporary folder and opens it, the calls fill the shared rows and failure, and
 * Texts picks out one column to compare. The tests on opening build their own files, because they
 * need a database that is absent, unreadable or short of tables. Table names have to match a table
 * of the database, while materials, conditions and hardnesses are compared as plain values, even
 * when they hold quotes.
 */
#include "app/wizards/material_db.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/temp_folder.h"
#include "tests/wizards/feeds_fixture.h"

namespace qv {
namespace {

// A column that is not there gives "?" for each row, so a wrong name shows up as a failed
// comparison and not as an index of -1.
std::vector<std::string> Texts(const DbRows& rows, const std::string& column) {
    std::vector<std::string> out;
    const int c = rows.Column(column);
    for (const auto& row : rows.rows) out.push_back(c < 0 ? "?" : row[static_cast<size_t>(c)].text);
    return out;
}

class MaterialDbTest : public ::testing::Test {
protected:
    // The file has to be written before it is opened. ASSERT_TRUE ends the set-up at once if the
    // open fails.
    void SetUp() override {
        test::WriteFeedsFixture(folder.File(kMaterialDbName));
        ASSERT_TRUE(db.Open(folder.File(kMaterialDbName)));
    }
    // Declared before db, so it is destroyed after it: the database object is gone before its
    // folder is.
    test::TempFolder folder;
    MaterialDb db;
    DbRows rows;
    DbFailure failure;
};

TEST(MaterialDbOpenTest, BadFilesOpenNothingAndStayAsTheyWere) {
    struct Case {
        const char* why;
        const char* name;
        const char* bytes;  // nullptr: no file
        bool opens;
    };
    // Opening and querying fail separately: the zero-byte file opens, and its first query is what
    // reports the missing tables.
    const Case cases[] = {
        {"missing file", "missing.db", nullptr, false},
        {"not a database", "text.db", "Material,Speed\r\nSteel,100\r\n", false},
        {"zero bytes: an empty database without the tables", "empty.db", "", true},
    };
    test::TempFolder folder;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.bytes) folder.Write(c.name, c.bytes);
        MaterialDb db;
        EXPECT_EQ(db.Open(folder.File(c.name)), c.opens);
        DbRows rows;
        DbFailure failure;
        // Also called after a failed Open, so a query without a database has to return false and
        // fill in the failure.
        EXPECT_FALSE(db.Categories(rows, failure));
        EXPECT_NE(failure.number, 0);
        EXPECT_FALSE(failure.description.empty());
        EXPECT_TRUE(rows.rows.empty());
        EXPECT_FALSE(db.ColumnExists("Aluminum", "Material"));
        // Close is reached after a failed Open too, and comes before the file is read back and
        // compared.
        db.Close();
        // Nothing was created or changed.
        if (c.bytes) { EXPECT_EQ(folder.Read(c.name), c.bytes); }
        else EXPECT_FALSE(std::filesystem::exists(folder.File(c.name)));
    }
}

TEST_F(MaterialDbTest, TablesAreOnlyThoseOfTheDatabase) {
    struct Case {
        const char* why;
        const char* table;
        bool found;
    };
    const Case cases[] = {
        {"a category table", "Aluminum", true},
        {"names compare without case", "aluminum", true},
        {"statement text in a name", "x; DROP TABLE y", false},
        {"the schema table", "sqlite_master", false},
        {"a missing table", "NoSuchTable", false},
        {"a quote in a name", "Aluminum\" WHERE 1=1 --", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Cleared for each case, so the number checked below comes from this case's calls and not
        // from the one before.
        failure = {};
        EXPECT_EQ(db.Materials(c.table, rows, failure), c.found);
        EXPECT_EQ(db.MaterialRows(c.table, "6061", false, rows, failure), c.found);
        EXPECT_EQ(db.FilteredRows(c.table, "6061", "CD", "95", rows, failure), c.found);
        // The case before the first refused name leaves rows filled (6061, CD, 95 matches), so the
        // empty check shows that a refused call also clears old rows.
        if (!c.found) {
            EXPECT_EQ(failure.number, kErrNoSuchTable);
            EXPECT_TRUE(rows.rows.empty());
        }
    }
    // The table the hostile name aimed at is still there.
    MaterialDb check;
    // A second connection reads the file itself, so the answer does not depend on anything db
    // holds in memory.
    ASSERT_TRUE(check.Open(folder.File(kMaterialDbName)));
    EXPECT_TRUE(check.ColumnExists("y", "keep"));
}

TEST_F(MaterialDbTest, StatementsSelectAsTheWindowExpects) {
    // Milling categories only, by name without regard to case; -1 and 1 both mean yes.
    ASSERT_TRUE(db.Categories(rows, failure));
    // In byte order "carbon steel" would come last, after "Plastics"; without regard to case it
    // falls between "Brass Turning" and "Forbidden".
    EXPECT_EQ(Texts(rows, "Material Category"),
              (std::vector<std::string>{"Aluminum", "Brass Turning", "carbon steel", "Forbidden", "Ghost",
                                        "Injection", "Plastics"}));
    ASSERT_TRUE(db.Category("CARBON STEEL", rows, failure));
    EXPECT_EQ(Texts(rows, "Table Name"), std::vector<std::string>{"CarbonSteel"});
    // A category outside the selection is no failure: the call succeeds and gives no rows.
    ASSERT_TRUE(db.Category("Drilling Only", rows, failure));
    EXPECT_TRUE(rows.rows.empty());

    ASSERT_TRUE(db.Materials("Aluminum", rows, failure));
    // One entry per row, so 6061 comes three times; MaterialList is what reduces such repeats to
    // one.
    EXPECT_EQ(Texts(rows, "Material"), (std::vector<std::string>{"2024", "6061", "6061", "6061"}));
    ASSERT_TRUE(db.MaterialRows("Aluminum", "6061", true, rows, failure));
    EXPECT_EQ(Texts(rows, "Hardness"), (std::vector<std::string>{"30", "80", "95"}));

    struct Filter {
        const char* why;
        std::optional<std::string> condition, hardness;
        std::vector<std::string> hardnesses;
    };
    // An absent optional leaves its column out of the selection, and those given must all match:
    // CD alone finds 95 and 80, CD with 80 finds one row. The order is descending here, against
    // 30, 80, 95 from MaterialRows above.
    const Filter filters[] = {
        {"material alone", std::nullopt, std::nullopt, {"95", "80", "30"}},
        {"condition", "CD", std::nullopt, {"95", "80"}},
        {"condition and hardness", "CD", "80", {"80"}},
        {"hardness alone", std::nullopt, "30", {"30"}},
        {"a value with quotes is only a value", "CD' OR '1'='1", std::nullopt, {}},
    };
    for (const Filter& f : filters) {
        SCOPED_TRACE(f.why);
        ASSERT_TRUE(db.FilteredRows("Aluminum", "6061", f.condition, f.hardness, rows, failure));
        EXPECT_EQ(Texts(rows, "Hardness"), f.hardnesses);
    }
    // The apostrophe belongs to the material's name and has to reach the comparison unchanged.
    ASSERT_TRUE(db.FilteredRows("Plastics", "O'Brien Resin", std::nullopt, std::nullopt, rows, failure));
    EXPECT_EQ(rows.rows.size(), 1u);
    // A table without the condition column cannot be narrowed by it.
    EXPECT_FALSE(db.FilteredRows("Plastics", "Nylon", "CD", std::nullopt, rows, failure));
    EXPECT_NE(failure.number, 0);
}

TEST_F(MaterialDbTest, ColumnExistsAndConditionLookups) {
    EXPECT_TRUE(db.ColumnExists("Aluminum", "Hardness"));
    // Leading blanks in the name asked for do not matter, though case does.
    EXPECT_TRUE(db.ColumnExists("Aluminum", "  Hardness"));
    EXPECT_FALSE(db.ColumnExists("Aluminum", "hardness"));  // names compare exactly
    EXPECT_FALSE(db.ColumnExists("Plastics", "Hardness"));
    EXPECT_FALSE(db.ColumnExists("CarbonSteel", "Hardness"));  // has it, padded, but no rows
    EXPECT_FALSE(db.ColumnExists("x; DROP TABLE y", "Hardness"));

    struct Case {
        const char* why;
        bool toDescription;
        const char* key;
        const char* expected;
    };
    const Case cases[] = {
        {"known code", true, "CD", "Cold Drawn"},
        {"unknown code gives the code", true, "ZZ", "ZZ"},
        {"empty code gives empty", true, "", ""},
        {"code holding a quote", true, "Q'T", "Quenched 'n Tempered"},
        {"known description", false, "Annealed", "A"},
        {"unknown description gives itself", false, "Soft", "Soft"},
        {"empty description gives empty", false, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Starts as "stale" so that the empty results prove the lookup wrote to it. An unknown key
        // still counts as success and comes back unchanged.
        std::string out = "stale";
        ASSERT_TRUE(c.toDescription ? db.ConditionDescription(c.key, out, failure)
                                    : db.ConditionCode(c.key, out, failure));
        EXPECT_EQ(out, c.expected);
    }
}

TEST(MaterialDbOpenTest, MissingCodesTableIsReportedToTheCaller) {
    test::TempFolder folder;
    test::WriteDatabase(folder.File("codes.db"), "CREATE TABLE MaterialCategory (x);");
    MaterialDb db;
    ASSERT_TRUE(db.Open(folder.File("codes.db")));
    std::string out;
    DbFailure failure;
    // Without the codes table the lookup fails; it does not fall back to returning "CD" as it
    // would for an unknown code.
    EXPECT_FALSE(db.ConditionDescription("CD", out, failure));
    EXPECT_NE(failure.description.find("MaterialCodes"), std::string::npos);
}

}  // namespace
}  // namespace qv
