// The controller cutting a whole arc by itself: the plane, velocity and arc
// commands, their result, and the arc's rest after a stop part way.
#include "app/link/controller_arc.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/config/product.h"
#include "app/interp/circular_interpolation.h"
#include "app/link/accumulated_errors.h"
#include "tests/interp/arc_fixture.h"
#include "tests/link/move_fixture.h"

namespace qv::test {
namespace {

using sim::kA;
using sim::kX;
using sim::kY;
using sim::kZ;
using Commands = std::vector<std::string>;
using Act = RecordingKeyPauseView::Act;

// Both axes of the plane step alike and chords are not asked for: the
// controller cuts each arc.
void CutArcsOnTheController() {
    gParams.ChordsPerCircle = 4;
    gParams.UseChords = 0;
    gInterp.ArcCenterMode = 1;
    gDisplay.MachineMode = 1;
    gDisplay.GraphicsMode = 0;
}

class ControllerArcOnBoard : public MoveFixture {
protected:
    void SetUp() override {
        MoveFixture::SetUp();
        CutArcsOnTheController();
        FreshBoard();
    }
    // A board as it starts; a slow arc takes thousands of counter polls, so
    // its sink keeps every command.
    void FreshBoard() {
        board = sim::Qb710Board(115200);
        executed.clear();
        board.SetCommandSink([this](const std::string& c) {
            if (c.empty() || std::string("E$/[>").find(c[0]) == std::string::npos) executed.push_back(c);
        });
    }
    // The commands the board executed, without the watch's polls and questions.
    std::vector<std::string> executed;
    // The tool stands at (x, y, z) units.
    void StartAt(float x, float y, float z) {
        board.Machine().SetCounter(kX, static_cast<int32_t>(x * 2000));
        board.Machine().SetCounter(kY, static_cast<int32_t>(y * 2000));
        board.Machine().SetCounter(kZ, static_cast<int32_t>(z * 2000));
        gLink.mxpos = gLink.XTarget = x;
        gLink.mypos = gLink.YTarget = y;
        gLink.mzpos = gLink.ZTarget = z;
    }
};

// «G02 X0 Y1 I-1 J0» from (1, 0) at 0.05 units a second: three quarters of
// a circle, cut by the board in one command.
TEST_F(ControllerArcOnBoard, ExactTrafficOfAnXYArc) {
    StartAt(1, 0, 0);
    SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
    gInterp.FeedRate = 0.05f;
    CircularMove();
    EXPECT_EQ(executed, (Commands{"P1,3,2", "V100", "A-2000,0,-2000,2000,1", "S"}));
    EXPECT_EQ(Counter(kX), 0);
    EXPECT_EQ(Counter(kY), 2000);
    EXPECT_FLOAT_EQ(gLink.mxpos, 0);
    EXPECT_FLOAT_EQ(gLink.mypos, 1);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(gMotion.MoveResult, 0);
    EXPECT_TRUE(dialogs.Messages().empty());
    // On the line: upper case, framed, address 1, 7-bit checksum.
    const std::string& wire = port.Written();
    const std::string plane = Bytes({0x81, 0x50, 0x31, 0x2C, 0x33, 0x2C, 0x32, 0x81, 0x40});
    const std::string velocity = Bytes({0x81, 0x56, 0x31, 0x30, 0x30, 0x81, 0x69});
    const std::string arc = sim::Qb710Board::Frame("A-2000,0,-2000,2000,1", 1);
    const size_t p = wire.find(plane), v = wire.find(velocity), a = wire.find(arc);
    ASSERT_NE(p, std::string::npos);
    ASSERT_NE(v, std::string::npos);
    ASSERT_NE(a, std::string::npos);
    EXPECT_LT(p, v);
    EXPECT_LT(v, a);
}

// The plane command names the plane's motors; the rate comes from the first
// axis's resolution and never exceeds maxspeed; the direction carries both
// axes' polarities, as do the step counts.
TEST_F(ControllerArcOnBoard, PlanesRatesAndDirections) {
    struct Case {
        const char* name;
        int16_t plane, g;
        int16_t xPolarity;
        float xStepsPerRev;  // X at 200 steps per revolution: 1000 steps per unit
        float feed;
        Commands traffic;
    } cases[] = {
        {"XY G03", 1, 3, 1, 400, 0.5f, {"P1,3,2", "V1000", "A-2000,0,-2000,2000,-1"}},
        {"XZ G02", 2, 2, 1, 400, 0.5f, {"P1,2,2", "V1000", "A-2000,0,-2000,2000,1"}},
        // YZ takes Y's resolution for the rate; X may differ.
        {"YZ G02", 3, 2, 1, 200, 0.5f, {"P3,2", "V1000", "A-2000,0,-2000,2000,1"}},
        {"XY G02, X reversed", 1, 2, -1, 400, 0.5f, {"P1,3,2", "V1000", "A2000,0,2000,2000,-1"}},
        {"XZ G03, X reversed", 2, 3, -1, 400, 0.5f, {"P1,2,2", "V1000", "A2000,0,2000,2000,1"}},
        // Arcs run unramped: at most maxspeed, not maxrampedspeed.
        {"XY fast feed", 1, 2, 1, 400, 50, {"P1,3,2", "V2000", "A-2000,0,-2000,2000,1"}},
    };
    for (const auto& c : cases) {
        FreshBoard();
        gParams.XPolarity = c.xPolarity;
        gParams.XStepsPerRev = c.xStepsPerRev;
        const int first = c.plane == 3 ? kY : kX;
        const int second = c.plane == 1 ? kY : kZ;
        SetArcBlock(c.plane, c.g, 1, 0, 0, 1, -1, 0);
        gLink.mxpos = gLink.mypos = gLink.mzpos = 0;
        gLink.XTarget = gLink.YTarget = gLink.ZTarget = 0;
        if (c.plane == 3) gLink.mypos = gLink.YTarget = 1;
        else gLink.mxpos = gLink.XTarget = 1;
        // A reversed axis counts the other way.
        board.Machine().SetCounter(first, first == kX ? 2000 * c.xPolarity : 2000);
        gInterp.FeedRate = c.feed;
        CircularMove();
        Commands arc = executed;
        ASSERT_GE(arc.size(), 3u) << c.name;
        arc.resize(3);
        EXPECT_EQ(arc, c.traffic) << c.name;
        EXPECT_EQ(Counter(first), 0) << c.name;
        EXPECT_EQ(Counter(second), 2000) << c.name;
        EXPECT_TRUE(dialogs.Messages().empty()) << c.name;
        gParams.XPolarity = 1;
        gParams.XStepsPerRev = 400;
    }
}

// A full circle: the end offsets are 0 and the centre offsets carry it. Its
// counters stand at the target before the board's first step, at ten steps
// a second for a tenth of a second: the watch waits until the board has cut
// the whole circle, and only then does the closing move go out.
TEST_F(ControllerArcOnBoard, FullCircle) {
    StartAt(1, 0, 0);
    SetArcBlock(1, 3, 1, 0, 1, 0, -0.5f, 0.25f);
    gInterp.ZParam = -0.25f;
    gInterp.FeedRate = 0.005f;
    bool sentWhileCutting = false;  // the closing move's velocity or move
    board.SetCommandSink([&](const std::string& c) {
        if (c.empty() || std::string("E$/[>").find(c[0]) != std::string::npos) return;
        executed.push_back(c);
        if (c[0] != 'V' && c[0] != 'M') return;
        board.Machine().Advance(clock.MonotonicSeconds());  // the sink hears a command before the board runs it
        if (board.Machine().Moving()) sentWhileCutting = true;
    });
    int32_t leftmost = Counter(kX);
    clock.OnPump([&] { leftmost = std::min(leftmost, Counter(kX)); });
    CircularMove();
    EXPECT_EQ(executed, (Commands{"P1,3,2", "V10", "A-1000,500,0,0,-1", "S", "V10", "M0,-500,0,0", "S"}));
    EXPECT_FALSE(sentWhileCutting);
    // Round the centre (0.5, 0.25), radius 0.56: through X -0.06 and back.
    EXPECT_LT(leftmost, -100);
    EXPECT_EQ(Counter(kX), 2000);
    EXPECT_EQ(Counter(kY), 0);
    EXPECT_EQ(Counter(kZ), -500);
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

// A board that stops short of the arc's end with no switch closed and the
// shield shut has not cut the arc: the run ends there with a message, the
// board is told to stop, and no straight move runs on to the block's end.
// Whether it still claims a speed or not, and for a full circle too.
TEST_F(ControllerArcOnBoard, ABoardThatStopsShortOfTheEndEndsTheRun) {
    struct Case {
        const char* name;
        float a1, b1, p, q;
        bool reportsSpeed;
    } cases[] = {
        {"three quarters, no speed", 0, 1, -1, 0, false},
        {"three quarters, still a speed", 0, 1, -1, 0, true},
        {"full circle", 1, 0, -0.5f, 0.25f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FreshBoard();
        dialogs.Clear();
        gInterp.ProgramRunning = -1;
        StartAt(1, 0, 0);
        SetArcBlock(1, 2, 1, 0, c.a1, c.b1, c.p, c.q);
        gInterp.ZParam = -0.25f;
        gInterp.FeedRate = 1;
        board.Machine().StallAt(kX, 1000, c.reportsSpeed);  // halfway down to X 0
        CircularMove();
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].text, "The QB710 stopped the arc short of its end point.\r\rThe run is stopped.");
        EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly + vbCritical);
        EXPECT_EQ(gInterp.ProgramRunning, 0);
        EXPECT_NE(std::find(executed.begin(), executed.end(), "Q"), executed.end());
        for (const auto& cmd : executed) EXPECT_NE(cmd[0], 'M') << cmd;
        // Let the board run on: nothing moves any more.
        const int32_t x = Counter(kX), y = Counter(kY);
        clock.Advance(60);
        board.Advance(clock.MonotonicSeconds());
        EXPECT_EQ(Counter(kX), x);
        EXPECT_EQ(Counter(kY), y);
        EXPECT_EQ(Counter(kZ), 0);
        EXPECT_FALSE(board.Machine().Moving());
    }
}

// The third axis's word is reached by a straight move after the arc; an A
// word moves nothing. With the drawing on, every chord is drawn before the
// board moves.
TEST_F(ControllerArcOnBoard, ClosingMoveAfterTheDrawnChords) {
    gDisplay.GraphicsMode = 1;
    UseMillDrawingMovesAtTheSurface();
    StartAt(1, 0, 0);
    SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
    gInterp.ZParam = -0.25f;
    gInterp.AParam = 45;
    gInterp.FeedRate = 1;
    gParams.Axis4Type = 1;
    CircularMove();
    EXPECT_EQ(executed, (Commands{"P1,3,2", "V2000", "A-2000,0,-2000,2000,1", "S", "V2000",
                                          "M0,-500,0,0", "S"}));
    // The chords and the closing move, which goes down into the blank: a disc.
    EXPECT_EQ(screen.canvas.CallsOf("Line").size() + screen.canvas.CallsOf("Circle").size(), 4u + 1 + 1);
    EXPECT_EQ(screen.canvas.CallsOf("Circle").size(), 1u);
    EXPECT_EQ(Counter(kZ), -500);
    EXPECT_EQ(Counter(kA), 0);
}

// The status word after the arc names every closed switch of the plane's
// axes; input bits and the switches of the other axes do not count.
TEST_F(ControllerArcOnBoard, LimitSwitchesAfterTheArc) {
    struct Case {
        const char* name;
        int16_t plane;
        int travelMotor;        // -1: none
        int closedByHand;       // limit bit closed before the arc, -1 none
        bool input;
        const char* message;    // "" none
    } cases[] = {
        {"XY bound on X", 1, kX, -1, true, "Unexpected limit switch closure on: X- (M1-)"},
        {"XY two switches", 1, kX, 4, false, "Unexpected limit switch closure on: X- (M1-), Y- (M3-)"},
        {"XZ bound on Z", 2, kZ, -1, false, "Unexpected limit switch closure! Z- (M2-)"},
        {"XY input only", 1, -1, -1, true, ""},
        {"XY a Z switch", 1, -1, 2, false, ""},
    };
    for (const auto& c : cases) {
        FreshBoard();
        dialogs.Clear();
        gInterp.ProgramRunning = -1;
        StartAt(1, 0, 0);
        SetArcBlock(c.plane, 2, 1, 0, 0, 1, -1, 0);
        gInterp.FeedRate = 1;
        // Clockwise from (1, 0) the arc first dips below 0 on its second axis.
        if (c.travelMotor >= 0) board.Machine().SetTravel(c.travelMotor, -1000, 100000);
        if (c.closedByHand >= 0) board.Machine().SetLimitSwitch(c.closedByHand, true);
        board.Machine().SetInput(1, c.input);
        CircularMove();
        if (*c.message == 0) {
            EXPECT_TRUE(dialogs.Messages().empty()) << c.name;
            EXPECT_EQ(gInterp.ProgramRunning, -1) << c.name;
            continue;
        }
        ASSERT_EQ(dialogs.Messages().size(), 1u) << c.name;
        EXPECT_EQ(dialogs.Messages()[0].text, c.message) << c.name;
        EXPECT_EQ(dialogs.Messages()[0].style, vbOKOnly) << c.name;
        EXPECT_EQ(dialogs.Messages()[0].title, kAppTitle) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.name;
        // No closing move.
        for (const auto& cmd : executed) EXPECT_NE(cmd[0], 'M') << c.name;
    }
}

// The board holds the arc part way when its shield opens: as a straight
// move stopped by the shield, the run ends there, without the closing move.
TEST_F(ControllerArcOnBoard, ShieldOpenedDuringTheArcEndsTheRun) {
    StartAt(1, 0, 0);
    SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
    gInterp.ZParam = -0.5f;
    gInterp.FeedRate = 1;
    bool opened = false;
    clock.OnPump([&] {
        if (opened || Counter(kX) >= 0) return;
        opened = true;
        board.Machine().SetShieldOpen(true, clock.MonotonicSeconds());
    });
    CircularMove();
    ASSERT_TRUE(opened);
    EXPECT_GT(Counter(kX), -2000);  // held short of the arc's end
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "Shield is Open! Close shield to resume machining!");
    EXPECT_EQ(gMotion.MoveStop, 51);
    for (const auto& c : executed) EXPECT_NE(c[0], 'M') << c;
    EXPECT_EQ(Counter(kZ), 0);
    // Closing the shield must not let the board finish the arc.
    ExpectBoardStaysPut();
}

// The board's pause input holds the arc where it is; after Continue the board
// cuts the rest of the same arc: one arc command, and the tool ends at the
// arc's end. Stop instead ends the run there.
TEST_F(ControllerArcOnBoard, PendantPauseDuringTheArc) {
    for (const auto act : {Act::Continue, Act::Stop}) {
        FreshBoard();
        gInterp.ProgramRunning = -1;
        StartAt(1, 0, 0);
        SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
        gInterp.ZParam = -0.5f;
        gInterp.FeedRate = 1;
        bool paused = false;
        clock.OnPump([&] {
            if (paused || Counter(kX) >= 0) return;
            paused = true;
            board.Machine().SetPauseInput(true);
            board.Machine().SetHoldInput(true, clock.MonotonicSeconds());
        });
        screen.keyPause.onAct = [this](Act, KeyPauseDialog&) {
            board.Machine().SetPauseInput(false);
            board.Machine().SetHoldInput(false, clock.MonotonicSeconds());
        };
        screen.keyPause.Script({act});
        CircularMove();
        ASSERT_TRUE(paused);
        int arcs = 0, moves = 0;
        for (const auto& c : executed) {
            arcs += c[0] == 'A';
            moves += c[0] == 'M';
        }
        EXPECT_EQ(arcs, 1);
        if (act == Act::Continue) {
            EXPECT_EQ(Counter(kX), 0);
            EXPECT_EQ(Counter(kY), 2000);
            EXPECT_EQ(Counter(kZ), -1000);  // the closing move
            EXPECT_EQ(moves, 1);
            EXPECT_NE(gInterp.ProgramRunning, 0);
        } else {
            EXPECT_EQ(moves, 0);
            EXPECT_EQ(gInterp.ProgramRunning, 0);
        }
    }
    EXPECT_EQ(screen.keyPause.shown.size(), 2u);
}

// Off line, the arc's result is not a reply field left over from an earlier
// counter read (which could read as a limit or a pause).
TEST_F(ControllerArcOnBoard, NoResultIsReadFromAClosedLink) {
    StartAt(1, 0, 0);
    gLink.QB710InUse = 0;
    gLink.ISParam[2] = 3;  // an old Z counter
    SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
    CircularMove();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(gInterp.ProgramRunning, -1);
    EXPECT_EQ(gMotion.MoveResult, 0);
}

// An arc whose steps do not fit 32 bits is not sent: the plane routine's
// error, and the run ends.
TEST_F(ControllerArcOnBoard, ArcBeyondTheStepRangeIsNotSent) {
    StartAt(0, 0, 0);
    SetArcBlock(1, 2, 0, 0, 0, 0, -2e6f, 0);
    gInterp.FeedRate = 1;
    CircularMove();
    for (const auto& c : executed) EXPECT_EQ(std::string("PVAM").find(c[0]), std::string::npos) << c;
    ASSERT_GE(dialogs.Messages().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].text, "CircleXY ( )\r\n\r\nError #6 :  Overflow");
    EXPECT_EQ(gInterp.ProgramRunning, 0);
}

class ControllerArcOnCard : public ArcOnCard {
protected:
    ControllerArcOnCard() { CutArcsOnTheController(); }
};

TEST_F(ControllerArcOnCard, ExactTrafficOfAnXYArc) {
    StartAt(1, 0, 0);
    SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
    gInterp.FeedRate = 0.05f;
    CircularMove();
    EXPECT_EQ(card.Commands(), (Commands{"p1,3", "v20000", "a-2000,0,-2000,2000,1", "e", "e"}));
    EXPECT_EQ(card.Written()[2], "a-2000,0,-2000,2000,1\r\n");
    EXPECT_EQ(card.Counter(kX), 0);
    EXPECT_EQ(card.Counter(kY), 2000);
    EXPECT_TRUE(dialogs_.Messages().empty());
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

TEST_F(ControllerArcOnCard, PlaneCommands) {
    struct Case {
        int16_t plane;
        const char* command;
    } cases[] = {{1, "p1,3"}, {2, "p1,2"}, {3, "p3,2"}};
    for (const auto& c : cases) {
        card = sim::CardSim();
        StartAt(c.plane == 3 ? 0 : 1, c.plane == 3 ? 1 : 0, 0);
        SetArcBlock(c.plane, 2, 1, 0, 0, 1, -1, 0);
        CircularMove();
        ASSERT_GE(card.Commands().size(), 3u);
        EXPECT_EQ(card.Commands()[0], c.command);
        EXPECT_EQ(card.Commands()[2], "a-2000,0,-2000,2000,1");
    }
}

// A card's limit answer: the switch named by its code; XZ and YZ say it
// differently. The card stops where its circle crossed the bound, between
// the arc's ends.
TEST_F(ControllerArcOnCard, LimitOnTheWay) {
    struct Case {
        int16_t plane;
        const char* message;
    } cases[] = {{1, "Unexpected limit switch closure on: Y- (M3-)"},
                 {2, "Unexpected limit switch closure! Z- (M2-)"},
                 {3, "Unexpected limit switch closure! Z- (M2-)"}};
    for (const auto& c : cases) {
        card = sim::CardSim();
        dialogs_.Clear();
        gInterp.ProgramRunning = -1;
        StartAt(c.plane == 3 ? 0 : 1, c.plane == 3 ? 1 : 0, 0);
        SetArcBlock(c.plane, 2, 1, 0, 0, 1, -1, 0);
        card.SetTravel(c.plane == 1 ? kY : kZ, -1000, 100000);
        CircularMove();
        ASSERT_EQ(dialogs_.Messages().size(), 1u) << c.plane;
        EXPECT_EQ(dialogs_.Messages()[0].text, c.message) << c.plane;
        EXPECT_EQ(dialogs_.Messages()[0].title, kAppTitle) << c.plane;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.plane;
        EXPECT_EQ(card.Counter(c.plane == 1 ? kY : kZ), -1000) << c.plane;
        for (const auto& cmd : card.Commands()) EXPECT_NE(cmd[0], 'm') << c.plane;
    }
}

// The card stops the arc part way (a pause, an encoder error corrected, the
// shield closed again): the rest is cut as an arc from where the tool stands,
// about the same centre, never straight through the part.
TEST_F(ControllerArcOnCard, RestOfTheArcAfterAStopPartWay) {
    struct Case {
        const char* name;
        int16_t plane;
        int32_t result;
        int answer;  // to the encoder question
    } cases[] = {
        {"XY pause", 1, 185, 0}, {"XZ pause", 2, 129, 0}, {"YZ pause", 3, 185, 0},
        {"XY encoder corrected", 1, 33, vbYes}, {"XY shield", 1, 51, 0},
    };
    for (const auto& c : cases) {
        card = sim::CardSim();
        dialogs_.Clear();
        gInterp.ProgramRunning = -1;
        const bool yz = c.plane == 3;
        StartAt(yz ? 0 : 1, yz ? 1 : 0, 0);
        // Three quarters clockwise about the origin; it stops two thirds of
        // the way, at (-1, 0) in the plane.
        SetArcBlock(c.plane, 2, 1, 0, 0, 1, -1, 0);
        card.ForceMoveResult(c.result, 2.0 / 3);
        if (c.answer) dialogs_.Answer(c.answer);
        screen_.keyPause.Script({Act::Continue});
        CircularMove();
        Commands arcs;
        for (const auto& cmd : card.Commands())
            if (cmd[0] == 'a' || cmd[0] == 'm') arcs.push_back(cmd);
        // From (-1, 0) the centre is 1 unit along +a, the end 1 unit along
        // each axis.
        EXPECT_EQ(arcs, (Commands{"a-2000,0,-2000,2000,1", "a2000,0,2000,2000,1"})) << c.name;
        EXPECT_EQ(card.Counter(yz ? kY : kX), 0) << c.name;
        EXPECT_EQ(card.Counter(c.plane == 1 ? kY : kZ), 2000) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, -1) << c.name;
        EXPECT_EQ(gMotion.MoveResult, 0) << c.name;
    }
    // The pause dialog was shown for each pause.
    EXPECT_EQ(screen_.keyPause.shown.size(), 3u);
}

// Stop in the pause dialog, or No to the encoder question, ends the arc where
// the card stopped: no rest, no closing move.
TEST_F(ControllerArcOnCard, StopAfterAStopPartWay) {
    struct Case {
        const char* name;
        int32_t result;
    } cases[] = {{"pause, Stop", 185}, {"encoder, No", 32}};
    for (const auto& c : cases) {
        card = sim::CardSim();
        dialogs_.Clear();
        gInterp.ProgramRunning = -1;
        StartAt(1, 0, 0);
        SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0, 0.5f);
        gInterp.ZParam = 0.75f;
        card.ForceMoveResult(c.result, 2.0 / 3);
        if (c.result == 32) dialogs_.Answer(vbNo);
        screen_.keyPause.Script({Act::Stop});
        CircularMove();
        Commands moves;
        for (const auto& cmd : card.Commands())
            if (cmd[0] == 'a' || cmd[0] == 'm') moves.push_back(cmd);
        EXPECT_EQ(moves, (Commands{"a-2000,0,-2000,2000,1"})) << c.name;
        EXPECT_EQ(card.Counter(kX), -2000) << c.name;
        EXPECT_EQ(gInterp.ProgramRunning, 0) << c.name;
    }
    // No to the encoder question: the block's words take the machine position.
    EXPECT_EQ(dialogs_.Messages().back().text, "Encoder error on X axis\rCorrect and Continue?");
    EXPECT_FLOAT_EQ(gInterp.XParam, -1);
    EXPECT_FLOAT_EQ(gInterp.YParam, 0);
}

// A typed arc block: the centre offset is no motion, so converting it leaves
// the rounding carry of the interactive moves alone.
TEST_F(ControllerArcOnCard, CentreOffsetLeavesTheRoundingCarryAlone) {
    gInterp.ProgramRunning = 0;
    gInterp.InteractiveCommand = -1;
    gDisplay.mnuRunCheckSyntax = 0;
    StartAt(1, 0, 0);
    SetArcBlock(1, 2, 1, 0, 0, 1, -1.00025f, 0);  // 2000.5 steps to the centre
    CircularMove();
    ASSERT_GE(card.Commands().size(), 3u);
    EXPECT_EQ(card.Commands()[2], "a-2000,0,-2000,2000,1");
    EXPECT_EQ(GetAccumulatedError(AccumulatedErrors::X), 0);
}

// A pause at the very end of the arc leaves nothing to cut: an end offset of
// 0 would be a whole circle.
TEST_F(ControllerArcOnCard, PauseAtTheEndLeavesNoRest) {
    StartAt(1, 0, 0);
    SetArcBlock(1, 2, 1, 0, 0, 1, -1, 0);
    card.ForceMoveResult(185, 1);
    screen_.keyPause.Script({Act::Continue});
    CircularMove();
    Commands moves;
    for (const auto& cmd : card.Commands())
        if (cmd[0] == 'a' || cmd[0] == 'm') moves.push_back(cmd);
    EXPECT_EQ(moves, (Commands{"a-2000,0,-2000,2000,1"}));
    EXPECT_EQ(card.Counter(kX), 0);
    EXPECT_EQ(card.Counter(kY), 2000);
    EXPECT_EQ(gInterp.ProgramRunning, -1);
}

}  // namespace
}  // namespace qv::test
