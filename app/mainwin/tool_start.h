#pragma once
// The tool start dialog frmToolStart ("Enter Tool Start Values:"): the start
// position X, Y, Z, A, which may also go into the part program as meta lines
// and into the setup file. Created afresh for each showing.
#include <string>

namespace qv {

inline constexpr const char* kToolStartCaption = "Enter Tool Start Values:";
inline constexpr const char* kWriteStartValuesCaption = "Write values to part program.";
inline constexpr const char* kSaveStartValuesCaption = "Save values to setup file";
inline constexpr const char* kPositionCaptions[4] = {"X-Position:", "Y-Position:", "Z-Position:", "A-Position:"};

class ToolStartDialog {
public:
    // Form_Load: the stored start values as plain decimal text, both boxes clear.
    void Load();
    // "&Accept": true when the dialog closes; false when a value lies beyond
    // the single range (reported; nothing is stored).
    bool cmdAccept_Click();

    // The controls.
    std::string txtXstart, txtYstart, txtZstart, txtAstart;
    bool chkWriteValues = false, chkSaveValues = false;
    // Where the focus goes when the dialog is activated.
    std::string focus = "txtXstart";
};

// Options > "Tool Start &Position": the dialog, modal.
void OpenToolStart();

}  // namespace qv
