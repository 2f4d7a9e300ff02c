/*
 * Ties each function number to its handler and to the widths of its fields. SlotArgs derives the
 * offsets from these widths, so a row must agree with what its handler reads: the three 4s of
 * function 7 put its acceleration at byte 8. The position in the array is the function number, so
 * rows cannot be moved or dropped.
 */
#include "driver/vexlin/slot_args.h"
#include "driver/vexlin/slots.h"
#include "driver/vexlin/vexlin.h"

namespace qv::vexlin {

namespace {

// Each function's argument widths in block order. The largest block in use is
// 24 bytes (function 21).
const Slot kSlots[kFunctionCount] = {
    /* 0 */ {GetDriverVersion, {2}},
    /* 1 */ {nullptr, {}},
    /* 2 */ {ArcMove, {4, 4, 4, 4, 2, 2}},
    /* 3 */ {SetBacklash, {2, 2, 2, 2}},
    /* 4 */ {SetAuxOutput, {2, 2}},
    /* 5 */ {SetBacklashState, {2, 2, 2, 2}},
    /* 6 */ {GetPositions, {4, 4, 4, 4}},
    /* 7 */ {BuildRampTable, {4, 4, 4}},
    /* 8 */ {SetJogStepCount, {2}},
    /* 9 */ {SetFeedHoldMode, {2}},
    /* 10 */ {SetAbsoluteMode, {2}},
    /* 11 */ {KeyboardJog, {2, 2, 2, 4, 4, 4, 4}},
    /* 12 */ {DetectCard, {2, 2}},
    /* 13 */ {SetPositions, {4, 4, 4, 4}},
    /* 14 */ {LinearMove, {4, 4, 4, 4, 2}},
    /* 15 */ {SetPulseWidth, {4}},
    /* 16 */ {SetJogKeys, {2, 2, 2, 2, 2, 2, 2, 2}},
    /* 17 */ {SelectArcPlane, {2, 2}},
    /* 18 */ {nullptr, {}},
    /* 19 */ {SelectPendantPort, {2}},
    /* 20 */ {ReadInputs, {2, 2}},
    /* 21 */ {SyncMove, {4, 4, 4, 4, 4, 2, 2}},
    /* 22 */ {SetMotorCurrent, {2}},
    /* 23 */ {SetSpeed, {2}},
    /* 24 */ {SetEncoderCheck, {2, 2, 2}},
    /* 25 */ {SetStepMode, {2}},
    /* 26 */ {PendantJog, {2, 2, 4, 4, 4, 4, 2}},
    /* 27 */ {SetOutputMode, {2}},
};

}  // namespace

// The number must be below kFunctionCount. Slots 1 and 18 have a null proc, to be tested before
// calling.
const Slot& SlotAt(uint16_t function) { return kSlots[function]; }

}  // namespace qv::vexlin
