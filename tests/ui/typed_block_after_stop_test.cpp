// A block typed in Run > Interactive Command after a run stopped part of the
// way along a block (and after a retract, whole or stopped, and inside a
// block's repeats), in the real main window against the in-process board:
// it starts where the tool stands. The axes it leaves out stay there, its
// increments, its arc's centre and its cycle's start height count from
// there. Each case with contouring on and off, the same expected of both.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/interp/ui/key_pause_window.h"
#include "tests/support/pause_window_operator.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

// 2000 steps an inch; F100 reads as a sixth of an inch a second. Stopped 3 s
// into the motion: on X2 at about X 0.5, Y 0.5 (off 0, so that there is a
// start to retract to).
const std::vector<std::string> kAlongX = {"G90", "G70", "G00 X0 Y0.5 Z0", "G01 X2 F100", "G00 X0", "M02"};
// Stopped 3 s into the motion: a third of the way up to X1 Y1 Z0.5, about
// X 0.33, Y 0.33, Z 0.17.
const std::vector<std::string> kRising = {"G90", "G70", "G00 X0 Y0 Z0", "G01 X1 Y1 Z0.5 F100", "G00 X0 Y0 Z0",
                                          "M02"};
// F25 reads as a twenty-fourth of an inch a second: stopped 1 s into the
// motion, in the first of line 5's three passes, about X 0.04.
const std::vector<std::string> kRepeated = {"G90", "G70", "G00 X0 Y0 Z0", "G91", "G01 X0.1 F25 L3",
                                            "G01 Y0.1 F200", "M02"};

// What comes between the stop and the typed blocks.
enum class Before {
    Nothing,
    Retract,         // Run > Retract Last Move, to the block's start
    StoppedRetract,  // the same, stopped on its way by a key and Esc in the pause window
};

// A counter expected: `value` itself, or (fromTool) `value` steps from where
// the tool stood when the first block was typed.
struct Axis {
    int32_t value;
    bool fromTool;
};
constexpr Axis At(int32_t value) { return {value, false}; }
constexpr Axis By(int32_t steps) { return {steps, true}; }
using Point = std::array<Axis, 3>;  // X, Y, Z
constexpr Point kHere = {By(0), By(0), By(0)};

struct TypedAfterStop {
    const char* name;
    const std::vector<std::string>* program;
    double seconds;  // the toolbar's Stop, this long into the motion
    Before before;
    std::vector<const char*> typed;  // each typed and accepted in turn, then Cancel
    bool thenContinue;               // then Run > Continue
    std::vector<Point> ends;         // where the first moves sent end
    Point last;                      // where the board ends
    Axis xMost;                      // the largest X any move ends at
};

void PrintTo(const TypedAfterStop& c, std::ostream* os) { *os << c.name; }

class TypedBlockAfterStop : public MachineWindow,
                            public ::testing::WithParamInterface<std::tuple<TypedAfterStop, bool>> {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        pause.emplace(&*main, [](KeyPauseWindow& window) {
            if (window.stopButton()->isEnabled()) QTest::keyClick(window.keyCatch(), Qt::Key_Escape);
        });
    }
    void TearDown() override {
        clock.OnPump(nullptr);
        pause.reset();
        MachineWindow::TearDown();
    }
    void RetractStoppedOnItsWay() {
        const int32_t from = Counter(sim::kX);
        bool pressed = false;
        clock.OnPump([&] {
            if (pressed || std::abs(Counter(sim::kX) - from) < 200) return;
            pressed = true;
            QApplication::setActiveWindow(&*main);
            QKeyEvent press(QEvent::KeyPress, Qt::Key_P, Qt::NoModifier, "p");
            QApplication::sendEvent(Focused(), &press);
        });
        Choose("mnuRetractLastMove");
        clock.OnPump(nullptr);
        ASSERT_TRUE(pressed) << "the retract moved";
        ASSERT_NE(Counter(sim::kX), 0) << "the retract was stopped on its way";
    }
    static std::vector<int32_t> Resolve(const Point& p, const std::vector<int32_t>& at) {
        std::vector<int32_t> out;
        for (size_t k = 0; k < p.size(); ++k) out.push_back(p[k].fromTool ? at[k] + p[k].value : p[k].value);
        return out;
    }
    // Where each move sent from `from` on ends (X, Y, Z), from `at`.
    std::vector<std::vector<int32_t>> EndsSince(size_t from, std::vector<int32_t> at) const {
        std::vector<std::vector<int32_t>> ends;
        for (const std::string& move : MovesSince(from)) {
            // M<x>,<z>,<y>,<a>
            int32_t x = 0, z = 0, y = 0, a = 0;
            if (std::sscanf(move.c_str(), "M%d,%d,%d,%d", &x, &z, &y, &a) != 4) continue;
            at = {at[0] + x, at[1] + y, at[2] + z};
            ends.push_back(at);
        }
        return ends;
    }

    std::optional<PauseWindowOperator> pause;
};

TEST_P(TypedBlockAfterStop, StartsWhereTheToolStands) {
    const auto& [c, contouring] = GetParam();
    RunAndStopAfter(*c.program, contouring, c.seconds);
    if (HasFatalFailure()) return;
    if (c.before == Before::Retract) Choose("mnuRetractLastMove");
    if (c.before == Before::StoppedRetract) RetractStoppedOnItsWay();
    if (HasFatalFailure()) return;
    ExpectBoardStaysPut();
    const std::vector<int32_t> at = XYZ();
    dialogs.Clear();
    const size_t from = wire.size();

    for (const char* block : c.typed)
        screen.interactiveCommand.Script({{InteractiveAct::Type, block}, {InteractiveAct::Accept}});
    screen.interactiveCommand.Script({{InteractiveAct::Cancel}});
    Choose("mnuRunInterCmd");
    if (c.thenContinue) Choose("mnuRunCont");

    // An arc the board cuts by itself goes from where the tool stands, about
    // a centre (c) as far from there as from its end (e), both in steps
    // from the tool.
    for (size_t i = from; i < wire.size(); ++i) {
        int32_t c1 = 0, c2 = 0, e1 = 0, e2 = 0, dir = 0;
        if (std::sscanf(wire[i].c_str(), "A%d,%d,%d,%d,%d", &c1, &c2, &e1, &e2, &dir) != 5) continue;
        EXPECT_NEAR(std::hypot(c1, c2), std::hypot(e1 - c1, e2 - c2), 2) << wire[i];
    }
    std::vector<std::vector<int32_t>> ends = EndsSince(from, at);
    int32_t xMost = at[0];
    for (const std::vector<int32_t>& end : ends) xMost = std::max(xMost, end[0]);
    std::vector<std::vector<int32_t>> expected;
    for (const Point& p : c.ends) expected.push_back(Resolve(p, at));
    if (ends.size() > expected.size()) ends.resize(expected.size());
    EXPECT_EQ(ends, expected) << "stopped at " << at[0] << ", " << at[1] << ", " << at[2];
    EXPECT_EQ(XYZ(), Resolve(c.last, at));
    EXPECT_LE(xMost, Resolve({c.xMost, By(0), By(0)}, at)[0]) << "X went beyond the block's path";
    const std::vector<std::string> texts = Texts();
    if (c.thenContinue) {
        ASSERT_EQ(texts.size(), 1u) << texts[0];
        EXPECT_EQ(texts[0].rfind("End of Program.", 0), 0u) << texts[0];
    } else {
        EXPECT_EQ(texts, std::vector<std::string>{});
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Stops, TypedBlockAfterStop,
    ::testing::Combine(
        ::testing::Values(
            // The lift after a stop: Z alone, not X on to 2 at cutting depth.
            TypedAfterStop{"TheAxesLeftOutStay", &kAlongX, 3, Before::Nothing, {"G00 Z0.5"}, false,
                           {{By(0), By(0), At(1000)}}, {By(0), By(0), At(1000)}, By(0)},
            // G91 from the tool, not from the block's end (X 2.25).
            TypedAfterStop{"IncrementsCountFromTheTool", &kAlongX, 3, Before::Nothing, {"G91", "X0.25"}, false,
                           {{By(500), By(0), By(0)}}, {By(500), By(0), By(0)}, By(500)},
            // The arc from the tool to X1 Y0.5, not first a feed to X2.
            TypedAfterStop{"AnArcStartsFromTheTool", &kAlongX, 3, Before::Nothing, {"G02 X1 Y0.5 R1"}, false, {},
                           {At(2000), At(1000), By(0)}, At(2001)},
            // Its centre half an inch below the tool: a half circle down
            // round to the left of it, with no box about the centre.
            TypedAfterStop{"AnArcsCentreCountsFromTheTool", &kAlongX, 3, Before::Nothing,
                           {"G91", "G03 X0 Y-1 I0 J-0.5"}, false, {}, {By(0), By(-2000), By(0)}, By(1)},
            // Over the hole at the tool's height, 0.2 and the clearance down
            // from there and back up, not first up to Z 0.5.
            TypedAfterStop{"ADrillCycleStartsAtTheToolsHeight", &kRising, 3, Before::Nothing,
                           {"G81 X0.5 Y0.5 Z0.2"}, false,
                           {{At(1000), At(1000), By(0)}, {At(1000), At(1000), By(-500)},
                            {At(1000), At(1000), By(0)}},
                           {At(1000), At(1000), By(0)}, At(1000)},
            TypedAfterStop{"APeckCycleStartsAtTheToolsHeight", &kRising, 3, Before::Nothing,
                           {"G83 X0.5 Y0.5 Z0.2 Q2"}, false, {{At(1000), At(1000), By(0)}},
                           {At(1000), At(1000), By(0)}, At(1000)},
            // Its X counts from the tool (with the approach of 0.05): four
            // passes along X, the cross moves to Y 0.1 Z -0.1 and back, and
            // the return to where the cycle began, not thirteen passes on
            // from the block's end and back there.
            TypedAfterStop{"AMultiPassCycleCountsFromTheTool", &kAlongX, 3, Before::Nothing,
                           {"G77 X1 I0.25 Y0.1 Z-0.1"}, false,
                           {{By(600), By(0), By(0)}, {By(600), At(200), At(-200)}}, kHere, By(2100)},
            // From the block's start, where the retract left the tool: Z
            // alone, not back out to X 2.
            TypedAfterStop{"AfterARetract", &kAlongX, 3, Before::Retract, {"G01 Z0.3"}, false,
                           {{At(0), By(0), At(600)}}, {At(0), By(0), At(600)}, At(0)},
            TypedAfterStop{"AfterAStoppedRetract", &kAlongX, 3, Before::StoppedRetract, {"G01 Z0.3"}, false,
                           {{By(0), By(0), At(600)}}, {By(0), By(0), At(600)}, By(0)},
            // Y 0.1 in the stopped block's G91, X where the tool stands, not
            // on to the pass's end.
            TypedAfterStop{"InsideARepeatedBlock", &kRepeated, 1, Before::Nothing, {"G01 Y0.1"}, false,
                           {{By(0), By(200), By(0)}}, {By(0), By(200), By(0)}, By(0)},
            // A block that moves nothing, then Continue: the stopped block
            // is still finished from its words, then the program's end.
            TypedAfterStop{"ContinueStillFinishesTheStoppedBlock", &kAlongX, 3, Before::Nothing, {"G91"}, true,
                           {{At(4000), By(0), By(0)}, {At(0), By(0), By(0)}}, {At(0), By(0), By(0)}, At(4000)}),
        ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<TypedAfterStop, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

}  // namespace
}  // namespace qv::test
