#pragma once
// A PC with the motion card on virtual time, for tests: every port access
// and pause moves the clock on. It has the card (four ports and an 8254 at
// 2 MHz, at layout A, B or both), the PC timer's channel 0, the keyboard
// controller, the BIOS printer-port words, printer ports with a pendant, the
// encoder board, and a keyboard whose keys reach the driver's filter only
// while interrupts are on. It records what the driver writes and which ports
// it touches, and counts the steps that leave the card.
#include <bitset>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "driver/vexlin/port_io.h"
#include "driver/vexlin/sim/sim_8254.h"

namespace qv::vexlin::sim {

struct PortWrite {
    int64_t ns;
    uint16_t port;
    uint8_t value;
};

struct StepEvent {
    int64_t ns;
    int axis;       // 1 to 4
    int direction;  // +1 or -1
};

struct CardConfig {
    uint16_t base = 0x250;
    bool layoutA = true;
    bool layoutB = false;
    bool timerStuckHigh = false;  // port-0 bit 7 reads 1 whatever the timer does
    // A timer bit that reads high for good (a stuck output, or a port nothing
    // answers at, whose bits float high) reads high only until the timers are
    // frozen: a harness that stops time to bound every wait stops these with
    // it (a phase-mode move paced on such a bit would otherwise never wait).
    bool highTimerBitStopsWhenFrozen = false;
};

class SimPc : public PortIo {
public:
    static constexpr int64_t kIoNs = 1000;  // one ISA port access
    static constexpr int64_t kNopNs = 10;

    explicit SimPc(CardConfig card = {});

    // PortIo
    uint8_t In8(uint16_t port) override;
    void Out8(uint16_t port, uint8_t value) override;
    bool InterruptsEnabled() override { return interrupts_; }
    void SetInterruptsEnabled(bool enabled) override;
    void Spin(int count) override;
    uint16_t BiosWord(uint32_t address) override;
    void HookKeyboardFilter(KeyFilter filter) override;
    void UnhookKeyboardFilter() override;
    void Trace(std::string_view text) override { traces.emplace_back(text); }

    int64_t Now() const { return now_; }
    // Every port access comes here: the common case is one addition and one
    // comparison, inline.
    void Advance(int64_t ns) {
        now_ += ns;
        if (now_ >= nextKeyNs_) DeliverKeys();
    }
    // From `ns` on the timers and outside signals stand still, so every wait
    // on them runs out.
    void FreezeTimersAt(int64_t ns);

    // Inputs, active low on the card: a set bit is an active input.
    void SetPort0Inputs(uint8_t active) { port0Active_ = active; }  // limits (bit 7: axis 4 positive)
    void SetPort1Inputs(uint8_t active) { port1Active_ = active; }  // bits 0-3
    void SetStopInput(bool active) { stopActive_ = active; }
    // The stop input goes active at `fromNs` and released at `toNs`.
    void ScheduleStop(int64_t fromNs, int64_t toNs);
    // A limit input becomes active after the axis has made `steps` steps.
    void LimitAfterSteps(int axis, int steps, uint8_t limitBit);
    // External pulses and the index pulse as square waves (0: no signal).
    void SetExternalPulsePeriod(int64_t ns) { externalPeriod_ = ns; }
    void SetIndexPeriod(int64_t ns) { indexPeriod_ = ns; }

    // Keys: a scan code (make or break) typed at `ns`.
    void TypeKey(uint8_t scanCode, int64_t ns);
    std::vector<uint8_t> keysReachingPrograms;

    void SetBiosWord(uint32_t address, uint16_t value) { bios_[address] = value; }
    // The pendant: data register value (pressed button reads 0) from `ns` on.
    void SetPendantData(uint16_t base, uint8_t value, int64_t ns = 0);
    void SetPendantStatus(uint16_t base, uint8_t value, int64_t ns = 0);

    // Encoders: by default each follows its motor's steps.
    void SetEncoderFixed(int axis, int32_t value);
    void SetEncoderOffset(int axis, int32_t offset) { encoder_[axis - 1].offset = offset; }
    // After `reads` further reads of the axis's ports the count becomes `value`.
    void ChangeEncoderAfterReads(int axis, int reads, int32_t value);
    // The motor ignores its next `pulses` step pulses (a stall).
    void MissSteps(int axis, int pulses) { missing_[axis - 1] = pulses; }
    void SetKbcInputFull(bool full) { kbcInputFull_ = full; }

    // What the driver did.
    std::vector<PortWrite> writes;
    bool keepWriteLog = true;
    std::bitset<65536> touched;
    // The same ports in the order first touched: a check of every call reads
    // these few instead of testing all 65536.
    std::vector<uint16_t> touchedPorts;
    void ClearTouched();
    uint64_t reads = 0;
    std::vector<StepEvent> steps;
    bool keepStepLog = true;
    int32_t motor[4] = {};
    bool mouseOn = true;
    int mouseSwitches = 0;
    bool filterHooked = false;
    std::vector<std::string> traces;
    // PC-timer ticks since time 0.
    uint64_t PitTicks() const { return pit_.Ticks(0, now_); }
    void ClearRecords();

private:
    enum class CardReg { None, Port0, Port1, Port2, Port3, Counter0, Counter1, Counter2, Control };
    CardReg Decode(uint16_t port) const;
    uint8_t ReadCard(CardReg reg);
    void WriteCard(CardReg reg, uint8_t value);
    void DecodeSteps(uint8_t value);
    bool Signal(int64_t period) const;
    uint8_t ReadPrinter(uint16_t port) const;
    bool IsPrinterPort(uint16_t port) const;
    uint8_t ReadEncoderBoard(uint16_t port);
    [[gnu::noinline]] void DeliverKeys();
    // A port touched before costs one bit test; the first touch is recorded
    // out of line.
    void Touch(uint16_t port) {
        if (!touched.test(port)) FirstTouch(port);
    }
    [[gnu::noinline]] void FirstTouch(uint16_t port);
    [[gnu::noinline]] void LogWrite(uint16_t port, uint8_t value);

    CardConfig card_;
    Timer8254 cardTimer_{2'000'000};
    Timer8254 pit_{1'193'181, 16384};
    int64_t now_ = 0;
    int64_t freezeNs_ = INT64_MAX;
    bool interrupts_ = true;
    KeyFilter filter_ = nullptr;
    std::deque<std::pair<int64_t, uint8_t>> keys_;
    // When the first typed key falls due: the clock checks only this on
    // every port access.
    int64_t nextKeyNs_ = INT64_MAX;
    uint8_t port0Active_ = 0;
    uint8_t port1Active_ = 0;
    bool stopActive_ = false;
    int64_t stopFrom_ = -1, stopTo_ = -1;
    struct LimitTrigger {
        int axis;
        int steps;
        uint8_t bit;
    };
    std::vector<LimitTrigger> limitTriggers_;
    int axisSteps_[4] = {};
    int64_t externalPeriod_ = 0;
    int64_t indexPeriod_ = 0;
    uint8_t port0Latch_ = 0;
    std::map<uint32_t, uint16_t> bios_;
    std::map<uint16_t, std::map<int64_t, uint8_t>> printerIn_;  // port -> time -> value
    struct Encoder {
        bool fixed = false;
        int32_t value = 0;
        int32_t offset = 0;
        int changeAfter = -1;
        int32_t changeTo = 0;
    };
    Encoder encoder_[4];
    int missing_[4] = {};
    bool kbcInputFull_ = false;
};

}  // namespace qv::vexlin::sim
