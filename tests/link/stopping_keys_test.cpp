// A key that stops a move never starts one: the rule's decisions, headless.
// The view hands each key event to KeyEventTaken and holds a delivered press
// in hand while its handlers run; a stop written meanwhile makes the key one
// that stopped the machine, when a move was under way as it came.
#include "app/link/stopping_keys.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/interp/state.h"
#include "app/link/command_set.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "platform/keys.h"
#include "tests/support/program_state.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

constexpr int kSpace = 65, kEnter = 36;  // the X11 codes of the keys

struct Event {
    enum Kind { Press, Release, Wait, Stop, MoveStarts, MoveEnds } kind;
    int key = kSpace;
    bool repeat = false;
    bool stops = false;     // a press whose handler stops the machine
    bool taken = false;     // expected: kept from the windows
    double seconds = 0;     // Wait
    bool physical = true;
};

Event Pressed(bool taken, bool stops = false, bool repeat = false, int key = kSpace) {
    return {Event::Press, key, repeat, stops, taken};
}
Event Released(bool taken, bool repeat = false, int key = kSpace) {
    return {Event::Release, key, repeat, false, taken};
}
Event Waited(double seconds) { return {Event::Wait, 0, false, false, false, seconds}; }
Event Synthetic(Event e) {
    e.physical = false;
    return e;
}

TEST(StoppingKeys, AKeyThatStoppedAMoveReachesNoWindowUntilPressedAnew) {
    const double gap = kStoppingKeyRepeatGap;
    const Event move{Event::MoveStarts}, moveEnds{Event::MoveEnds}, stop{Event::Stop};
    const struct {
        const char* why;
        std::vector<Event> events;
    } cases[] = {
        {"its repeats, marked by the keyboard, and its release are taken; pressed anew it is a key again",
         {move, Pressed(false, true), moveEnds, Released(true, true), Pressed(true, false, true), Released(true),
          Waited(gap * 2), Pressed(false), Released(false)}},
        {"a repeat left unmarked on a busy machine: a press within the gap after the release is its repeat",
         {move, Pressed(false, true), moveEnds, Released(true), Waited(gap / 2), Pressed(true), Released(true),
          Waited(gap * 2), Pressed(false)}},
        {"a release that went to another program: the next press unmarked is a new press",
         {move, Pressed(false, true), moveEnds, Waited(1), Pressed(false), Released(false)}},
        {"a synthetic key (no keyboard code) is let go at its release",
         {move, Synthetic(Pressed(false, true)), moveEnds, Synthetic(Released(true)), Synthetic(Pressed(false)),
          Synthetic(Released(false))}},
        {"a key that stops an idle machine (the jog window's keys) goes on as any key",
         {Pressed(false, true), Released(false), Pressed(false)}},
        {"a key pressed during a move that stops nothing (a jog key during a button move)",
         {move, Pressed(false), Released(false)}},
        {"a stop that no key made (a button, the close box) takes no key",
         {move, stop, Pressed(false), Released(false)}},
        {"only the key that stopped the machine is taken",
         {move, Pressed(false, true), Pressed(false, false, false, kEnter), Released(false, false, kEnter),
          Released(true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        ResetProgramState();
        TestClock clock;
        clock.SetTickPerRead(0);
        int n = 0;
        for (const Event& e : c.events) {
            ++n;
            switch (e.kind) {
                case Event::MoveStarts: gInterp.ProgramRunning = -1; break;
                case Event::MoveEnds: gInterp.ProgramRunning = 0; break;
                case Event::Wait: clock.Advance(e.seconds); break;
                case Event::Stop: StopWentOut(); break;
                case Event::Release:
                    EXPECT_EQ(KeyEventTaken(e.key, e.physical, KeyAct::Release, e.repeat), e.taken) << "event " << n;
                    break;
                case Event::Press: {
                    EXPECT_EQ(KeyPressWouldBeTaken(e.key, e.physical, e.repeat), e.taken) << "event " << n;
                    const bool taken = KeyEventTaken(e.key, e.physical, KeyAct::Press, e.repeat);
                    EXPECT_EQ(taken, e.taken) << "event " << n;
                    if (taken) break;
                    const KeyPressInHand inHand(e.key, e.physical);
                    // The handler stops the machine as the window's key does.
                    if (e.stops) StopWentOut();
                    break;
                }
            }
        }
    }
    ResetProgramState();
}

// The commands that stop or hold the motion, as the board knows them.
TEST(StoppingKeys, TheStopsAreTheStopAndTheHold) {
    for (const char* stop : {"Q", "q", "{"}) EXPECT_TRUE(StopsTheMachine(stop)) << stop;
    for (const char* other : {"}", "e", "M0,0,0,0", "m100,0,0,0", "J0", "Q1", ""})
        EXPECT_FALSE(StopsTheMachine(other)) << other;
}

// After a stop the position the program keeps is the last poll before it,
// until the board's counters have been read.
TEST(StoppingKeys, AStopLeavesThePositionToBeReadAgain) {
    ResetProgramState();
    StopWentOut();
    EXPECT_NE(gLink.PositionBeforeStop, 0);
    ParseCounterResponse("E2000,4000,6000,0,0", gLink.ISParam2);
    EXPECT_EQ(gLink.PositionBeforeStop, 0);
    ResetProgramState();
}

}  // namespace
}  // namespace qv::test
