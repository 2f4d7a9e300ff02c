#include "app/link/controller_startup.h"

#include "app/display/output_indicators.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/link/command_channel.h"
#include "app/link/drive_settings.h"
#include "app/link/qb710_startup.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/usb_reconnect.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

int16_t InitControllerCard(const std::string& controllerType, int16_t cardAddress, int16_t /*unused*/) {
    if (gLink.QB710InUse != 0) return gLink.ControllerStatus;
    const std::string type = vb::UCase(controllerType);
    if (type == "QB710") {
        // On USB the board can drop off the bus at any call; the reconnect
        // then restarts it.
        ArmUsbReconnect();
        InitQB710();
        return gLink.QB710InUse != 0 ? 4 : 0;
    }
    if (cardAddress < 100) {
        MsgBox("Invalid card address!", vbExclamation, kSystemMessage);
        return 0;
    }
    for (int attempt = 0; attempt < 10; ++attempt) {
        SendAndGet("k" + std::to_string(cardAddress));
        if (gLink.ISParam[2] > 0) break;
    }
    if (gLink.ISParam[2] == 0) {
        MsgBox(std::string(26, ' ') + "Card not found!\r\rCheck controller settings in Options-Machine Parameters\r",
               vbExclamation, kSystemMessage);
        return 0;
    }
    const int16_t kind = type == "KORVELD" ? 1 : type == "MARIVO" ? 2 : 3;
    SendAndGet("z" + std::to_string(kind));
    return kind;
}

void ApplyMachineParams() {
    encodermaybe();
    SendSpeedLimits();
    PumpEvents();
    RefreshOutputIcons();
    UpdateDRO(1);
    SendUCommand(10);
}

void SendUCommand(int16_t n) {
    if (ControllerIsQB710()) return;
    SendAndGet("u" + std::to_string(n));
}

void JogOff() {
    if (!ControllerIsQB710() || gDisplay.MachineMode != 1 || gLink.QB710InUse != 1) return;
    SendAndGet("J0");
}

}  // namespace qv
