#pragma once
// A function's arguments as they lie in the parameter block: fields of 2 or 4
// bytes in the order of its size list, packed little-endian from offset 0.
#include <cstdint>

namespace qv::vexlin {

inline constexpr int kMaxFields = 8;

class SlotArgs {
public:
    SlotArgs(uint8_t* block, const uint8_t* widths);

    uint16_t Word(int field) const;
    uint8_t Byte(int field) const { return static_cast<uint8_t>(Word(field)); }
    uint32_t Long(int field) const;
    int32_t SignedLong(int field) const { return static_cast<int32_t>(Long(field)); }
    void SetWord(int field, uint16_t value);
    void SetLong(int field, uint32_t value);
    void SetSignedLong(int field, int32_t value) { SetLong(field, static_cast<uint32_t>(value)); }

private:
    uint8_t* block_;
    uint8_t offset_[kMaxFields] = {};
};

using SlotProc = void (*)(SlotArgs&);

struct Slot {
    SlotProc proc;                  // nullptr: an empty slot
    uint8_t widths[kMaxFields + 1]; // zero-terminated
};

// The call table, indexed by function number.
const Slot& SlotAt(uint16_t function);

}  // namespace qv::vexlin
