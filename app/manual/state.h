#pragma once
// Program-wide state of manual motion, diagnostics and logs.
#include <cstdint>
#include <string>

namespace qv {

// The communication log window CommLog as the logic keeps it; the view
// (app/manual/view.h) shows it again on CommLogChanged.
struct CommLogWindow {
    bool Loaded = false;
    bool Visible = false;
    // dbgtxt(0) sent lines, (1) received lines, (2) both with "< " / "> ";
    // newest first, each line followed by CR LF.
    std::string dbgtxt[3];
    int16_t ShownBox = 2;  // the Option1 button selected
};

// The motor diagnostics window frmDiags as move watching reads and writes it.
struct DiagsWindow {
    bool Visible = false;
    std::string Frame1Caption;
};

struct ManualState {
    // Set while the motor diagnostics run their moves and their speed test.
    int16_t DiagRunning = 0;    // flag
    int16_t DiagSpeedTest = 0;  // flag
    // The highest speed value the board reported during a move.
    int32_t TopSpeedSeen = 0;
    DiagsWindow frmDiags;
    // Communication-trace switches, 1 on, 0 off.
    int16_t CommLogBoard = 0;
    int16_t CommLogSpindle = 0;
    int16_t CommLogDriver = 0;
    CommLogWindow CommLog;
    // The speed limits of the setup, kept at start-up for the diagnostics to restore.
    int32_t SavedMaxSpeed = 0;
    int32_t SavedMaxRampedSpeed = 0;
};

extern ManualState gManual;

}  // namespace qv
