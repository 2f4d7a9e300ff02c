// Every tap of a jog key is one jog: the QB710 jog window on the screen,
// offscreen, against the in-process board, its keys tapped as a person taps
// them. Each key event carries the keyboard's own time, and the window takes
// it a while later, as a busy machine hands events over late: the end of one
// jog (its key let go) stops nothing the next tap asks for, a tap soon after
// a release is a new press, not the key's repeat, and a tap made while a jog
// runs jogs once it has ended, what the window showed at its press, unless
// the operator did something else meanwhile, the board fell silent, or the
// tap has waited longer than a person's tapping rhythm.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QObject>
#include <QRadioButton>
#include <algorithm>
#include <csignal>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "app/manual/held_input.h"
#include "app/manual/jog_taps.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/ui/qb710_jog_dialog.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

// A key as the keyboard gives it: Qt's key, the X11 code of the key, and, for
// a jog key, what a free-form jog and a measured jog of 0.01 send.
struct JogKey {
    Qt::Key key;
    quint32 code;
    const char* text;
    std::string move;
    std::string measured;
    Qt::KeyboardModifiers modifiers = Qt::KeypadModifier;
};
const JogKey kXPlus{Qt::Key_6, 85, "6", "M2000000,0,0,0", "M20,0,0,0"};  // keypad 6
const JogKey kYPlus{Qt::Key_8, 80, "8", "M0,0,2000000,0", "M0,0,20,0"};  // keypad 8
const JogKey kBackspace{Qt::Key_Backspace, 22, "\b", "", "", Qt::NoModifier};
const JogKey kEscape{Qt::Key_Escape, 9, "\x1b", "", "", Qt::NoModifier};
const JogKey kReturn{Qt::Key_Return, 36, "\r", "", "", Qt::NoModifier};
const JogKey kSpace{Qt::Key_Space, 65, " ", "", "", Qt::NoModifier};
const JogKey kAlt{Qt::Key_Alt, 64, "", "", "", Qt::AltModifier};
const JogKey kAltOne{Qt::Key_1, 10, "1", "", "", Qt::AltModifier};
const JogKey kKeypadMinus{Qt::Key_Minus, 82, "-", "", "", Qt::KeypadModifier};

constexpr int kMeasured = 3;  // the option of the measured distance 0.01

// The moves the board was sent (a move of no steps, the window's unload, left
// out).
std::vector<std::string> OnlyMoves(const std::vector<std::string>& commands) {
    std::vector<std::string> moves;
    for (const std::string& c : commands)
        if (!c.empty() && c[0] == 'M' && c != "M0,0,0,0") moves.push_back(c);
    return moves;
}

class JogTaps : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        gParams.XPlusKey = 77;  // keypad 6
        gParams.YPlusKey = 72;  // keypad 8
        gParams.XMovingElement = gParams.YMovingElement = gParams.ZMovingElement = 1;
        ASSERT_TRUE(LoadQb710Jog());
        dialog.Sync();
        dialog.show();
    }
    void TearDown() override {
        clock.OnPump({});
        onCommand = nullptr;
        JogFixture::TearDown();
    }
    // A key event the keyboard made at `madeAt` (on its clock, in the test's
    // seconds), which the program is given at `handAt`; or an act of the
    // operator's (`act`) at `handAt`.
    struct KeyboardEvent {
        QEvent::Type type;
        JogKey key;
        double madeAt;
        double handAt;
        bool repeat = false;
        std::function<void()> act = {};
    };
    // How a busy machine hands the keyboard's events over.
    enum class Handing {
        OnTime,
        Late,                  // each `late` seconds after it was made
        ReleaseWithNextPress,  // a tap's release only with the next press
        HeldAcrossPairs,       // the program held from just after a tap's press to just after the next tap's release
    };
    // The taps, `perSecond` of them a second from `start`, each held `down`
    // seconds, the keys in turn.
    void Tap(const std::vector<JogKey>& keys, int taps, double perSecond, double down,
             Handing handing = Handing::OnTime, double late = 0) {
        std::vector<KeyboardEvent> made;
        for (int i = 0; i < taps; ++i) {
            const double at = start + i / perSecond;
            const JogKey& k = keys[static_cast<size_t>(i) % keys.size()];
            double pressHanded = at, releaseHanded = at + down;
            switch (handing) {
                case Handing::OnTime: break;
                case Handing::Late:
                    pressHanded += late;
                    releaseHanded += late;
                    break;
                case Handing::ReleaseWithNextPress:
                    if (i + 1 < taps) releaseHanded = start + (i + 1) / perSecond;
                    break;
                case Handing::HeldAcrossPairs:
                    // Taps in pairs: the first's press on time, the rest
                    // once the program goes on after the second's release.
                    if (i % 2 == 0 && i + 1 < taps) releaseHanded = start + (i + 1) / perSecond + down + 0.01;
                    if (i % 2 == 1) pressHanded = releaseHanded = at + down + 0.01;
                    break;
            }
            made.push_back({QEvent::KeyPress, k, at, pressHanded});
            made.push_back({QEvent::KeyRelease, k, at + down, releaseHanded});
        }
        // The window system hands the events over in the order they were
        // made: one held back holds back those after it.
        std::stable_sort(made.begin(), made.end(),
                         [](const KeyboardEvent& a, const KeyboardEvent& b) { return a.madeAt < b.madeAt; });
        for (size_t i = 1; i < made.size(); ++i) made[i].handAt = std::max(made[i].handAt, made[i - 1].handAt);
        queue.insert(queue.end(), made.begin(), made.end());
    }
    // A key pressed at `at` and let go 0.05 s later, each given to the
    // program `late` seconds after it was made.
    void Key(const JogKey& k, double at, double late = 0) {
        queue.push_back({QEvent::KeyPress, k, at, at + late});
        queue.push_back({QEvent::KeyRelease, k, at + 0.05, at + 0.05 + late});
    }
    void Act(double at, std::function<void()> act) {
        queue.push_back({QEvent::None, {}, at, at, false, std::move(act)});
    }
    // Hands over, in order, every event due by now: as the window system does
    // whenever the program lets events in (a jog's loop, or the program
    // waiting for the next).
    void Deliver() {
        while (!queue.empty() && clock.Elapsed() >= queue.front().handAt) {
            const KeyboardEvent e = queue.front();
            queue.pop_front();
            if (e.act) {
                e.act();
                continue;
            }
            QKeyEvent event(e.type, e.key.key, e.key.modifiers, e.key.code, 0, 0, e.key.text, e.repeat);
            event.setTimestamp(static_cast<quint64>(1000000 + e.madeAt * 1000));
            QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
            QApplication::sendEvent(target, &event);
        }
    }
    // The program idle between jogs, waiting for the next event.
    void RunTaps() {
        std::stable_sort(queue.begin(), queue.end(),
                         [](const KeyboardEvent& a, const KeyboardEvent& b) { return a.handAt < b.handAt; });
        clock.OnPump([this] { Deliver(); });
        while (!queue.empty()) {
            const double due = queue.front().handAt;
            if (clock.Elapsed() < due) clock.Advance(due - clock.Elapsed());
            Deliver();
        }
        clock.OnPump({});
    }
    void Click(QWidget* widget) {
        const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(widget, &event);
        }
    }
    void Begin(int option) {
        SelectJogDistance(option);
        dialog.Sync();
        board.Machine().SetCounter(sim::kX, 0);
        board.Machine().SetCounter(sim::kY, 0);
        clock.Advance(2);
        start = clock.Elapsed();
    }

    Qb710JogDialog dialog{nullptr};
    std::deque<KeyboardEvent> queue;
    double start = 0;
};

TEST_F(JogTaps, EveryTapIsOneJog) {
    const struct {
        const char* what;
        std::vector<JogKey> keys;
        double perSecond, down;
    } rhythms[] = {
        {"one key 2 a second", {kXPlus}, 2, 0.08},
        {"one key 5 a second", {kXPlus}, 5, 0.08},
        {"one key 8 a second", {kXPlus}, 8, 0.06},
        {"X and Y in turn 8 a second, each pressed as the other comes up", {kXPlus, kYPlus}, 8, 0.125},
        {"X and Y in turn 8 a second, 25 ms between", {kXPlus, kYPlus}, 8, 0.1},
        {"X and Y in turn 4 a second, 50 ms between", {kXPlus, kYPlus}, 4, 0.2},
    };
    const struct {
        const char* what;
        Handing handing;
        double late;
    } handings[] = {
        {"each event handed over at once", Handing::OnTime, 0},
        {"each event handed over 0.25 s late", Handing::Late, 0.25},
        {"each event handed over 0.5 s late", Handing::Late, 0.5},
        {"each release handed over together with the next press", Handing::ReleaseWithNextPress, 0},
        {"the program held from just after a press to just after the next tap's release",
         Handing::HeldAcrossPairs, 0},
    };
    const struct {
        const char* what;
        int option;  // 0 Free Form, else the measured distance's option
    } modes[] = {{"Free Form", 0}, {"Measured Moves 0.01", kMeasured}};
    constexpr int kTaps = 8;
    for (const auto& mode : modes) {
        for (const auto& rhythm : rhythms) {
            for (const auto& handing : handings) {
                SCOPED_TRACE(std::string(mode.what) + ", " + rhythm.what + ", " + handing.what);
                Begin(mode.option);
                const size_t before = Sent().size();
                Tap(rhythm.keys, kTaps, rhythm.perSecond, rhythm.down, handing.handing, handing.late);
                RunTaps();
                EXPECT_EQ(W().KeyJogActive, 0) << "a jog went on after its key's release";
                std::vector<std::string> expected;
                for (int i = 0; i < kTaps; ++i) {
                    const JogKey& k = rhythm.keys[static_cast<size_t>(i) % rhythm.keys.size()];
                    if (mode.option == 0) {
                        expected.push_back(k.move);
                        expected.push_back("Q");
                    } else {
                        expected.push_back(k.measured);
                    }
                }
                EXPECT_EQ(MovesSince(before), expected);
                ExpectBoardStaysPut();
            }
        }
    }
}

// What the operator does while a tap waits for the jog before it, and what
// happens to the program or the board meanwhile.
class AWaitingTap;
struct AfterATap {
    const char* name;
    std::function<void(AWaitingTap&)> act;
};
void PrintTo(const AfterATap& after, std::ostream* out) { *out << after.name; }

// A tap waits for the jog before it: a busy machine hands its press over
// together with the earlier tap's release, and with what came 0.01 s after
// the press.
class AWaitingTap : public JogTaps, public ::testing::WithParamInterface<std::tuple<AfterATap, int>> {
public:
    // A key pressed then, and let go 0.05 s later.
    void KeyThen(const JogKey& k, double after = 0) {
        queue.push_back({QEvent::KeyPress, k, pressed + 0.01 + after, handed});
        queue.push_back({QEvent::KeyRelease, k, pressed + 0.06 + after, pressed + 0.06 + after});
    }
    void Then(std::function<void()> act) { queue.push_back({QEvent::None, {}, handed, handed, false, std::move(act)}); }
    void ClickOn(QWidget* widget) { Click(widget); }
    Qb710JogDialog& Window() { return dialog; }
    void Signal() { SignalNow(SIGTERM); }
    sim::Qb710Board& Board() { return board; }

protected:
    double pressed = 0, handed = 0;
};

const AfterATap kAfterATap[] = {
    {"Escape", [](AWaitingTap& t) { t.KeyThen(kEscape); }},
    {"Return", [](AWaitingTap& t) { t.KeyThen(kReturn); }},
    {"Space", [](AWaitingTap& t) { t.KeyThen(kSpace); }},
    {"AltAndADigit",
     [](AWaitingTap& t) {
         t.KeyThen(kAlt);
         t.KeyThen(kAltOne, 0.002);
     }},
    {"TheSpeedKey", [](AWaitingTap& t) { t.KeyThen(kKeypadMinus); }},
    {"AClickInTheWindow",
     [](AWaitingTap& t) {
         t.Then([&t] {
             for (QLabel* label : t.Window().findChildren<QLabel*>())
                 if (label->text().startsWith("Press L")) t.ClickOn(label);
         });
     }},
    {"AClickOnTheOtherJogStyle",
     [](AWaitingTap& t) {
         t.Then([&t] {
             const char* other = gManual.qb710Jog.optFreeForm ? "optMM1" : "optFreeForm";
             t.ClickOn(t.Window().findChild<QRadioButton*>(other));
         });
     }},
    // However it came: what the tap jogs is what the window showed at its press.
    {"AChangeOfTheJogStyleAlone",
     [](AWaitingTap& t) { t.Then([] { SelectJogDistance(gManual.qb710Jog.optFreeForm ? 1 : 0); }); }},
    {"TheWindowsClose", [](AWaitingTap& t) { t.Then([&t] { t.Window().close(); }); }},
    {"ATerminationSignal", [](AWaitingTap& t) { t.Then([&t] { t.Signal(); }); }},
    {"TheBoardFallingSilent", [](AWaitingTap& t) { t.Then([&t] { t.Board().Faults().AimSilence('E'); }); }},
};

// Whatever comes next drops the waiting tap: nothing it asked goes out, then
// or later.
TEST_P(AWaitingTap, GoesNowhereAfterAnythingElse) {
    const auto& [after, option] = GetParam();
    Begin(option);
    const size_t before = Sent().size();
    pressed = start + 0.1;
    handed = start + 0.12;
    queue.push_back({QEvent::KeyPress, kXPlus, start, start});
    queue.push_back({QEvent::KeyRelease, kXPlus, start + 0.08, handed});
    queue.push_back({QEvent::KeyPress, kXPlus, pressed, handed});
    queue.push_back({QEvent::KeyRelease, kXPlus, pressed + 0.08, pressed + 0.08});
    after.act(*this);
    RunTaps();
    EXPECT_EQ(OnlyMoves(MovesSince(before)), std::vector<std::string>{option == 0 ? kXPlus.move : kXPlus.measured})
        << "the tap before it jogged, and the waiting tap went out after all";
    if (option != 0) EXPECT_EQ(board.Machine().Counter(sim::kX), 20);
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Acts, AWaitingTap,
                         ::testing::Combine(::testing::ValuesIn(kAfterATap), ::testing::Values(0, kMeasured)),
                         [](const ::testing::TestParamInfo<AWaitingTap::ParamType>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == 0 ? "InFreeForm" : "InMeasuredMoves");
                         });

// The board falls silent during a free-form jog of 0.4 s and answers again
// 4.4 s after its press; the operator taps meanwhile, the last taps just
// before it answers. Taps made for a silent board ask for nothing, whether
// the window is given them as they come or only once the board answers again.
TEST_F(JogTaps, TapsMadeWhileTheBoardIsSilentAskForNothing) {
    const struct {
        const char* what;
        std::string after;  // the command after which the board falls silent
        bool owes;          // before its answer, which the program waits for letting nothing in
        bool handedLate;    // the taps handed over only once the board answers again
    } cases[] = {
        {"silent once it answered the jog's stop, the taps handed over as they come", "Q", false, false},
        {"silent once it answered the jog's stop, the taps handed over once it answers", "Q", false, true},
        {"silent before it answers the jog's stop", "Q", true, true},
        {"silent before it answers the jog's move", kXPlus.move, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Begin(0);
        const size_t before = Sent().size();
        const double answers = start + 4.4;
        queue.push_back({QEvent::KeyPress, kXPlus, start, start});
        queue.push_back({QEvent::KeyRelease, kXPlus, start + 0.4, start + 0.4});
        bool silent = false;
        onCommand = [&](const std::string& command) {
            if (command != c.after || silent) return;
            silent = true;
            if (c.owes) clock.Advance(answers - clock.Elapsed());
            else port.Pause();
        };
        if (!c.owes) Act(answers, [&] { port.Resume(); });
        for (int i = 0; i < 5; ++i) {
            const double at = answers - 1.05 + i * 0.25;
            // Given once the board's first answer is in.
            const double late = answers + 0.03;
            queue.push_back({QEvent::KeyPress, kXPlus, at, c.handedLate ? late : at});
            queue.push_back({QEvent::KeyRelease, kXPlus, at + 0.08, c.handedLate ? late : at + 0.08});
        }
        RunTaps();
        onCommand = nullptr;
        EXPECT_TRUE(silent);
        EXPECT_EQ(MovesSince(before), (std::vector<std::string>{kXPlus.move, "Q"}));
        ExpectBoardStaysPut();
    }
}

// A measured move of an inch at 6 inches a minute runs 10 s; the operator taps
// X six times in its first second. The taps do not queue up behind it: each
// has waited longer than a tapping rhythm by the time it ends.
TEST_F(JogTaps, TapsDuringALongMeasuredMoveDoNotQueueUp) {
    W().txtMeasuredMove[1] = "1.0";
    SelectJogSpeed(true);
    W().txtM2P_feedrate = "6";
    Begin(1);
    const size_t before = Sent().size();
    Tap({kXPlus}, 6, 5, 0.08);
    RunTaps();
    EXPECT_EQ(OnlyMoves(MovesSince(before)), std::vector<std::string>{"M2000,0,0,0"});
    EXPECT_EQ(board.Machine().Counter(sim::kX), 2000);
    ExpectBoardStaysPut();
}

// Counts the presses of one key that reach a control.
struct PressCount : QObject {
    explicit PressCount(quint32 code) : code(code) {}
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->nativeScanCode() == code) ++presses;
        return false;
    }
    quint32 code;
    int presses = 0;
};

// The end of a jog its key's release makes stops nothing the operator does
// next: a key held in the feed box at once after a tap reaches the box with
// its press and every repeat, as it does anywhere.
TEST_F(JogTaps, AJogsOwnEndHoldsBackNoKeyAfterIt) {
    auto* feed = dialog.findChild<QLineEdit*>("txtM2P_feedrate");
    ASSERT_NE(feed, nullptr);
    feed->setFocus();
    PressCount backspaces(kBackspace.code);
    feed->installEventFilter(&backspaces);
    Begin(0);
    const size_t before = Sent().size();
    Tap({kXPlus}, 1, 1, 0.08);
    // Backspace pressed a tenth of a second after the tap's release, held:
    // its repeats a release and a press at one moment of the keyboard's clock.
    const double down = start + 0.18;
    queue.push_back({QEvent::KeyPress, kBackspace, down, down});
    for (int i = 1; i <= 3; ++i) {
        const double at = down + 0.5 + i * 0.03;
        queue.push_back({QEvent::KeyRelease, kBackspace, at, at, true});
        queue.push_back({QEvent::KeyPress, kBackspace, at, at, true});
    }
    queue.push_back({QEvent::KeyRelease, kBackspace, start + 0.9, start + 0.9});
    RunTaps();
    feed->removeEventFilter(&backspaces);
    EXPECT_EQ(backspaces.presses, 4) << "the held key's press and its three repeats";
    const std::vector<std::string> moves = MovesSince(before);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0], kXPlus.move);
    ExpectBoardStaysPut();
}

}  // namespace
}  // namespace qv::test
