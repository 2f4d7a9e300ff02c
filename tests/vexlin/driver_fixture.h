#pragma once
// The driver loaded on a simulated PC, and calls with their fields given and
// read back by the function's own field widths.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/sim/sim_pc.h"
#include "driver/vexlin/slot_args.h"
#include "driver/vexlin/vexlin.h"

namespace qv::vexlin::test {

struct CallResult {
    uint16_t answer = 0;
    uint8_t block[kBlockSize] = {};
    uint16_t function = 0;

    uint32_t Field(int i) {
        SlotArgs args(block, SlotAt(function).widths);
        const int width = SlotAt(function).widths[i];
        return width == 4 ? args.Long(i) : args.Word(i);
    }
    int32_t Signed(int i) { return static_cast<int32_t>(Field(i)); }
};

inline CallResult Call(uint16_t function, const std::vector<int64_t>& fields = {}, uint16_t length = kBlockSize) {
    CallResult r;
    r.function = function;
    SlotArgs args(r.block, SlotAt(function).widths);
    int i = 0;
    for (const int64_t value : fields) {
        if (SlotAt(function).widths[i] == 4) {
            args.SetLong(i, static_cast<uint32_t>(value));
        } else {
            args.SetWord(i, static_cast<uint16_t>(value));
        }
        ++i;
    }
    r.answer = VexlinCall(function, r.block, length);
    return r;
}

class DriverTest : public ::testing::Test {
protected:
    explicit DriverTest(sim::CardConfig card = {}) : pc(card) { VexlinLoad(pc); }

    // A fresh PC and the driver loaded again.
    void Reload(sim::CardConfig card = {}) {
        pc = sim::SimPc(card);
        VexlinLoad(pc);
    }
    // Detects the card at its base; answers the detection result.
    uint32_t Detect(uint16_t base = 0x250) { return Call(kDetectCard, {base}).Field(1); }
    // Detects the card and then picks the output mode (2 or 3 step/direction,
    // 0 or 1 phase), with the records cleared.
    void Ready(uint8_t outputMode) {
        ASSERT_EQ(Detect(), 3u);
        Call(kSetOutputMode, {outputMode});
        pc.ClearRecords();
    }
    // Port writes to `port`, in order.
    std::vector<uint8_t> WritesTo(uint16_t port) const {
        std::vector<uint8_t> values;
        for (const auto& w : pc.writes) {
            if (w.port == port) values.push_back(w.value);
        }
        return values;
    }
    // Ports touched other than the keyboard controller's mouse switch.
    std::vector<uint16_t> TouchedBesidesMouse() const {
        std::vector<uint16_t> ports;
        for (size_t p = 0; p < pc.touched.size(); ++p) {
            if (pc.touched.test(p) && p != 0x64) ports.push_back(static_cast<uint16_t>(p));
        }
        return ports;
    }

    sim::SimPc pc;
};

}  // namespace qv::vexlin::test
