// Every tap of a jog key is one jog: the QB710 jog window on the screen,
// offscreen, against the in-process board, its keys tapped as a person taps
// them. Each key event carries the keyboard's own time, and the window takes
// it a while later, as a busy machine hands events over late: the end of one
// jog (its key let go) stops nothing the next tap asks for, and a tap soon
// after a release is a new press, not the key's repeat.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <deque>
#include <string>
#include <vector>

#include "app/manual/held_input.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/ui/qb710_jog_dialog.h"
#include "tests/manual/jog_fixture.h"

namespace qv::test {
namespace {

// A jog key as the keyboard gives it: the X11 code of the key, and the jog
// key's scan code in the machine parameters.
struct JogKey {
    Qt::Key key;
    quint32 code;
    const char* text;
    std::string move;  // what a free-form jog of it sends
    Qt::KeyboardModifiers modifiers = Qt::KeypadModifier;
};
const JogKey kKeypad6{Qt::Key_6, 85, "6", "M2000000,0,0,0"};
const JogKey kKeypad4{Qt::Key_4, 83, "4", "M-2000000,0,0,0"};
const JogKey kBackspace{Qt::Key_Backspace, 22, "\b", "", Qt::NoModifier};

class JogTaps : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        gParams.XPlusKey = 77;   // keypad 6
        gParams.XMinusKey = 75;  // keypad 4
        gParams.XMovingElement = gParams.YMovingElement = gParams.ZMovingElement = 1;
        ASSERT_TRUE(LoadQb710Jog());
        dialog.Sync();
        dialog.show();
    }
    void TearDown() override {
        clock.OnPump({});
        JogFixture::TearDown();
    }
    struct KeyboardEvent {
        QEvent::Type type;
        JogKey key;
        double madeAt;  // on the keyboard's clock, in the test's seconds
        bool repeat = false;
    };
    // The taps, `perSecond` of them a second, each held `down` seconds.
    void Tap(const std::vector<JogKey>& keys, int taps, double perSecond, double down) {
        for (int i = 0; i < taps; ++i) {
            const double at = start + i / perSecond;
            const JogKey& k = keys[static_cast<size_t>(i) % keys.size()];
            queue.push_back({QEvent::KeyPress, k, at});
            queue.push_back({QEvent::KeyRelease, k, at + down});
        }
    }
    // Hands over, in order, every event the keyboard made `late` seconds ago
    // or earlier: as the window system does whenever the program lets events
    // in (a jog's loop, or the program waiting for the next).
    void Deliver() {
        while (!queue.empty() && clock.Elapsed() >= queue.front().madeAt + late) {
            const KeyboardEvent e = queue.front();
            queue.pop_front();
            QKeyEvent event(e.type, e.key.key, e.key.modifiers, e.key.code, 0, 0, e.key.text, e.repeat);
            event.setTimestamp(static_cast<quint64>(1000000 + e.madeAt * 1000));
            QWidget* target = dialog.focusWidget() != nullptr ? dialog.focusWidget() : &dialog;
            QApplication::sendEvent(target, &event);
        }
    }
    // The program idle between jogs, waiting for the next event.
    void RunTaps() {
        clock.OnPump([this] { Deliver(); });
        while (!queue.empty()) {
            const double due = queue.front().madeAt + late;
            if (clock.Elapsed() < due) clock.Advance(due - clock.Elapsed());
            Deliver();
        }
        clock.OnPump({});
    }

    Qb710JogDialog dialog{nullptr};
    std::deque<KeyboardEvent> queue;
    double start = 0, late = 0;
};

TEST_F(JogTaps, EveryTapIsOneJog) {
    const struct {
        const char* what;
        std::vector<JogKey> keys;
    } keyings[] = {{"one key", {kKeypad6}}, {"two keys in turn", {kKeypad6, kKeypad4}}};
    const struct {
        const char* what;
        int option;  // 0 Free Form, else the measured distance's option (3: 0.01)
    } modes[] = {{"Free Form", 0}, {"Measured Moves 0.01", 3}};
    constexpr int kTaps = 5;
    for (const auto& mode : modes) {
        for (const auto& keying : keyings) {
            for (const double perSecond : {2.0, 3.0, 5.0}) {
                for (const double handedLate : {0.0, 0.25, 0.5}) {
                    SCOPED_TRACE(std::string(mode.what) + ", " + keying.what + ", " + std::to_string(perSecond) +
                                 " taps a second, each event handed over " + std::to_string(handedLate) + " s late");
                    SelectJogDistance(mode.option);
                    dialog.Sync();
                    board.Machine().SetCounter(sim::kX, 0);
                    const size_t before = Sent().size();
                    clock.Advance(2);
                    start = clock.Elapsed();
                    late = handedLate;
                    Tap(keying.keys, kTaps, perSecond, 0.08);
                    RunTaps();
                    EXPECT_EQ(W().KeyJogActive, 0) << "a jog went on after its key's release";
                    std::vector<std::string> expected;
                    for (int i = 0; i < kTaps; ++i) {
                        const JogKey& k = keying.keys[static_cast<size_t>(i) % keying.keys.size()];
                        if (mode.option == 0) {
                            expected.push_back(k.move);
                            expected.push_back("Q");
                        } else {
                            expected.push_back(k.move[1] == '-' ? "M-20,0,0,0" : "M20,0,0,0");
                        }
                    }
                    EXPECT_EQ(MovesSince(before), expected);
                    ExpectBoardStaysPut();
                }
            }
        }
    }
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
    SelectJogDistance(0);
    dialog.Sync();
    const size_t before = Sent().size();
    clock.Advance(2);
    start = clock.Elapsed();
    Tap({kKeypad6}, 1, 1, 0.08);
    // Backspace pressed a tenth of a second after the tap's release, held:
    // its repeats a release and a press at one moment of the keyboard's clock.
    queue.push_back({QEvent::KeyPress, kBackspace, start + 0.18});
    for (int i = 1; i <= 3; ++i) {
        queue.push_back({QEvent::KeyRelease, kBackspace, start + 0.18 + 0.5 + i * 0.03, true});
        queue.push_back({QEvent::KeyPress, kBackspace, start + 0.18 + 0.5 + i * 0.03, true});
    }
    queue.push_back({QEvent::KeyRelease, kBackspace, start + 0.9});
    RunTaps();
    feed->removeEventFilter(&backspaces);
    EXPECT_EQ(backspaces.presses, 4) << "the held key's press and its three repeats";
    const std::vector<std::string> moves = MovesSince(before);
    ASSERT_FALSE(moves.empty());
    EXPECT_EQ(moves[0], kKeypad6.move);
    ExpectBoardStaysPut();
}

}  // namespace
}  // namespace qv::test
