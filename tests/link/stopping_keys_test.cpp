// A key does only what it was pressed for: the rule's decisions, headless.
// The view hands each key event to KeyEventTaken, holds a delivered press in
// hand while its handlers run and tells of every window shown, painted or
// hidden and of every other event; a stop written meanwhile makes the key one
// that stopped the machine, when a move was under way as it came, and a stop
// written during a move settles until a window is shown or the move is over.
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
    enum Kind { Press, Release, Wait, Stop, MoveStarts, MoveEnds, Shown, Painted, Hidden, Came } kind;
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

TEST(StoppingKeys, AKeyHeldBackReachesNoWindowUntilPressedAnew) {
    const double gap = kHeldKeyRepeatGap, unseen = kStopWindowUnseen;
    const Event move{Event::MoveStarts}, moveEnds{Event::MoveEnds}, stop{Event::Stop}, shown{Event::Shown},
        painted{Event::Painted}, hidden{Event::Hidden}, came{Event::Came};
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
         {move, Synthetic(Pressed(false, true)), moveEnds, Waited(unseen * 2), Synthetic(Released(true)),
          Synthetic(Pressed(false)), Synthetic(Released(false))}},
        {"a key that stops an idle machine (the jog window's keys) goes on as any key",
         {Pressed(false, true), Released(false), Pressed(false)}},
        {"a key pressed during a move that stops nothing (a jog key during a button move)",
         {move, Pressed(false), Released(false)}},
        {"a stop that no key made (a button, the close box) takes no key that was down",
         {move, Pressed(false), stop, Released(false)}},
        {"only the key that stopped the machine is taken: a key pressed before its stop is not",
         {move, Pressed(false, false, false, kEnter), Pressed(false, true), Released(false, false, kEnter),
          Released(true)}},
        // A window shown while a key is down.
        {"a key down as a window is shown: its repeats, its release and a press within the gap are taken; "
         "pressed anew it answers",
         {Pressed(false), shown, Released(true, true), Pressed(true, false, true), Released(true), Waited(gap / 2),
          Pressed(true), Released(true), Waited(gap * 2), Pressed(false), Released(false)}},
        {"a key let go within the gap before the window was shown: the press of its late repeat is taken",
         {Pressed(false), Released(false), Waited(gap / 4), shown, Pressed(true), Released(true), Waited(gap * 2),
          Pressed(false)}},
        {"a key let go longer ago than the gap is up: the window takes its next press",
         {Pressed(false), Released(false), Waited(gap * 2), shown, Pressed(false), Released(false)}},
        {"a key pressed after the window was shown answers it; its repeats go on to the window",
         {shown, Pressed(false), Pressed(false, false, true), Released(false)}},
        {"every key down as the window is shown, each until pressed anew",
         {Pressed(false), Pressed(false, false, false, kEnter), shown, Pressed(true, false, true, kEnter),
          Released(true, false, kEnter), Pressed(true, false, true), Waited(gap * 2), Pressed(false, false, false, kEnter)}},
        {"a synthetic key down as a window is shown is let go at its release",
         {Synthetic(Pressed(false)), shown, Synthetic(Pressed(true, false, true)), Synthetic(Released(true)),
          Synthetic(Pressed(false))}},
        {"a key that stopped the machine and is still down as the window is shown stays held back",
         {move, Pressed(false, true), shown, painted, Pressed(true, false, true), Released(true), Waited(gap * 2),
          Pressed(false)}},
        // A key pressed while a stop settles.
        {"a second key pressed while the key's stop settles: its press goes in, its repeats and release do not",
         {move, Pressed(false, true), Released(true), Pressed(false, false, false, kEnter),
          Pressed(true, false, true, kEnter), Released(true, false, kEnter), Waited(gap / 2),
          Pressed(true, false, false, kEnter), Released(true, false, kEnter), Waited(gap * 2),
          Pressed(false, false, false, kEnter)}},
        {"a key pressed while a stop that no key made settles (a button, the close box)",
         {move, stop, Pressed(false, false, false, kEnter), Pressed(true, false, true, kEnter),
          Released(true, false, kEnter)}},
        {"the repeat of a key held from before the stop, while it settles",
         {move, Pressed(false, false, false, kEnter), stop, Pressed(false, false, true, kEnter),
          Pressed(true, false, true, kEnter), Released(true, false, kEnter)}},
        {"the stop settles until its window is shown: a key pressed once it can have been seen answers it",
         {move, stop, shown, painted, Waited(unseen * 2), Pressed(false, false, false, kEnter),
          Pressed(false, false, true, kEnter), Released(false, false, kEnter)}},
        {"a key handed over before the stop's window was painted was pressed before it could be seen, however late",
         {move, stop, shown, Waited(unseen * 2), Pressed(true, false, false, kEnter), Released(true, false, kEnter),
          painted, Waited(unseen * 2), Pressed(false, false, false, kEnter)}},
        {"a stop's window never reported painted counts as seen after a while",
         {move, stop, shown, Waited(kStopWindowUnpainted + unseen), Pressed(false, false, false, kEnter)}},
        {"a key pressed as soon after the stop's window was shown was made without it: its press is taken too",
         {move, stop, shown, painted, Waited(unseen / 4), Pressed(true, false, false, kEnter),
          Released(true, false, kEnter),
          Waited(unseen * 2), Pressed(false, false, false, kEnter)}},
        {"the stop's window answered at once (a click): a key pressed then is the operator's again",
         {move, stop, shown, Waited(unseen / 4), hidden, Pressed(false, false, false, kEnter)}},
        {"a window shown as the stopped move ended (the run's end report) is the stop's",
         {move, stop, moveEnds, Waited(unseen / 4), shown, painted, Waited(unseen / 4),
          Pressed(true, false, false, kEnter)}},
        {"a window shown well after the stopped move is over is not the stop's: a key pressed at once answers it",
         {move, stop, moveEnds, Waited(unseen * 2), shown, Pressed(false, false, false, kEnter)}},
        {"the stop settles a moment more when its move is over: a key pressed then is held back",
         {move, stop, moveEnds, Pressed(false, false, false, kEnter), Pressed(true, false, true, kEnter)}},
        {"the stop has settled once its move is over and its moment has passed: a key is a key like any other",
         {move, stop, moveEnds, Waited(unseen * 2), Pressed(false, false, false, kEnter),
          Pressed(false, false, true, kEnter), Released(false, false, kEnter)}},
        {"a button that ends the run before its stop goes out: the stop settles, and its end report is its "
         "window",
         {move, came, moveEnds, stop, Pressed(false, false, false, kEnter), Pressed(true, false, true, kEnter),
          shown, painted, Waited(unseen / 4), Pressed(true), Released(true), Waited(unseen * 2), Pressed(false)}},
        {"a stop whose move is over has settled once an event has come, whatever moves later",
         {move, stop, moveEnds, came, Waited(unseen * 2), move, shown, Pressed(false, false, false, kEnter)}},
        {"a stop with no move under way settles nothing",
         {stop, Pressed(false, false, false, kEnter), Pressed(false, false, true, kEnter),
          Released(false, false, kEnter)}},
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
                case Event::Shown: WindowShown(); break;
                case Event::Painted: WindowPainted(); break;
                case Event::Hidden: WindowHidden(); break;
                case Event::Came: EventComing(); break;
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
