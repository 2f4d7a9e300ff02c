/*
 * Answers the driver's port accesses as the PC and the motion card would. In8 and Out8 first move
 * the clock on and record the port, then route by address: fixed PC ports, then the card's
 * registers, and for reads the printer ports last. Rising step bits written to port 0 move the
 * motors, which feed the encoder board and the limit triggers. Scheduled inputs are stored with
 * their times and compared with the clock when read, while due keys are delivered as the clock
 * advances or interrupts come back on.
 */
#include "driver/vexlin/sim/sim_pc.h"

namespace qv::vexlin::sim {

namespace {
constexpr uint16_t kPitCounter0 = 0x40;
constexpr uint16_t kPitControl = 0x43;
constexpr uint16_t kKbcData = 0x60;
constexpr uint16_t kKbcStatus = 0x64;
constexpr uint16_t kEncoderBase = 0x280;
constexpr uint16_t kEncoderEnd = 0x28C;
}  // namespace

SimPc::SimPc(CardConfig card) : card_(card) {
    // The BIOS data area's words for three printer ports; IsPrinterPort searches the same map to
    // decide which ports answer.
    bios_[0x408] = 0x378;
    bios_[0x40A] = 0x278;
    bios_[0x40C] = 0x3BC;
}

void SimPc::FreezeTimersAt(int64_t ns) {
    // Both timers clamp to their own copy of this time, and Signal uses this one. The clock itself
    // runs on, so keys and a scheduled stop still arrive.
    freezeNs_ = ns;
    cardTimer_.FreezeAt(ns);
    pit_.FreezeAt(ns);
}

// A negative count is taken as 0, so the clock cannot run backwards. Spin(100) lasts 1000 ns, as
// long as one port access.
void SimPc::Spin(int count) { Advance(static_cast<int64_t>(count > 0 ? count : 0) * kNopNs); }

void SimPc::SetInterruptsEnabled(bool enabled) {
    interrupts_ = enabled;
    // Keys that fell due while interrupts were off go out now.
    DeliverKeys();
}

void SimPc::HookKeyboardFilter(KeyFilter filter) {
    filter_ = filter;
    filterHooked = true;
}

void SimPc::UnhookKeyboardFilter() {
    filter_ = nullptr;
    filterHooked = false;
}

void SimPc::TypeKey(uint8_t scanCode, int64_t ns) {
    // Searches from the back and stops behind keys of the same time, so keys typed for one instant
    // keep their order.
    auto at = keys_.end();
    while (at != keys_.begin() && std::prev(at)->first > ns) --at;
    keys_.insert(at, {ns, scanCode});
    nextKeyNs_ = keys_.front().first;
    DeliverKeys();
}

void SimPc::DeliverKeys() {
    while (interrupts_ && !keys_.empty() && keys_.front().first <= now_) {
        const uint8_t code = keys_.front().second;
        // Removed before the filter runs: a filter that reads a port comes back here through
        // Advance and must not get the same key again.
        keys_.pop_front();
        if (filter_ != nullptr) {
            filter_(code);
        } else {
            keysReachingPrograms.push_back(code);
        }
    }
    nextKeyNs_ = keys_.empty() ? INT64_MAX : keys_.front().first;
}

void SimPc::FirstTouch(uint16_t port) {
    touched.set(port);
    touchedPorts.push_back(port);
}

void SimPc::LogWrite(uint16_t port, uint8_t value) { writes.push_back({now_, port, value}); }

void SimPc::ClearTouched() {
    touched.reset();
    touchedPorts.clear();
}

uint16_t SimPc::BiosWord(uint32_t address) {
    // Uses find, not the index operator, so asking for an unknown address adds no entry to the
    // map.
    const auto it = bios_.find(address);
    return it == bios_.end() ? 0 : it->second;
}

void SimPc::ScheduleStop(int64_t fromNs, int64_t toNs) {
    stopFrom_ = fromNs;
    stopTo_ = toNs;
}

void SimPc::LimitAfterSteps(int axis, int steps, uint8_t limitBit) {
    // Stored as an absolute step total: with 120 steps made, a limit after 30 more triggers at
    // 150.
    limitTriggers_.push_back({axis, axisSteps_[axis - 1] + steps, limitBit});
}

void SimPc::SetPendantData(uint16_t base, uint8_t value, int64_t ns) { printerIn_[base][ns] = value; }
void SimPc::SetPendantStatus(uint16_t base, uint8_t value, int64_t ns) {
    printerIn_[static_cast<uint16_t>(base + 1)][ns] = value;
}

void SimPc::SetEncoderFixed(int axis, int32_t value) {
    encoder_[axis - 1].fixed = true;
    encoder_[axis - 1].value = value;
}

void SimPc::ChangeEncoderAfterReads(int axis, int reads, int32_t value) {
    encoder_[axis - 1].changeAfter = reads;
    encoder_[axis - 1].changeTo = value;
}

void SimPc::ClearRecords() {
    // Clears the logs only; motor positions, step totals, the clock and scheduled inputs carry on.
    writes.clear();
    ClearTouched();
    reads = 0;
    steps.clear();
    traces.clear();
    keysReachingPrograms.clear();
}

SimPc::CardReg SimPc::Decode(uint16_t port) const {
    if (port < card_.base || port >= card_.base + 16) return CardReg::None;
    const int offset = port - card_.base;
    // With base 0x250, counter 0 is at 0x258 in layout A and at 0x254 in layout B. The two layouts
    // use different offsets, so both can be on together. The casts rely on the CardReg order, with
    // Control straight after Counter2.
    if (card_.layoutA) {
        if (offset < 4) return static_cast<CardReg>(static_cast<int>(CardReg::Port0) + offset);
        if (offset >= 8 && offset < 12) return static_cast<CardReg>(static_cast<int>(CardReg::Counter0) + offset - 8);
    }
    if (card_.layoutB) {
        if (offset >= 12) return static_cast<CardReg>(static_cast<int>(CardReg::Port0) + offset - 12);
        if (offset >= 4 && offset < 8) return static_cast<CardReg>(static_cast<int>(CardReg::Counter0) + offset - 4);
    }
    return CardReg::None;
}

bool SimPc::Signal(int64_t period) const {
    // No signal is a constant high, so it never gives an edge. Otherwise the first half of a
    // period is low: with 1000 ns, 400 reads low and 600 high.
    if (period <= 0) return true;
    const int64_t t = now_ < freezeNs_ ? now_ : freezeNs_;
    return (t / (period / 2)) % 2 == 1;
}

uint8_t SimPc::ReadCard(CardReg reg) {
    // The scheduled stop includes its start time and excludes its end. The initial -1 for both
    // never matches.
    const bool stop = stopActive_ || (now_ >= stopFrom_ && now_ < stopTo_);
    const bool stuck = card_.timerStuckHigh && !(card_.highTimerBitStopsWhenFrozen && now_ >= freezeNs_);
    const bool timerHigh = stuck || cardTimer_.Output(0, now_);
    switch (reg) {
    case CardReg::Port0: {
        uint8_t v = static_cast<uint8_t>(~port0Active_ & 0x7F);
        if (stop) v &= static_cast<uint8_t>(~0x40);
        // Port 0 bit 7 is shared by the timer output and a limit input; an active limit holds it
        // low even when the timer is high. Port 1 bit 7 shows the timer alone.
        if (timerHigh && (port0Active_ & 0x80) == 0) v |= 0x80;
        return v;
    }
    case CardReg::Port1: {
        uint8_t v = static_cast<uint8_t>(~port1Active_ & 0x0F);
        if (Signal(externalPeriod_)) v |= 0x10;
        if (Signal(indexPeriod_)) v |= 0x20;
        if (!stop) v |= 0x40;
        if (timerHigh) v |= 0x80;
        return v;
    }
    case CardReg::Counter0:
    case CardReg::Counter1:
    case CardReg::Counter2:
        return cardTimer_.ReadCounter(static_cast<int>(reg) - static_cast<int>(CardReg::Counter0), now_);
    default:
        return 0xFF;
    }
}

void SimPc::DecodeSteps(uint8_t value) {
    for (int axis = 1; axis <= 4; ++axis) {
        // Each axis has a direction bit with its step bit above it, and only a 0 to 1 change of
        // the step bit counts. Writing 0x0C after 0x00 steps axis 2 by -1.
        const uint8_t step = static_cast<uint8_t>(1 << (2 * axis - 1));
        if ((value & step) == 0 || (port0Latch_ & step) != 0) continue;
        const int direction = (value & (1 << (2 * axis - 2))) ? -1 : 1;
        // A missed pulse changes neither the motor nor the step total, so an encoder that follows
        // the motor falls behind and limit triggers wait longer.
        if (missing_[axis - 1] > 0) {
            --missing_[axis - 1];
            continue;
        }
        motor[axis - 1] += direction;
        ++axisSteps_[axis - 1];
        if (keepStepLog) steps.push_back({now_, axis, direction});
        // Triggers stay in the list, so later steps of the axis raise the limit again even if
        // SetPort0Inputs has cleared it.
        for (const LimitTrigger& t : limitTriggers_) {
            if (t.axis == axis && axisSteps_[axis - 1] >= t.steps) port0Active_ |= t.bit;
        }
    }
    port0Latch_ = value;
}

void SimPc::WriteCard(CardReg reg, uint8_t value) {
    switch (reg) {
    case CardReg::Port0:
        DecodeSteps(value);
        break;
    case CardReg::Counter0:
    case CardReg::Counter1:
    case CardReg::Counter2:
        cardTimer_.WriteCounter(static_cast<int>(reg) - static_cast<int>(CardReg::Counter0), value, now_);
        break;
    case CardReg::Control:
        cardTimer_.WriteControl(value, now_);
        break;
    default:
        break;
    }
}

bool SimPc::IsPrinterPort(uint16_t port) const {
    for (const auto& [address, base] : bios_) {
        // A nonzero word claims three ports: 0x378 covers 0x378 to 0x37A. Ports given pendant
        // values answer even without such a word.
        if (base != 0 && port >= base && port < base + 3) return true;
    }
    return printerIn_.count(port) > 0;
}

uint8_t SimPc::ReadPrinter(uint16_t port) const {
    const auto it = printerIn_.find(port);
    if (it == printerIn_.end()) return 0xFF;
    uint8_t value = 0xFF;
    // The inner map is sorted by time, so the last value not later than now wins; before the first
    // one the port reads 0xFF.
    for (const auto& [ns, v] : it->second) {
        if (ns > now_) break;
        value = v;
    }
    return value;
}

uint8_t SimPc::ReadEncoderBoard(uint16_t port) {
    // Three ports per axis, low byte first: 0x284 is axis 2, byte 1.
    const int axis = (port - kEncoderBase) / 3 + 1;
    const int byte = (port - kEncoderBase) % 3;
    Encoder& e = encoder_[axis - 1];
    // The countdown is in byte reads, not whole counts: after 3, three reads still see the old
    // value and the fourth sees the new one. -1 means no change is pending.
    if (e.changeAfter == 0) {
        e.fixed = true;
        e.value = e.changeTo;
        e.changeAfter = -1;
    }
    const int32_t value = e.fixed ? e.value : motor[axis - 1] + e.offset;
    if (e.changeAfter > 0) --e.changeAfter;
    return static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * byte));
}

uint8_t SimPc::In8(uint16_t port) {
    // The clock moves first, so the value returned is the one at the end of the access, and a key
    // due by then is handled before it.
    Advance(kIoNs);
    Touch(port);
    ++reads;
    if (port == kKbcStatus) return kbcInputFull_ ? 0x02 : 0x00;
    if (port == kKbcData) return 0;
    if (port == kPitCounter0) return pit_.ReadCounter(0, now_);
    if (port >= kEncoderBase && port < kEncoderEnd) return ReadEncoderBoard(port);
    const CardReg reg = Decode(port);
    if (reg != CardReg::None) return ReadCard(reg);
    if (IsPrinterPort(port)) return ReadPrinter(port);
    // Nothing answers: the bus floats high.
    const bool frozen = card_.highTimerBitStopsWhenFrozen && now_ >= freezeNs_;
    return frozen ? 0x7F : 0xFF;
}

void SimPc::Out8(uint16_t port, uint8_t value) {
    Advance(kIoNs);
    Touch(port);
    if (keepWriteLog) LogWrite(port, value);
    if (port == kKbcStatus) {
        // Keyboard controller commands that switch the mouse port off (0xA7) and on (0xA8).
        // Repeating the current state still counts as a switch.
        if (value == 0xA7 || value == 0xA8) {
            mouseOn = value == 0xA8;
            ++mouseSwitches;
        }
        return;
    }
    if (port == kPitControl) {
        pit_.WriteControl(value, now_);
        return;
    }
    const CardReg reg = Decode(port);
    if (reg != CardReg::None) WriteCard(reg, value);
}

}  // namespace qv::vexlin::sim
