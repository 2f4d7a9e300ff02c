// The contour trace against the simulated part: pockets from the inside,
// bosses from the outside, into a pair of DXF files; and how it ends when it
// cannot go on. Every ending leaves the machine standing.
#include "app/probe/contour_trace.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/machine/state.h"
#include "platform/text_file.h"
#include "tests/probe/probe_dxf_listing.h"
#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

const std::string kCollected =
    "Process Completed !\r\n\r\nThe following DXF file has been written with all the collected points :\r\n\r\n";

std::string StoppedQuestion(const std::string& why, int points) {
    return "Process stopped !\r\n\r\n" + why +
           "\r\n\r\nPlease exit and jog the probe to a safe location, then retry this operation.\r\n\r\n"
           "Although the process stopped abnormally, " +
           std::to_string(points) +
           " points were collected.  \r\n\r\nWould you like to save the collected points anyway?";
}
const std::string kCancelled = "The last move was cancelled by the user.";

// Which side of a rectangle a point lies on (within a step), "" when on none.
std::string SideOf(const ListedEntity& p, double x0, double y0, double x1, double y1) {
    const double e = 1.5 / kStepsPerUnit;
    const bool inX = p.x0 > x0 - e && p.x0 < x1 + e, inY = p.y0 > y0 - e && p.y0 < y1 + e;
    if (std::fabs(p.x0 - x1) < e && inY) return "+X";
    if (std::fabs(p.y0 - y1) < e && inX) return "+Y";
    if (std::fabs(p.x0 - x0) < e && inY) return "-X";
    if (std::fabs(p.y0 - y0) < e && inX) return "-Y";
    return "";
}

// The sides the points lie on, in order, each run of points on one side once.
std::vector<std::string> SidesVisited(const std::vector<ListedEntity>& points, double x0, double y0, double x1,
                                      double y1) {
    std::vector<std::string> sides;
    for (const ListedEntity& p : points) {
        const std::string side = SideOf(p, x0, y0, x1, y1);
        if (sides.empty() || sides.back() != side) sides.push_back(side);
    }
    return sides;
}

// The program folder has no DXF folder: the trace makes it when it writes.
class ContourTrace : public ProbeFixture {
protected:
    std::string Dxf(const std::string& name) const { return folder.Read("DXF/" + name); }
    // What the DXF folder holds; nothing when there is none.
    std::vector<std::string> DxfFolder() const {
        std::vector<std::string> names;
        if (!std::filesystem::exists(folder.File("DXF"))) return names;
        for (const auto& e : std::filesystem::directory_iterator(folder.File("DXF")))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    // A pocket trace with the window's usual values.
    int16_t TracePocket(const TraceLimits& limits = TraceLimits{}) {
        return CollectGeometry("SHAPE.DXF", 1, 1, 1, 0.5f, 0.1f, 0.1f, 5, 10, limits);
    }
};

// From the middle of the +X wall the trace goes round counter-clockwise and
// closes just past its start after the fourth corner; started close below
// the first corner it comes back to that corner and ends there, at the fifth.
TEST_F(ContourTrace, APocketIsTracedRoundFromTheInside) {
    struct Case {
        float startY;
        float endX, endY;
        std::vector<std::string> sides;
        const char* why;
    } cases[] = {
        {1, 4, 1.1f, {"+X", "+Y", "-X", "-Y", "+X"}, "closed: the points came near the start and go away again"},
        {1.95f, 3.9f, 2, {"+X", "+Y", "-X", "-Y", "+X"}, "the fifth corner ends it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("DXF"));  // each trace makes its files afresh
        PlacePart(Part().Pocket(0, 0, 4, 2));
        StandAt(3.5f, c.startY, 0);
        ASSERT_EQ(TracePocket(), -1);
        EXPECT_EQ(Texts(), std::vector<std::string>{kCollected + "SHAPE.DXF"});
        EXPECT_NEAR(At(sim::kX), c.endX, 0.002);
        EXPECT_NEAR(At(sim::kY), c.endY, 0.002);
        const std::vector<ListedEntity> points = ListEntities(Dxf("SHAPE.DXF"));
        EXPECT_EQ(SidesVisited(points, 0, 0, 4, 2), c.sides);
        EXPECT_GT(points.size(), 110u) << "every 0.1 along 12 units of wall";
        EXPECT_EQ(ListEntities(Dxf("SHAPE_LINE.DXF")).size(), points.size() - 1);
        EXPECT_EQ(DxfFolder(), (std::vector<std::string>{"SHAPE.DXF", "SHAPE_LINE.DXF"}));
        ExpectStaysPut();
    }
}

// A boss is traced clockwise from its left side, turning round its outside
// corners, until the outline closes.
TEST_F(ContourTrace, ABossTraceClosesRoundTheOutside) {
    PlacePart(Part().Boss(0, 0, 2, 1));
    StandAt(-0.3f, 0.5f, 0);
    ASSERT_EQ(CollectGeometry("BOSS.DXF", 2, 1, 1, 0.5f, 0.1f, 0.1f, 5, 10), -1);
    EXPECT_EQ(Texts(), std::vector<std::string>{kCollected + "BOSS.DXF"}) << "a boss's seeks past a corner say nothing";
    const std::vector<ListedEntity> points = ListEntities(Dxf("BOSS.DXF"));
    EXPECT_EQ(SidesVisited(points, 0, 0, 2, 1), (std::vector<std::string>{"-X", "+Y", "+X", "-Y", "-X"}));
    EXPECT_NEAR(At(sim::kX), 0, 0.002) << "back on the side it started from";
    EXPECT_NEAR(At(sim::kY), 0.6, 0.002) << "just past the start";
    ExpectStaysPut();
}

// The MARIVO PLUS card reads its probe the other way round; the trace is the same.
TEST_F(ContourTrace, APocketIsTracedOnTheCard) {
    UseCard();
    PlacePart(Part().Pocket(0, 0, 1, 0.5));
    StandAt(0.75f, 0.25f, 0);
    ASSERT_EQ(TracePocket(), -1);
    EXPECT_EQ(Texts(), std::vector<std::string>{kCollected + "SHAPE.DXF"});
    EXPECT_EQ(SidesVisited(ListEntities(Dxf("SHAPE.DXF")), 0, 0, 1, 0.5),
              (std::vector<std::string>{"+X", "+Y", "-X", "-Y", "+X"}));
    ExpectStaysPut();
}

// One point has no successor: both files hold their header and footer only.
// A running program is not interrupted by the success message.
TEST_F(ContourTrace, OnePointGivesEmptyDrawingsAndARunningProgramNoSuccessMessage) {
    // A bar too short for a second point: the pocket's next seek finds nothing.
    PlacePart(Part().Boss(1, -1, 2, 0.05f));
    const std::string empty =
        "  0\r\nSECTION\r\n  2\r\nTABLES\r\n  0\r\nENDSEC\r\n  0\r\nSECTION\r\n  2\r\nENTITIES\r\n"
                              "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    for (int16_t running : {0, -1}) {
        SCOPED_TRACE(running);
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("DXF"));  // each trace makes its files afresh
        gInterp.ProgramRunning = running;
        StandAt(0.5f, 0, 0);
        ASSERT_EQ(TracePocket(), -1);
        EXPECT_EQ(Dxf("SHAPE.DXF"), empty);
        EXPECT_EQ(Dxf("SHAPE_LINE.DXF"), empty);
        std::vector<std::string> texts = {"No edge was found !"};
        if (!running) texts.push_back(kCollected + "SHAPE.DXF");
        EXPECT_EQ(Texts(), texts);
    }
}

// The drawings of a pocket traced with a probe of 0.125 diameter: the points
// are moved out by the probe's radius towards the walls. Other programs read them as we wrote them.
TEST_F(ContourTrace, GoldenDrawingsThatAnotherReaderReadsAlike) {
    sim::ProbePart part = Part();
    part.tipDiameter = 0.125;
    part.Pocket(0, 0, 1, 0.5);
    PlacePart(part);
    gMachine.CurrentTool = 2;
    gParams.ToolDiameter[2] = 0.125f;
    StandAt(0.75f, 0.25f, 0);
    ASSERT_EQ(TracePocket(), -1);
    for (const char* name : {"SHAPE.DXF", "SHAPE_LINE.DXF"}) {
        SCOPED_TRACE(name);
        std::string golden;
        ASSERT_TRUE(ReadTextFile(std::string(QV_TEST_DATA_DIR) + "/probe/golden/" + name, golden));
        EXPECT_EQ(Dxf(name), golden);
        // Along a wall the points lie on it; beside a corner the normals lean
        // and the points stay a little short of the walls, never beyond.
        for (const ListedEntity& p : ListEntities(golden)) {
            const double gap = std::min({p.x0, 1 - p.x0, p.y0, 0.5 - p.y0});
            EXPECT_TRUE(gap > -1e-6 && gap < 0.025) << "off the walls: " << p.x0 << " " << p.y0;
        }
        if (!EzdxfAvailable(folder.Path())) {
            GTEST_SKIP() << "python3-ezdxf is not installed: not read back by ezdxf";
        }
        EXPECT_EQ(EzdxfListing(folder.File(std::string("DXF/") + name), folder.Path()), OurListing(golden));
    }
}

// A file that cannot be written ends the trace with the writer's message
// only: no success, no file, no temporary left, and the machine standing.
// Here the DXF folder cannot be made: a file of that name is in the way.
TEST_F(ContourTrace, AWriterFailureLeavesNoFileAndNoSuccess) {
    PlacePart(Part().Pocket(0, 0, 1, 0.5));
    StandAt(0.75f, 0.25f, 0);
    folder.Write("dxf", "not a folder");
    EXPECT_EQ(TracePocket(), 0);
    ASSERT_FALSE(Texts().empty());
    EXPECT_EQ(Texts()[0], "WriteDXFHeader (\"SHAPE.DXF\")\r\n\r\nError #76 :  Path not found");
    for (const std::string& text : Texts()) EXPECT_EQ(text.find("Process Completed"), std::string::npos);
    EXPECT_EQ(folder.Read("dxf"), "not a folder");
    EXPECT_FALSE(std::filesystem::exists(folder.File("DXF"))) << "no second spelling beside it";
    ExpectStaysPut();
}

// A name the system cannot take is refused before the probe moves, saying
// the name is too long, and not found out at the end, where every point
// collected would be lost: the point file's own name, or its line file's,
// which "_LINE" makes five bytes longer.
TEST_F(ContourTrace, ANameTooLongIsRefusedBeforeTheProbeMoves) {
    const std::string euro = "\xe2\x82\xac";
    std::string euros;
    for (int i = 0; i < 84; ++i) euros += euro;
    const std::string line251 = std::string(247, 'D') + "_LINE.DXF";
    const struct {
        const char* why;
        std::string name;
        std::string refused;  // the name the message gives; "" when the trace runs
    } cases[] = {
        {"250 bytes: both names fit", std::string(246, 'D') + ".DXF", ""},
        {"251 bytes: the line file's 256 do not", std::string(247, 'D') + ".DXF", line251},
        {"255 bytes, the point file there: refused before the question", std::string(251, 'D') + ".DXF",
         std::string(251, 'D') + "_LINE.DXF"},
        {"256 bytes: the point file's own", std::string(252, 'D') + ".DXF", std::string(252, 'D') + ".DXF"},
        {"84 three-byte characters and .DXF, 256 bytes", euros + ".DXF", euros + ".DXF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("DXF"));
        PlacePart(Part().Pocket(0, 0, 1, 0.5));
        StandAt(0.75f, 0.25f, 0);
        ClearSent();
        const bool there = std::string(c.why).find("there") != std::string::npos;
        if (there) {
            std::filesystem::create_directory(folder.File("DXF"));
            folder.Write("DXF/" + c.name, "the operator's drawing");
        }
        const int16_t result = CollectGeometry(c.name, 1, 1, 1, 0.5f, 0.1f, 0.1f, 5, 10);
        if (c.refused.empty()) {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(Texts(), std::vector<std::string>{kCollected + c.name});
            EXPECT_EQ(DxfFolder(), (std::vector<std::string>{std::string(246, 'D') + ".DXF",
                                                              std::string(246, 'D') + "_LINE.DXF"}));
            continue;
        }
        EXPECT_EQ(result, 0);
        ASSERT_FALSE(Texts().empty());
        EXPECT_EQ(Texts()[0], "WriteDXFHeader (\"" + c.refused +
                                  "\")\r\n\r\nError #75 :  Path/File access error: the name is too long");
        EXPECT_EQ(Sent(), std::vector<std::string>{}) << "nothing was sent: the probe never moved";
        EXPECT_EQ(DxfFolder(), there ? std::vector<std::string>{c.name} : std::vector<std::string>{});
        if (there) { EXPECT_EQ(folder.Read("DXF/" + c.name), "the operator's drawing"); }
        ExpectStaysPut();
    }
}

// A stop from outside (the window's key or button, whenever window events
// run) ends the trace with the question whether to keep the points: Yes
// writes them, No and Cancel leave no file, Cancel stops once more.
TEST_F(ContourTrace, AStoppedTraceAsksWhetherToKeepThePoints) {
    struct Case {
        int answer;
        int16_t result;
        const char* why;
    } cases[] = {
        {vbYes, -1, "the points so far are written"},
        {vbNo, 0, "nothing is written"},
        {vbCancel, 0, "nothing is written, and the machine is stopped again"},
    };
    PlacePart(Part().Pocket(0, 0, 4, 2));
    // The stop comes while the trace steps along the +X wall for the third
    // time (0.1 in +Y), a few points into it.
    int moves = 0;
    const auto sink = board.CommandSink();
    board.SetCommandSink([&, sink](const std::string& command) {
        sink(command);
        if (command == "M0,0,200,0") ++moves;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("DXF"));
        StandAt(3.5f, 1, 0);
        moves = 0;
        clock.OnPump([&, stopped = false]() mutable {
            if (stopped || moves < 3) return;
            stopped = true;
            StopMotion();
        });
        dialogs.Answer(c.answer);
        ClearSent();
        EXPECT_EQ(TracePocket(), c.result);
        clock.OnPump(nullptr);
        ASSERT_EQ(dialogs.Messages().size(), c.answer == vbYes ? 2u : 1u) << ::testing::PrintToString(Texts());
        const RecordedBox question = dialogs.Messages()[0];
        EXPECT_EQ(question.title, "Move Cancelled");
        EXPECT_EQ(question.style, vbYesNoCancel + vbQuestion);
        if (c.answer == vbYes) {
            const size_t written = ListEntities(Dxf("SHAPE.DXF")).size();
            EXPECT_EQ(question.text, StoppedQuestion(kCancelled, static_cast<int>(written) + 1))
                << "the last point recorded has no successor and is not written";
            EXPECT_EQ(DxfFolder(), (std::vector<std::string>{"SHAPE.DXF", "SHAPE_LINE.DXF"}));
        } else {
            EXPECT_EQ(DxfFolder(), std::vector<std::string>{});
        }
        EXPECT_EQ(CountSent("Q") + CountSent("q") >= 1, true);
        ExpectStaysPut();
    }
}

// The window's stop key during the settling wait of a search inside the
// trace, between the start of its move and its watch, stops the trace.
TEST_F(ContourTrace, AStopDuringASearchsSettlingWaitStopsTheTrace) {
    struct Case {
        int search;  // which search's wait, counted from the first
        std::vector<std::string> titles;
        const char* why;
    } cases[] = {
        {2, {"Move Cancelled"}, "backing away from the wall, the probe already clear of it"},
        {3, {"Move Cancelled"}, "stepping along the wall"},
        {4, {"Collect Geometry", "Move Cancelled"}, "seeking the wall again, which says it found none"},
    };
    PlacePart(Part().Pocket(0, 0, 4, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        StandAt(3.5f, 1, 0);
        // A search's settling wait is the one wait right after a move's start.
        int searches = 0;
        bool waiting = false;
        clock.OnPump([&] {
            const std::vector<std::string> sent = Sent();
            const bool afterMove = !sent.empty() && sent.back().size() > 1 && sent.back()[0] == 'M' &&
                                   sent.back().find(',') != std::string::npos;
            if (afterMove && !waiting && ++searches == c.search) StopMotion();
            waiting = afterMove;
        });
        if (c.titles.size() > 1) dialogs.Answer(vbOK);
        dialogs.Answer(vbNo);
        ClearSent();
        EXPECT_EQ(TracePocket(), 0);
        clock.OnPump(nullptr);
        EXPECT_GE(searches, c.search);
        std::vector<std::string> titles;
        for (const RecordedBox& box : dialogs.Messages()) titles.push_back(box.title);
        EXPECT_EQ(titles, c.titles) << ::testing::PrintToString(Texts());
        ASSERT_FALSE(dialogs.Messages().empty());
        const std::string question = dialogs.Messages().back().text;
        EXPECT_NE(question.find(kCancelled), std::string::npos) << question;
        EXPECT_EQ(DxfFolder(), std::vector<std::string>{});
        ExpectStaysPut();
    }
}

// A move away from the wall that ends with the probe still on it, stopped
// by the window or by its time limit (the board held it where it began),
// says so before the question: the operator must free the probe first.
TEST_F(ContourTrace, ABackAwayThatLeavesTheProbeOnTheWallSaysSoFirst) {
    struct Case {
        bool windowStop;
        const char* why;
    } cases[] = {
        {true, "the window's stop"},
        {false, "the move's time limit"},
    };
    PlacePart(Part().Pocket(0, 0, 4, 2));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        StandAt(3.5f, 1, 0);
        ClearSent();
        // The first move away from the wall, 0.1 in -X, is held where it
        // begins.
        bool held = false, stopped = false;
        const auto sink = board.CommandSink();
        board.SetCommandSink([&, sink](const std::string& command) {
            sink(command);
            if (held || command != "M-200,0,0,0") return;
            held = true;
            board.Machine().SetHoldInput(true, clock.MonotonicSeconds());
        });
        clock.OnPump([&] {
            if (!held || stopped || !c.windowStop) return;
            stopped = true;
            StopMotion();
        });
        dialogs.Answer(vbOK);
        dialogs.Answer(vbNo);
        EXPECT_EQ(TracePocket(), 0);
        clock.OnPump(nullptr);
        board.SetCommandSink(sink);
        board.Machine().SetHoldInput(false, clock.MonotonicSeconds());
        ASSERT_TRUE(held);
        EXPECT_TRUE(Touching());
        std::vector<std::string> titles;
        for (const RecordedBox& box : dialogs.Messages()) titles.push_back(box.title);
        ASSERT_EQ(titles, (std::vector<std::string>{"Error on X-Axis", "Move Cancelled"}))
            << ::testing::PrintToString(Texts());
        EXPECT_EQ(dialogs.Messages()[0].text,
                  "Process stopped !\r\n\r\nAfter moving to obtain clearance, the probe is either still deflected "
                  "or is not functioning.\r\n\r\nPlease exit and jog the probe to a safe location, then retry this "
                  "operation.");
        EXPECT_EQ(dialogs.Messages()[1].text, StoppedQuestion(kCancelled, 1));
        EXPECT_EQ(DxfFolder(), std::vector<std::string>{});
        ExpectStaysPut();
    }
}

// Endings before the trace can finish, each with the machine standing.
TEST_F(ContourTrace, EndingsThatCannotFinish) {
    struct Case {
        sim::ProbePart part;
        float startX, startY;
        int16_t mode;
        float seek, backout;
        TraceLimits limits;
        std::vector<std::string> titles;
        std::vector<int> answers;
        const char* why;
    } cases[] = {
        {Part().Pocket(0, 0, 4, 2), 0.5f, 1, 1, 0.5f, 0.1f, {}, {"Collect Geometry"}, {vbOK},
         "the first search finds nothing: its message only, no question, no file"},
        {Part().Pocket(0, 0, 0.05f, 2), 0.025f, 1, 1, 0.5f, 0.1f, {}, {"Error on X-Axis", "Move Cancelled"},
         {vbOK, vbNo},
         "backing away from the wall meets the other one: the probe stays deflected"},
        {Part().Pocket(0, 0, 4, 2), 3.5f, 1, 1, 0.5f, 0.1f, {5, 400000, 4}, {"Move Cancelled"}, {vbNo},
         "a trace that would record more points than it may"},
        {Part().Pocket(0, 0, 4, 2), 3.5f, 1, 1, 0.5f, 0.1f, {100000, 8, 4}, {"Move Cancelled"}, {vbNo},
         "a trace that would run more cycles than it may"},
        {Part().Boss(0, 0, 2, 1), -0.3f, 0.5f, 2, 0.5f, 0.1f, {}, {"Move Cancelled"}, {vbNo},
         "a boss that is gone after the first touch: turning corner after corner round nothing ends"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("DXF"));  // each trace makes its files afresh
        PlacePart(c.part);
        StandAt(c.startX, c.startY, 0);
        for (int answer : c.answers) dialogs.Answer(answer);
        // The boss is taken far away once the probe has touched it and come clear.
        bool touched = false, moved = false;
        clock.OnPump([&] {
            touched = touched || Touching();
            if (c.mode != 2 || moved || !touched || Touching()) return;
            PlacePart(Part().Boss(100, 100, 101, 101));
            moved = true;
        });
        EXPECT_EQ(CollectGeometry("SHAPE.DXF", c.mode, 1, 1, c.seek, c.backout, 0.1f, 5, 10, c.limits), 0);
        clock.OnPump(nullptr);
        EXPECT_EQ(dialogs.PendingAnswers(), 0u);
        std::vector<std::string> titles;
        for (const RecordedBox& box : dialogs.Messages()) titles.push_back(box.title);
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(DxfFolder(), std::vector<std::string>{});
        ExpectStaysPut();
    }
}

// A limit input closed on the way asks the question whatever was collected,
// whether the step along the wall or the seek towards it ran into it.
TEST_F(ContourTrace, ALimitSwitchAsksTheQuestion) {
    struct Case {
        sim::ProbePart part;
        int motor;
        int32_t min, max;
        std::vector<std::string> titles;
        const char* why;
    } cases[] = {
        {Part().Pocket(0, 0, 4, 2), sim::kY, -100000, 3000, {"Limit Switch On", "Collection Successful"},
         "Y stops at 1.5 while stepping up the +X wall"},
        {Part().Boss(4, -10, 10, 1.5), sim::kX, -100000, 8400,
         {"Collect Geometry", "Limit Switch On", "Collection Successful"},
         "past the end of the wall, X stops at 4.2 while seeking it: after the search's message, not an end "
         "without edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("DXF"));  // each trace makes its files afresh
        PlacePart(c.part);
        board.Machine().SetTravel(c.motor, c.min, c.max);
        StandAt(3.5f, 1, 0);
        dialogs.Answer(vbYes);
        EXPECT_EQ(TracePocket(), -1);
        std::vector<std::string> titles;
        for (const RecordedBox& box : dialogs.Messages()) titles.push_back(box.title);
        ASSERT_EQ(titles, c.titles);
        const size_t written = ListEntities(Dxf("SHAPE.DXF")).size();
        EXPECT_EQ(dialogs.Messages()[titles.size() - 2].text,
                  StoppedQuestion("After the last move, a limit switch encountered.", static_cast<int>(written) + 1));
        ExpectStaysPut();
        board.Machine().SetTravel(c.motor, -10000000, 10000000);
    }
}

}  // namespace
}  // namespace qv::test
