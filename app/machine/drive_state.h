#pragma once
// Program-wide state of the serial spindle drives' links (Brisano 100 and
// TECO 7300CV): what the links remember between exchanges and what the
// main window shows of them.
#include <cstdint>
#include <string>

namespace qv {

class SerialPort;

struct SpindleDriveState {
    // The port handed to the last connect; none until then (MSComm2 is used).
    SerialPort* SpindleCommCtl = nullptr;
    // Quiet-errors switch (-1/0): the serial-spindle detection silences both
    // links' communication questions while it tries settings.
    int16_t SpindleQuiet = 0;
    // The error number of the last failed spindle-port operation (8002 = no
    // such port).
    int32_t SpindleErrorCode = 0;
    // The last RPM given to a drive's speed command (its magnitude); 0 until
    // one was set. The spindle speed dialog offers it.
    int32_t LastSpindleRPM = 0;

    // Brisano 100: the drive's maximum frequency in Hz (-1 when it gave no
    // valid answer), the frequency the last speed command sent, and the last
    // complete request line sent (without its CR).
    int32_t DriveMaxFreq = -1;
    double LastSpindleHz = 0;
    std::string SpindleLastTxLine;

    // TECO 7300CV: the link holds the spindle port; the drive's frequency
    // upper limit (-1 when it did not answer alike twice) and base frequency.
    int16_t TecoPortHeld = 0;
    int32_t TecoHzLimit = -1;
    int32_t TecoBaseFreq = 60;

    // Caption of the main window's output frame Frame2: the links show their
    // speed watches in it.
    std::string OutputsFrameCaption = "Outputs:";
};

extern SpindleDriveState gDrives;

}  // namespace qv
