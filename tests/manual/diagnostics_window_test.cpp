// The diagnostics window and its results dialog on the in-process board.
#include "app/manual/diagnostics_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/display/state.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "platform/devices.h"
#include "platform/keys.h"
#include "platform/text_file.h"
#include "tests/manual/diag_fixture.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_print_views.h"
#include "tests/support/wire_checks.h"

namespace qv::test {
namespace {

// Drives the diagnostics window as an operator would: a test fills the boxes, calls a button's
// handler and compares what is left behind. DiagsBegin_Click runs the motor test, the results
// dialog and the clean-up before it returns, so a test that has to act in between sets a hook on
// the event pump, the message boxes or the results dialog beforehand. The outcome is read from the
// shared globals (settings, flags, speeds), the commands the board took, the recorded boxes and
// diag.log.
class DiagnosticsWindow : public DiagFixture {
protected:
    void SetUp() override {
        DiagFixture::SetUp();
        // The base SetUp leaves the state of a test already under way; Begin has to start from
        // idle, so these two flags are taken back after it.
        gManual.DiagRunning = 0;
        gMotion.SpecialMoveMode = 0;
        gParams.RampRate = 5000;
        // Zero counts as nothing stored, so LoadDiags shows its own default instead, such as 700
        // for the start speed.
        gParams.DiagStartSpeed = gParams.DiagSpeedIncrement = gParams.DiagAcceleration = 0;
    }
    DiagsWindow& W() { return gManual.frmDiags; }
    DiagResultsDialog& R() { return gManual.frmDiagResults; }
    // Only X ticked, the other axes left out.
    void OnlyX() {
        // Loading ticks the axes again, so the unticking has to come after it.
        LoadDiags();
        W().chkYaxis = W().chkZaxis = 0;
    }
    // The texts in the order the boxes were shown, so that one comparison checks number, wording
    // and order.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.Messages()) texts.push_back(box.text);
        return texts;
    }
};

TEST_F(DiagnosticsWindow, LoadingShowsTheStoredSettingsOrTheDefaultsOfTheUnits) {
    struct Case {
        const char* units;
        float unrampedX, ramped, tolerance;
        int32_t start;
        const char* xDistance;
        const char* rampedX;
        const char* rampedY;
        const char* toleranceText;
        const char* startText;
        const char* label3;
        const char* why;
    };
    // The metric defaults 12.7, 101.6 and 0.127 are the inch ones times 25.4. Y's ramped distance
    // has a column of its own because its metric default is 50.8 where X has 101.6. Stored values
    // are shown as they are in either unit, and a small "m" counts as metric too.
    const Case cases[] = {
        {"I", 0, 0, 0, 0, "0.5", "4", "4", "0.005", "700", "Unramped Distance", "nothing stored: inch defaults"},
        {"M", 0, 0, 0, 0, "12.7", "101.6", "50.8", "0.127", "700", "Distance (mm)", "nothing stored: metric defaults"},
        {"I", 0.25f, 2, 0.01f, 900, "0.25", "2", "2", "0.01", "900", "Unramped Distance", "stored values shown"},
        {"m", 0.25f, 2, 0.01f, 900, "0.25", "2", "2", "0.01", "900", "Distance (mm)", "not converted in metric"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MachineParameterSet& p = gParams;
        p.Units = c.units;
        p.XDistUnramped = p.YDistUnramped = p.ZDistUnramped = c.unrampedX;
        p.XDistRamped = p.YDistRamped = p.ZDistRamped = c.ramped;
        p.DiagTolerance = c.tolerance;
        p.DiagStartSpeed = c.start;
        LoadDiags();
        EXPECT_EQ(W().txtDiagXDis, c.xDistance);
        EXPECT_EQ(W().txtRampedXDist, c.rampedX);
        EXPECT_EQ(W().txtRampedYDist, c.rampedY);
        EXPECT_EQ(W().txtDiagToler, c.toleranceText);
        EXPECT_EQ(W().txtDiagStartSpd, c.startText);
        EXPECT_EQ(W().Label3, c.label3);
        EXPECT_EQ(W().chkXaxis, 1) << "the axes always start ticked";
    }
    // One unramped distance of 0 brings the defaults back for all three.
    gParams.Units = "I";
    // The last case left 0.25 stored for X and Z. X showing 0.5 again proves that a zero in Y
    // alone discards the other stored distances as well.
    gParams.YDistUnramped = 0;
    LoadDiags();
    EXPECT_EQ(W().txtDiagXDis, "0.5");
    EXPECT_FALSE(W().cmdGetLastLogFileEnabled) << "no diag.log yet";
    // Even an empty file enables the button, but its presence is looked up while loading, hence
    // the second LoadDiags.
    folder.Write("diag.log", "");
    LoadDiags();
    EXPECT_TRUE(W().cmdGetLastLogFileEnabled);
}

TEST_F(DiagnosticsWindow, BeginTestsTheTickedAxesLogsAndOffersTheResults) {
    LoadDiags();
    W().chkZaxis = 0;  // X and Y ticked; Y has no sensor
    W().txtDiagStartSpd = "500";
    gParams.YLimitDir = 0;
    folder.Write("diag.log", "an older test\r\n");
    bool offered = false;
    // This runs inside DiagsBegin_Click, while the results are on offer. It must also answer the
    // dialog, which the call at its end does.
    screen.diagnostics.onResults = [&] {
        offered = true;
        // 1,680 is four fifths of 2,100, the highest of 700, 900, 1,100 and so on below the 2,200
        // where the simulated X starts to lose steps. 2,304 is four fifths of 2,880, which is
        // 1,680 plus six times 200 and still under the ramped limit of 3,000.
        EXPECT_EQ(R().lblUnramped[0], "1,680");
        EXPECT_EQ(R().lblRamped[0], "2,304");
        // From the ramped speed: 2,304 steps a second / 2,000 steps an inch * 60 = 69.12 inches a
        // minute.
        EXPECT_EQ(R().lblIPM[0], "69.1");
        EXPECT_EQ(R().lblUnramped[1], "0") << "Y was skipped but stays selected, with no result";
        EXPECT_EQ(R().lblIPM[2], "N/A");
        EXPECT_EQ(R().Label1, "Results are for information purposes only unless all 3 axes are tested.");
        // With Z left out the results cannot be taken over, so the dialog has just an OK. Yes
        // appears when the three WillTest flags are set, as the next test shows.
        EXPECT_FALSE(R().cmdYesVisible);
        EXPECT_EQ(R().cmdNoCaption, "&OK");
        DiagResultsNo_Click();
    };
    DiagsBegin_Click();
    EXPECT_TRUE(offered);
    EXPECT_EQ(Boxes(), (std::vector<std::string>{"Minimum Start Speed set to 700 Steps/Second.",
                                                 " Y-axis cannot be tested. No limit sensor!"}));
    // The raised speed goes back into the box as well as into the settings, so the window shows
    // what was really used.
    EXPECT_EQ(W().txtDiagStartSpd, "700");
    EXPECT_EQ(gParams.DiagStartSpeed, 700);
    // -1 is Visual Basic's True.
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_EQ(gParams.XWillTest, 1);
    EXPECT_EQ(gParams.YWillTest, 1) << "a skipped axis keeps its flag";
    EXPECT_EQ(gParams.ZWillTest, 0);
    const auto lines = LogLines();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], " Starting Diagnostics at <date>") << "the older log was emptied";
    EXPECT_EQ(lines.back(), "IPM:         69.1     0.0   N/A   Inch/Min");
    // OK kept the setup's speeds, and they went out again.
    EXPECT_EQ(gParams.maxspeed, 2000);
    EXPECT_EQ(gParams.maxrampedspeed, 20000);
    EXPECT_EQ(JogFixture::Sent().back(), "F2000,20000,5000");
    EXPECT_EQ(gManual.DiagRunning, 0);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_TRUE(W().cmdBeginEnabled && W().cmdCancelEnabled);
    ExpectBoardStaysPut();
}

TEST_F(DiagnosticsWindow, YesMakesTheSlowestTestedAxisTheMachinesSpeed) {
    struct Case {
        int32_t x, y, z;
        int32_t expected;
        const char* why;
    };
    // The smallest result of at least 1 wins: 1500 out of 1680, 1500 and 2000. A plain minimum
    // would give 0 in the last case; with no result at all, 150000 comes out.
    const Case cases[] = {
        {1680, 1500, 2000, 1500, "the slowest axis decides"},
        {0, 0, 0, 150000, "no result of at least 1"},
        {0, 1800, 0, 1800, "an axis without a result is passed over"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gParams.XWillTest = gParams.YWillTest = gParams.ZWillTest = 1;
        DiagTest& d = gManual.diag;
        // The results are planted here without running a test. Ramped and unramped get the same
        // figure, so this test does not tell which of the two feeds which speed.
        d.XMaxUnramped = c.x, d.YMaxUnramped = c.y, d.ZMaxUnramped = c.z;
        d.XMaxRamped = c.x, d.YMaxRamped = c.y, d.ZMaxRamped = c.z;
        LoadDiagResults();
        EXPECT_TRUE(R().cmdYesVisible);
        // No Begin has run, so the flag is set by hand to show that Yes clears it.
        gManual.DiagRunning = 1;
        DiagResultsYes_Click();
        EXPECT_EQ(gParams.maxspeed, c.expected);
        EXPECT_EQ(gParams.maxrampedspeed, c.expected);
        EXPECT_EQ(gManual.SavedMaxSpeed, c.expected) << "kept when the test puts the saved speeds back";
        EXPECT_EQ(gManual.DiagRunning, 0);
        EXPECT_FALSE(R().Loaded);
    }
}

TEST_F(DiagnosticsWindow, StoppingTheTestFromThePauseDialogAbandonsTheAxis) {
    OnlyX();
    screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
    bool pressed = false;
    // Thirty changes of the window put the key press well inside the running test. The flag is set
    // before the key is handed over, so a pump during DiagsKeyDown cannot press it a second time.
    clock.OnPump([&] {
        if (pressed || screen.diagnostics.changes < 30) return;
        pressed = true;
        EXPECT_TRUE(DiagsKeyDown(VK_LEFT)) << "a key during the test is swallowed";
    });
    DiagsBegin_Click();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(screen.keyPause.shown.size(), 1u);
    // X was the one ticked axis; with its flag cleared nothing is left to report, and the results
    // dialog stays away.
    EXPECT_EQ(gParams.XWillTest, 0) << "the stopped axis is no result";
    EXPECT_EQ(screen.diagnostics.resultsShown, 0);
    EXPECT_EQ(gManual.DiagSpeedTest, 0);
    EXPECT_EQ(gParams.maxspeed, 2000);
    EXPECT_EQ(gParams.maxrampedspeed, 20000);
    EXPECT_FALSE(DiagsKeyDown(VK_LEFT)) << "no test, no pause";
    ExpectBoardStaysPut();
}

// A termination signal while one of Begin's boxes is open (the box closes as
// its close box would and Begin goes on): the program is ending, so the test
// that would follow the box does not start. Nothing reaches the board after
// the signal's stop but what gives the setup's speeds back, and diag.log
// stays as Begin emptied it.
TEST_F(DiagnosticsWindow, ATerminationSignalAtABoxStartsNoTest) {
    struct Case {
        const char* box;
        const char* startSpeed;
        int16_t xLimitSide;
        int16_t yTicked;
    };
    // Each case provokes exactly one box: 500 is below the minimum of 700, while 700 passes but X
    // has no sensor. In the second case Y is ticked and has a sensor, so it is the signal that
    // keeps the test from starting, not a lack of axes.
    const Case cases[] = {
        {"Minimum Start Speed set to 700 Steps/Second.", "500", 1, 0},
        {" X-axis cannot be tested. No limit sensor!", "700", 0, 1},  // Y would be next
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        // The request to end would otherwise carry over from the case before.
        ForgetTheSignal();
        dialogs.Clear();
        gMotion.SpecialOp = 6;  // the main window's Diagnostics
        gParams.XLimitDir = c.xLimitSide;
        gParams.YLimitDir = 1;
        folder.Write("diag.log", "an older test\r\n");
        OnlyX();
        W().chkYaxis = c.yTicked;
        W().txtDiagStartSpd = c.startSpeed;
        size_t atSignal = 0;
        dialogs.onMessage = [&](const RecordedBox& box) {
            if (box.text != c.box) return;
            // Counted before the signal is handled, so the commands of its own stop fall within
            // the stretch checked below.
            atSignal = JogFixture::Sent().size();
            EndOnSignal();
        };
        DiagsBegin_Click();
        // The hook holds references to this round's locals and must not outlive them.
        dialogs.onMessage = nullptr;

        EXPECT_EQ(Boxes(), std::vector<std::string>{c.box});
        // Without this the checks below could pass although the signal never came.
        ASSERT_TRUE(gMainWin.SignalEndRequested);
        const std::vector<std::string>& sent = JogFixture::Sent();
        EXPECT_EQ(std::count(sent.begin(), sent.end(), "X1"), 0) << "a test started";
        ExpectNoMoveAndNothingSwitchedOn(sent, atSignal);
        // The filler tells a log that could not be read from one that is really empty.
        std::string log = "(none)";
        EXPECT_TRUE(ReadTextFile(DiagLogPath(), log));
        EXPECT_EQ(log, "") << "diag.log as Begin emptied it";
        EXPECT_EQ(screen.diagnostics.resultsShown, 0);
        EXPECT_EQ(gManual.DiagRunning, 0);
        EXPECT_EQ(gManual.DiagSpeedTest, 0);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_TRUE(W().cmdBeginEnabled && W().cmdCancelEnabled);
        ExpectBoardStaysPut();
    }
}

TEST_F(DiagnosticsWindow, AnErrorEndsTheTestWithTheSetupSpeedsSentAgain) {
    // The first fast approach needs the units factor as a divisor.
    gParams.UnitsFactor = 0;
    OnlyX();
    // The answers are queued in the order the boxes ask: the error report first, then the offer to
    // recover.
    dialogs.Answer(vbOK);
    dialogs.Answer(vbYes);  // try to recover
    DiagsBegin_Click();
    ASSERT_FALSE(Boxes().empty());
    // The box names rundiags as the place of the error, so it arose in the test itself and not in
    // Begin's checks.
    EXPECT_EQ(Boxes()[0], "rundiags ( )\r\n\r\nError #11 :  Division by zero");
    EXPECT_EQ(gParams.maxspeed, 2000) << "not the failed test's 700";
    EXPECT_EQ(gParams.maxrampedspeed, 20000);
    EXPECT_EQ(JogFixture::Sent().back(), "F2000,20000,5000");
    EXPECT_EQ(gManual.DiagSpeedTest, 0);
    EXPECT_EQ(gManual.DiagRunning, 0);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(screen.diagnostics.resultsShown, 0);
    EXPECT_TRUE(W().cmdBeginEnabled && W().cmdCancelEnabled && W().cmdGetLastLogFileEnabled);
    ExpectBoardStaysPut();
}

TEST_F(DiagnosticsWindow, ANumberOutOfRangeIsBeginsOwnError) {
    OnlyX();
    // 9e20 is far beyond a 32-bit number (about 2.1e9), so converting the text raises Visual
    // Basic's error 6. Begin reads it before the test starts, which is why the box names Begin and
    // the counter stays at 0.
    W().txtDiagChgSpd = "9e20";
    dialogs.Answer(vbOK);
    dialogs.Answer(vbYes);
    DiagsBegin_Click();
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes()[0], "frmDiags.cmdBegin_Click ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_TRUE(W().cmdBeginEnabled);
    EXPECT_EQ(gManual.DiagRunning, 0);
    EXPECT_EQ(Counter(sim::kX), 0) << "nothing moved";
}

TEST_F(DiagnosticsWindow, ShowLastReloadsDiagLog) {
    struct Case {
        const char* file;  // nullptr: no diag.log
        const char* shown;
        const char* why;
    };
    // Each line is put after the heading with a line break before it, so a final line end adds no
    // blank line. In the last case ~, { and } lie above z and \x01 below the blank, so they drop
    // out, and a bare \n ends a line too. The escape stops at z because z is no hex digit.
    const Case cases[] = {
        {nullptr, "Diagnostics Message Window", "no file: the heading only"},
        {"", "Diagnostics Message Window", "an empty file"},
        {"one\r\n\r\ntwo\r\n", "Diagnostics Message Window\r\none\r\n\r\ntwo", "lines and blank lines"},
        {"a\tb~{}\x01z\nlast", "Diagnostics Message Window\r\na\tbz\r\nlast",
         "only the tab and blank to z; a last line without its end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // A file left by the case before would spoil the one that needs none; when there is
        // nothing to remove, the failure does not matter.
        std::remove(folder.File("diag.log").c_str());
        if (c.file != nullptr) folder.Write("diag.log", c.file);
        // Other text first, to show that the handler replaces the contents and does not add to
        // them.
        W().txtDiagMsgs = "something else";
        DiagsShowLast_Click();
        EXPECT_EQ(W().txtDiagMsgs, c.shown);
    }
}

TEST_F(DiagnosticsWindow, PrintSendsTheMessageBoxLineByLine) {
    RecordingPrinter printer;
    Installed<PrinterOutput> installed{gDevices.printer, printer};
    LoadDiags();
    W().txtDiagMsgs = "Diagnostics Message Window";
    for (int i = 1; i <= 124; ++i) W().txtDiagMsgs += "\r\nline " + std::to_string(i);
    DiagsPrint_Click();
    ASSERT_EQ(printer.printed.size(), 1u);
    const PrintDocument& pages = printer.printed[0];
    ASSERT_EQ(pages.size(), 3u) << "125 lines, 60 a page";
    EXPECT_EQ(pages[2].items.size(), 5u);
    EXPECT_EQ(pages[0].items[0].text, "Diagnostics Message Window");
    EXPECT_EQ(pages[2].items[4].text, "line 124");
    EXPECT_EQ(pages[0].items[0].font, "Courier New");
    // The same printer now fails. Finding exactly one box afterwards also shows that the first
    // printing raised none.
    printer.failure = "The printer did not take the pages.";
    DiagsPrint_Click();
    EXPECT_EQ(Boxes(), std::vector<std::string>{"The printer did not take the pages."});
}

TEST_F(DiagnosticsWindow, ClosingStopsTheBoardAndLeavesTheDiagnostics) {
    LoadDiags();
    gMotion.SpecialMoveMode = 1;
    gManual.DiagRunning = 1;
    // Taken just before closing, so that the Q found first below is the window's own stop and not
    // an earlier command.
    const size_t before = JogFixture::Sent().size();
    DiagsClose();
    const auto sent = MovesSince(before);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent[0], "Q");
    EXPECT_FALSE(W().Loaded);
    EXPECT_EQ(gMotion.SpecialMoveMode, 0);
    EXPECT_EQ(gManual.DiagRunning, 0);
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

}  // namespace
}  // namespace qv::test
