// Every tap of a jog key is one jog: the QB710 jog window on the screen,
// offscreen, against the in-process board, its keys tapped as a person taps
// them. Each key event carries the keyboard's own time, and the window takes
// it a while later, as a busy machine hands events over late: the end of one
// jog (its key let go) stops nothing the next tap asks for, and a tap soon
// after a release is a new press, not the key's repeat.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <deque>
#include <string>
#include <vector>

#include "app/manual/held_input.h"
#include "app/manual/qb710_jog_window.h"
#include "app/manual/ui/qb710_jog_dialog.h"
#include "tests/manual/jog_fixture.h"
#include "tests/ui/operator_act.h"

namespace qv::test {
namespace {

// A jog key as the keyboard gives it: the X11 code of the key, and the jog
// key's scan code in the machine parameters.
struct JogKey {
    Qt::Key key;
    quint32 code;
    const char* text;
    std::string move;  // what a free-form jog of it sends
};
const JogKey kKeypad6{Qt::Key_6, 85, "6", "M2000000,0,0,0"};
const JogKey kKeypad4{Qt::Key_4, 83, "4", "M-2000000,0,0,0"};

class JogTaps : public JogFixture {
protected:
    void SetUp() override {
        JogFixture::SetUp();
        gManual.jog = JogMemory{};
        gManual.qb710Jog = Qb710JogWindow{};
        gParams.XPlusKey = 77;   // keypad 6
        gParams.XMinusKey = 75;  // keypad 4
        gParams.XMovingElement = gParams.YMovingElement = gParams.ZMovingElement = 1;
        ASSERT_TRUE(AsTheOperator([] { return LoadQb710Jog(); }));
        dialog.Sync();
        AsTheOperator([this] { dialog.show(); });
    }
    void TearDown() override {
        clock.OnPump({});
        JogFixture::TearDown();
    }
    struct KeyboardEvent {
        QEvent::Type type;
        JogKey key;
        double madeAt;  // on the keyboard's clock, in the test's seconds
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
            QKeyEvent event(e.type, e.key.key, Qt::KeypadModifier, e.key.code, 0, 0, e.key.text);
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

}  // namespace
}  // namespace qv::test
