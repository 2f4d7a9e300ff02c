#pragma once
// Program-wide state of the machine-parameter editor.
#include <cstdint>
#include <string>

namespace qv {

struct ParamsState {
    // The folder a Save As chose for CurrentSetupFile ("" the program
    // folder); CurrentSetupFile itself stays a bare name.
    std::string CurrentSetupFolder;

    // Jog-key assignment: the slot being assigned ("XM" ... "AP"), the last
    // key pressed in frmAssignJK (its scan code as text, or "INVALID") and
    // its scan code (0 for an invalid key).
    std::string PendingJogKeySlot;
    std::string JogKeyText;
    int16_t AssignedScanCode = 0;
};

extern ParamsState gParamsEditor;

}  // namespace qv
