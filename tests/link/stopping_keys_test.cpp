// Every press counts, and a key does only what it was pressed for: the
// rule's decisions, headless. The view hands each key event to KeyEventTaken
// with when it was made (a repeat being what the keyboard marks or times as
// one), holds every key press in hand while its handlers run and tells of
// every window shown, painted or hidden and of every other event; a stop
// written meanwhile makes the key one that stopped the machine, when a move
// was under way as it came, and a stop written during a move settles until a
// window is shown or the move is over, unless it ends the move as asked. The
// machine's questions wait to be seen; a busy program hands a press over late,
// and it is judged by when it was made.
#include "app/link/stopping_keys.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/interp/state.h"
#include "app/link/command_set.h"
#include "app/link/counter_reads.h"
#include "app/link/state.h"
#include "platform/clock.h"
#include "platform/keys.h"
#include "tests/support/program_state.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

constexpr int kSpace = 65, kEnter = 36, kLetterS = 39;  // the X11 codes of the keys

// Two windows, named by where they are.
const int kWindows[3] = {};
const void* Window(int n) { return &kWindows[n]; }

struct Event {
    enum Kind {
        Press, Release, Wait, Stop, EndAsAsked, MoveStarts, Busy, MoveEnds, Shown, Painted, Hidden, Came
    } kind;
    int key = kSpace;
    bool repeat = false;  // marked or timed by the keyboard as a repeat
    bool stops = false;   // a press whose handler stops the machine
    bool taken = false;   // expected: kept from the windows
    double seconds = 0;   // Wait
    bool physical = true;
    // Shown, Painted, Hidden: which window. Shown: who asks, and whether the
    // operator's key press is in hand as it is shown.
    int window = 1;
    enum Opener { Machine, Operator, MachineInOperators } by = Machine;
    bool question = true;  // Shown: a window the program waits on (modal)
    double late = 0;       // Press: handed over this long after it was made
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
// What happens to a window: shown (by `by`), painted or hidden.
Event OfWindow(Event::Kind kind, int window, Event::Opener by = Event::Machine) {
    Event e{kind};
    e.window = window;
    e.by = by;
    return e;
}
// A question the machine asks (the link's, one whose answer sets the machine
// going).
Event Raised(int window = 1) { return OfWindow(Event::Shown, window); }
// A window shown as the operator's key press is handled: the operator's, unless
// the machine asks it.
Event Opened(Event::Opener by = Event::Operator, int window = 1) { return OfWindow(Event::Shown, window, by); }
// A press a busy program hands over `seconds` after it was made.
Event Late(Event e, double seconds) {
    e.late = seconds;
    return e;
}
// A window the program does not wait on (a main window, a notice).
Event NoQuestion(Event e) {
    e.question = false;
    return e;
}
Event Painted(int window = 1) { return OfWindow(Event::Painted, window); }
Event Hidden(int window = 1) { return OfWindow(Event::Hidden, window); }

void Show(const Event& e) {
    std::optional<KeyPressInHand> operatorsKey;
    if (e.by != Event::Machine) operatorsKey.emplace(kEnter, true);
    std::optional<MachineAsks> asks;
    if (e.by != Event::Operator) asks.emplace();
    WindowShown(Window(e.window), e.question);
}

TEST(StoppingKeys, AKeyHeldBackReachesNoWindowUntilPressedAnew) {
    const double unseen = kStopWindowUnseen, soon = kQuestionUnseen;
    const Event move{Event::MoveStarts}, busy{Event::Busy}, moveEnds{Event::MoveEnds}, stop{Event::Stop},
        endAsAsked{Event::EndAsAsked}, came{Event::Came};
    const struct {
        const char* why;
        std::vector<Event> events;
    } cases[] = {
        {"its repeats and its release are taken; pressed anew once its stop has settled, it is a key again",
         {move, Pressed(false, true), moveEnds, Released(true, true), Pressed(true, false, true), Released(true),
          Waited(unseen * 2), Pressed(false), Released(false)}},
        {"a repeat the keyboard times as one (its release and press at one moment of its clock) is a repeat, "
         "however late the program handles its press",
         {move, Pressed(false, true), moveEnds, Released(true), Waited(0.4), Pressed(true, false, true),
          Released(true), Pressed(false)}},
        {"a release that went to another program: the next press is a new press",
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
        {"the stop that ends a jog as asked (its key let go) settles nothing: every tap is a jog",
         {Pressed(false), move, Released(false), endAsAsked, moveEnds, Waited(0.1), Pressed(false), move,
          Released(false), endAsAsked, moveEnds, Waited(0.1), Pressed(false), Released(false)}},
        // A window shown while a key is down.
        {"a key down as a window is shown: its repeats and its release are taken; pressed anew, at once, it "
         "answers the window its press opened",
         {Pressed(false), Opened(), Released(true, true), Pressed(true, false, true), Released(true),
          Waited(0.05), Pressed(false), Released(false)}},
        {"a key let go just before the window was shown: the press of its late repeat is taken",
         {Pressed(false), Released(false), Opened(), Pressed(true, false, true), Released(true), Pressed(false)}},
        {"a key let go before the window was shown is up: the window takes its next press",
         {Pressed(false), Released(false), Waited(0.05), Opened(), Pressed(false), Released(false)}},
        {"a key pressed after the window was shown answers it; its repeats go on to the window",
         {Opened(), Pressed(false), Pressed(false, false, true), Released(false)}},
        {"every key down as the window is shown, each until pressed anew",
         {Pressed(false), Pressed(false, false, false, kEnter), Opened(), Pressed(true, false, true, kEnter),
          Released(true, false, kEnter), Pressed(true, false, true), Pressed(false, false, false, kEnter)}},
        {"a synthetic key down as a window is shown is let go at its release",
         {Synthetic(Pressed(false)), Opened(), Synthetic(Pressed(true, false, true)), Synthetic(Released(true)),
          Synthetic(Pressed(false))}},
        {"a key that stopped the machine and is still down as the window is shown stays held back",
         {move, Pressed(false, true), Raised(), Painted(), Pressed(true, false, true), Released(true),
          Waited(unseen * 2), Pressed(false)}},
        {"questions one after another: the key that answered one is down as the next comes up, and a fresh "
         "press a little later answers that",
         {Raised(), Painted(), Waited(0.3), Pressed(false, false, false, kEnter), Hidden(), Raised(2), Painted(2),
          Waited(0.1), Released(true, false, kEnter), Waited(0.2), Pressed(false, false, false, kEnter), Hidden(2),
          Raised(), Painted(), Waited(0.1), Released(true, false, kEnter), Waited(0.2),
          Pressed(false, false, false, kEnter)}},
        // A question the program raises by itself.
        {"a question the program raises takes no press made before it is painted, nor one sooner after than a "
         "person reacts; a press after that answers it",
         {Raised(), Pressed(true, false, false, kEnter), Released(true, false, kEnter), Painted(),
          Waited(soon * 0.4), Pressed(true), Released(true), Waited(soon), Pressed(false, false, false, kEnter),
          Released(false, false, kEnter)}},
        {"a question a run asks waits to be seen, though the operator's key that answered the question before "
         "it is in hand (the first step pause after the untested program's box)",
         {busy, Opened(), Painted(), Waited(soon / 2), Pressed(true, false, false, kLetterS), Waited(soon),
          Pressed(false, false, false, kLetterS)}},
        {"the machine's question waits to be seen whatever key is in hand as it comes (the communication "
         "question of the jog window's first command)",
         {Opened(Event::MachineInOperators), Painted(), Waited(soon / 2), Pressed(true, false, false, kLetterS)}},
        {"a dialog the operator opens with nothing of the machine's asking takes every key pressed after it "
         "shows, painted or not",
         {Opened(), Pressed(false, false, false, kLetterS), Released(false, false, kLetterS)}},
        // A press a busy program hands over late is judged by when it was made.
        {"a press made a tenth of a second after the machine's question was painted, handed over after its "
         "quarter second, is held back; one made after it answers, however late",
         {Raised(), Painted(), Waited(soon * 2), Late(Pressed(true, false, false, kEnter), soon * 2 - 0.1),
          Released(true, false, kEnter), Waited(soon * 2), Late(Pressed(false, false, false, kEnter), soon)}},
        {"a press made before the machine's question was painted, handed over long after",
         {Raised(), Waited(0.05), Painted(), Waited(1), Late(Pressed(true, false, false, kEnter), 1.02)}},
        {"a press made before the machine's question was shown, handed over once it was painted",
         {Waited(0.05), Raised(), Painted(), Waited(soon * 2), Late(Pressed(true, false, false, kEnter), soon * 3)}},
        {"a press made 0.3 s after the stop's question was painted, handed over after its half second",
         {move, stop, Raised(), Painted(), Waited(unseen * 1.2), Late(Pressed(true, false, false, kEnter), 0.3)}},
        {"a press made while a stop settled, handed over once it had settled: its repeats are held back",
         {move, stop, moveEnds, Waited(unseen * 2), Late(Pressed(false, false, false, kEnter), unseen * 1.8),
          Pressed(true, false, true, kEnter), Released(true, false, kEnter)}},
        {"a press made after a stop had settled, handed over late, is a key like any other",
         {move, stop, moveEnds, came, Waited(unseen * 3), Late(Pressed(false, false, false, kEnter), unseen),
          Pressed(false, false, true, kEnter), Released(false, false, kEnter)}},
        // A key pressed while a stop settles.
        {"a second key pressed while the key's stop settles: its press goes in, its repeats and release do not",
         {move, Pressed(false, true), Released(true), Pressed(false, false, false, kEnter),
          Pressed(true, false, true, kEnter), Released(true, false, kEnter), Waited(0.1),
          Pressed(false, false, false, kEnter), Released(true, false, kEnter), Waited(unseen * 2),
          Pressed(false, false, false, kEnter)}},
        {"a key pressed while a stop that no key made settles (a button, the close box)",
         {move, stop, Pressed(false, false, false, kEnter), Pressed(true, false, true, kEnter),
          Released(true, false, kEnter)}},
        {"the repeat of a key held from before the stop, while it settles",
         {move, Pressed(false, false, false, kEnter), stop, Pressed(false, false, true, kEnter),
          Pressed(true, false, true, kEnter), Released(true, false, kEnter)}},
        {"the stop settles until its question is shown: a key pressed once it can have been seen answers it",
         {move, stop, Raised(), Painted(), Waited(unseen * 2), Pressed(false, false, false, kEnter),
          Pressed(false, false, true, kEnter), Released(false, false, kEnter)}},
        {"a key handed over before the stop's question was painted was pressed before it could be seen, however "
         "late",
         {move, stop, Raised(), Waited(unseen * 2), Pressed(true, false, false, kEnter), Released(true, false, kEnter),
          Painted(), Waited(unseen * 2), Pressed(false, false, false, kEnter)}},
        {"a question never reported painted counts as seen after a while",
         {move, stop, Raised(), Waited(kWindowUnpainted + unseen), Pressed(false, false, false, kEnter)}},
        {"a key pressed as soon after the stop's question was shown was made without it: its press is taken too",
         {move, stop, Raised(), Painted(), Waited(unseen * 0.6), Pressed(true, false, false, kEnter),
          Released(true, false, kEnter), Waited(unseen * 2), Pressed(false, false, false, kEnter)}},
        {"the stop's question, even opened by the stop's own key, waits longer than any other to be seen",
         {move, Pressed(false, true), Opened(), Painted(), Waited(unseen * 0.6), Pressed(true, false, false, kEnter)}},
        {"the stop's question answered at once (a click): a key pressed then is the operator's again",
         {move, stop, Raised(), Waited(unseen / 4), Hidden(), Pressed(false, false, false, kEnter)}},
        {"only the stop's question's own hiding ends its wait",
         {move, stop, Raised(), Painted(), Hidden(2), Waited(unseen / 4), Pressed(true, false, false, kEnter)}},
        {"only the stop's question's own paint lets it be seen",
         {move, stop, Raised(), Painted(2), Waited(unseen * 2), Pressed(true, false, false, kEnter)}},
        {"a window shown as the stopped move ended (the run's end report) is the stop's",
         {move, stop, moveEnds, Waited(unseen / 4), Raised(), Painted(), Waited(unseen * 0.6),
          Pressed(true, false, false, kEnter)}},
        {"a window shown well after the stopped move is over is not the stop's",
         {move, stop, moveEnds, Waited(unseen * 2), Raised(), Painted(), Waited(soon * 1.2),
          Pressed(false, false, false, kEnter)}},
        {"the stop settles a moment more when its move is over: a key pressed then is held back",
         {move, stop, moveEnds, Pressed(false, false, false, kEnter), Pressed(true, false, true, kEnter)}},
        {"the stop has settled once its move is over and its moment has passed: a key is a key like any other",
         {move, stop, moveEnds, Waited(unseen * 2), Pressed(false, false, false, kEnter),
          Pressed(false, false, true, kEnter), Released(false, false, kEnter)}},
        {"a button that ends the run before its stop goes out: the stop settles, and its end report is its "
         "question",
         {move, came, moveEnds, stop, Pressed(false, false, false, kEnter), Pressed(true, false, true, kEnter),
          Raised(), Painted(), Waited(unseen * 0.6), Pressed(true), Released(true), Waited(unseen * 2),
          Pressed(false)}},
        {"a window the program does not wait on waits to be seen by nobody, nor is it the stop's question",
         {Pressed(false, false, false, kEnter), move, stop, NoQuestion(Raised()), Released(true, false, kEnter),
          Painted(), Pressed(false), Pressed(true, false, true), Raised(2), Painted(2), Waited(unseen * 0.6),
          Pressed(true, false, false, kEnter)}},
        {"a stop whose move is over has settled once an event has come, whatever moves later",
         {move, stop, moveEnds, came, Waited(unseen * 2), move, Pressed(false, false, false, kEnter),
          Pressed(false, false, true, kEnter)}},
        {"a stop that answers a question (an M00 box's Stop) settles nothing: nothing moved since, and the "
         "question it opens follows at once",
         {move, Raised(), Painted(), Waited(1), Pressed(false, false, false, kEnter), Hidden(), stop, Raised(2),
          Painted(2), Released(true, false, kEnter), Waited(soon * 1.2), Pressed(false, false, false, kEnter)}},
        {"a stop with nothing set going since the last stop settles nothing (a key of the jog window once its "
         "jog has ended)",
         {move, endAsAsked, moveEnds, Waited(unseen * 2), busy, stop, Pressed(false, false, false, kEnter),
          Released(false, false, kEnter)}},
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
                case Event::MoveStarts:
                    gInterp.ProgramRunning = -1;
                    MotionWentOut();
                    break;
                case Event::Busy: gInterp.ProgramRunning = -1; break;
                case Event::MoveEnds: gInterp.ProgramRunning = 0; break;
                case Event::Wait: clock.Advance(e.seconds); break;
                case Event::Stop: StopWentOut(); break;
                case Event::EndAsAsked: {
                    const MoveEndsAsAsked asAsked;
                    StopWentOut();
                    break;
                }
                case Event::Shown: Show(e); break;
                case Event::Painted: WindowPainted(Window(e.window)); break;
                case Event::Hidden: WindowHidden(Window(e.window)); break;
                case Event::Came: EventComing(); break;
                case Event::Release:
                    EXPECT_EQ(KeyEventTaken(e.key, e.physical, KeyAct::Release, e.repeat, clock.MonotonicSeconds()),
                              e.taken)
                        << "event " << n;
                    break;
                case Event::Press: {
                    const double madeAt = clock.MonotonicSeconds() - e.late;
                    EXPECT_EQ(KeyPressWouldBeTaken(e.key, e.physical, e.repeat, madeAt), e.taken) << "event " << n;
                    const bool taken = KeyEventTaken(e.key, e.physical, KeyAct::Press, e.repeat, madeAt);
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
