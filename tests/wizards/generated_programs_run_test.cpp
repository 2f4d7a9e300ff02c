// Every text the wizards write runs through the program's own decoder in
// graphic mode and leaves the tool where the geometry says.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/link/state.h"
#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/engrave_generator.h"
#include "app/wizards/pocket_generator.h"
#include "tests/interp/cycle_fixture.h"

namespace qv::test {
namespace {

using TextLines = std::vector<std::string>;

class NoPreview : public PocketPreview {
public:
    void ClearPreview() override {}
    void DrawRectangleOutline(float, float) override {}
    void DrawPathLine(float, float, float, float, float, float) override {}
    void DrawPathCircle(float, float, float, float, float) override {}
};

class GeneratedProgramRun : public CycleRunTest {
protected:
    // Runs `start` and then the generated text, as an inserted block leaves
    // it in the program (its line end added), and stops the program after it.
    void RunText(const TextLines& start, const std::string& text) {
        std::string program;
        for (const std::string& line : start) program += line + "\r\n";
        program += text;
        if (program.back() != '\n') program += "\r\n";
        program += "M02\r\n";
        screen_.editor.SetText(program);
        Run();
    }
    // Messages other than the end-of-run report.
    TextLines Refusals() const {
        TextLines out;
        for (const std::string& t : Texts())
            if (t.rfind("End of Program.", 0) != 0) out.push_back(t);
        return out;
    }
    std::string Position() const {
        return "X" + Number(gLink.XTarget) + " Y" + Number(gLink.YTarget) + " Z" + Number(gLink.ZTarget);
    }
    // The deepest Z of the moves, as text.
    std::string Deepest() const {
        float deepest = 1e9f;
        for (const std::string& m : Moves()) deepest = std::min(deepest, std::stof(m.substr(m.find(" Z") + 2)));
        return Number(deepest);
    }
    // The X and Y of the moves that go down into the work ("G1 ... Z<0").
    TextLines Bottoms() const {
        TextLines out;
        for (const std::string& m : Moves())
            if (m.rfind("G1 ", 0) == 0 && m.find(" Z-") != std::string::npos) out.push_back(m.substr(3, m.find(" Z") - 3));
        return out;
    }
};

TEST_F(GeneratedProgramRun, BoltCircleHolesAreDrilledWhereTheListPutsThem) {
    struct Case {
        const char* reason;
        bool incremental;
        int removed;  // entry removed before the run, -1 none
        TextLines bottoms;
    } cases[] = {
        {"absolute", false, -1, {"X1 Y0", "X0 Y1", "X-1 Y0", "X0 Y-1"}},
        {"incremental", true, -1, {"X1 Y0", "X0 Y1", "X-1 Y0", "X0 Y-1"}},
        {"incremental, entry 2 removed", true, 1, {"X1 Y0", "X-1 Y0", "X0 Y-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Restart();
        BoltCircleWindow window;
        window.Form_Load();
        window.txtNumberOfHoles = "4";
        window.optIncremental = c.incremental;
        window.optAbsolute = !c.incremental;
        window.cmdCompute_Click();
        if (c.removed >= 0) {
            window.lstBoltHoleResultsIndex = c.removed;
            window.lstBoltHoleResults_KeyUp(46);
        }
        RunText({"G00 X0 Y0 Z0.1"}, window.txtGCode);
        EXPECT_TRUE(Refusals().empty()) << Refusals()[0];
        EXPECT_EQ(Bottoms(), c.bottoms);
        EXPECT_EQ(Position(), c.bottoms.back() + " Z0.1");
        EXPECT_EQ(Deepest(), "-0.05");  // Z0.1 deep from 0.1, and the clearance
    }
}

TEST_F(GeneratedProgramRun, BoltCircleG82AndG83LinesRun) {
    BoltCircleWindow window;
    window.Form_Load();
    window.txtNumberOfHoles = "6";
    window.txtBoltCircleDiameter = "3.5";
    window.txtDegreesOffset = "15";
    window.txtOrigX = "2";
    window.txtOrigY = "-1";
    window.lstCycleTypeText = "G83 - Deep Hole";
    window.lstCycleType_Click();
    window.optIncremental = true;
    window.optAbsolute = false;
    window.cmdCompute_Click();
    RunText({"G00 X0 Y0 Z0.1"}, window.txtGCode);
    EXPECT_TRUE(Refusals().empty());
    // The last hole: X=3.2374, Y=-2.2374, reached by adding the steps.
    EXPECT_EQ(Position(), "X3.2374 Y-2.2374 Z0.1");
}

TEST_F(GeneratedProgramRun, PocketsAreCutToTheirFinalDepthAndEndAboveTheStart) {
    struct Case {
        const char* reason;
        bool circle, incremental, comments;
        const char* end;
    } cases[] = {
        {"rectangle, absolute, comments", false, false, true, "X0.25 Y1.75 Z0.05"},
        {"rectangle, incremental", false, true, false, "X0.25 Y1.75 Z0.05"},
        {"circle, absolute, comments", true, false, true, "X0.25 Y0 Z0.05"},
        {"circle, incremental", true, true, false, "X0.25 Y0 Z0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Restart();
        PocketRequest r;
        r.T = 0.5f;
        r.Step = 0.2f;
        r.FinishWall = 0.003f;
        r.FinishDepth = 0.002f;
        r.DepthStep = 0.05f;
        r.L = 3;
        r.W = 2;
        r.D = 1;
        r.Zf = -0.1f;
        r.PlungeFeed = 1;
        r.CutFeed = 8;
        r.Comments = c.comments;
        r.Incremental = c.incremental;
        NoPreview preview;
        const PocketText out = c.circle ? GenerateCirclePocket(r, preview) : GenerateRectanglePocket(r, preview);
        RunText({"G00 X0 Y0 Z0"}, out.text);
        EXPECT_TRUE(Refusals().empty()) << Refusals()[0];
        EXPECT_EQ(Position(), c.end);
        EXPECT_EQ(Deepest(), "-0.1");
    }
}

// The engraving text calls the glyphs of the CHRSET.CNC we ship: every
// glyph runs, cuts DEPTH deep and ends at the next letter's corner.
TEST_F(GeneratedProgramRun, EngravingCallsEveryGlyphOfTheShippedCharacterSet) {
    std::filesystem::create_directories(folder_.File("cnc"));
    std::filesystem::copy_file(std::string(QV_TEST_DATA_DIR) + "/../examples/CHRSET.CNC",
                               folder_.File("cnc/CHRSET.CNC"));
    struct Case {
        std::string text;
        const char* end;  // n letters of 0.6 x 0.5 and 0.25 spacing each
    } cases[] = {
        {"Ab 1", "X2.2 Y0 Z0"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "X14.3 Y0 Z0"},
        {"abcdefghijklmnopqrstuvwxyz", "X14.3 Y0 Z0"},
        {"0123456789 .-+/&", "X8.8 Y0 Z0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        RunText({"G00 X0 Y0 Z0", "G01 F100"}, Engrave(c.text, 0.5f, 0.25f, 0.125f));
        EXPECT_TRUE(Refusals().empty()) << Refusals()[0];
        EXPECT_EQ(Position(), c.end);
        if (c.text != " ") EXPECT_EQ(Deepest(), "-0.125");
    }
}

}  // namespace
}  // namespace qv::test
