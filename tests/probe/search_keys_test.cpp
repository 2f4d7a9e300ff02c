// A key stops the probe while it moves, in every search of the find-edges
// window and in both jobs of the collect-geometry window, and the run's Stop
// stops a G68 trace: with no settling time at all, the stop reaches the board
// at once, three seconds into a long approach, and nothing is zeroed.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/mainwin/run_commands.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/probe/collect_geometry_window.h"
#include "tests/probe/edges_fixture.h"
#include "tests/probe/probe_dxf_listing.h"
#include "tests/support/program_state.h"
#include "tests/support/wire_checks.h"

namespace qv::test {
namespace {

// The stop comes three seconds into the first move of the search (`stop`,
// at the first window event then); the board's motors are noted as the stop
// comes and as the board receives the first command after it.
class StopWhileMoving : public EdgesFixture {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        gProbe.ProbeDelayTime = 0;
        PlacePart(ProbePart());  // nothing within reach: every approach runs long
        StandFromPowerUp(0, 0, 0);
        const auto sink = board.CommandSink();
        board.SetCommandSink([this, sink](const std::string& command) {
            sink(command);
            if (MoveSteps(command) > 1 && firstMoveAt < 0) firstMoveAt = Now();
            if (stopped && firstAfter.empty()) {
                firstAfter = command;
                atFirstAfter = Motors();
            }
            if (stopped && command[0] == 'L') ++loadsAfter;
        });
    }
    void StopThreeSecondsIn(std::function<void()> stop) {
        StopWhen([this] { return firstMoveAt >= 0 && Now() - firstMoveAt >= 3; }, std::move(stop));
    }
    // The stop at the first window event at which `due` holds.
    void StopWhen(std::function<bool()> due, std::function<void()> stop) {
        clock.OnPump([this, due, stop] {
            if (stopped || !due()) return;
            stopped = true;
            atStop = Motors();
            movingAtStop = board.Machine().Moving();
            sentAtStop = Sent().size();
            stop();
        });
    }
    void PressKey() {
        int16_t key = 'k';
        w.Form_KeyPress(key);
    }
    // The test clock's time, read without moving it on.
    double Now() const { return 1000 + clock.Elapsed(); }
    std::vector<int64_t> Motors() {
        sim::Qb710Machine& m = board.Machine();
        m.Advance(Now());
        return {m.Position(sim::kX), m.Position(sim::kZ), m.Position(sim::kY)};
    }
    // The board stopped as the stop came: the halt (`halt`) was the first
    // command it received after it, the motors had gone on by a step or two
    // at most, and nothing moves afterwards.
    void ExpectStoppedAtOnce(const std::string& halt = "Q", int64_t steps = 2) {
        ASSERT_TRUE(stopped) << "the search ended before the stop";
        EXPECT_TRUE(movingAtStop) << "the stop came while the probe moved";
        EXPECT_EQ(firstAfter, halt) << "the halt goes out first";
        ExpectNear(atFirstAfter, atStop, steps);
        EXPECT_EQ(loadsAfter, 0) << "nothing is zeroed";
        const std::vector<int64_t> halted = Motors();
        ExpectStaysPut();
        EXPECT_EQ(Motors(), halted);
        ExpectNear(halted, atStop, steps);
    }
    static void ExpectNear(const std::vector<int64_t>& motors, const std::vector<int64_t>& atStop, int64_t steps) {
        ASSERT_EQ(motors.size(), atStop.size());
        for (size_t i = 0; i < motors.size(); ++i)
            EXPECT_LE(std::llabs(motors[i] - atStop[i]), steps) << "motor " << i << " went on after the stop";
    }
    // No drawing in the program's DXF folder.
    bool NoDrawing() const {
        const std::string dir = folder.File("DXF");
        return !std::filesystem::exists(dir) || std::filesystem::is_empty(dir);
    }

    double firstMoveAt = -1;
    bool stopped = false, movingAtStop = false;
    std::vector<int64_t> atStop, atFirstAfter;
    std::string firstAfter;
    int loadsAfter = 0;
    size_t sentAtStop = 0;
};

const char* const kSurface = "The surface of the part was not found !";

// Each search of the window, started by its button with travels of 2 (4000
// steps: 24 seconds at the contact speed of 5 a minute, a minute at the top
// search's 2). A key three seconds into its first approach stops that
// approach: the search finds no edge there and ends.
TEST_F(StopWhileMoving, AKeyStopsEverySearchOfTheFindEdgesWindowAtOnce) {
    struct Case {
        FindEdgesControl FindEdgesControls::*mode;
        bool calibrate;
        const char* text;
        const char* title;
    } cases[] = {
        {&FindEdgesControls::optXAxis, false, "No edge was found along the X-axis !", "X-Axis"},
        {&FindEdgesControls::optYAxis, false, "No edge was found along the Y-axis !", "Y-Axis"},
        {&FindEdgesControls::optZAxis, false, kSurface, "Z-Axis"},
        {&FindEdgesControls::optAll3Axes, false, kSurface, "Z-Axis"},
        {&FindEdgesControls::optCircleCenter, false, "No edge was found !", "X-Axis Error"},
        {&FindEdgesControls::optRectCenter, false, "No edge was found !", "X-Axis Error"},
        {&FindEdgesControls::optCircularBoss, false, kSurface, "Z-Axis"},
        {&FindEdgesControls::optRectangularBoss, false, kSurface, "Z-Axis"},
        {&FindEdgesControls::optCircleCenter, true, "No edge was found !", "X-Axis Error"},
        {&FindEdgesControls::optRectangularBoss, true, kSurface, "Z-Axis"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.calibrate ? " (calibrating)" : ""));
        TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        SelectMode(c.mode);
        Fill("2", "2", "2");
        w.c.txtCalibrationDiameter.text = w.c.txtCalibrationRectWidth.text = w.c.txtCalibrationRectHeight.text = "1";
        StandFromPowerUp(0, 0, 0);
        dialogs.Clear();
        stopped = false, firstAfter.clear(), loadsAfter = 0, firstMoveAt = -1;
        StopThreeSecondsIn([this] { PressKey(); });
        if (c.calibrate) w.cmdCalibrate_Click();
        else w.cmdFindEdge_Click();
        clock.OnPump(nullptr);

        ExpectStoppedAtOnce();
        EXPECT_EQ(w.Cancelled, -1);
        ASSERT_EQ(dialogs.Messages().size(), 2u) << "the instruction, then the search's end";
        EXPECT_EQ(dialogs.Messages()[1].text, c.text);
        EXPECT_EQ(dialogs.Messages()[1].title, c.title);
        EXPECT_EQ(w.Busy, 0) << "the window's controls are back";
    }
}

// The collect-geometry window's jobs, in a pocket far larger than their
// first search: a measurement (2 x 2 long) and a trace (5 long). A key three
// seconds into that search stops it, and the job ends without a result.
TEST_F(StopWhileMoving, AKeyStopsBothJobsOfTheCollectGeometryWindowAtOnce) {
    struct Case {
        bool trace;
        const char* title;
    } cases[] = {{false, "X-Axis Error"}, {true, "Collect Geometry"}};
    PlacePart(ProbePart().Pocket(-10, -10, 10, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.trace ? "trace" : "measurement");
        CollectGeometryWindow collect;
        collect.Form_Load();
        collect.EnableCollectControls(true);
        if (c.trace) collect.optOtherShape_Click();
        collect.c.txtProbeDelayTime = "0";
        collect.c.txtMaxSeekDist = "2";
        collect.c.txtInitialSeekDist = "5";
        StandFromPowerUp(0, 0, 0);
        screen.clipboard.SetText("before");
        dialogs.Clear();
        stopped = false, firstAfter.clear(), loadsAfter = 0, firstMoveAt = -1;
        StopThreeSecondsIn([&collect] { collect.KeyPress('k'); });
        collect.cmdCollectGeometry_Click();
        clock.OnPump(nullptr);

        ExpectStoppedAtOnce();
        ASSERT_EQ(dialogs.Messages().size(), 2u) << "the question, then the search's end";
        EXPECT_EQ(dialogs.Messages()[1].text, "No edge was found !");
        EXPECT_EQ(dialogs.Messages()[1].title, c.title);
        EXPECT_EQ(screen.clipboard.GetText(), "before");
        EXPECT_TRUE(NoDrawing());
        EXPECT_EQ(collect.Busy, 0);
    }
}

// A G68 block of a running program traces a large pocket; the run's Stop
// three seconds into the first search stops the board at once, the trace
// ends without a drawing and the run ends.
TEST_F(StopWhileMoving, TheRunsStopStopsATraceAtOnce) {
    PlacePart(ProbePart().Pocket(-10, -10, 10, 10));
    gDisplay.RunButtonState = 2;  // the run shows as running: the button stops it
    gInterp.ProgramTested = 1;
    StopThreeSecondsIn([] { ToggleRunStop(); });
    Program({"G68 I1 D5 S1 B.1 W.1 C5 A10", "G00 X1", "M02"});
    Run();
    clock.OnPump(nullptr);

    // The run's Stop lets go of a hold ("}") and halts the board.
    ExpectStoppedAtOnce("}");
    EXPECT_TRUE(WasSent("Q"));
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_FALSE(WasSent("M2000,0,0,0")) << "the block after G68 did not run";
    EXPECT_TRUE(NoDrawing());
}

// A G68 block of a running program traces a pocket; the run's Stop comes
// after some points, in each kind of move of the trace: the trace moves no
// more, asks nothing and reports no failing link; in pocket mode its failed
// seek says so, and it writes the points so far. The run says nothing of a
// success.
TEST_F(StopWhileMoving, TheRunsStopEndsATraceWithThePointsSoFar) {
    // The stop comes at the `nth` move of its kind, once two cycles of the
    // trace have each added a point to the first. The moves away from the
    // wall go at twice the contact speed: the board makes a few more steps
    // before the run's Stop reaches it with its second command.
    struct Case {
        const char* move;
        int nth;
        std::function<bool(const std::string&)> is;
    } cases[] = {
        {"moving away from the wall", 3, [](const std::string& c) { return c == "M-200,0,0,0"; }},
        {"stepping along it", 3, [](const std::string& c) { return c == "M0,0,200,0"; }},
        {"seeking it", 3, [](const std::string& c) { return c == "M2000,0,0,0"; }},
        {"creeping back to it", 1,
         [seeks = 0](const std::string& c) mutable {
             seeks += c == "M2000,0,0,0";
             return seeks >= 3 && c == "M1,0,0,0";
         }},
    };
    PlacePart(ProbePart().Pocket(-1, -1, 1, 1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move);
        std::filesystem::remove_all(folder.File("DXF"));
        StandFromPowerUp(0, 0, 0);
        dialogs.Clear();
        stopped = false, firstAfter.clear(), loadsAfter = 0;
        int seen = 0;
        const auto sink = board.CommandSink();
        board.SetCommandSink([&seen, &c, sink](const std::string& command) {
            sink(command);
            seen += c.is(command);
        });
        StopWhen([&seen, &c] { return seen >= c.nth; }, [] { ToggleRunStop(); });
        gDisplay.RunButtonState = 2;
        gInterp.ProgramTested = 1;
        Program({"G68 I1 D5 S1 B.1 W.1 C5 A10", "G00 X1", "M02"});
        Run();
        clock.OnPump(nullptr);
        board.SetCommandSink(sink);

        ExpectStoppedAtOnce("}", 5);
        const std::vector<std::string> sent = Sent();
        for (size_t k = sentAtStop; k < sent.size(); ++k)
            EXPECT_NE(sent[k][0], 'M') << "a move after the stop: " << sent[k];
        for (const auto& box : dialogs.Messages()) {
            EXPECT_EQ(box.text.find("Communication Error"), std::string::npos) << box.text;
            EXPECT_EQ(box.text.find("still deflected"), std::string::npos) << box.text;
            EXPECT_NE(box.title, "Move Cancelled") << "nothing is asked";
            EXPECT_NE(box.title, "Collection Successful");
        }
        const std::vector<std::string> texts = Texts();
        ASSERT_GE(texts.size(), 2u);
        EXPECT_EQ(texts[texts.size() - 2], "No edge was found !") << "the trace's last word";
        EXPECT_EQ(texts.back().rfind("Program stopped.", 0), 0u) << "the run's";
        std::vector<std::string> drawings;
        for (const auto& f : std::filesystem::directory_iterator(folder.File("DXF")))
            drawings.push_back(f.path().filename().string());
        std::sort(drawings.begin(), drawings.end());
        ASSERT_EQ(drawings.size(), 2u) << "the pair of drawings";
        EXPECT_EQ(drawings[1].substr(drawings[1].size() - 9), "_LINE.DXF");
        EXPECT_GE(ListEntities(folder.Read("DXF/" + drawings[0])).size(), 2u) << "the points so far";
    }
}

// The main window's close box three seconds into a probe job's first move:
// the job is stopped at once as its own stop would (a probe window's key, the
// run's Stop for a trace), nothing is asked before the job has ended, and the
// exit goes on with its questions once it has.
TEST_F(StopWhileMoving, AnExitStopsAProbeJobFirstAndGoesOnOnceItHasEnded) {
    struct Case {
        const char* job;
        const char* halt;
        const char* end;  // how the job's own last word begins
        std::function<void()> run;
    } cases[] = {
        {"find-edges search", "Q", "No edge was found along the X-axis !",
         [this] {
             SelectMode(&FindEdgesControls::optXAxis);
             Fill("2", "2", "2");
             w.cmdFindEdge_Click();
         }},
        {"collect-geometry measurement", "Q", "No edge was found !",
         [] {
             CollectGeometryWindow collect;
             collect.Form_Load();
             collect.EnableCollectControls(true);
             collect.c.txtProbeDelayTime = "0";
             collect.c.txtMaxSeekDist = "2";
             collect.cmdCollectGeometry_Click();
         }},
        {"G68 trace of a run", "}", "Program stopped.",
         [this] {
             gDisplay.RunButtonState = 2;
             gInterp.ProgramTested = 1;
             Program({"G68 I1 D5 S1 B.1 W.1 C5 A10", "G00 X1", "M02"});
             Run();
         }},
    };
    PlacePart(ProbePart().Pocket(-10, -10, 10, 10));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        // The exit before closed the board's port.
        if (gLink.QB710InUse == 0) {
            ASSERT_EQ(port.Open(1), 0);
            gLink.CommPortControl = &port;
            gLink.QB710InUse = 1;
        }
        gMainWin.FormsUnloaded = 0;
        gInterp.ProgramRunning = 0;  // the exit before returned the tool to the start
        gInterp.ProgSaved = -1;
        gMainWin.lblGcodeFile = "PART.CNC";
        TheFindEdgesWindow() = FindEdgesWindow{};
        w.Form_Load();
        StandFromPowerUp(0, 0, 0);
        gMainWin.ExitPending = gMainWin.ExitInProgress = 0;
        gMainWin.QuitRequested = false;
        dialogs.Clear();
        stopped = false, firstAfter.clear(), loadsAfter = 0, firstMoveAt = -1;
        StopThreeSecondsIn([] { Form_QueryUnload(); });
        c.run();
        clock.OnPump(nullptr);

        ExpectStoppedAtOnce(c.halt);
        ASSERT_FALSE(dialogs.Messages().empty());
        EXPECT_EQ(dialogs.Messages().back().text.rfind(c.end, 0), 0u)
            << dialogs.Messages().back().text << ": the job ended as it would, and nothing else was asked";
        EXPECT_FALSE(gMainWin.QuitRequested) << "the exit waits for the job";
        EXPECT_EQ(gMainWin.ExitPending, -1);
        EXPECT_EQ(gMotion.SpecialOp, 0);
        EXPECT_EQ(gInterp.ProgramRunning, 0);

        CarryOutPendingExit();
        EXPECT_TRUE(gMainWin.QuitRequested) << "the exit went on";
        EXPECT_TRUE(NoDrawing());
    }
}

// A termination signal in each kind of probe job: three seconds into a
// find-edges search, and in the third move away from the wall of a trace,
// from the collect-geometry window and from a G68 block of a run, once it
// has found points.
// The board stops at once and moves no more, nothing is zeroed, nothing is
// asked or reported (neither the search's failure nor a trace's success),
// and a trace writes the points it has. The job returns: the program can end.
TEST_F(StopWhileMoving, ATerminationSignalEndsEveryProbeJobWithoutAWord) {
    struct Case {
        const char* job;
        bool trace;
        std::function<void()> run;
    } cases[] = {
        {"find-edges search of the top surface", false,
         [this] {
             SelectMode(&FindEdgesControls::optZAxis);
             Fill("2", "2", "2");
             dialogs.Answer(vbYes);  // the instruction
             w.cmdFindEdge_Click();
         }},
        {"collect-geometry trace", true,
         [this] {
             CollectGeometryWindow collect;
             collect.Form_Load();
             collect.EnableCollectControls(true);
             collect.optOtherShape_Click();
             collect.c.txtProbeDelayTime = "0";
             collect.c.txtInitialSeekDist = "5";
             collect.c.txtMaxSeekDist = "1";
             dialogs.Answer(vbYes);  // the job's question
             collect.cmdCollectGeometry_Click();
         }},
        {"G68 trace of a run", true,
         [this] {
             gInterp.ProgramTested = 1;
             Program({"G68 I1 D5 S1 B.1 W.1 C5 A10", "G00 X1", "M02"});
             Run();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.job);
        ForgetTheSignal();
        PlacePart(c.trace ? ProbePart().Pocket(-1, -1, 1, 1) : ProbePart());
        std::filesystem::remove_all(folder.File("DXF"));
        StandFromPowerUp(0, 0, 0);
        dialogs.Clear();
        stopped = false, firstAfter.clear(), loadsAfter = 0, firstMoveAt = -1;
        int movesAway = 0;
        const auto sink = board.CommandSink();
        board.SetCommandSink([&movesAway, sink](const std::string& command) {
            sink(command);
            movesAway += command == "M-200,0,0,0";
        });
        size_t boxesAtSignal = 0;
        StopWhen(
            [&] { return c.trace ? movesAway >= 3 : firstMoveAt >= 0 && Now() - firstMoveAt >= 3; },
            [&] {
                boxesAtSignal = dialogs.Messages().size();
                EndOnSignal();
            });
        c.run();
        clock.OnPump(nullptr);
        board.SetCommandSink(sink);

        // The signal's own stop, for the search or the run that held the machine.
        ExpectStoppedAtOnce("Q", 5);
        ExpectNoMoveAndNothingSwitchedOn(Sent(), sentAtStop);
        EXPECT_EQ(dialogs.Messages().size(), boxesAtSignal) << "a box after the signal: " << dialogs.LastMessageText();
        EXPECT_EQ(gMotion.SpecialOp, 0) << "the job has returned";
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        if (!c.trace) {
            EXPECT_TRUE(NoDrawing());
            continue;
        }
        std::vector<std::string> drawings;
        for (const auto& f : std::filesystem::directory_iterator(folder.File("DXF")))
            drawings.push_back(f.path().filename().string());
        std::sort(drawings.begin(), drawings.end());
        ASSERT_EQ(drawings.size(), 2u) << "the pair of drawings";
        EXPECT_GE(ListEntities(folder.Read("DXF/" + drawings[0])).size(), 2u) << "the points so far";
    }
}

// A signal as a found top surface is about to become Z zero: the operator
// said Yes, and the machine is settling before its counter is loaded.
// Nothing is zeroed.
TEST_F(StopWhileMoving, ATerminationSignalAsTheSurfaceIsToBeZeroedZeroesNothing) {
    PlacePart(ProbePart().Wall('Z', -0.25, -1));
    StandFromPowerUp(0, 0, 0.5f);
    SelectMode(&FindEdgesControls::optZAxis);
    Fill("1", "1", "1");
    bool answered = false;
    dialogs.onMessage = [&answered](const RecordedBox& box) {
        answered = box.text.rfind("Edge was found on the Z-Axis!", 0) == 0;
    };
    dialogs.Answer(vbYes);  // the instruction
    dialogs.Answer(vbYes);  // Z zero here
    StopWhen([&answered] { return answered; }, [] { EndOnSignal(); });
    w.cmdFindEdge_Click();
    clock.OnPump(nullptr);
    dialogs.onMessage = nullptr;

    ASSERT_TRUE(stopped) << "the surface was found and the operator asked";
    EXPECT_EQ(loadsAfter, 0) << "zeroed after the signal";
    EXPECT_NE(board.Machine().Counter(sim::kZ), 0);
}

}  // namespace
}  // namespace qv::test
