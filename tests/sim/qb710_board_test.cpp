/*
 * Tests the board simulator at three levels: framed bytes through Qb710Board, bare commands
 * through Qb710Machine, and the line-based CardSim. Time is a number of seconds handed to Receive,
 * Execute and Advance, so nothing waits on a real clock and a move can be looked at part way.
 * Times given to one machine run forward, since each call carries the motion on from the last.
 * Moves are relative, and their fields, like those of the \"E\" answer, run X, Z, Y, A.
 */
#include "sim/qb710_board.h"

#include <gtest/gtest.h>

#include "sim/card_sim.h"

namespace qv::sim {
namespace {

// Sends one command to address 1 at the board's current rate, so the board hears it even after a
// baud change. The output chunks are joined and their rates dropped; a test that cares about rates
// has to read TakeOutput itself.
std::string Answer(Qb710Board& board, const std::string& command, double now = 0) {
    board.Receive(Qb710Board::Frame(command, 1), board.Baud(), now);
    std::string out;
    for (auto& c : board.TakeOutput()) out += c.bytes;
    return out;
}

// Every command here gets two frames: its letter with \\x03, then the response. A command with bad
// parameters is still acknowledged, and the refusal, the letter with \\x0E, comes in the second
// frame. An empty field between others, as in \"M1,,2\", is refused, although trailing fields may
// be left out.
TEST(Qb710Board, AnswersWithAcknowledgeAndResponse) {
    struct Case {
        const char* command;
        std::string response;
    } cases[] = {
        {"Q", "Q"}, {"?", "?QB710 Simulator 1.00"}, {"%", "%4096"}, {"E", "E0,0,0,0,0"}, {"E1", "E0,0,0,0,0"},
        {"S", "S0"}, {"/", "/0"}, {"[", "[1"}, {"$", "$0"}, {">47", ">0"}, {"F1000,2000,50000", "F"},
        {"G640,3200,6400,32000,64000", "G"}, {"J0", "J"}, {"I1", "I"}, {";1", ";"}, {"V500", "V"},
        {"L1,2,3,4", "L"}, {"C1,0", "C"}, {"D1,1,1,1", "D"}, {"B0,0,0,0", "B"}, {"{", "{"}, {"}", "}"},
        {"X1", "X"}, {"P1,3,2", "P"}, {"(30", "("}, {")", ")"},
        {"M1,2,3,4,5", std::string("M\x0E")}, {"M", std::string("M\x0E")}, {"M1,,2", std::string("M\x0E")},
        {"K640", std::string("K\x0E")}, {"C9,1", std::string("C\x0E")},
    };
    for (const auto& c : cases) {
        // A new board for each case keeps counters, inputs and settings at their starting values,
        // which answers such as \"E0,0,0,0,0\" rely on.
        Qb710Board board;
        std::string letter(1, c.command[0]);
        EXPECT_EQ(Answer(board, c.command), Qb710Board::Frame(letter + "\x03", 1) + Qb710Board::Frame(c.response, 1))
            << c.command;
    }
}

TEST(Qb710Board, IgnoresBadChecksumsOtherRatesAndOtherAddresses) {
    Qb710Board board(38400);
    std::string frame = Qb710Board::Frame("Q", 1);
    // Flipping one bit of the last byte spoils the checksum and leaves the rest of the frame
    // whole.
    frame.back() ^= 1;
    board.Receive(frame, 38400, 0);
    board.Receive(Qb710Board::Frame("Q", 1), 115200, 0);
    board.Receive(Qb710Board::Frame("Q", 2), 38400, 0);
    EXPECT_TRUE(board.TakeOutput().empty());
    // Only the spoiled checksum counts as a bad frame; the frames at another rate or for address 2
    // are dropped without being counted.
    EXPECT_EQ(board.BadFrames(), 1);
    // Noise before a frame does not hide it.
    board.Receive("\x20\x33" + Qb710Board::Frame("Q", 1), 38400, 0);
    // The list holds the last \"Q\" alone, so none of the three ignored frames was taken as a
    // command.
    EXPECT_EQ(board.Commands(), (std::vector<std::string>{"Q"}));
}

TEST(Qb710Board, AnswersFramesToAddressZeroWithItsOwnAddress) {
    Qb710Board board(9600, 5);
    // Both frames come in one call, so the board has to go on parsing after the first. The baud
    // change goes last because it alters the rate at which the board listens.
    board.Receive(Qb710Board::Frame("*", 0) + Qb710Board::Frame("~1", 0), 9600, 0);
    std::string out;
    for (auto& c : board.TakeOutput()) out += c.bytes;
    EXPECT_EQ(out, Qb710Board::Frame("*\x03", 5) + Qb710Board::Frame("*\x16", 5) + Qb710Board::Frame("~\x03", 5) +
                       Qb710Board::Frame("~", 5));
    EXPECT_EQ(board.Baud(), 19200);
}

TEST(Qb710Board, RemembersTheLatestCommandsAndHandsEveryOneToItsSink) {
    Qb710Board board;
    std::vector<std::string> sunk;
    board.SetCommandSink([&](const std::string& command) { sunk.push_back(command); });
    // Five more than the history holds, so commands 0 to 4 drop out and \"L5\" becomes the oldest,
    // while the sink still gets all of them.
    const size_t total = kCommandHistory + 5;
    for (size_t i = 0; i < total; ++i) {
        board.Receive(Qb710Board::Frame("L" + std::to_string(i) + ",0,0,0", 1), board.Baud(), 0);
        board.TakeOutput();
    }
    EXPECT_EQ(board.CommandCount(), total);
    const std::vector<std::string> history = board.Commands();
    ASSERT_EQ(history.size(), kCommandHistory);
    EXPECT_EQ(history.front(), "L5,0,0,0");
    EXPECT_EQ(history.back(), "L" + std::to_string(total - 1) + ",0,0,0");
    ASSERT_EQ(sunk.size(), total);
    EXPECT_EQ(sunk.front(), "L0,0,0,0");
    EXPECT_EQ(sunk.back(), history.back());
}

// Each output chunk carries its own rate: the acknowledge leaves at the old 9600 and the response
// at the new 57600. A host therefore has to change its rate between the two frames.
TEST(Qb710Board, BaudSwitchFollowsTheAcknowledge) {
    Qb710Board board(9600);
    board.Receive(Qb710Board::Frame("~3", 1), 9600, 0);
    auto out = board.TakeOutput();
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].baud, 9600);
    EXPECT_EQ(out[1].baud, 57600);
    EXPECT_EQ(board.Baud(), 57600);
}

// The rate applies to the longest motor and the others keep in proportion. X needs 2 s for 2000
// steps, so after 1 s every motor is half-way: Z at -250 of -500, A at 50 of 100. The fifth field
// of \"E\" is 100 while the motors run and 0 at rest.
TEST(Qb710Machine, MovesRunAtTheCommandedRate) {
    Qb710Machine m;
    m.Execute("V1000", 0);
    m.Execute("M2000,-500,0,100", 0);
    m.Advance(1.0);
    EXPECT_EQ(m.Counter(kX), 1000);
    EXPECT_EQ(m.Counter(kZ), -250);
    EXPECT_TRUE(m.Moving());
    EXPECT_EQ(m.Execute("E", 1.0).payload, "E1000,-250,0,50,100");
    m.Advance(5.0);
    EXPECT_EQ(m.Execute("E", 5.0).payload, "E2000,-500,0,100,0");
    // Stop freezes the counters where the move is.
    m.Execute("M1000,0,0,0", 5.0);
    // Half a second at 1000 steps a second gives 500 of the 1000 steps, from 2000 to 2500. The
    // rest is dropped, so time passing up to 9 s adds nothing.
    m.Execute("Q", 5.5);
    m.Advance(9);
    EXPECT_EQ(m.Counter(kX), 2500);
}

// A raw move typed short ("m2000,0,0" in M94) moves the motors it names; the
// fields left out are 0.
TEST(Qb710Machine, MissingTrailingFieldsOfAMoveAreZero) {
    struct Case {
        const char* move;
        int32_t x, z, y, a;
    } cases[] = {{"M2000", 2000, 0, 0, 0}, {"M2000,-300", 2000, -300, 0, 0}, {"M2000,0,0", 2000, 0, 0, 0},
                 {"M0,0,-700", 0, 0, -700, 0}, {"M1,2,3,4", 1, 2, 3, 4}};
    for (const auto& c : cases) {
        Qb710Machine m;
        m.Execute("V1000", 0);
        const Qb710Machine::Reply reply = m.Execute(c.move, 0);
        EXPECT_FALSE(reply.paramError) << c.move;
        EXPECT_EQ(reply.payload, "M") << c.move;
        // Long enough for the longest move here, 2000 steps at 1000 a second.
        m.Advance(10);
        EXPECT_EQ(m.Execute("E", 10).payload, "E" + std::to_string(c.x) + "," + std::to_string(c.z) + "," +
                                                  std::to_string(c.y) + "," + std::to_string(c.a) + ",0")
            << c.move;
    }
}

// Time spent on hold must not count towards the move. X makes 500 steps by 0.5 s, stays there
// until 3.0 and reaches 1000 at 3.5; if the held time counted, it would already be at 2000.
TEST(Qb710Machine, HoldsFreezeTheMotionAndItGoesOnWhereItStopped) {
    struct Case {
        const char* what;
        void (*hold)(Qb710Machine&, double);
        void (*release)(Qb710Machine&, double);
    } cases[] = {
        {"pause command", [](Qb710Machine& m, double t) { m.Execute("{", t); },
         [](Qb710Machine& m, double t) { m.Execute("}", t); }},
        {"hold input", [](Qb710Machine& m, double t) { m.SetHoldInput(true, t); },
         [](Qb710Machine& m, double t) { m.SetHoldInput(false, t); }},
        {"open shield", [](Qb710Machine& m, double t) { m.SetShieldOpen(true, t); },
         [](Qb710Machine& m, double t) { m.SetShieldOpen(false, t); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Qb710Machine m;
        m.Execute("V1000", 0);
        m.Execute("M2000,0,0,0", 0);
        c.hold(m, 0.5);
        EXPECT_EQ(m.Execute("E", 3.0).payload, "E500,0,0,0,0");
        // A held move is still unfinished: Moving() stays true although the speed field reads 0.
        // Code waiting for the end of a move cannot go by the speed alone.
        EXPECT_TRUE(m.Moving());
        c.release(m, 3.0);
        EXPECT_EQ(m.Execute("E", 3.5).payload, "E1000,0,0,0,100");
        m.Advance(10);
        EXPECT_EQ(m.Counter(kX), 2000);
    }
}

// Hold and pause are separate inputs: \">52\" stays 0 while only hold is on. The shield reads the
// other way round, 1 when closed and 0 when open.
TEST(Qb710Machine, InputsAnswerTheRegistersAndThePendantQuery) {
    Qb710Machine m;
    EXPECT_EQ(m.Execute("$", 0).payload, "$0");
    m.SetHoldInput(true);
    EXPECT_EQ(m.Execute("$", 0).payload, "$1");
    EXPECT_EQ(m.Execute(">50", 0).payload, ">1");
    EXPECT_EQ(m.Execute(">52", 0).payload, ">0");
    m.SetPauseInput(true);
    EXPECT_EQ(m.Execute(">52", 0).payload, ">1");
    m.SetShieldOpen(true);
    EXPECT_EQ(m.Execute("[", 0).payload, "[0");
}

// A stalled motor stops at 700 of 2000 with no limit bit in the status word. With reportsSpeed the
// speed field stays at 100 as if the motor still ran, so only counters that no longer change give
// the stall away.
TEST(Qb710Machine, AStallFreezesTheCountersShortOfTheTarget) {
    for (bool reportsSpeed : {false, true}) {
        Qb710Machine m;
        m.StallAt(kX, 700, reportsSpeed);
        m.Execute("V1000", 0);
        m.Execute("M2000,0,0,0", 0);
        m.Advance(5);
        EXPECT_EQ(m.Execute("E", 5).payload, reportsSpeed ? "E700,0,0,0,100" : "E700,0,0,0,0");
        EXPECT_EQ(m.Execute("S", 5).payload, "S0");
    }
}

TEST(Qb710Board, FaultsAimedAtOneLetter) {
    Qb710Board board;
    // The 1 lets one \"E\" through before the fault: the first gets its true answer, the second
    // the broken one. \"V100\" in between does not use up the count, as the fault is tied to its
    // letter.
    board.Faults().Aim('E', "E12x,0,0,0,0", 1);
    board.Faults().AimSilence('S');
    // Silence drops the acknowledge as well as the response.
    EXPECT_EQ(Answer(board, "S"), "");
    EXPECT_EQ(Answer(board, "E"), Qb710Board::Frame("E\x03", 1) + Qb710Board::Frame("E0,0,0,0,0", 1));
    EXPECT_EQ(Answer(board, "V100"), Qb710Board::Frame("V\x03", 1) + Qb710Board::Frame("V", 1));
    EXPECT_EQ(Answer(board, "E"), Qb710Board::Frame("E\x03", 1) + Qb710Board::Frame("E12x,0,0,0,0", 1));
    EXPECT_EQ(Answer(board, "E"), Qb710Board::Frame("E\x03", 1) + Qb710Board::Frame("E0,0,0,0,0", 1));
    // Each aimed fault works once and is then removed, so the third \"E\" is answered normally.
    EXPECT_TRUE(board.Faults().aimed.empty());
}

TEST(Qb710Machine, ArcsEndAtTheirEndPoint) {
    Qb710Machine m;
    m.Execute("V100000", 0);
    m.Execute("P1,3,2", 0);
    // Quarter circle of radius 1000 about (1000, 0): from the origin to (1000, 1000).
    m.Execute("A1000,0,1000,1000,1", 0);
    // The quarter arc is about 1571 steps, or 0.016 s at this rate, so 1 ms falls inside it.
    m.Advance(0.001);
    EXPECT_TRUE(m.Moving());
    m.Advance(1);
    EXPECT_EQ(m.Counter(kX), 1000);
    EXPECT_EQ(m.Counter(kY), 1000);
    EXPECT_EQ(m.Counter(kZ), 0);
}

TEST(Qb710Machine, ArcDirectionOneIsClockwiseInThePlane) {
    // Half circle of radius 1000 about (1000, 0) from the origin to (2000, 0):
    // clockwise (the G02 sense) passes above the X axis, counter-clockwise below.
    // 3141.6 steps of arc at 1000 steps per second: half-way after 1.5708 s.
    struct Case {
        const char* plane;
        const char* arc;
        // The motors that follow the arc's first and second coordinates. The plane command numbers
        // them 1 for X, 2 for Z and 3 for Y, so \"P3,2\" puts the first on Y and the second on Z.
        int first, second;
        int32_t secondHalfWay;
    } cases[] = {
        {"P1,3,2", "A1000,0,2000,0,1", kX, kY, 1000},
        {"P1,3,2", "A1000,0,2000,0,-1", kX, kY, -1000},
        {"P1,2,2", "A1000,0,2000,0,1", kX, kZ, 1000},
        {"P3,2", "A1000,0,2000,0,-1", kY, kZ, -1000},
    };
    for (const auto& c : cases) {
        Qb710Machine m;
        m.Execute("V1000", 0);
        m.Execute(c.plane, 0);
        m.Execute(c.arc, 0);
        m.Advance(1.5708);
        // Two steps of tolerance allow for the rounded half-way time and whole-step counters; the
        // end point below has to match exactly.
        EXPECT_NEAR(m.Counter(c.first), 1000, 2) << c.plane << " " << c.arc;
        EXPECT_NEAR(m.Counter(c.second), c.secondHalfWay, 2) << c.plane << " " << c.arc;
        m.Advance(4);
        EXPECT_EQ(m.Counter(c.first), 2000) << c.plane << " " << c.arc;
        EXPECT_EQ(m.Counter(c.second), 0) << c.plane << " " << c.arc;
    }
}

// Buffered moves start when the buffer closes, not when they were sent: nothing moves in the first
// 5 s. After \")\" at 5, X runs until 6, and only then does Y run, until 7.
TEST(Qb710Machine, ContourBufferRunsAfterItCloses) {
    Qb710Machine m;
    m.Execute("(30", 0);
    m.Execute("V1000", 0);
    m.Execute("M1000,0,0,0", 0);
    m.Execute("M0,0,1000,0", 0);
    m.Advance(5);
    EXPECT_EQ(m.Counter(kX), 0);
    m.Execute(")", 5);
    m.Advance(6);
    EXPECT_EQ(m.Counter(kX), 1000);
    EXPECT_EQ(m.Counter(kY), 0);
    m.Advance(7);
    EXPECT_EQ(m.Counter(kY), 1000);
    EXPECT_FALSE(m.Moving());
}

// The switch ends the move for good: Y stops at 500 and the other 300 steps are lost.
TEST(Qb710Machine, TravelLimitStopsTheMoveAndClosesTheSwitch) {
    Qb710Machine m;
    m.SetTravel(kY, -100, 500);
    m.Execute("V10000", 0);
    m.Execute("M0,0,800,0", 0);
    m.Advance(1);
    EXPECT_EQ(m.Counter(kY), 500);
    EXPECT_FALSE(m.Moving());
    EXPECT_EQ(m.Execute("S", 1).payload, "S32");  // bit 5: Y plus
    EXPECT_EQ(m.Execute("/", 1).payload, "/5");   // the query names Y plus 5
    m.SetInput(3, true);
    // Inputs share the word with the limit bits: 1024 for the input plus 32 for the switch, which
    // is still closed.
    EXPECT_EQ(m.Execute("S", 1).payload, "S1056");  // input 3 is bit 10
}

TEST(Qb710Machine, SwitchStaysWithTheMachineAcrossCounterLoadsAndOpensWhenTheMotorMovesBackInside) {
    Qb710Machine m;
    m.SetTravel(kX, -1000, 1000);
    m.Execute("V10000", 0);
    m.Execute("M-5000,0,0,0", 0);  // a seek onto the minus switch
    m.Advance(1);
    EXPECT_EQ(m.Counter(kX), -1000);
    EXPECT_EQ(m.Execute("S", 1).payload, "S1");
    // Homing loads the counter; the motor and its switch stay where they are.
    m.Execute("L250,0,0,0", 1);
    EXPECT_EQ(m.Counter(kX), 250);
    // Counter and position now differ by 1250. The switch goes by the position: a counter of 250
    // lies well inside the travel, yet the switch stays closed.
    EXPECT_EQ(m.Position(kX), -1000);
    EXPECT_EQ(m.Execute("S", 1).payload, "S1");
    // Further out is refused at once; back inside moves and opens the switch.
    m.Execute("M-10,0,0,0", 1);
    m.Advance(2);
    EXPECT_EQ(m.Counter(kX), 250);
    m.Execute("M500,0,0,0", 2);
    m.Advance(3);
    EXPECT_EQ(m.Counter(kX), 750);
    EXPECT_EQ(m.Position(kX), -500);
    EXPECT_EQ(m.Execute("S", 3).payload, "S0");
    EXPECT_EQ(m.Execute("/", 3).payload, "/0");
    // A motor standing on its switch does not hold up the others.
    m.Execute("M-600,0,0,0", 3);
    // From position -500 the move would reach -1100, so X stops on its minus switch again. That
    // closes the switch before Y is asked to move.
    m.Advance(4);
    m.Execute("M0,0,300,0", 4);
    m.Advance(5);
    EXPECT_EQ(m.Counter(kY), 300);
    EXPECT_EQ(m.Execute("S", 5).payload, "S1");
}

TEST(Qb710Machine, LimitQueryNamesTheSameSwitchAsTheStatusWord) {
    // Status bit k is motor k/2's minus (even k) or plus (odd k) side; the
    // query answers "/1" for X plus, "/2" for X minus, .. "/8" for A minus.
    struct Case {
        // The status bit, or -1 for no switch closed. The word puts minus before plus and the
        // query plus before minus, so the query's number is the bit with its lowest binary digit
        // flipped, plus 1: bit 4 becomes 5, then 6, Y minus.
        int bit;
        const char* status;
        const char* query;
    } cases[] = {{-1, "S0", "/0"}, {0, "S1", "/2"}, {1, "S2", "/1"}, {2, "S4", "/4"}, {3, "S8", "/3"},
                 {4, "S16", "/6"}, {5, "S32", "/5"}, {6, "S64", "/8"}, {7, "S128", "/7"}};
    for (const auto& c : cases) {
        Qb710Machine m;
        if (c.bit >= 0) m.SetLimitSwitch(c.bit, true);
        EXPECT_EQ(m.Execute("S", 0).payload, c.status) << "bit " << c.bit;
        EXPECT_EQ(m.Execute("/", 0).payload, c.query) << "bit " << c.bit;
    }
}

// The arc's first coordinate goes to the first motor the plane names: with \"p3,2\" Y gets 30 and
// Z gets 40. The end point is not on the circle of radius 10 about (10, 0), and the counters still
// finish exactly on it.
TEST(CardSim, ArcEndsAlongTheMotorsOfItsPlane) {
    struct Case {
        const char* plane;
        int32_t x, z, y;
    } cases[] = {{"p1,3", 30, 0, 40}, {"p1,2", 30, 40, 0}, {"p3,2", 0, 40, 30}};
    for (const auto& c : cases) {
        CardSim card;
        std::string line;
        card.WriteLine(c.plane);
        // The plane's reply has to be read first, or the next read would return it instead of the
        // arc's.
        card.ReadLine(line);
        card.WriteLine("a10,0,30,40,1");
        card.ReadLine(line);
        EXPECT_EQ(line, "A1,0") << c.plane;
        EXPECT_EQ(card.Counter(kX), c.x) << c.plane;
        EXPECT_EQ(card.Counter(kZ), c.z) << c.plane;
        EXPECT_EQ(card.Counter(kY), c.y) << c.plane;
        EXPECT_EQ(card.Counter(kA), 0) << c.plane;
    }
}

// The card walks the circle: a bound between the arc's ends stops it there
// with that switch's result; a fault stops the next arc part way with the
// result a test asks for.
TEST(CardSim, ArcFollowsItsCircle) {
    std::string line;
    {
        CardSim card;
        card.SetTravel(kY, -1000, 100000);
        card.WriteLine("a-2000,0,-2000,2000,1");  // three quarters clockwise, down to y -2000
        card.ReadLine(line);
        // Y minus is 5: the card's move results number minus before plus, as with Z minus 3 and Z
        // plus 4 below. The board's limit query calls the same switch 6.
        EXPECT_EQ(line, "A1,5");
        EXPECT_EQ(card.Counter(kY), -1000);
        // Y is at -1000 on a radius of 2000 after 30 degrees, which puts X at -2000 + 2000 * cos
        // 30, about -268.
        EXPECT_NEAR(card.Counter(kX), -268, 1);  // 30 degrees round
    }
    {
        CardSim card;
        card.ForceMoveResult(129, 0.5);
        card.WriteLine("a-2000,0,-4000,0,-1");  // half circle counter-clockwise: stops at the top
        card.ReadLine(line);
        EXPECT_EQ(line, "A1,129");
        EXPECT_EQ(card.Counter(kX), -2000);
        EXPECT_EQ(card.Counter(kY), 2000);
        // The fault was for one arc.
        card.WriteLine("a0,-2000,2000,-2000,1");
        // Centre and end are offsets from where the last arc stopped, (-2000, 2000): a quarter
        // circle about (-2000, 0) that ends at (0, 0).
        card.ReadLine(line);
        EXPECT_EQ(line, "A1,0");
        EXPECT_EQ(card.Counter(kX), 0);
        EXPECT_EQ(card.Counter(kY), 0);
    }
}

// The travel window is tied to the position. Z stops at -100 and the load makes that count 0, so
// 150 steps lead to position 50; a window that moved with the counter would have stopped them at
// 100.
TEST(CardSim, CounterLoadsLeaveTheTravelWindowWhereTheMachineHasIt) {
    CardSim card;
    card.SetTravel(kZ, -100, 100);
    std::string line;
    card.WriteLine("m0,-500,0,0");
    card.ReadLine(line);
    EXPECT_EQ(line, "M1,3");  // Z minus
    card.WriteLine("l0,0,0,0");
    card.ReadLine(line);
    card.WriteLine("m0,150,0,0");  // back inside, and on
    card.ReadLine(line);
    EXPECT_EQ(line, "M1,0");
    EXPECT_EQ(card.Counter(kZ), 150);
    EXPECT_EQ(card.Position(kZ), 50);
    card.WriteLine("m0,60,0,0");
    card.ReadLine(line);
    EXPECT_EQ(line, "M1,4");  // Z plus at physical 100
    // Only 50 of the 60 steps fit before position 100, so the counter goes from 150 to 200.
    EXPECT_EQ(card.Counter(kZ), 200);
}

TEST(CardSim, AForcedResultEndsTheMovePartWay) {
    CardSim card;
    std::string line;
    // Half of the move is made by every motor, X 50 of 100 and Y -20 of -40, before the result
    // comes back. It holds for one move, so the next runs to its end.
    card.ForceMoveResult(51, 0.5);
    card.WriteLine("m100,0,-40,0");
    card.ReadLine(line);
    EXPECT_EQ(line, "M1,51");
    EXPECT_EQ(card.Counter(kX), 50);
    EXPECT_EQ(card.Counter(kY), -20);
    card.WriteLine("m50,0,-20,0");
    card.ReadLine(line);
    EXPECT_EQ(line, "M1,0");
    EXPECT_EQ(card.Counter(kX), 100);
}

// One card takes the whole table in order, so later rows rest on earlier ones: \"m5\" and \"m20\"
// would bring X to 25, the switch stops it at 10 with result 2, and \"e\" then reads 10. The \"o\"
// command sends no reply, so ReadLine returns 62 and the line stays empty.
TEST(CardSim, AnswersLines) {
    CardSim card(640);
    card.SetTravel(kX, -10, 10);
    struct Case {
        const char* command;
        int rc;
        const char* reply;
    } cases[] = {
        {"k640", 0, "K1,1"}, {"k600", 0, "K1,0"}, {"z3", 0, "Z1"}, {"m5,0,0,0", 0, "M1,0"}, {"m20,0,0,0", 0, "M1,2"},
        {"e", 0, "E1,10,0,0,0"}, {"S", 0, "S1,2,0"}, {"s", 0, "S1,65280"}, {"o1,2,3,4,5,6,7,8", 62, ""},
        {"u15", 0, "U1"}, {"l0,0,0,0", 0, "L1"},
    };
    for (const auto& c : cases) {
        card.WriteLine(c.command);
        std::string line;
        EXPECT_EQ(card.ReadLine(line), c.rc) << c.command;
        EXPECT_EQ(line, c.reply) << c.command;
    }
    // The kind was set by \"z3\" in the table.
    EXPECT_EQ(card.Kind(), 3);
    // Both faults hit the same reply: a line of garbage comes first, then the answer to \"Q\"
    // under the letter Z, so it takes two reads to get past them.
    card.Faults().wrongLetter = 1;
    card.Faults().garbageBefore = 1;
    card.WriteLine("Q");
    std::string line;
    card.ReadLine(line);
    EXPECT_EQ(line, "#*!");
    card.ReadLine(line);
    EXPECT_EQ(line, "Z1");
}

}  // namespace
}  // namespace qv::sim
