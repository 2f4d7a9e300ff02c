// Arbitrary calls of the motion-card driver on the simulated PC: each record
// of the input is a function number, a length (0 to 200) and 40 block bytes.
// The first input byte says whether a card is there and at which layouts.
// Every call must end in bounded virtual time (the PC's timers stop once a
// call has used its budget, so a long move runs into its timer wait limit)
// and touch no port outside the mouse switch, the PC timer, the card's 16
// ports at the found base, the pendant's printer port and the encoder board;
// a BIOS word of 0 (LPT2 missing, by choice) must never become the pendant.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "driver/vexlin/card_ports.h"
#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/sim/sim_pc.h"
#include "driver/vexlin/vexlin.h"

namespace {

using namespace qv::vexlin;

// Virtual time a call may use before the timers stop.
constexpr int64_t kCallBudgetNs = 20'000'000;
// The longest a call may then take: every wait gives up after its polls.
constexpr int64_t kCallLimitNs = 120'000'000'000;
constexpr uint32_t kOperatorPollLimitForFuzzing = 20'000;
// Every poll of a timer or signal wait reads a port, which takes a
// microsecond, and no wait starts before its call: after this many polls the
// call's budget is spent, so the last poll reads the timers as they stood
// when they stopped, and a wait they could still end has ended. (A key typed
// later may still end a wait that watches the keys, within these polls as
// before within twice as many.) The rest of the driver's own limit would
// only spin on frozen values.
constexpr uint32_t kWaitPollLimitForFuzzing = kCallBudgetNs / sim::SimPc::kIoNs + 1;

void Check(bool ok, const char* what, uint16_t function) {
    if (ok) return;
    std::fprintf(stderr, "broken: %s (function %u)\n", what, function);
    std::abort();
}

bool Within(uint16_t port, uint16_t first, uint16_t count) { return port >= first && port - first < count; }

bool Allowed(uint16_t port, uint16_t pendant) {
    if (port == 0x64 || port == 0x40 || port == 0x43) return true;
    if (Within(port, 0x280, 12)) return true;
    if (Within(port, pendant, 3)) return true;
    return CardReady() && Within(port, g.card.base, 16);
}

// The simulated PC and the driver as the first input byte sets them up. The
// card test alone takes some 46,000 port reads, so each of the 256 set-ups is
// made once and copied for every input that starts with it.
struct Start {
    sim::SimPc pc;
    DriverState driver;
};

Start MakeStart(uint8_t cardChoice) {
    sim::CardConfig card;
    card.layoutA = cardChoice & 1;
    card.layoutB = cardChoice & 2;
    card.timerStuckHigh = cardChoice & 4;
    // Time stops for the stuck output too, and for the timer bit of a port
    // nothing answers at (the driver set to a layout the card is not at): a
    // phase-mode move of billions of steps on either would step unpaced, far
    // past any bound on the call.
    card.highTimerBitStopsWhenFrozen = true;
    Start start{sim::SimPc(card), {}};
    sim::SimPc& pc = start.pc;
    pc.keepWriteLog = false;
    pc.keepStepLog = false;
    pc.SetExternalPulsePeriod((cardChoice & 8) ? 20'000 : 0);
    pc.SetIndexPeriod((cardChoice & 16) ? 400'000 : 0);
    if (cardChoice & 64) pc.SetBiosWord(0x40A, 0);
    VexlinLoad(pc);
    // An operator who never answers: every wait for a key or a pendant button
    // reaches its limit, sooner than at the machine.
    g.shell.operatorPollLimit = kOperatorPollLimitForFuzzing;
    g.shell.timerPollLimit = g.shell.signalPollLimit = kWaitPollLimitForFuzzing;
    if (cardChoice & 32) {
        uint8_t detect[4] = {0x50, 0x02, 0, 0};
        VexlinCall(kDetectCard, detect, sizeof detect);
    }
    start.driver = g;
    return start;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static std::map<uint8_t, Start> starts;
    FuzzedDataProvider in(data, size);
    const uint8_t cardChoice = in.ConsumeIntegral<uint8_t>();
    auto found = starts.find(cardChoice);
    if (found == starts.end()) found = starts.emplace(cardChoice, MakeStart(cardChoice)).first;
    sim::SimPc pc = found->second.pc;
    g = found->second.driver;
    g.shell.io = &pc;
    while (in.remaining_bytes() > 0) {
        const uint16_t function = in.ConsumeIntegralInRange<uint16_t>(0, 31);
        const uint16_t length = in.ConsumeIntegralInRange<uint16_t>(0, 200);
        std::vector<uint8_t> block(200, 0);
        const std::vector<uint8_t> bytes = in.ConsumeBytes<uint8_t>(kBlockSize);
        std::copy(bytes.begin(), bytes.end(), block.begin());
        // A key now and then, as an operator would press one.
        if (in.ConsumeBool()) pc.TypeKey(in.ConsumeIntegral<uint8_t>(), pc.Now() + in.ConsumeIntegral<uint16_t>() * 1000);
        pc.ClearTouched();
        const int64_t start = pc.Now();
        pc.FreezeTimersAt(start + kCallBudgetNs);
        const uint16_t answer = VexlinCall(function, block.data(), length);
        Check(answer == (function < kFunctionCount ? 0 : 50), "answer", function);
        Check(pc.Now() - start < kCallLimitNs, "call did not end in its time", function);
        Check(pc.mouseOn && !pc.filterHooked, "guards left on", function);
        Check(g.jog.pendantPort >= 0x100, "pendant on a system port", function);
        for (const uint16_t port : pc.touchedPorts) {
            Check(Allowed(port, g.jog.pendantPort), "port outside the allowed set", function);
        }
        for (size_t i = kBlockSize; i < block.size(); ++i) Check(block[i] == 0, "wrote past 40 bytes", function);
        // Time starts again for the next call.
        pc.FreezeTimersAt(INT64_MAX);
    }
    return 0;
}
