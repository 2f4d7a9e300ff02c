/*
 * Drives the cutting speed window against a small database that the fixture writes to a temporary
 * folder. Choosing a category, material, condition, hardness or tool refreshes the lists that
 * depend on it and ends in a recommended speed and feed, which the calculator buttons then use.
 * The tests follow that chain, then break it with rows that match nothing, categories without a
 * usable table and files that are no database. Message boxes are recorded, so silence can be
 * checked as well as text.
 */
#include "app/wizards/feeds_window.h"

#include <gtest/gtest.h>

#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/wizards/feeds_fixture.h"

namespace qv {
namespace {

using List = CuttingSpeedWindow::List;
using Texts = std::vector<std::string>;

class FeedsWindowTest : public ::testing::Test {
protected:
    // The file must exist before Load, which fills the lists from it. Tests that want no database
    // call Load themselves.
    void Open() {
        test::WriteFeedsFixture(folder.File(kMaterialDbName));
        window.Load();
    }
    // Finds the first entry with the text, so a duplicate further down has to be chosen by number.
    // A missing entry records a failure and returns -1, and the test runs on.
    int Index(List list, const std::string& text) {
        const auto& items = window.ListOf(list).items;
        for (size_t i = 0; i < items.size(); ++i)
            if (items[i] == text) return static_cast<int>(i);
        ADD_FAILURE() << "no entry " << text;
        return -1;
    }
    void Choose(List list, const std::string& text) { window.Choose(list, Index(list, text)); }

    test::TempFolder folder;
    test::RecordingScreen screen;
    CuttingSpeedState state;
    // Declared after the state it is bound to, so the state is built first and destroyed last.
    CuttingSpeedWindow window{state};
};

TEST_F(FeedsWindowTest, OpeningRecommendsForTheFirstOfEveryList) {
    Open();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    // "Drilling Only" has neither milling nor turning set and is left out. The order ignores case,
    // which puts "carbon steel" before "Forbidden".
    EXPECT_EQ(window.cmbMaterialCategory.items, (Texts{"Aluminum", "Brass Turning", "carbon steel", "Forbidden",
                                                       "Ghost", "Injection", "Plastics"}));
    EXPECT_EQ(window.cmbMaterialCategory.text, "Aluminum");
    EXPECT_EQ(window.cmbMaterial.items, (Texts{"2024", "6061"}));
    EXPECT_EQ(window.cmbMaterial.text, "2024");
    // A code holding a quote is looked up and turned back as a value.
    EXPECT_TRUE(window.cmbMaterialCondition.enabled);
    EXPECT_EQ(window.cmbMaterialCondition.text, "Quenched 'n Tempered");
    EXPECT_EQ(window.cmbHardness.text, "120");
    EXPECT_EQ(window.cmbToolMaterial.items, (Texts{"HSS", "Carbide"}));
    EXPECT_EQ(window.cmbToolMaterial.text, "HSS");
    EXPECT_EQ(window.lblRecommendedSpeed, "500");
    EXPECT_EQ(window.txtCuttingSpeed, "500");
    // Feeds are stored in thousandths of an inch: the 3 and 4 of this row show as 0.003 and 0.004.
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.003 to 0.004 ipt");
    EXPECT_EQ(window.txtNumberOfTeeth, "10");
    Choose(List::ToolMaterial, "Carbide");
    EXPECT_EQ(window.lblRecommendedSpeed, "900");
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.004 to 0.006 ipt");
}

TEST_F(FeedsWindowTest, MillTypeSetsTheTeethAndTheToolMaterials) {
    Open();
    struct Case {
        const char* why;
        MillType mill;
        const char* teeth;
        Texts tools;
        const char* speed;
        const char* feed;
    };
    // Material 2024 has speeds for face milling in carbide only, for slots in HSS only and for end
    // mills in both, so the tool list changes with the mill.
    const Case cases[] = {
        {"face mill", MillType::Face, "10", {"Carbide"}, "800", "0.006 to 0.009 ipt"},
        {"slit or slot mill", MillType::Slot, "8", {"HSS"}, "300", "0.002 to 0.003 ipt"},
        {"end mill", MillType::End, "3", {"HSS", "Carbide"}, "500", "0.003 to 0.004 ipt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        window.SelectMill(c.mill);
        EXPECT_EQ(window.txtNumberOfTeeth, c.teeth);
        EXPECT_EQ(window.cmbToolMaterial.items, c.tools);
        EXPECT_EQ(window.lblRecommendedSpeed, c.speed);
        EXPECT_EQ(window.lblFeedRateInchesPerTooth, c.feed);
    }
    // A turning category offers the same tools whatever the mill.
    Choose(List::Category, "Brass Turning");
    EXPECT_EQ(window.cmbMaterial.text, "C360");
    // The table has a carbide column, but its speed for C360 is 0, and a tool without a speed is
    // not offered.
    EXPECT_EQ(window.cmbToolMaterial.items, Texts{"HSS"});
    window.SelectMill(MillType::Face);
    EXPECT_EQ(window.cmbToolMaterial.items, Texts{"HSS"});
    EXPECT_EQ(window.txtNumberOfTeeth, "10");
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.005 to 0.010 ipt");
}

TEST_F(FeedsWindowTest, ConditionsHardnessAndTheValuesThatCannotBeRead) {
    Open();
    Choose(List::Material, "6061");
    // Ordered by hardness; a condition listed twice shows twice.
    EXPECT_EQ(window.cmbMaterialCondition.items, (Texts{"Annealed", "Cold Drawn", "Cold Drawn"}));
    // The hardness comes from the rows of the chosen condition only.
    EXPECT_EQ(window.cmbHardness.items, Texts{"30"});
    // An empty least feed and a text greatest feed keep the last ones read.
    EXPECT_EQ(window.lblRecommendedSpeed, "700");
    // The 3 and 4 are left from the 2024 row read on opening; the speed of 700 is from the new
    // row.
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.003 to 0.004 ipt");
    Choose(List::ToolMaterial, "Carbide");
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.006 to 0.008 ipt");
    // Cold drawn with the hardness of the annealed rows matches no row: no tool.
    window.Choose(List::Condition, 1);
    EXPECT_FALSE(window.cmbToolMaterial.enabled);
    EXPECT_EQ(window.lblRecommendedSpeed, "0");
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0 ipt");
    // Losing the recommendation resets the labels but not the input field, which still holds the
    // 1400 of annealed 6061 with carbide.
    EXPECT_EQ(window.txtCuttingSpeed, "1400");
    // The calculator goes on with the last recommendation read.
    window.txtSpindleSpeed = "1000";
    // With the 6 and 8 thousandths last read, 0.006 x 2 x 1000 = 12 and 0.008 x 2 x 1000 = 16.
    window.txtNumberOfTeeth = "2";
    window.cmdComputeFeed_Click();
    EXPECT_EQ(window.lblFeedRate, "12 to 16 ipm");
    EXPECT_TRUE(screen.dialogs.Messages().empty());

    // A table without condition and hardness narrows by material alone.
    Choose(List::Category, "Plastics");
    EXPECT_EQ(window.cmbMaterial.items, (Texts{"Acetal", "Nylon", "O'Brien Resin"}));
    EXPECT_FALSE(window.cmbMaterialCondition.enabled);
    EXPECT_FALSE(window.cmbHardness.enabled);
    // Acetal has two rows, with feeds of 3 and 4, and the first one counts. Equal least and
    // greatest feeds show as one figure.
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.003 ipt");
    Choose(List::Material, "O'Brien Resin");
    EXPECT_EQ(window.lblRecommendedSpeed, "450");
    EXPECT_EQ(window.lblFeedRateInchesPerTooth, "0.008 to 0.009 ipt");
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

TEST_F(FeedsWindowTest, CategoriesNamingNoTableShowTheFailure) {
    Open();
    // The names fail for different reasons: no such table, SQL text in place of a name, and
    // SQLite's own schema table, which does exist but is refused with the same error number.
    for (const char* category : {"Ghost", "Injection", "Forbidden"}) {
        SCOPED_TRACE(category);
        screen.dialogs.Clear();
        Choose(List::Category, category);
        ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
        const auto box = screen.dialogs.Messages()[0];
        // Finding the prefix at position 0 pins the error number and leaves the wording after it
        // free.
        EXPECT_EQ(box.text.rfind(std::to_string(kErrNoSuchTable) + ": ", 0), 0u) << box.text;
        EXPECT_EQ(box.title, "Quarvik Pro");
        EXPECT_EQ(box.style, vbExclamation);
        EXPECT_TRUE(window.cmbMaterial.items.empty());
    }
    // The table the hostile name aimed at is untouched.
    MaterialDb check;
    ASSERT_TRUE(check.Open(folder.File(kMaterialDbName)));
    EXPECT_TRUE(check.ColumnExists("y", "keep"));
}

TEST_F(FeedsWindowTest, WithoutADatabaseTheListsStayEmptyAndSilent) {
    struct Case {
        const char* why;
        const char* bytes;  // nullptr: no file
    };
    // The missing file has to come first, because the later cases leave a file in the folder.
    // SQLite accepts a file of zero bytes as an empty database, so there it is the tables that are
    // lacking.
    const Case cases[] = {{"missing", nullptr}, {"not a database", "not a database at all"}, {"zero bytes", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A new state and window per case keep one round's values out of the next.
        CuttingSpeedState fresh;
        CuttingSpeedWindow w{fresh};
        // Tests the pointer, not the length, so the empty string still creates a file.
        if (c.bytes) folder.Write(kMaterialDbName, c.bytes);
        w.Load();
        EXPECT_TRUE(w.cmbMaterialCategory.items.empty());
        EXPECT_FALSE(w.cmbMaterialCondition.enabled);
        EXPECT_FALSE(w.cmbHardness.enabled);
        EXPECT_FALSE(w.cmbToolMaterial.enabled);
        w.SelectMill(MillType::Face);
        EXPECT_EQ(w.lblRecommendedSpeed, "0");
        EXPECT_EQ(w.lblFeedRateInchesPerTooth, "0 ipt");
        // The calculator works with typed values.
        w.txtCuttingSpeed = "250";
        w.txtBitDiameter = "0.5";
        w.cmdComputeSpeed_Click();
        EXPECT_EQ(w.txtSpindleSpeed, "1910");
        // The speed needs typed values only, but the feed range comes from a recommendation, and
        // none was read.
        EXPECT_EQ(w.lblFeedRate, "0 to 0 ipm");
        EXPECT_TRUE(screen.dialogs.Messages().empty());
        if (c.bytes) {
            // Loading must leave the file as it was, even one it cannot use.
            EXPECT_EQ(folder.Read(kMaterialDbName), c.bytes);
        }
    }
}

TEST_F(FeedsWindowTest, RefusedFieldsChangeNothing) {
    // No database is written here. Loading without one is silent, so the single box below comes
    // from the click.
    window.Load();
    window.txtCuttingSpeed = "";
    window.txtBitDiameter = "0";
    window.cmdComputeSpeed_Click();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    const auto box = screen.dialogs.Messages()[0];
    EXPECT_EQ(box.text, "Cutting Speed is required and must be numeric.\r\nBit Diameter must be greater than 0.\r\n");
    EXPECT_EQ(box.style, vbOKCancel | vbExclamation);
    EXPECT_EQ(box.title, "Quarvik Pro");
    // These are the values from before the click: a refusal writes neither the speed nor the
    // labels.
    EXPECT_EQ(window.txtSpindleSpeed, "0");
    EXPECT_EQ(window.lblSpindleSpeed, "");
    EXPECT_EQ(window.lblFeedRate, "");
}

}  // namespace
}  // namespace qv
