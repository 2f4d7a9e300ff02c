#pragma once
// A found card in output mode 3 with short timer periods, and the steps the
// simulated card saw.
#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {

class MotionTest : public DriverTest {
protected:
    void SetUp() override {
        Ready(3);
        Call(kSetSpeed, {200});  // 100 us a tick
    }
    // Steps of one axis, in order, as +1/-1.
    std::vector<int> StepsOf(int axis) const {
        std::vector<int> out;
        for (const auto& s : pc.steps) {
            if (s.axis == axis) out.push_back(s.direction);
        }
        return out;
    }
    CallResult Move(int64_t a1, int64_t a2, int64_t a3, int64_t a4) { return Call(kLinearMove, {a1, a2, a3, a4}); }
    std::vector<int32_t> Positions() {
        CallResult r = Call(kGetPositions);
        return {r.Signed(0), r.Signed(1), r.Signed(2), r.Signed(3)};
    }
};

}  // namespace qv::vexlin::test
