// G68 and G69: the block's words and their defaults, the refused words, the
// dated file name, and the blocks run in a part program against the
// simulated board.
#include "app/probe/probe_geometry.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/probe/probe_dxf_listing.h"
#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

std::vector<std::string> FilesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The probe settings that stand in for absent words.
void UseProbeSettings() {
    gParams.ProbeInputNumber = 1;
    gParams.ProbeInitialSeekDistance = 1;
    gParams.ProbeSeekDistance = 0.5f;
    gParams.ProbeBackoutDistance = 0.1f;
    gParams.ProbeSampleDistance = 0.1f;
    gParams.ProbeContactSpeed = 5;
    gParams.ProbeBackAwaySpeed = 10;
}

// The program folder has no DXF folder: a trace makes it.
class GeometryCommand : public ProbeFixture {
protected:
    void SetUp() override {
        ProbeFixture::SetUp();
        UseProbeSettings();
    }
    void Block(int16_t g, const std::string& text) {
        gInterp.CurrentBlock = text;
        ProbeGeometryCommand(g);
    }
};

// Words that would never move the probe (0, or less than one step at 2000
// steps a unit), that overflow the step counters, or an input that does not
// exist: the block stops with that word's message and nothing moves.
TEST_F(GeometryCommand, BadWordsStopTheBlockWithTheirMessage) {
    const std::string i = "I-parameter (Input Source) must be between 1 and 8.";
    const std::string d = "D-parameter (Initial Seek Distance) must be between greater than 0.";
    const std::string s = "S-parameter (Seek Distance) must be between greater than 0.";
    const std::string b = "B-parameter (Backout Distance) must be between greater than 0.";
    const std::string w = "W-parameter (Distance Between Samples) must be between greater than 0.";
    const std::string c = "C-parameter (Contact Speed) must be between greater than 0.";
    const std::string a = "A-parameter (Move Away Speed) must be between greater than 0.";
    struct Case {
        int16_t g;
        const char* block;
        const std::string& message;
        const char* why;
    } cases[] = {
        {68, "G68 I0", i, "no input 0"},
        {68, "G68 I9 D0", i, "the input is checked before any other word"},
        {69, "G69 I8.6", i, "rounds to input 9"},
        {68, "G68 D0", d, "zero"},
        {68, "G68 D-1", d, "negative"},
        {68, "G68 D0.0002", d, "0.4 steps: the search would never move"},
        {68, "G68 D9999999", d, "20 000 000 000 steps overflow the counters"},
        {68, "G68 S0", s, "zero"},
        {69, "G69 S0.0002", s, "0.4 steps: a boss trace would turn corner after corner recording nothing"},
        {68, "G68 B0", b, "zero"},
        {68, "G68 B0.0002", b, "0.4 steps: backing away would never clear the wall"},
        {68, "G68 B99999999", b, "overflows"},
        {68, "G68 W0", w, "zero"},
        {68, "G68 W0.0002", w, "0.4 steps: the trace would never advance along the wall"},
        {68, "G68 C0", c, "zero"},
        {68, "G68 A0", a, "zero"},
    };
    PlacePart(Part().Pocket(0, 0, 4, 2));
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.block) + ": " + k.why);
        dialogs.Clear();
        StandAt(3.5f, 1, 0);
        ClearSent();
        Block(k.g, k.block);
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text, k.message);
        EXPECT_EQ(dialogs.Messages()[0].title, "G" + std::to_string(k.g) + " - Parameter Error");
        EXPECT_EQ(dialogs.Messages()[0].style, vbExclamation);
        EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing is sent";
        EXPECT_FALSE(std::filesystem::exists(folder.File("DXF"))) << "nothing is written, no folder made";
    }
    // A setting of 0 stands in for an absent word and is refused alike.
    gParams.ProbeSampleDistance = 0;
    dialogs.Clear();
    Block(68, "G68");
    EXPECT_EQ(Texts(), std::vector<std::string>{w});
}

// A block without words traces with the probe settings (here a probe on
// input 3 and samples 0.2 apart) into files named for the G number, the date
// and time of the test clock and the depth.
TEST_F(GeometryCommand, ABlockWithoutWordsUsesTheSettingsAndNamesItsFilesForTheTimeAndDepth) {
    PlacePart(Part(3).Pocket(0, 0, 4, 2));
    gParams.ProbeInputNumber = 3;
    gParams.ProbeSampleDistance = 0.2f;
    gLink.ContinuousContour = -1;
    StandAt(3.5f, 1, -0.25f);
    Block(68, "G68");
    const std::string name = "Geometry_G68_121426_100000_Depth_-0_25.DXF";
    ASSERT_EQ(FilesIn(folder.File("DXF")),
              (std::vector<std::string>{name, "Geometry_G68_121426_100000_Depth_-0_25_LINE.DXF"}));
    EXPECT_EQ(Texts(), std::vector<std::string>{"Process Completed !\r\n\r\nThe following DXF file has been written "
                                                "with all the collected points :\r\n\r\n" +
                                                folder.File("DXF/" + name)});
    EXPECT_EQ(gLink.ContinuousContour, 0) << "continuous contouring is switched off";
    // Along the top wall the points lie 0.2 apart.
    std::vector<double> top;
    for (const ListedEntity& p : ListEntities(folder.Read("DXF/" + name)))
        if (std::fabs(p.y0 - 2) < 0.001 && p.x0 > 0.5 && p.x0 < 3.5) top.push_back(p.x0);
    ASSERT_GE(top.size(), 10u);
    for (size_t k = 1; k < top.size(); ++k) EXPECT_NEAR(top[k - 1] - top[k], 0.2, 0.002);
    ExpectStaysPut();
}

// G69 traces a boss from the outside.
TEST_F(GeometryCommand, G69TracesABoss) {
    PlacePart(Part().Boss(0, 0, 2, 1));
    StandAt(-0.3f, 0.5f, 0);
    Block(69, "G69 I1 D1 S.5 B.1 W.1 C5 A10");
    const std::string name = "Geometry_G69_121426_100000_Depth_0.DXF";
    ASSERT_EQ(FilesIn(folder.File("DXF")),
              (std::vector<std::string>{name, "Geometry_G69_121426_100000_Depth_0_LINE.DXF"}));
    const std::vector<ListedEntity> points = ListEntities(folder.Read("DXF/" + name));
    ASSERT_GT(points.size(), 40u) << "every 0.1 along 6 units of outline";
    for (const ListedEntity& p : points) {
        const bool onOutline = (std::fabs(p.x0) < 0.001 || std::fabs(p.x0 - 2) < 0.001 || std::fabs(p.y0) < 0.001 ||
                                std::fabs(p.y0 - 1) < 0.001);
        EXPECT_TRUE(onOutline) << p.x0 << " " << p.y0;
    }
    ExpectStaysPut();
}

// G68 and G69 as blocks of a part program run in machine mode: the run
// traces the part into its pair of drawings, says nothing of it, and goes on
// with the next block.
class GeometryProgram : public GeometryCommand {
protected:
    void SetUp() override {
        GeometryCommand::SetUp();
        gInterp.ProgramTested = 1;
    }
    std::vector<std::string> Drawings() const {
        std::vector<std::string> out;
        for (const std::string& name : FilesIn(folder.File("DXF"))) out.push_back(name);
        return out;
    }
};

TEST_F(GeometryProgram, TracesThePartAndGoesOn) {
    PlacePart(Part().Pocket(0, 0, 4, 2));
    PlaceAt(7000, 2000, 0);  // (3.5, 1)
    Program({"G68 I1 D1 B.1 W.1 C5 A10", "G00 X2 Y1", "M02"});
    Run();
    const std::vector<std::string> drawings = Drawings();
    ASSERT_EQ(drawings.size(), 2u) << ::testing::PrintToString(drawings);
    EXPECT_EQ(drawings[0].rfind("Geometry_G68_121426_", 0), 0u);
    EXPECT_EQ(drawings[1].substr(drawings[1].size() - 17), "_Depth_0_LINE.DXF");
    const std::vector<ListedEntity> points = ListEntities(folder.Read("DXF/" + drawings[0]));
    EXPECT_GT(points.size(), 110u);
    for (const ListedEntity& p : points) {
        const bool onOutline = (std::fabs(p.x0) < 0.001 || std::fabs(p.x0 - 4) < 0.001 || std::fabs(p.y0) < 0.001 ||
                                std::fabs(p.y0 - 2) < 0.001);
        EXPECT_TRUE(onOutline) << p.x0 << " " << p.y0;
    }
    for (const std::string& text : Texts()) EXPECT_EQ(text.find("Process Completed"), std::string::npos) << text;
    EXPECT_EQ(Counter(sim::kX), 4000) << "the run went on to the next block";
    EXPECT_EQ(Counter(sim::kY), 2000);
    ExpectBoardStaysPut();
}

// A trace right after a move down that went into the contour buffer names
// its drawings for the depth the tool reached there, as without contouring.
TEST_F(GeometryProgram, NamesItsDrawingsForTheDepthTheToolReached) {
    for (bool contouring : {true, false}) {
        SCOPED_TRACE(contouring ? "contoured" : "uncontoured");
        std::filesystem::remove_all(folder.File("DXF"));
        PlacePart(Part().Pocket(0, 0, 4, 2));
        PlaceAt(6000, 2000, 0);  // (3, 1)
        gParams.UseContinuousContouring = contouring ? -1 : 0;
        Program({"G90", "G01 X3.5 Y1 Z-0.25 F300", "G68 I1 D1 B.1 W.1 C5 A10", "M02"});
        Run();
        const std::vector<std::string> drawings = Drawings();
        ASSERT_EQ(drawings.size(), 2u) << ::testing::PrintToString(drawings);
        const std::string depth = "_Depth_-0_25.DXF";
        ASSERT_GE(drawings[0].size(), depth.size());
        EXPECT_EQ(drawings[0].substr(drawings[0].size() - depth.size()), depth) << drawings[0];
        EXPECT_EQ(Counter(sim::kZ), -500);
        ExpectBoardStaysPut();
    }
}

// A trace that fails inside a run leaves the machine standing and no file
// behind, half-written or whole.
TEST_F(GeometryProgram, AFailedTraceLeavesNoFileAndTheMachineStanding) {
    struct Case {
        bool dxfFolder;
        const char* why;
    } cases[] = {
        {false, "the drawings cannot be written: a file named DXF is in the folder's way"},
        {true, "a limit input closes on the way and the points are not kept"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        PlacePart(Part().Pocket(0, 0, 4, 2));
        StandAt(3.5f, 1, 0);
        std::filesystem::remove_all(folder.File("DXF"));
        if (!c.dxfFolder) {
            folder.Write("DXF", "not a folder");
        } else {
            board.Machine().SetTravel(sim::kY, -100000, 3000);
            dialogs.Answer(vbNo);
        }
        Program({"G68", "M02"});
        Run();
        EXPECT_EQ(dialogs.PendingAnswers(), 0u);
        if (c.dxfFolder) { EXPECT_EQ(dialogs.Messages()[0].title, "Limit Switch On"); }
        else EXPECT_EQ(Texts()[0].rfind("WriteDXFHeader (\"", 0), 0u) << Texts()[0];
        if (c.dxfFolder) { EXPECT_EQ(Drawings(), std::vector<std::string>{}); }
        else EXPECT_EQ(folder.Read("DXF"), "not a folder");
        ExpectBoardStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
