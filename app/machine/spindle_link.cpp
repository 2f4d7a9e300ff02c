#include "app/machine/spindle_link.h"

#include <cstdio>

#include "app/hooks.h"
#include "app/link/run_control.h"
#include "app/machine/drive_state.h"
#include "app/machine/view.h"
#include "app/manual/state.h"
#include "app/screen.h"
#include "platform/devices.h"

namespace qv {

const LinkTap kSpindleTap{"SP", &gManual.CommLogSpindle};

SerialPort& SpindlePort() { return gDrives.SpindleCommCtl ? *gDrives.SpindleCommCtl : MSComm2(); }
void HoldSpindlePort(SerialPort& port) { gDrives.SpindleCommCtl = &port; }

void LetEndSignalIn() {
    gHooks.seeDisplayLoss();
    TakeWaitingEndSignal();
}

void SetOutputsFrameCaption(const std::string& caption) {
    gDrives.OutputsFrameCaption = caption;
    gScreen.outputButtons->OutputFrameChanged();
}

std::string HexBytes(const std::string& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        char hex[4];
        std::snprintf(hex, sizeof hex, out.empty() ? "%02X" : " %02X", c);
        out += hex;
    }
    return out;
}

std::string SpindleBaudText(const std::string& baud) {
    for (const char* ok : {"4800", "9600", "19200", "38400"})
        if (baud == ok) return baud;
    return "9600";
}

}  // namespace qv
