#pragma once
// The tool chest frmToolChest ("Tool Chest"): tools 1 to 99 on a scrolled
// page of ten rows, edited in a working copy that only Accept and "Write Tool
// Meta- Commands to Program" copy into the tool table; the default tool, the
// tool that should be in the spindle (a different one is changed through the
// M06 of the run engine), the tools' pictures, and the used tools written
// into the part program as "{TOOL}" lines. Created afresh for each showing.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kToolChestCaption = "Tool Chest";
// The heading over each column of the rows, left to right ("Used #" stands
// over the used box and the tool number together).
inline constexpr const char* kToolChestHeadings[] = {"Sel",  "Def", "Used #",   "Tool Name",
                                                     "Diam", "Len", "X-Offset", "Y-Offset"};
inline constexpr const char* kSelectedFrameCaption = "Is this the currently selected tool ?";
inline constexpr const char* kDefaultFrameCaption = "Is this the Default Tool ?";
inline constexpr const char* kNoteFrameCaption = " Note : ";
inline constexpr const char* kNoteMachineText =
    "In Machine mode, selecting a different tool will replace the physical tool or ask the operator to do so, "
    "establishing new tool offsets.";
inline constexpr const char* kNoteGraphicsText =
    "Selecting a tool in Graphics mode has the effect of synchornizing the software with the physical tool and "
    "does not actually cause a physical tool change.";
inline constexpr const char* kChestAcceptCaption = "&Accept";
inline constexpr const char* kChestCancelCaption = "&Cancel";
inline constexpr const char* kAssocFileCaption = "Associate Image File";
inline constexpr const char* kWriteToolsCaption = "Write Tool Meta- Commands to Program";

inline constexpr int kChestRows = 10;
inline constexpr int16_t kChestLastTop = 90;  // VScroll1: 1..90, small change 1, large change 9

enum class ToolColumn { Name, Diameter, Length, XOffset, YOffset };

// One row of the page: the controls of tool top + row.
struct ToolChestRow {
    std::string lblToolNum, txtToolName, txtDiameter, txtLength, txtXOffset, txtYOffset;
    bool chkToolUsed = false, optDefault = false, optSelected = false;
    std::string& Text(ToolColumn column);
};

class ToolChest {
public:
    // Form_Load: the working copy from the tool table, the rows of tools 1
    // to 10, the current tool's picture.
    void Load();
    // VScroll1's change to `top` (1..90): the rows shown are committed into
    // the working copy, then the rows show tools top..top+9.
    void VScroll1_Change(int16_t top);
    // Any text box of the row got the focus (the view selects its text).
    void Row_GotFocus(int row);
    // One of the four number boxes lost the focus: a number is formatted,
    // anything else becomes 0.
    void Number_LostFocus(int row, ToolColumn column);
    // The row's "Def" or "Sel" option was chosen.
    void optDefault_Click(int row);
    void optSelected_Click(int row);
    // "&Accept": true, the window closes.
    bool cmdAccept_Click();
    void cmdAssocFile_Click();
    void cmdWriteToolsToProgram_Click();

    // The controls.
    ToolChestRow rows[kChestRows];
    int16_t VScroll1 = 1;
    std::string lblToolImageNumber, lblPicFilename, lblPicFilenameToolTip;

    // The working copy, tools 1..99 (0 unused).
    struct Tool {
        std::string name, picture;
        float diameter = 0, length = 0, xOffset = 0, yOffset = 0;
        bool used = false;
    };
    Tool tools[100];
    int16_t defaultTool = 0, selectedTool = 0, imageTool = 1;

private:
    void CommitRows();
    void FillRows();
    void ShowToolImage(int16_t tool);
    void SaveToolsFromForm();
    std::string Number(float value) const;

    std::string format_ = "#0.0000";
    int16_t previousTop_ = 1;
    bool refreshing_ = false;
};

// Options > "&Tool Chest" and the toolbar's Tool Chest: the chest, modal.
void OpenToolChest();

}  // namespace qv
