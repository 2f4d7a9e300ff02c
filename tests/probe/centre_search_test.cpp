// The pocket and boss centre searches against the simulated board's part:
// the whole chain of moves, the report, and the counters afterwards.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/link/counter_reads.h"
#include "app/probe/centre_searches.h"
#include "app/prompts/yes_no_dialog.h"
#include "platform/dialogs.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

constexpr float kStep = 1.0f / kStepsPerUnit;
constexpr float kTip = 0.25f;  // the fixture's probe

// A move command as the board received it: "M<x>,<z>,<y>,<a>".
struct SentMove {
    long x = 0, z = 0, y = 0;
};
SentMove ParseMove(const std::string& command) {
    SentMove m;
    const char* p = command.c_str() + 1;
    char* end = nullptr;
    m.x = std::strtol(p, &end, 10);
    m.z = std::strtol(end + 1, &end, 10);
    m.y = std::strtol(end + 1, &end, 10);
    return m;
}

bool IsMoveCommand(const std::string& command) {
    return !command.empty() && command[0] == 'M' && command.find(',') != std::string::npos;
}

// The moves a search commands, out of all the board received: without the
// probe watch's own, the back-off (the move just before reversed) and the
// creep's single steps.
std::vector<std::string> SearchMovesIn(const std::vector<std::string>& received) {
    std::vector<std::string> out;
    bool any = false;
    SentMove last;
    for (const std::string& c : received) {
        if (!IsMoveCommand(c)) continue;
        const SentMove m = ParseMove(c);
        const bool backOff = any && m.x == -last.x && m.y == -last.y && m.z == -last.z;
        const bool creep = std::labs(m.x) + std::labs(m.y) + std::labs(m.z) <= 1;
        if (!backOff && !creep) out.push_back(c);
        any = true;
        last = m;
    }
    return out;
}

// Picks the command that is the search's move number `n` (from 0).
std::function<bool(const std::string&)> AtSearchMove(size_t n) {
    return [n, seen = std::vector<std::string>{}](const std::string& c) mutable {
        const size_t before = SearchMovesIn(seen).size();
        seen.push_back(c);
        return before == n && SearchMovesIn(seen).size() == n + 1;
    };
}

// The number written after `key` in a report; NaN when the key is missing.
double NumberAfter(const std::string& text, const std::string& key) {
    const size_t at = text.find(key);
    return at == std::string::npos ? std::nan("") : std::atof(text.c_str() + at + key.size());
}

class CentreSearch : public EdgesFixture {
protected:
    void SetUp() override {
        EdgesFixture::SetUp();
        gParams.ProbeQuickTouch = 0;
        w.DepthBelowSurface = 0.1f;
        // As the Find Edge button runs a search.
        w.EnableFindControls(0);
    }

    void Travels(const char* x, const char* y) {
        w.c.txtXAxisMax.text = x;
        w.c.txtYAxisMax.text = y;
    }
    // Where the probe stands when the report comes up.
    void NoteWhereTheReportFindsTheProbe() {
        dialogs.onMessage = [this](const RecordedBox&) { NoteProbe(); };
        screen.yesNoDialog.onShow = [this](YesNoDialog&) { NoteProbe(); };
    }
    void NoteProbe() {
        atReportX = At(sim::kX);
        atReportY = At(sim::kY);
        atReportZ = At(sim::kZ);
    }
    // A fresh search from (x, y, z) for each row of a table: no limit, no
    // stop, the controls as the Find Edge button leaves them, no message.
    void StartRowAt(float x, float y, float z) {
        board.Machine().SetLimitSwitch(0, false);
        w.LimitHit = 0;
        w.Cancelled = 0;
        w.EnableFindControls(0);
        StandAt(x, y, z);
        dialogs.Clear();
    }
    std::vector<SentMove> Moves() const {
        std::vector<SentMove> out;
        for (const std::string& c : SentBeginning('M')) out.push_back(ParseMove(c));
        return out;
    }
    std::vector<std::string> SearchMoves() const { return SearchMovesIn(Sent()); }
    // Counter loads the board was sent.
    size_t Loads() const { return SentBeginning('L').size(); }
    std::string FirstText() const { return Texts().empty() ? "" : Texts()[0]; }

    float atReportX = -99, atReportY = -99, atReportZ = -99;
};

TEST_F(CentreSearch, RectangularPocketCentreBecomesXYZeroOnReset) {
    PlacePart(ProbePart().Pocket(0, 0, 4, 2));
    StandAt(1.5f, 1.2f, 0);
    gLink.XOffset = 3, gLink.YOffset = 4, gLink.ZOffset = 5, gLink.AOffset = 6;
    Travels("3", "2");
    NoteWhereTheReportFindsTheProbe();
    screen.yesNoDialog.Script({YesNoAct::Yes});
    FindCenter(w, 2);

    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u) << FirstText();
    const YesNoDialog& shown = screen.yesNoDialog.shown[0];
    EXPECT_EQ(shown.Caption, "Center of Rectangle");
    EXPECT_EQ(shown.cmdYesCaption, "Reset");
    EXPECT_EQ(shown.cmdNoCaption, "Log");
    EXPECT_NE(shown.lblMessage.find("\r\n\r\nWidth:   4\r\nHeight:  2\r\n (based on probe diameter of 0.25)"),
              std::string::npos)
        << shown.lblMessage;
    EXPECT_NEAR(atReportX, 2, kStep) << "the probe waits at the centre";
    EXPECT_NEAR(atReportY, 1, kStep);
    EXPECT_TRUE(Texts().empty());
    // The centre is X 0, Y 0 now, in machine and work coordinates alike.
    EXPECT_FLOAT_EQ(gLink.mxpos, 0);
    EXPECT_FLOAT_EQ(gLink.mypos, 0);
    EXPECT_EQ(board.Machine().Counter(sim::kX), 0);
    EXPECT_EQ(board.Machine().Counter(sim::kY), 0);
    EXPECT_FLOAT_EQ(gLink.XOffset, 0);
    EXPECT_FLOAT_EQ(gLink.YOffset, 0);
    EXPECT_FLOAT_EQ(gLink.ZOffset, 0);
    EXPECT_FLOAT_EQ(gLink.AOffset, 0);
    ExpectStaysPut();
}

TEST_F(CentreSearch, BoreCentreLoggedIntoTheProgramLeavesCountersAndSingleStepAlone) {
    PlacePart(ProbePart().RoundPocket(1, 1, 0.5));
    StandAt(1.1f, 0.9f, 0);
    screen.editor.SetText("G00 X0 Y0");
    gInterp.SingleStep = 1;
    Travels("1", "1");
    NoteWhereTheReportFindsTheProbe();
    screen.yesNoDialog.Script({YesNoAct::No});
    FindCenter(w, 1);

    ASSERT_EQ(screen.yesNoDialog.shown.size(), 1u) << FirstText();
    EXPECT_EQ(screen.yesNoDialog.shown[0].Caption, "Center of Circle");
    EXPECT_NE(screen.yesNoDialog.shown[0].lblMessage.find("And the diameter is:  d = 1\r\n"), std::string::npos)
        << screen.yesNoDialog.shown[0].lblMessage;
    EXPECT_NEAR(atReportX, 1, 2 * kStep);
    EXPECT_NEAR(atReportY, 1, 2 * kStep);
    const std::string text = screen.editor.Text();
    const std::string head = "G00 X0 Y0\r\n/ X";
    ASSERT_EQ(text.substr(0, head.size()), head) << text;
    EXPECT_NE(text.find("/Circle Center"), std::string::npos) << text;
    EXPECT_EQ(text.find("\r\n", head.size()), std::string::npos) << "one line: " << text;
    EXPECT_EQ(gInterp.SingleStep, 1);
    EXPECT_EQ(Loads(), 0u) << "no counter changes";
    EXPECT_NEAR(gLink.mxpos, 1, 2 * kStep) << "the probe stays at the centre";
}

TEST_F(CentreSearch, BoreCalibrationReportsTheProbeAndCentresOnYes) {
    // A 1.0 bore and a 0.25 probe: the probe centre reaches a 0.75 circle.
    PlacePart(ProbePart().RoundPocket(0, 0, 0.5));
    StandAt(-0.1f, 0.05f, 0);
    w.Calibrating = -1;
    w.KnownDiameter = 1;
    Travels("1", "1");
    dialogs.Answer(vbYes);
    FindCenter(w, 1);

    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const RecordedBox box = dialogs.Messages()[0];
    EXPECT_EQ(box.title, "Center of a Circle");
    EXPECT_EQ(box.style, vbYesNo | vbQuestion);
    EXPECT_NEAR(NumberAfter(box.text, "Probe Diameter = "), kTip, 4 * kStep) << box.text;
    EXPECT_FLOAT_EQ(gLink.mxpos, 0);
    EXPECT_FLOAT_EQ(gLink.mypos, 0);
    ExpectStaysPut();
}

TEST_F(CentreSearch, PocketWithoutAWallInReachSaysSoAndChangesNothing) {
    PlacePart(ProbePart().Pocket(0, 0, 4, 2));
    StandAt(1, 1, 0);
    Travels("1", "1");  // the +X wall is 3 away
    FindCenter(w, 2);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "No edge was found !");
    EXPECT_EQ(dialogs.Messages()[0].title, "X-Axis Error");
    EXPECT_EQ(dialogs.Messages()[0].style, vbInformation);
    EXPECT_EQ(Loads(), 0u) << "no counter changes";
    ExpectStaysPut();
}

TEST_F(CentreSearch, TravelTextsThatGiveNoUsableMoveEndTheSearchBeforeAnyMotion) {
    struct Case {
        const char* travel;
        const char* firstText;
        const char* why;
    } cases[] = {
        {"0", "No edge was found !", "no travel: nothing to watch, so no minute-long wait for a move that never moves"},
        {"abc", "No edge was found !", "no number counts as 0"},
        {"1E+30", "FindCenter (vShape = 2)\r\n\r\nError #6 :  Overflow",
         "a travel beyond the step counter goes to the error routine"},
    };
    PlacePart(ProbePart().Pocket(0, 0, 4, 2));
    for (const Case& c : cases) {
        StandAt(1, 1, 0);
        ClearSent();
        dialogs.Clear();
        Travels(c.travel, "1");
        const double before = clock.Elapsed();
        FindCenter(w, 2);
        EXPECT_TRUE(SentBeginning('M').empty()) << c.why;
        ASSERT_FALSE(Texts().empty()) << c.why;
        EXPECT_EQ(Texts()[0], c.firstText) << c.why;
        EXPECT_LT(clock.Elapsed() - before, 10) << c.why;
    }
}

TEST_F(CentreSearch, AKeyDuringThePocketsMoveAcrossCountsAsNoEdge) {
    PlacePart(ProbePart().Pocket(0, 0, 4, 2));
    StandAt(1.5f, 1.2f, 0);
    Travels("3", "2");
    PressKeyAfter("M-12000,0,0,0");
    FindCenter(w, 2);
    EXPECT_EQ(w.Cancelled, -1);
    EXPECT_EQ(Texts(), (std::vector<std::string>{"No edge was found !"}));
    EXPECT_EQ(dialogs.Messages()[0].title, "X-Axis Error");
    EXPECT_EQ(Loads(), 0u) << "no counter changes";
    ExpectStaysPut();
}

// A key or a limit switch at any move of a bore search ends the search
// there: nothing moves after it, no centre is reported and no counter is
// loaded. A move towards a wall that is stopped finds no wall; a centring
// move or the move of the reset ends with the limit or the cancel message.
TEST_F(CentreSearch, AKeyOrALimitAtAnyMoveOfABoreSearchEndsItThere) {
    constexpr const char* kCancel = "Move Cancelled Error";
    constexpr const char* kLimit = "Limit Switch Error";
    struct Case {
        size_t move;
        bool limit;
        const char* title;
        const char* why;
    } cases[] = {
        {0, false, "X-Axis Error", "out to the +X wall"},
        {0, true, "X-Axis Error", "out to the +X wall"},
        {1, false, "X-Axis Error", "across to the -X wall"},
        {1, true, "X-Axis Error", "across to the -X wall"},
        {2, false, kCancel, "to the X centre"},
        {2, true, kLimit, "to the X centre"},
        {3, false, "Y-Axis Error", "out to the +Y wall"},
        {3, true, "Y-Axis Error", "out to the +Y wall"},
        {4, false, "Y-Axis Error", "across to the -Y wall"},
        {4, true, "Y-Axis Error", "across to the -Y wall"},
        {5, false, kCancel, "to the Y centre"},
        {5, true, kLimit, "to the Y centre"},
        {6, false, kCancel, "back onto the centre for the reset, after the probe was knocked off it"},
        {6, true, kLimit, "back onto the centre for the reset, after the probe was knocked off it"},
    };
    // A bore of radius 1; the probe starts off its centre.
    PlacePart(ProbePart().RoundPocket(0, 0, 1));
    Travels("1.5", "1.5");
    // The whole search first: the moves the table counts.
    StandAt(0.3f, 0.2f, 0);
    // While the report is up the probe is knocked 0.1 off the centre in +Y,
    // and the read-out follows it.
    screen.yesNoDialog.onShow = [this](YesNoDialog&) {
        board.Machine().SetCounter(sim::kY, board.Machine().Counter(sim::kY) + 200);
        ReadCounters();
    };
    screen.yesNoDialog.Script({YesNoAct::Yes});
    FindCenter(w, 1);
    ASSERT_EQ(SearchMoves().size(), 7u) << ::testing::PrintToString(Sent());
    EXPECT_EQ(SearchMoves()[0], "M3000,0,0,0");
    EXPECT_EQ(SearchMoves()[3], "M0,0,3000,0");
    EXPECT_EQ(SearchMoves()[6], "M0,0,-200,0") << "the reset brings the probe back onto the centre";
    EXPECT_EQ(Loads(), 2u) << "the centre became X 0, Y 0";

    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit ? "a limit: " : "a key: ") + c.why);
        StartRowAt(0.3f, 0.2f, 0);
        screen.yesNoDialog.shown.clear();
        screen.yesNoDialog.Script({YesNoAct::Yes});
        ClearSent();
        if (c.limit) CloseLimitWhen(AtSearchMove(c.move));
        else PressKeyWhen(AtSearchMove(c.move));
        FindCenter(w, 1);
        clock.OnPump(nullptr);

        EXPECT_EQ(SearchMoves().size(), c.move + 1) << ::testing::PrintToString(Sent());
        EXPECT_EQ(dialogs.Messages().size(), 1u) << ::testing::PrintToString(Texts());
        if (!dialogs.Messages().empty()) { EXPECT_EQ(dialogs.Messages()[0].title, c.title) << Texts()[0]; }
        EXPECT_EQ(screen.yesNoDialog.shown.size(), c.move == 6 ? 1u : 0u) << "a centre is reported only when reached";
        EXPECT_EQ(Loads(), 0u) << "no counter is loaded";
        if (c.title == kCancel || c.title == kLimit) { EXPECT_EQ(w.Busy, 0) << "the window's controls are back"; }
        ExpectStaysPut();
    }
}

// The find-edges window leaves the probe's settling time at 0: no wait lets
// a key in, only the watch of the move itself. A key in the middle of a
// centring move stops it there, short of the centre, and the search ends with
// the cancel message.
TEST_F(CentreSearch, AKeyInTheMiddleOfACentringMoveStopsItThere) {
    struct Case {
        size_t move;
        int motor;
        const char* why;
    } cases[] = {{2, sim::kX, "to the X centre"}, {5, sim::kY, "to the Y centre"}};
    gProbe.ProbeDelayTime = 0;
    PlacePart(ProbePart().RoundPocket(0, 0, 1));
    Travels("1.5", "1.5");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        w.Cancelled = 0;
        w.EnableFindControls(0);
        StandAt(0.3f, 0.2f, 0);
        dialogs.Clear();
        ClearSent();
        // The key comes with the tenth counter read of the move's watch.
        int32_t atKey = 0;
        PressKeyWhen([this, &atKey, &c, atMove = AtSearchMove(c.move), started = false,
                      reads = 0](const std::string& command) mutable {
            if (!started) {
                started = atMove(command);
                return false;
            }
            if (command != "E" || ++reads < 10) return false;
            atKey = board.Machine().Counter(c.motor);
            return true;
        });
        FindCenter(w, 1);
        clock.OnPump(nullptr);

        EXPECT_EQ(SearchMoves().size(), c.move + 1) << ::testing::PrintToString(SearchMoves());
        EXPECT_EQ(Texts(), (std::vector<std::string>{"Process stopped !\r\n\r\nMachine Move was cancelled !\r\n\r\n"
                                                     "Please exit and jog the probe to a safe location, then retry "
                                                     "this operation."}));
        EXPECT_LE(std::abs(board.Machine().Counter(c.motor) - atKey), 20) << "stopped within a poll of the key";
        EXPECT_GT(std::fabs(At(c.motor)), 50 * kStep) << "short of the centre";
        EXPECT_TRUE(screen.yesNoDialog.shown.empty());
        EXPECT_EQ(Loads(), 0u);
        ExpectStaysPut();
    }
}

// A round boss of diameter 1 about (0, 0) with its top at Z 0; the probe
// starts over it.
class BossSearch : public CentreSearch {
protected:
    void SetUp() override {
        CentreSearch::SetUp();
        PlacePart(ProbePart().RoundBoss(0, 0, 0.5).Top(0));
        StandAt(0.1f, 0.1f, 0.5f);
        Travels("1", "1");
    }
    static constexpr int32_t kDown = -2000;  // 1.0 down to find the top
};

TEST_F(BossSearch, CalibrationOfA125MeasurementOfAOneInchBossGivesAQuarterInchProbeAndZeroesTheCentre) {
    w.Calibrating = -1;
    w.KnownDiameter = 1;
    NoteWhereTheReportFindsTheProbe();
    FindBossCenter(w, 1, 2000, 2000, kDown);

    ASSERT_EQ(dialogs.Messages().size(), 1u) << FirstText();
    const RecordedBox box = dialogs.Messages()[0];
    EXPECT_EQ(box.title, "Probe Calibration");
    EXPECT_EQ(box.style, vbOKOnly | vbInformation);
    // Contacts land on whole steps: 1.25 and 0.25 within a step or two.
    EXPECT_NEAR(NumberAfter(box.text, "    Computed Diameter = "), 1.25, 4 * kStep) << box.text;
    EXPECT_NEAR(NumberAfter(box.text, "    Probe Diameter = "), kTip, 4 * kStep) << box.text;
    // The probe was over the X centre at the -Y side when it reported, 0.1
    // above the top; then it went over the centre, which became X 0, Y 0.
    EXPECT_NEAR(atReportX, 0, kStep);
    EXPECT_NEAR(atReportY, -0.725f, 2 * kStep);
    EXPECT_NEAR(atReportZ, 0.1f, kStep);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0);
    EXPECT_FLOAT_EQ(gLink.mypos, 0);
    EXPECT_NEAR(gLink.mzpos, 0.1f, kStep) << "Z is 0 on the top";
    EXPECT_FALSE(Touching());
    ExpectStaysPut();
}

TEST_F(BossSearch, SidesAreSoughtFirstInPlusXAndMinusYWhateverTheSideOptions) {
    w.c.optXPos.value = false, w.c.optXNeg.value = true;
    w.c.OptYPos.value = false, w.c.optYNeg.value = true;
    dialogs.Answer(vbNo);
    FindBossCenter(w, 2, -2000, -2000, kDown);

    std::vector<SentMove> sideways;
    for (const SentMove& m : Moves())
        if ((m.x != 0 || m.y != 0) && std::labs(m.x) + std::labs(m.y) > 1) sideways.push_back(m);
    ASSERT_GE(sideways.size(), 4u);
    EXPECT_EQ(sideways[0].x, -2000) << "off the boss in -X";
    EXPECT_EQ(sideways[1].x, 2000) << "the first X side is approached in +X";
    std::vector<SentMove> alongY;
    for (const SentMove& m : sideways)
        if (m.y != 0) alongY.push_back(m);
    ASSERT_GE(alongY.size(), 2u);
    EXPECT_EQ(alongY[0].y, 2000) << "off the boss in +Y";
    EXPECT_EQ(alongY[1].y, -2000) << "the first Y side is approached in -Y";
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Center of a Rectangle");
    EXPECT_EQ(Loads(), 1u) << "only Z was set, on the top; No leaves X and Y alone";
}

TEST_F(BossSearch, AKeyDuringTheLiftEndsTheSearchWithTheCancelMessage) {
    PressKeyAfter("M0,200,0,0");
    FindBossCenter(w, 1, 2000, 2000, kDown);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Move Cancelled Error");
    EXPECT_NE(dialogs.Messages()[0].text.find("Machine Move was cancelled !"), std::string::npos);
    EXPECT_EQ(w.Busy, 0) << "the window's controls are back";
    ExpectStaysPut();
}

TEST_F(BossSearch, ALimitSwitchDuringTheLiftEndsTheSearchWithTheLimitMessage) {
    CloseLimitOn("M0,200,0,0");
    FindBossCenter(w, 1, 2000, 2000, kDown);
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Limit Switch Error");
    EXPECT_NE(dialogs.Messages()[0].text.find("Unexpected limit switch closure !"), std::string::npos);
    EXPECT_EQ(w.Busy, 0);
    ExpectStaysPut();
}

// A key or a limit switch during the move over the X centre, the move off
// the boss in +Y or the move onto the centre ends the search there with its
// message: nothing moves after it, and X and Y keep their counts (Z was set
// on the top).
TEST_F(BossSearch, AKeyOrALimitOnTheWayToTheCentreEndsTheSearchThere) {
    // The whole search first: the moves the table counts.
    dialogs.Answer(vbYes);
    FindBossCenter(w, 1, 2000, 2000, kDown);
    const std::vector<std::string> all = SearchMoves();
    ASSERT_EQ(all.size(), 24u) << ::testing::PrintToString(all);
    EXPECT_EQ(all[11], "M0,400,0,0") << "lifted over the boss after the second X side";
    EXPECT_EQ(all[13], "M0,0,2000,0") << "off the boss in +Y";
    EXPECT_EQ(Loads(), 3u) << "Z on the top, then X and Y at the centre";
    const size_t centreX = 12, offInY = 13, centre = all.size() - 1;

    struct Case {
        size_t move;
        bool limit;
        const char* why;
    } cases[] = {
        {centreX, false, "over the X centre"}, {centreX, true, "over the X centre"},
        {offInY, false, "off the boss in +Y"}, {offInY, true, "off the boss in +Y"},
        {centre, false, "onto the centre"},    {centre, true, "onto the centre"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.limit ? "a limit: " : "a key: ") + c.why);
        StartRowAt(0.1f, 0.1f, 0.5f);
        if (c.move == centre) dialogs.Answer(vbYes);
        ClearSent();
        if (c.limit) CloseLimitWhen(AtSearchMove(c.move));
        else PressKeyWhen(AtSearchMove(c.move));
        FindBossCenter(w, 1, 2000, 2000, kDown);
        clock.OnPump(nullptr);

        EXPECT_EQ(SearchMoves().size(), c.move + 1) << ::testing::PrintToString(Sent());
        EXPECT_EQ(dialogs.Messages().size(), c.move == centre ? 2u : 1u) << ::testing::PrintToString(Texts());
        if (!dialogs.Messages().empty()) {
            EXPECT_EQ(dialogs.Messages().back().title, c.limit ? "Limit Switch Error" : "Move Cancelled Error");
        }
        EXPECT_EQ(Loads(), 1u) << "only Z, on the top";
        EXPECT_EQ(w.Busy, 0) << "the window's controls are back";
        ExpectStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
