// The entries of the driver: program calls, Win32 control codes, the system's
// start-up message and protected-mode calls, and the dispatcher they share.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "driver/vexlin/driver_state.h"
#include "driver/vexlin/mouse_port.h"
#include "driver/vexlin/phase_outputs.h"
#include "driver/vexlin/slot_args.h"
#include "driver/vexlin/vexlin.h"

namespace qv::vexlin {

DriverState g;

namespace {

void KeyFilterHook(uint8_t scanCode) { g.shell.lastScanCode = scanCode; }

// While a function runs the mouse port is off and every key lands in
// LastScanCode; the caller's interrupt state comes back with the call.
int32_t ApiDispatch(uint16_t function) {
    PortIo& io = Io();
    DisableMousePort();
    const Slot& slot = SlotAt(function);
    if (slot.proc == nullptr) {
        EnableMousePort();
        return kAnswerNoFunction;
    }
    io.HookKeyboardFilter(KeyFilterHook);
    g.shell.lastScanCode = kNoKey;
    const bool interrupts = io.InterruptsEnabled();
    g.timing.timerFault = false;
    SlotArgs args(g.shell.block, slot.widths);
    slot.proc(args);
    io.SetInterruptsEnabled(interrupts);
    io.UnhookKeyboardFilter();
    EnableMousePort();
    return kAnswerDone;
}

}  // namespace

void VexlinLoad(PortIo& io) {
    g = DriverState{};
    g.shell.io = &io;
    std::memcpy(g.out.table, kHalfStepTable, sizeof g.out.table);
}

uint16_t VexlinCall(uint16_t function, void* block, uint16_t length) {
    if (function >= kFunctionCount) return kAnswerNoFunction;
    length = std::min(length, kBlockSize);
    g.shell.callerBlock = block;
    g.shell.callerLength = length;
    if (length > 0) std::memcpy(g.shell.block, block, length);
    ApiDispatch(function);
    if (length > 0) std::memcpy(block, g.shell.block, length);
    return 0;
}

bool VexlinDeviceInit() {
    Io().Trace("VEXLIN installed\r\n");
    return true;
}

int32_t VexlinDeviceIoControl(int32_t code, const void* in, size_t inSize, void* out, size_t outSize,
                              size_t* returned) {
    if (returned != nullptr) *returned = 0;
    if (code == 0) return 0;
    if (code == -1) return 1;
    // Function 27 has no control code.
    if (code < 1 || code > kFunctionCount - 1) return kAnswerNoFunction;
    const size_t inBytes = in == nullptr ? 0 : std::min<size_t>(inSize, kBlockSize);
    if (inBytes > 0) std::memcpy(g.shell.block, in, inBytes);
    const int32_t answer = ApiDispatch(static_cast<uint16_t>(code - 1));
    const size_t outBytes = out == nullptr ? 0 : std::min<size_t>(outSize, kBlockSize);
    if (outBytes > 0) std::memcpy(out, g.shell.block, outBytes);
    if (returned != nullptr) *returned = outBytes;
    return answer;
}

void VexlinPmApiCall(uint32_t vmHandle) {
    char line[64];
    std::snprintf(line, sizeof line, "VEXLIN: PM API call from VM %08X\r\n", vmHandle);
    Io().Trace(line);
}

}  // namespace qv::vexlin
