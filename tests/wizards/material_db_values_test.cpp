/*
 * Checks the functions that turn database rows into what the feeds window shows: the tool
 * materials on offer, the recommended speed and feeds, and the list of materials. Rows are built
 * in memory, so no database is opened. Column names carry the meaning: a prefix, then a mill part
 * that turning categories do without, then the tool material. Values that are empty or unreadable
 * are skipped, or leave the earlier result standing.
 */
#include "app/wizards/material_db_values.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The kind says which of the three value fields counts; the others stay at zero or empty. A
// default DbValue serves as null.
DbValue Int(int64_t v) { return {DbValue::Kind::Integer, v, 0, ""}; }
DbValue Real(double v) { return {DbValue::Kind::Real, 0, v, ""}; }
DbValue Text(const char* v) { return {DbValue::Kind::Text, 0, 0, v}; }
DbValue Null() { return {}; }

TEST(MaterialDbValuesTest, ToolMaterialsFollowTheMillTypeAndTheValues) {
    DbRows rows;
    rows.columns = {"Material", "Tool_End_Carbide", "Tool_End_HSS", "Tool_Face_Carbide", "Tool_Slot_Cobalt",
                    "Tool_End_End_Odd", "Tool_Carbide", "Tool_End_Zero", "Tool_End_Text"};
    rows.rows = {{Text("6061"), Int(250), Text("80"), Real(0.5), Null(), Int(1), Int(300), Int(0), Text("fast")}};
    struct Case {
        const char* why;
        bool turning;
        MillType mill;
        std::vector<std::string> expected;
    };
    // Text counts by its number, so "80" is above 0 while "fast" is not. Tool_End_End_Odd gives
    // "Odd" because both "End_" parts go, and Tool_Carbide has no mill part, so just turning lists
    // it.
    const Case cases[] = {
        {"end mill: its columns above 0, every mill part taken out", false, MillType::End,
         {"Carbide", "HSS", "Odd"}},
        {"face mill", false, MillType::Face, {"Carbide"}},
        {"slot mill: an empty value is not above 0", false, MillType::Slot, {}},
        {"no mill type", false, MillType::None, {}},
        {"turning: every Tool_ column above 0, whatever the mill", true, MillType::Face,
         {"End_Carbide", "End_HSS", "Face_Carbide", "End_End_Odd", "Carbide"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(ToolMaterials(rows, 0, c.turning, c.mill), c.expected);
    }
    EXPECT_TRUE(ToolMaterials(rows, 1, false, MillType::End).empty());  // no such row
}

TEST(MaterialDbValuesTest, RecommendedValuesKeepWhatCannotBeRead) {
    struct Case {
        const char* why;
        DbValue speed, feedMin, feedMax;
        Recommended expected;
    };
    // Values that no readable case produces, so a field that was kept can be told from one that
    // was read.
    const Recommended before{111, 0.111f, 0.222f};
    // Feeds are stored in thousandths and rounded to whole ones first: 4.5 becomes 4 and 5.5
    // becomes 6, giving 0.004 and 0.006. The speed keeps its fraction (99.5). 40000 is above 32767
    // and is dropped, while -32768 just fits and gives -32.768.
    const Case cases[] = {
        {"whole thousandths", Int(250), Int(4), Int(6), {250, 0.004f, 0.006f}},
        {"halves to even", Real(99.5), Real(4.5), Real(5.5), {99.5f, 0.004f, 0.006f}},
        {"beyond 16 bits keeps the previous feed", Int(250), Int(40000), Int(-32768), {250, 0.111f, -32.768f}},
        {"empty fields keep", Null(), Null(), Null(), before},
        {"text that is no number keeps", Text("fast"), Text("abc"), Text("7"), {111, 0.111f, 0.007f}},
    };
    DbRows rows;
    rows.columns = {"Tool_End_Carbide", "FeedMin_End_Carbide", "FeedMax_End_Carbide"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        rows.rows = {{c.speed, c.feedMin, c.feedMax}};
        // A fresh copy for each case, since ReadRecommended changes just the fields it can read.
        Recommended got = before;
        ReadRecommended(rows, 0, "Carbide", false, MillType::End, got);
        EXPECT_EQ(got.speed, c.expected.speed);
        EXPECT_EQ(got.feedMin, c.expected.feedMin);
        EXPECT_EQ(got.feedMax, c.expected.feedMax);
    }
    // Missing columns: the face mill's are not there; a turning category
    // reads the columns without the mill part.
    rows.rows = {{Int(250), Int(4), Int(6)}};
    Recommended got = before;
    ReadRecommended(rows, 0, "Carbide", false, MillType::Face, got);
    EXPECT_EQ(got.speed, before.speed);
    rows.columns = {"Tool_Carbide", "FeedMin_Carbide", "FeedMax_Carbide"};
    // got still holds the earlier values here, so 250 and 0.006 must come from the renamed
    // columns.
    ReadRecommended(rows, 0, "Carbide", true, MillType::Slot, got);
    EXPECT_EQ(got.speed, 250);
    EXPECT_EQ(got.feedMax, 0.006f);
}

TEST(MaterialDbValuesTest, MaterialListAndConversions) {
    DbRows rows;
    rows.columns = {"Material"};
    // Empty and null entries are dropped, neighbouring repeats give one entry, and the number 4140
    // is listed as text. The order of the rows is kept.
    rows.rows = {{Text("")}, {Null()}, {Text("1018")}, {Text("1018")}, {Text("1018")}, {Int(4140)}, {Text("A2")}};
    EXPECT_EQ(MaterialList(rows, 0), (std::vector<std::string>{"1018", "4140", "A2"}));
    EXPECT_TRUE(MaterialList(rows, -1).empty());

    EXPECT_TRUE(DbTruth(Int(-1)));
    EXPECT_TRUE(DbTruth(Text("1")));
    EXPECT_FALSE(DbTruth(Int(0)));
    EXPECT_FALSE(DbTruth(Null()));
    // Text counts as true by its number, so "1" is true and the word "True" is not.
    EXPECT_FALSE(DbTruth(Text("True")));
    EXPECT_EQ(DbText(Real(0.5)), "0.5");
    EXPECT_EQ(DbText(Null()), "");
}

}  // namespace
}  // namespace qv
