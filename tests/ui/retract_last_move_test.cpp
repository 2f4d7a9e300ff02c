// Run > Retract Last Move in the real main window against the in-process
// board: after a run stopped inside a contour, which the decoder reads ahead
// of the tool to fill the board's buffer, the retract goes back to the start
// of the move the tool was on, exactly as without contouring, straight along
// a straight block and round an arc along the arc; where that cannot be
// known, and once a return to start or a homing has moved the tool, nothing
// moves and the operator is told.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/manual/jog_motion.h"
#include "tests/support/run_messages.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// 0.1 inch a second (F60 reads as a tenth of it in inches): 200 steps a
// second, ten seconds a side of an inch.
const std::vector<std::string> kSquare = {"G90", "G01 X1 F60", "G01 Y1", "G01 X0", "G01 Y0", "M02"};
// The first side in millimetres, the rest in inches: the decoder has read
// the change of units before the tool is half-way along the first side.
const std::vector<std::string> kUnitsChanged = {"G71", "G90", "G01 X25.4 F152.4", "G70", "G01 Y1", "G01 X0", "M02"};
// Out along X, back most of the way, out again over the same line and up.
const std::vector<std::string> kRetraced = {"G90", "G01 X1 F60", "G01 X0.2", "G01 X1", "G01 Y0.5", "M02"};

class RetractLastMove : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // The tool half an inch up, where it starts: the start of the first
        // side is no all-zero point, which the retract refuses whatever the
        // mode.
        gParams.ZStartPos = 0.5f;
        PlaceAt(0, 0, 1000);
        // Room on the board for every chord of the arcs below.
        gLink.ContourCapacity = 20000;
    }
    // Run > Retract Last Move: the moves it sent.
    std::vector<std::string> Retract() {
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRetractLastMove");
        return MovesSince(from);
    }
    // The commands of the board's own arc from command `from` on.
    std::vector<std::string> BoardArcsSince(size_t from) const {
        std::vector<std::string> arcs;
        for (size_t i = from; i < wire.size(); ++i)
            if (wire[i].size() > 1 && wire[i][0] == 'A') arcs.push_back(wire[i]);
        return arcs;
    }
    // The move from the counters to (x, y) at Z half an inch, X, Z, Y, A.
    std::string MoveTo(int32_t x, int32_t y) {
        return "M" + std::to_string(x - Counter(sim::kX)) + "," + std::to_string(1000 - Counter(sim::kZ)) + "," +
               std::to_string(y - Counter(sim::kY)) + ",0";
    }
};

struct ContourStop {
    const char* name;
    const std::vector<std::string>* program;
    bool contouring;
    double seconds;  // the stop, this long into the motion
    int32_t x, y;    // the start of the block the tool was on then
};

void PrintTo(const ContourStop& c, std::ostream* os) { *os << c.name; }

class RetractAfterAStop : public RetractLastMove, public ::testing::WithParamInterface<ContourStop> {};

// The retract is one move from where the tool stopped straight back to the
// start of the block it was on, with contouring on as with it off, and the
// tool stays there.
TEST_P(RetractAfterAStop, GoesBackToTheStartOfTheMoveTheToolWasOn) {
    const ContourStop& c = GetParam();
    RunAndStopAfter(*c.program, c.contouring, c.seconds);
    const std::string back = MoveTo(c.x, c.y);
    EXPECT_EQ(Retract(), std::vector<std::string>{back});
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{c.x, c.y, 1000}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RetractAfterAStop,
    ::testing::Values(
        // Half-way along the first side: back along X alone to where it
        // began, not across the square to the block the decoder had read.
        ContourStop{"FirstSide", &kSquare, true, 5, 0, 0},
        ContourStop{"FirstSideWithoutContouring", &kSquare, false, 5, 0, 0},
        ContourStop{"SecondSide", &kSquare, true, 15, 2000, 0},
        ContourStop{"ThirdSide", &kSquare, true, 25, 2000, 2000},
        // Where the first side began, in the units that came after it.
        ContourStop{"FirstSideBeforeAChangeOfUnits", &kUnitsChanged, true, 5, 0, 0},
        // On the way out again, where all three moves pass: the one the tool
        // was on is the third.
        ContourStop{"RetracedSide", &kRetraced, true, 22, 400, 0},
        ContourStop{"RetracedSideWithoutContouring", &kRetraced, false, 22, 400, 0}),
    [](const ::testing::TestParamInfo<ContourStop>& info) { return std::string(info.param.name); });

// Down 0.1 into the part, along and up to a quarter circle of an inch's
// radius about X2 Y1 (clockwise from X1 Y1 up to X2 Y2, 7.9 s at F120), on
// along X at a slower feed and up: the arc's inside is the part.
const std::vector<std::string> kArcInThePart = {"G90",      "G00 X0 Y0 Z0.1",        "G01 Z-0.1 F60",
                                                "G01 X1 F120", "G01 Y1 F240",         "G02 X2 Y2 I1 J0 F120",
                                                "G01 X3 F60",  "G00 Z0.5",            "M02"};
// In steps: the arc's start, its centre and its end, at the cutting depth.
constexpr int32_t kArcStartX = 2000, kArcStartY = 2000, kCentreX = 4000, kCentreY = 2000, kRadius = 2000;
constexpr int32_t kDepth = -200;
const std::vector<int32_t> kArcStart = {kArcStartX, kArcStartY, kDepth};
// Where the program ends.
const std::vector<int32_t> kProgramEnd = {6000, 4000, 1000};

// How the run cut the arc.
enum class ArcCutBy { ContouredChords, Chords, TheBoard };

struct ArcRetract {
    const char* name;
    ArcCutBy cut;
    // The board's contour buffer, in words: a small one is closed and
    // opened again part of the way round, and the chords noted before are
    // forgotten.
    int32_t capacity = 20000;
};

void PrintTo(const ArcRetract& c, std::ostream* os) { *os << c.name; }

class RetractFromAnArc : public RetractLastMove, public ::testing::WithParamInterface<ArcRetract> {
protected:
    bool ByTheBoard() const { return GetParam().cut == ArcCutBy::TheBoard; }
    // The run stopped a third of the way round (60 degrees from its start,
    // X 1.5 Y 1.87).
    void StopInTheArc() {
        gParams.UseChords = ByTheBoard() ? 0 : -1;
        gLink.ContourCapacity = GetParam().capacity;
        RunAndStopWhen(kArcInThePart, GetParam().cut == ArcCutBy::ContouredChords,
                       [&] { return Counter(sim::kY) > kArcStartY + 100 && Counter(sim::kX) >= 3000; });
    }
    // The angle about the arc's centre, in degrees: 180 at its start, 90 at
    // its end.
    static double Angle(const std::vector<int32_t>& at) {
        return std::atan2(at[1] - kCentreY, at[0] - kCentreX) * 180 / 3.14159265358979;
    }
    // On the arc's circle at the cutting depth, between its start and its end.
    static void ExpectOnTheArc(const std::vector<int32_t>& at, const std::string& what) {
        EXPECT_NEAR(std::hypot(at[0] - kCentreX, at[1] - kCentreY), kRadius, 3) << what << " off the circle";
        EXPECT_EQ(at[2], kDepth) << what;
        EXPECT_GE(Angle(at), 90 - 0.2) << what;
        EXPECT_LE(Angle(at), 180 + 0.2) << what;
    }
    // The board's arc from `at` about the arc's centre to `to`, clockwise
    // (the way the block cuts it) or not.
    static std::string BoardArc(const std::vector<int32_t>& at, const std::vector<int32_t>& to, bool clockwise) {
        return "A" + std::to_string(kCentreX - at[0]) + "," + std::to_string(kCentreY - at[1]) + "," +
               std::to_string(to[0] - at[0]) + "," + std::to_string(to[1] - at[1]) + (clockwise ? ",1" : ",-1");
    }
    // Run > Retract Last Move took the tool from `at` back along the arc
    // (command `from` on): round it, never inside it, at the arc's own feed
    // (F120: 400 steps a second along the chord's longer axis, 283 to 400
    // along its dominant one, neither the F240 before it nor the F60 after).
    void ExpectBackAlongTheArc(size_t from, const std::vector<int32_t>& at) {
        if (ByTheBoard()) {
            EXPECT_EQ(MovesSince(from), std::vector<std::string>{}) << "nothing straight";
            EXPECT_EQ(BoardArcsSince(from), std::vector<std::string>{BoardArc(at, XYZ(), false)});
        } else {
            const std::vector<std::vector<int32_t>> points = PointsSince(from, at);
            ASSERT_GT(points.size(), 5u) << "chord by chord";
            double angle = Angle(at);
            for (const std::vector<int32_t>& point : points) {
                ExpectOnTheArc(point, "a retract chord's end");
                EXPECT_GE(Angle(point), angle - 0.01) << "back towards the start";
                angle = Angle(point);
            }
        }
        for (size_t i = from; i < wire.size(); ++i) {
            if (wire[i].empty() || wire[i][0] != 'V') continue;
            if (ByTheBoard()) {
                EXPECT_EQ(wire[i], "V400");
            } else {
                const int rate = std::stoi(wire[i].substr(1));
                EXPECT_GE(rate, 282) << wire[i];
                EXPECT_LE(rate, 400) << wire[i];
            }
        }
    }
    // A key once the retract has taken the tool a third of the way back
    // (X 1.23), Stop in the pause window it opens.
    std::vector<std::string> RetractStoppedOnItsWay() {
        screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
        bool keyed = false;
        clock.OnPump([&] {
            if (keyed || Counter(sim::kX) > 2450) return;
            keyed = true;
            QApplication::setActiveWindow(&*main);
            QTest::keyClick(Focused(), Qt::Key_Down);
        });
        std::vector<std::string> moves = Retract();
        clock.OnPump(nullptr);
        EXPECT_TRUE(keyed) << "the tool went back";
        EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the retract";
        return moves;
    }
    // Run > Continue went on from where the tool stood (`at`) round the rest
    // of the arc, clockwise as the block cuts it, and the program on to its
    // end.
    void ExpectContinueCutsTheArcFrom(const std::vector<int32_t>& at) {
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRunCont");
        ExpectEndOfProgram();
        EXPECT_EQ(XYZ(), kProgramEnd);
        const std::vector<int32_t> arcEnd = {4000, 4000, kDepth};
        if (ByTheBoard()) {
            EXPECT_EQ(BoardArcsSince(from), std::vector<std::string>{BoardArc(at, arcEnd, true)});
        } else {
            const std::vector<std::vector<int32_t>> points = PointsSince(from, at);
            ASSERT_GT(points.size(), 5u);
            double angle = Angle(at);
            size_t i = 0;
            for (; i < points.size() && points[i] != arcEnd; ++i) {
                ExpectOnTheArc(points[i], "a chord's end");
                EXPECT_LE(Angle(points[i]), angle + 0.01) << "on round the arc";
                angle = Angle(points[i]);
            }
            EXPECT_LT(i, points.size()) << "round to the arc's end";
        }
        ExpectBoardStaysPut();
    }
};

// Stopped inside the arc, the retract goes back round it to its start, at
// its feed, and the tool stays there: no straight move across the part.
// Continue then cuts the whole arc again from its start.
TEST_P(RetractFromAnArc, GoesBackRoundTheArcToItsStart) {
    StopInTheArc();
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    ExpectOnTheArc(at, "the stop");
    const size_t from = wire.size();
    Retract();
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(XYZ(), kArcStart);
    ExpectBackAlongTheArc(from, at);
    ExpectBoardStaysPut();
    ExpectContinueCutsTheArcFrom(kArcStart);
}

// Stopped on its way back, the retract goes no further: the tool stays on
// the arc where it stopped. The next retract goes on round the arc from
// there to its start.
TEST_P(RetractFromAnArc, StoppedOnItsWayTheNextRetractGoesOnFromThere) {
    StopInTheArc();
    if (HasFatalFailure()) return;
    const std::vector<int32_t> in = XYZ();
    const size_t from = wire.size();
    RetractStoppedOnItsWay();
    ExpectBoardStaysPut();
    const std::vector<int32_t> stopped = XYZ();
    ExpectOnTheArc(stopped, "the stopped retract");
    EXPECT_GT(Angle(stopped), Angle(in) + 5) << "it went back some way";
    EXPECT_LT(Angle(stopped), 175) << "and stopped short of the start";
    if (!ByTheBoard()) ExpectBackAlongTheArc(from, in);
    const size_t again = wire.size();
    Retract();
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(XYZ(), kArcStart);
    ExpectBackAlongTheArc(again, stopped);
    ExpectBoardStaysPut();
}

// Stopped on its way back, Continue finishes the arc from where the tool
// stands, round the arc the way it is cut (the board's own arc from there
// where the board cut it), and the program goes on.
TEST_P(RetractFromAnArc, StoppedOnItsWayContinueGoesOnFromThere) {
    StopInTheArc();
    if (HasFatalFailure()) return;
    RetractStoppedOnItsWay();
    const std::vector<int32_t> stopped = XYZ();
    ExpectOnTheArc(stopped, "the stopped retract");
    ExpectContinueCutsTheArcFrom(stopped);
}

INSTANTIATE_TEST_SUITE_P(Cuts, RetractFromAnArc,
                         ::testing::Values(ArcRetract{"InContouredChords", ArcCutBy::ContouredChords},
                                           ArcRetract{"InChordsOfTwoContours", ArcCutBy::ContouredChords, 200},
                                           ArcRetract{"InChordsWithoutContouring", ArcCutBy::Chords},
                                           ArcRetract{"ByTheBoardsOwnArc", ArcCutBy::TheBoard}),
                         [](const ::testing::TestParamInfo<ArcRetract>& info) { return std::string(info.param.name); });

// A whole circle of an inch's radius about X1.5 Y0.5 at the cutting depth,
// clockwise from X0.5 Y0.5 (38 s at F100), then on along X and up: in
// absolute words, or in increments (the circle's end words are its start).
const std::vector<std::string> kCircle = {"G90",         "G75",       "G00 X0.5 Y0.5 Z0.1", "G01 Z-0.1 F100",
                                          "G02 X0.5 Y0.5 I1 J0 F100", "G01 X1.5", "G00 Z0.5", "M02"};
const std::vector<std::string> kCircleInIncrements = {"G90", "G75",           "G00 X0.5 Y0.5 Z0.1", "G01 Z-0.1 F100",
                                                      "G91", "G02 X0 Y0 I1 J0", "G01 X1",             "G90",
                                                      "G00 Z0.5", "M02"};
// Seven circles of a quarter inch's radius about X0.75 Y0.5 (2.4 s each).
const std::vector<std::string> kSevenCircles = {"G90",         "G75",       "G00 X0.5 Y0.5 Z0.1", "G01 Z-0.1 F400",
                                                "G02 X0.5 Y0.5 I0.25 J0 F400 L7", "G01 X1.5", "G00 Z0.5", "M02"};

struct CircleRetract {
    const char* name;
    const std::vector<std::string>* program;
    ArcCutBy cut;
    int circles;     // the block's L word, or 1
    int32_t radius;  // steps
};

void PrintTo(const CircleRetract& c, std::ostream* os) { *os << c.name; }

class RetractFromAWholeCircle : public RetractLastMove, public ::testing::WithParamInterface<CircleRetract> {};

// Stopped some 65 degrees round a whole circle (in the third of seven), the
// retract takes the tool back round to the circle's start, which is its end
// too: Continue cuts that circle again in full, and every repetition still
// owed, then goes on. Each circle is counted as the tool passes its lowest
// point.
TEST_P(RetractFromAWholeCircle, ContinueCutsTheCircleAgainAndEveryRepetitionOwed) {
    const CircleRetract& c = GetParam();
    gParams.UseChords = c.cut == ArcCutBy::TheBoard ? 0 : -1;
    const int32_t centreX = 1000 + c.radius, centreY = 1000;
    int circles = 0;
    bool low = false;
    const auto count = [&] {
        const int32_t y = Counter(sim::kY);
        if (Counter(sim::kZ) != kDepth) return;
        if (!low && y <= centreY - c.radius + 50) ++circles;
        if (y <= centreY - c.radius + 50) low = true;
        if (y >= centreY) low = false;
    };
    RunAndStopWhen(*c.program, c.cut == ArcCutBy::ContouredChords, [&] {
        count();
        return circles == std::min(c.circles - 1, 2) && Counter(sim::kX) < centreX &&
               Counter(sim::kY) >= centreY + c.radius * 9 / 10 && Counter(sim::kZ) == kDepth;
    });
    if (HasFatalFailure()) return;
    const int before = circles;
    Retract();
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 1000, kDepth})) << "back at the circle's start";
    ExpectBoardStaysPut();
    dialogs.Clear();
    clock.OnPump(count);
    Choose("mnuRunCont");
    clock.OnPump(nullptr);
    EXPECT_EQ(circles - before, c.circles - before) << "circles cut by Continue";
    ExpectEndOfProgram();
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{3000, 1000, 1000}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Cuts, RetractFromAWholeCircle,
    ::testing::Values(
        CircleRetract{"InContouredChords", &kCircle, ArcCutBy::ContouredChords, 1, 2000},
        CircleRetract{"InChordsWithoutContouring", &kCircle, ArcCutBy::Chords, 1, 2000},
        CircleRetract{"ByTheBoardsOwnArc", &kCircle, ArcCutBy::TheBoard, 1, 2000},
        CircleRetract{"InIncrementsInContouredChords", &kCircleInIncrements, ArcCutBy::ContouredChords, 1, 2000},
        CircleRetract{"InIncrementsInChordsWithoutContouring", &kCircleInIncrements, ArcCutBy::Chords, 1, 2000},
        CircleRetract{"SevenTimesInContouredChords", &kSevenCircles, ArcCutBy::ContouredChords, 7, 500},
        CircleRetract{"SevenTimesInChordsWithoutContouring", &kSevenCircles, ArcCutBy::Chords, 7, 500},
        CircleRetract{"SevenTimesByTheBoardsOwnArc", &kSevenCircles, ArcCutBy::TheBoard, 7, 500}),
    [](const ::testing::TestParamInfo<CircleRetract>& info) { return std::string(info.param.name); });

// Taken off the arc after the stop (Move To Point), the tool stands on no
// part of the path the arc took: going back along it cannot be, and a
// straight move would cut across the part; nor can Continue go on round it.
// Nothing moves and the operator is told, as when the tool is taken off a
// contour.
TEST_F(RetractLastMove, OffTheArcItStoppedInNothingMoves) {
    for (const bool chords : {true, false}) {
        SCOPED_TRACE(chords ? "chords" : "the board's arc");
        PlaceAt(0, 0, 1000);
        gParams.UseChords = chords ? -1 : 0;
        RunAndStopWhen(kArcInThePart, false,
                       [&] { return Counter(sim::kY) > kArcStartY + 100 && Counter(sim::kX) >= 3000; });
        if (HasFatalFailure()) return;
        MoveToPoint({{.x = "0.1"}});
        const std::vector<int32_t> at = XYZ();
        EXPECT_EQ(Retract(), std::vector<std::string>{});
        EXPECT_EQ(Texts(), std::vector<std::string>{kUnableToRetract});
        EXPECT_EQ(XYZ(), at);
        ExpectBoardStaysPut();
        dialogs.Clear();
        const size_t from = wire.size();
        Choose("mnuRunCont");
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
        EXPECT_EQ(BoardArcsSince(from), std::vector<std::string>{});
        EXPECT_EQ(Texts(), std::vector<std::string>{kOffThePath});
        EXPECT_EQ(XYZ(), at);
        ExpectBoardStaysPut();
    }
}

// F120 reads as 0.2 inch a second. Stopped 7.5 s into the motion, on
// G01 Y1, with the decoder read ahead to a slower plunge, or to a rapid.
const std::vector<std::string> kSlowerLater = {"G90", "G01 X1 F120", "G01 Y1", "G01 X0", "G01 Z-0.2 F60", "M02"};
const std::vector<std::string> kRapidLater = {"G90", "G01 X1 F120", "G01 Y1", "G00 Z0.8", "M02"};
// The same square's sides in millimetres (F304.8 is F120 in inches), the
// decoder read ahead past a change to inches.
const std::vector<std::string> kInchesLater = {"G71", "G90", "G01 X25.4 F304.8", "G01 Y25.4", "G70", "G01 X0", "M02"};

struct RetractRate {
    const char* name;
    const std::vector<std::string>* program;
    bool contouring;
};

void PrintTo(const RetractRate& c, std::ostream* os) { *os << c.name; }

class RetractRateAfterAStop : public RetractLastMove, public ::testing::WithParamInterface<RetractRate> {};

// Back along Y to the start of G01 Y1 at that block's F120 (400 steps a
// second along Y), not at the feed or the rapid rate of a block read ahead.
TEST_P(RetractRateAfterAStop, IsTheFeedOfTheBlockTheToolWasOn) {
    const RetractRate& c = GetParam();
    RunAndStopAfter(*c.program, c.contouring, 7.5);
    if (HasFatalFailure()) return;
    const std::string back = MoveTo(2000, 0);
    const size_t from = wire.size();
    EXPECT_EQ(Retract(), std::vector<std::string>{back});
    std::vector<std::string> rates;
    for (size_t i = from; i < wire.size(); ++i)
        if (!wire[i].empty() && wire[i][0] == 'V') rates.push_back(wire[i]);
    ASSERT_FALSE(rates.empty());
    for (const std::string& rate : rates) EXPECT_EQ(rate, "V400");
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 0, 1000}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Stops, RetractRateAfterAStop,
                         ::testing::Values(RetractRate{"ASlowerFeedReadAhead", &kSlowerLater, true},
                                           RetractRate{"ARapidReadAhead", &kRapidLater, true},
                                           RetractRate{"AChangeOfUnitsReadAhead", &kInchesLater, true},
                                           RetractRate{"WithoutContouring", &kRapidLater, false}),
                         [](const ::testing::TestParamInfo<RetractRate>& info) { return std::string(info.param.name); });

// Moved off the contour after the stop, the tool stands on none of its
// moves: which one it was on cannot be known, so nothing moves and the
// operator is told.
TEST_F(RetractLastMove, OffTheContourItStoppedInNothingMoves) {
    RunAndStopAfter(kSquare, true, 5);
    MoveToPoint({{.y = "0.25"}});
    const std::vector<int32_t> at = XYZ();
    EXPECT_EQ(at[1], 500) << "the tool was moved off the contour";
    EXPECT_EQ(Retract(), std::vector<std::string>{});
    EXPECT_EQ(Texts(), std::vector<std::string>{kUnableToRetract});
    EXPECT_EQ(XYZ(), at);
    ExpectBoardStaysPut();
}

// A hole at X 1 drilled from X 0.5, Z 0.1 (the start of its block, the
// height the cycle goes down from and comes back up to), 0.5 deep: down to
// Z -0.45 with the clearance, 1000 steps at F20 (1/15 of an inch a second).
std::vector<std::string> Hole(const std::string& cycle) {
    return {"G90", "G00 X0 Y0 Z0.1", "G01 X0.5 F600", cycle, "G80", "M02"};
}
const std::vector<std::string> kDrill = Hole("G81 X1 Y0 Z-0.5 R0.1 F20");
const std::vector<std::string> kDwellDrill = Hole("G82 X1 Y0 Z-0.5 D1 F20");
// Pecks of 0.2: down to Z -0.15, up, back down and on to Z -0.35.
const std::vector<std::string> kPeckDrill = Hole("G83 X1 Y0 Z0.5 K0.2 F20");
const std::vector<std::string> kChipBreakingDrill = Hole("G87 X1 Y0 Z0.5 K0.2 F20");
const std::vector<std::string> kBore = Hole("G85 X1 Y0 Z-0.5 F20");
const std::vector<std::string> kBoreWithDwell = Hole("G89 X1 Y0 Z-0.5 D1 F20");
// Down 0.1 at X 0.5, across to X 1.5 at that depth, down again, back.
const std::vector<std::string> kZigZag = Hole("G79 X1.5 Y0 Z0.2 K0.1 F20");
// No cycle: a straight cut down into the part from X 0, Z 0.1.
const std::vector<std::string> kRamp = {"G90", "G00 X0 Y0 Z0.1", "G01 X1 Z-0.5 F20", "M02"};

struct HoleStop {
    const char* name;
    const std::vector<std::string>* program;
    bool contouring;
    // The stop: once the Z counter is down to `at` (Down), once it is back up
    // to `at` from the hole's bottom (Up), once the X counter is out to `at`
    // (Across).
    enum When { Down, Up, Across } when;
    int32_t at;
    // Then, by Move To Point, the tool is raised this far (0: not moved).
    const char* raised;
    bool straightUpFirst;
    int32_t x, y, z;  // the start of the block the tool was on
};

void PrintTo(const HoleStop& c, std::ostream* os) { *os << c.name; }

class RetractFromAHole : public RetractLastMove, public ::testing::WithParamInterface<HoleStop> {};

// Stopped below the height its canned cycle went down from, the tool comes
// straight up to that height and then goes to the block's start; anywhere
// else the retract is the one straight move to the block's start. The tool
// stays where the retract left it.
TEST_P(RetractFromAHole, ComesStraightUpToTheCyclesStartHeightFirst) {
    const HoleStop& c = GetParam();
    bool bottomed = false;
    RunAndStopWhen(*c.program, c.contouring, [&] {
        const int32_t x = Counter(sim::kX), z = Counter(sim::kZ);
        bottomed = bottomed || z <= -880;
        switch (c.when) {
            case HoleStop::Down: return z <= c.at;
            case HoleStop::Up: return bottomed && z >= c.at;
            case HoleStop::Across: return x >= c.at;
        }
        return false;
    });
    if (HasFatalFailure()) return;
    if (c.raised != nullptr) MoveToPoint({{.z = c.raised}});
    const std::vector<int32_t> at = XYZ();
    const std::string up = "M0," + std::to_string(c.z - at[2]) + ",0,0";
    const std::string across = "M" + std::to_string(c.x - at[0]) + ",0," + std::to_string(c.y - at[1]) + ",0";
    const std::string straight = "M" + std::to_string(c.x - at[0]) + "," + std::to_string(c.z - at[2]) + "," +
                                 std::to_string(c.y - at[1]) + ",0";
    const std::vector<std::string> back =
        c.straightUpFirst ? std::vector<std::string>{up, across} : std::vector<std::string>{straight};
    EXPECT_EQ(Retract(), back);
    EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{c.x, c.y, c.z}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, RetractFromAHole,
    ::testing::Values(
        // Half-way down the hole: up to Z 0.1 at X 1, then along to X 0.5,
        // not one diagonal through the part.
        HoleStop{"DrillGoingDown", &kDrill, true, HoleStop::Down, -400, nullptr, true, 1000, 0, 200},
        HoleStop{"DrillGoingDownWithoutContouring", &kDrill, false, HoleStop::Down, -400, nullptr, true, 1000, 0, 200},
        HoleStop{"DwellDrillGoingDown", &kDwellDrill, true, HoleStop::Down, -400, nullptr, true, 1000, 0, 200},
        HoleStop{"SecondPeck", &kPeckDrill, false, HoleStop::Down, -600, nullptr, true, 1000, 0, 200},
        HoleStop{"SecondChipBreakingPass", &kChipBreakingDrill, true, HoleStop::Down, -600, nullptr, true, 1000, 0,
                 200},
        HoleStop{"BoreOnItsWayUp", &kBore, false, HoleStop::Up, -500, nullptr, true, 1000, 0, 200},
        HoleStop{"DwellBoreGoingDown", &kBoreWithDwell, true, HoleStop::Down, -400, nullptr, true, 1000, 0, 200},
        // Across the part at depth: up out of the slot, then back.
        HoleStop{"ZigZagAcrossAtDepth", &kZigZag, false, HoleStop::Across, 2000, nullptr, true, 1000, 0, 200},
        HoleStop{"ZigZagAcrossAtDepthWithContouring", &kZigZag, true, HoleStop::Across, 2000, nullptr, true, 1000, 0,
                 200},
        // On the way to the hole, at the cycle's height: straight back.
        HoleStop{"OnTheWayToTheHole", &kDrill, true, HoleStop::Across, 1500, nullptr, false, 1000, 0, 200},
        // Raised by hand above that height: straight back down to it.
        HoleStop{"RaisedAboveTheCyclesHeight", &kDrill, false, HoleStop::Down, -400, "0.8", false, 1000, 0, 200},
        // No cycle: back along the cut.
        HoleStop{"InACutThatIsNoCycle", &kRamp, true, HoleStop::Down, -400, nullptr, false, 0, 0, 200},
        HoleStop{"InACutThatIsNoCycleWithoutContouring", &kRamp, false, HoleStop::Down, -400, nullptr, false, 0, 0,
                 200}),
    [](const ::testing::TestParamInfo<HoleStop>& info) { return std::string(info.param.name); });

// Stopped in the pause window while it comes up out of the hole, the
// retract makes no move after its rise: the tool stays over the hole.
TEST_F(RetractLastMove, StoppedOnItsWayUpOutOfAHoleItGoesNoFurther) {
    RunAndStopWhen(kDrill, false, [&] { return Counter(sim::kZ) <= -400; });
    if (HasFatalFailure()) return;
    const std::vector<int32_t> in = XYZ();
    screen.keyPause.Script({RecordingKeyPauseView::Act::Stop});
    bool keyed = false;
    clock.OnPump([&] {
        if (keyed || Counter(sim::kZ) < in[2] + 100) return;
        keyed = true;
        QApplication::setActiveWindow(&*main);
        QTest::keyClick(Focused(), Qt::Key_Down);
    });
    const std::vector<std::string> moves = Retract();
    clock.OnPump(nullptr);
    ASSERT_TRUE(keyed) << "the tool came up";
    EXPECT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the retract";
    EXPECT_EQ(moves, std::vector<std::string>{"M0," + std::to_string(200 - in[2]) + ",0,0"});
    ExpectBoardStaysPut();
    const std::vector<int32_t> at = XYZ();
    EXPECT_EQ(at[0], in[0]) << "the tool went no further than up";
    EXPECT_EQ(at[1], in[1]);
    EXPECT_GT(at[2], in[2]);
    EXPECT_LT(at[2], 200);
}

// Down into the part, along X1 fast and X2 slowly (F100: 6 s for the inch),
// up Y and back: stopped 4.5 s into the motion the tool is on X2, and the
// decoder read on to the end.
const std::vector<std::string> kSlowSecondCut = {"G90",       "G70",          "G00 X0 Y0 Z0.1", "G01 Z-0.05 F300",
                                                 "G01 X1 F600", "X2 F100",     "Y1 F600",        "X0",
                                                 "G00 Z0.1",  "M02"};

struct RetractPause {
    const char* name;
    RecordingKeyPauseView::Act act;  // in the pause window a key opens
    bool contouring;
};

void PrintTo(const RetractPause& c, std::ostream* os) { *os << c.name; }

class PauseDuringTheRetract : public RetractLastMove, public ::testing::WithParamInterface<RetractPause> {};

// A key on the retract's way back, then the pause window's Continue, Step or
// Stop Program: the retract is no run, and the editor ends holding the
// program as the stopped run gave it back, unchanged and not marked as
// changed; after Continue or Step the retract ends at the block's start.
TEST_P(PauseDuringTheRetract, LeavesTheProgramInTheEditor) {
    const RetractPause& c = GetParam();
    RunAndStopAfter(kSlowSecondCut, c.contouring, 4.5);
    if (HasFatalFailure()) return;
    const std::string program = screen.editor.Text();
    ASSERT_EQ(program.rfind("G90\r\nG70\r\n", 0), 0u) << "the stop gave the program back";
    // As after File > Save.
    gInterp.ProgSaved = -1;
    const int32_t stoppedAt = Counter(sim::kX);
    screen.keyPause.Script({c.act});
    std::optional<std::string> whilePaused;
    screen.keyPause.onAct = [&](RecordingKeyPauseView::Act, KeyPauseDialog&) { whilePaused = screen.editor.Text(); };
    bool keyed = false;
    clock.OnPump([&] {
        if (keyed || Counter(sim::kX) > stoppedAt - 250) return;
        keyed = true;
        QApplication::setActiveWindow(&*main);
        QTest::keyClick(Focused(), Qt::Key_Down);
    });
    Retract();
    clock.OnPump(nullptr);
    screen.keyPause.onAct = nullptr;
    ASSERT_TRUE(keyed) << "the tool went back";
    ASSERT_EQ(screen.keyPause.shown.size(), 1u) << "the key paused the retract";
    EXPECT_EQ(whilePaused, program) << "while the pause window was open";
    EXPECT_EQ(screen.editor.Text(), program);
    EXPECT_EQ(gInterp.ProgSaved, -1) << "nothing the operator did changed the program";
    if (c.act != RecordingKeyPauseView::Act::Stop) {
        EXPECT_TRUE(Texts().empty()) << ::testing::PrintToString(Texts());
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 0, -100})) << "back at the start of X2";
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Acts, PauseDuringTheRetract,
    ::testing::Values(RetractPause{"Continue", RecordingKeyPauseView::Act::Continue, true},
                      RetractPause{"ContinueWithoutContouring", RecordingKeyPauseView::Act::Continue, false},
                      RetractPause{"Step", RecordingKeyPauseView::Act::Step, true},
                      RetractPause{"StepWithoutContouring", RecordingKeyPauseView::Act::Step, false},
                      RetractPause{"StopProgram", RecordingKeyPauseView::Act::Stop, true},
                      RetractPause{"StopProgramWithoutContouring", RecordingKeyPauseView::Act::Stop, false}),
    [](const ::testing::TestParamInfo<RetractPause>& info) { return std::string(info.param.name); });

// A plunge after a rapid move: to X 0.5 Y 0.3 at rapid, down to Z -0.1 and
// up again; then the machine is sent back to its start by one of the
// commands below.
const std::vector<std::string> kPlunge = {"G90", "G00 X0.5 Y0.3", "G01 Z-0.1 F2000", "G00 Z0.5", "M02"};

// The commands that take the tool back to its start.
enum class Back { Menu, Toolbar, JogWindow, RunStart, Exit, Home, ProgramsLimitSeek };

struct BackToStart {
    const char* name;
    Back command;
};

void PrintTo(const BackToStart& c, std::ostream* os) { *os << c.name; }

class RetractAfterAReturn : public RetractLastMove, public ::testing::WithParamInterface<BackToStart> {
protected:
    void GoBack(Back command) {
        switch (command) {
            case Back::Menu: return Choose("mnuCtrlRetToStrt");
            case Back::Toolbar: return Choose("Toolbar1.Buttons(20)");
            case Back::JogWindow: return InJogWindow(JogReturnToStart_Click);
            case Back::RunStart:
                // Yes to the run's own question, then No to machining the
                // untested program: the run ends before its first block.
                gParams.ReturnToStartPrompt = -1;
                gInterp.ProgramTested = 0;
                dialogs.Answer(vbYes);
                dialogs.Answer(vbNo);
                return Choose("mnuRunAutoRun");
            case Back::Exit:
                // Yes to the exit's question, Cancel to saving the program.
                gInterp.ProgSaved = 0;
                dialogs.Answer(vbYes);
                dialogs.Answer(vbCancel);
                Choose("mnuFileExit");
                EXPECT_FALSE(gMainWin.QuitRequested);
                return;
            case Back::Home:
                gParams.XLimitDir = gParams.YLimitDir = gParams.ZLimitDir = -1;
                for (int motor : {sim::kX, sim::kY, sim::kZ}) board.Machine().SetTravel(motor, -400, 1000000);
                Choose("mnuCtrlHomeLmts");
                EXPECT_EQ(XYZ(), (std::vector<int32_t>{-400, -400, -400})) << "on the sensors";
                return;
            case Back::ProgramsLimitSeek:
                // A program of its own seeks the X- limit and stores where.
                gParams.XLimitDir = -1;
                board.Machine().SetTravel(sim::kX, -400, 1000000);
                Program({"M29 X (XHOME)", "M02"});
                Choose("mnuRunAutoRun");
                EXPECT_EQ(Counter(sim::kX), -400) << "on the sensor";
                return;
        }
    }
};

// Whatever took the tool back, the previous block's words describe no move
// of the tool any more: the retract sends nothing (before, a rapid from the
// start down to Z -0.1 at X 0.5 Y 0.3) and says so.
TEST_P(RetractAfterAReturn, SendsNothing) {
    Program(kPlunge);
    gParams.UseContinuousContouring = -1;
    Choose("mnuRunAutoRun");
    ASSERT_EQ(XYZ(), (std::vector<int32_t>{1000, 600, 1000})) << "the program ran";
    dialogs.Clear();
    GoBack(GetParam().command);
    ExpectBoardStaysPut();
    const std::vector<int32_t> at = XYZ();
    EXPECT_EQ(Retract(), std::vector<std::string>{});
    EXPECT_EQ(Texts(), std::vector<std::string>{kUnableToRetract});
    EXPECT_EQ(XYZ(), at);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Commands, RetractAfterAReturn,
                         ::testing::Values(BackToStart{"ReturnToolToStart", Back::Menu},
                                           BackToStart{"TheToolbarsReturn", Back::Toolbar},
                                           BackToStart{"TheJogWindowsReturn", Back::JogWindow},
                                           BackToStart{"TheRunStartsReturn", Back::RunStart},
                                           BackToStart{"TheExitsReturn", Back::Exit},
                                           BackToStart{"HomeToLimits", Back::Home},
                                           BackToStart{"TheProgramsLimitSeek", Back::ProgramsLimitSeek}),
                         [](const ::testing::TestParamInfo<BackToStart>& info) { return std::string(info.param.name); });

// The next run's words give the retract its move again.
TEST_F(RetractLastMove, AfterAReturnTheNextRunsMoveIsRetracted) {
    Program(kPlunge);
    Choose("mnuRunAutoRun");
    Choose("mnuCtrlRetToStrt");
    Program({"G90", "G00 X0.5", "M02"});
    Choose("mnuRunAutoRun");
    EXPECT_EQ(Retract(), std::vector<std::string>{"M-1000,0,0,0"});
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 1000}));
}

}  // namespace
}  // namespace qv::test
