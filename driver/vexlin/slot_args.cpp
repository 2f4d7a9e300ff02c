/*
 * Gives typed access to a parameter block: the constructor turns the field widths into offsets,
 * and the accessors join or split the bytes there. The block is not copied, so a set writes
 * straight into the caller's memory.
 */
#include "driver/vexlin/slot_args.h"

namespace qv::vexlin {

SlotArgs::SlotArgs(uint8_t* block, const uint8_t* widths) : block_(block) {
    uint8_t at = 0;
    // Widths 2, 2, 4 give offsets 0, 2 and 4.
    for (int i = 0; i < kMaxFields && widths[i] != 0; ++i) {
        offset_[i] = at;
        at = static_cast<uint8_t>(at + widths[i]);
    }
}

uint16_t SlotArgs::Word(int field) const {
    const uint8_t* p = block_ + offset_[field];
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}

uint32_t SlotArgs::Long(int field) const {
    const uint8_t* p = block_ + offset_[field];
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

void SlotArgs::SetWord(int field, uint16_t value) {
    uint8_t* p = block_ + offset_[field];
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
}

void SlotArgs::SetLong(int field, uint32_t value) {
    uint8_t* p = block_ + offset_[field];
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace qv::vexlin
