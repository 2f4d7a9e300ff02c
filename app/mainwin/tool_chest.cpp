/*
 * Edits the tool table in a working copy, tools[], of which kChestRows rows at a time are shown as
 * text. Load fills the copy from gParams and gMachine; scrolling parses the rows back into it
 * before filling them for the new top. Accept and the write-to-program button force the same
 * commit, then copy everything to the shared tables and run a tool change when another tool was
 * selected. previousTop_ is the tool number of the first row as it was last filled, and
 * refreshing_ keeps such a fill from being taken for the operator's input.
 */
#include "app/mainwin/tool_chest.h"

#include <algorithm>

#include "app/config/error_handler.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/tool_image.h"
#include "app/display/tool_marker.h"
#include "app/interp/mcode_executor.h"
#include "app/interp/state.h"
#include "app/link/last_move.h"
#include "app/machine/meta_command.h"
#include "app/machine/state.h"
#include "app/machine/tool_table.h"
#include "app/mainwin/view.h"
#include "app/params/setup_commands.h"
#include "app/params/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

constexpr const char* kShowImageProc = "frmToolChest.ShowToolImage ( )";

// A text of the grid as a single; what is no number, or lies beyond the
// single range, is 0.
float SingleOf(const std::string& text) {
    const vb::Checked<float> v = vb::CSng(vb::Val(text));
    return v.ok() ? v.value : 0.0f;
}

// Range counts besides syntax: "1E39" is numeric but too large for a single, so it is refused.
bool IsSingle(const std::string& text) { return vb::IsNumeric(text) && vb::CSng(vb::Val(text)).ok(); }

// The setup file is read back only over a file that was written: after a
// failed save the old file would otherwise undo what was just set.
void SaveAndReadBackSetup() {
    if (SaveActiveSetup()) SetupQVK("L", gParams.CurrentSetupFile, gParamsEditor.CurrentSetupFolder);
}

}  // namespace

std::string& ToolChestRow::Text(ToolColumn column) {
    switch (column) {
        case ToolColumn::Name: return txtToolName;
        case ToolColumn::Diameter: return txtDiameter;
        case ToolColumn::Length: return txtLength;
        case ToolColumn::XOffset: return txtXOffset;
        case ToolColumn::YOffset: break;
    }
    return txtYOffset;
}

std::string ToolChest::Number(float value) const { return vb::Format(value, format_); }

void ToolChest::Load() {
    refreshing_ = true;
    // Inches get four decimals, other units three: 0.25 reads "0.2500" or "0.250". This must be
    // set before FillRows, which formats with it.
    format_ = vb::UCase(gParams.Units) == "I" ? "#0.0000" : "##0.000";
    const MachineParameterSet& p = gParams;
    for (int t = 1; t <= kLastTool; ++t) {
        Tool& w = tools[t];
        w.name = p.ToolName[t];
        w.picture = p.ToolPicture[t];
        w.diameter = p.ToolDiameter[t];
        w.length = p.ToolLength[t];
        w.xOffset = p.ToolXOffset[t];
        w.yOffset = p.ToolYOffset[t];
        w.used = gMachine.ToolUsed[t] != 0;
    }
    defaultTool = p.DefaultTool;
    selectedTool = gMachine.CurrentTool;
    // Until the operator points at a row, the picture shown and the one an
    // association changes are the current tool's.
    const int16_t current = gMachine.CurrentTool;
    imageTool = current >= 1 && current <= kLastTool ? current : 1;
    VScroll1 = 1;
    previousTop_ = 1;
    FillRows();
    ShowToolImage(imageTool);
    refreshing_ = false;
}

// Takes the rows back into tools[] under previousTop_, the top they were filled for. The values
// come from the texts, so a tool that was shown keeps just the decimals its row displayed.
void ToolChest::CommitRows() {
    for (int r = 0; r < kChestRows; ++r) {
        const int t = previousTop_ + r;
        ToolChestRow& row = rows[r];
        Tool& w = tools[t];
        w.name = row.txtToolName;
        w.diameter = SingleOf(row.txtDiameter);
        w.length = SingleOf(row.txtLength);
        w.xOffset = SingleOf(row.txtXOffset);
        w.yOffset = SingleOf(row.txtYOffset);
        w.used = row.chkToolUsed;
        // A default or selected tool scrolled out of view has no row marked, and the earlier
        // choice then stands.
        if (row.optDefault) defaultTool = static_cast<int16_t>(t);
        if (row.optSelected) selectedTool = static_cast<int16_t>(t);
    }
}

void ToolChest::FillRows() {
    for (int r = 0; r < kChestRows; ++r) {
        const int t = VScroll1 + r;
        const Tool& w = tools[t];
        ToolChestRow& row = rows[r];
        row.lblToolNum = std::to_string(t);
        row.txtToolName = w.name;
        row.txtDiameter = Number(w.diameter);
        row.txtLength = Number(w.length);
        row.txtXOffset = Number(w.xOffset);
        row.txtYOffset = Number(w.yOffset);
        row.chkToolUsed = w.used;
        row.optDefault = t == defaultTool;
        row.optSelected = t == selectedTool;
    }
}

// The order matters: the rows are committed under the old top, then refilled, and previousTop_
// moves last because the picture's shift still needs it. Calling this with the current top commits
// the rows without scrolling.
void ToolChest::VScroll1_Change(int16_t top) {
    if (!refreshing_) CommitRows();
    refreshing_ = true;
    VScroll1 = std::clamp<int16_t>(top, 1, kChestLastTop);
    FillRows();
    // The picture stays with the same screen row: tool 5 with top 3 becomes tool 12 when the top
    // moves to 10.
    imageTool = static_cast<int16_t>(std::clamp(imageTool - previousTop_ + VScroll1, 1, static_cast<int>(kLastTool)));
    ShowToolImage(imageTool);
    previousTop_ = VScroll1;
    refreshing_ = false;
}

void ToolChest::Row_GotFocus(int row) {
    if (row < 0 || row >= kChestRows) return;
    imageTool = static_cast<int16_t>(VScroll1 + row);
    ShowToolImage(imageTool);
}

// Rewrites the text in the grid's format when the field is left: in inches "1.5" becomes "1.5000",
// and blank or unreadable text becomes "0.0000". Only the row changes here; tools[] follows at the
// next commit.
void ToolChest::Number_LostFocus(int row, ToolColumn column) {
    if (row < 0 || row >= kChestRows || column == ToolColumn::Name) return;
    std::string& text = rows[row].Text(column);
    text = Number(IsSingle(text) ? SingleOf(text) : 0.0f);
}

// Marks one row and clears the others. defaultTool itself changes only when the rows are
// committed; clicks arriving during a refill are ignored.
void ToolChest::optDefault_Click(int row) {
    if (refreshing_ || row < 0 || row >= kChestRows) return;
    for (int r = 0; r < kChestRows; ++r) rows[r].optDefault = r == row;
    imageTool = static_cast<int16_t>(VScroll1 + row);
    ShowToolImage(imageTool);
}

void ToolChest::optSelected_Click(int row) {
    if (refreshing_ || row < 0 || row >= kChestRows) return;
    for (int r = 0; r < kChestRows; ++r) rows[r].optSelected = r == row;
    imageTool = static_cast<int16_t>(VScroll1 + row);
    ShowToolImage(imageTool);
}

// A number outside the table leaves picture and labels as they are. A load error is reported, but
// the labels are still set and name the tool concerned.
void ToolChest::ShowToolImage(int16_t tool) {
    if (tool < 1 || tool > kLastTool) return;
    ToolChestView& view = *gScreen.toolChest;
    if (tools[tool].picture.empty()) view.ClearPicture1();
    if (const int error = view.LoadPicture1(ToolImagePath(tool)))
        ErrorHandler(static_cast<int16_t>(error), kShowImageProc, vb::ErrorDescription(error));
    lblPicFilename = lblPicFilenameToolTip = vb::UCase(tools[tool].picture);
    lblToolImageNumber = "Tool #" + std::to_string(tool) + " Image";
}

// Copies tools[], not the row texts, so the rows must have been committed first. The tables are
// filled before the tool change below runs, so that it finds the new values.
void ToolChest::SaveToolsFromForm() {
    MachineParameterSet& p = gParams;
    for (int t = 1; t <= kLastTool; ++t) {
        const Tool& w = tools[t];
        p.ToolName[t] = w.name;
        p.ToolPicture[t] = w.picture;
        p.ToolDiameter[t] = w.diameter;
        p.ToolLength[t] = w.length;
        p.ToolXOffset[t] = w.xOffset;
        p.ToolYOffset[t] = w.yOffset;
        gMachine.ToolUsed[t] = w.used ? -1 : 0;
    }
    // With no tool holding data the result is 0, and ToolNumberKey keeps its value.
    if (const int16_t highest = HighestToolWithData()) p.ToolNumberKey = highest;
    p.DefaultTool = defaultTool;
    if (selectedTool == gMachine.CurrentTool) return;
    if (gDisplay.MachineMode != 0) gInterp.ProgramRunning = -1;
    // The change is carried out as a tool-change block: selecting tool 4 while tool 2 is current
    // gives "M06 T4".
    gInterp.CurrentBlock = "M06 T" + std::to_string(selectedTool);
    gInterp.MCode = 6;
    // The chest's change is no block of a run: a run stopped before it
    // keeps what it noted, and Continue goes on from the stopped path when
    // the change brought the tool back onto it.
    const RunNotes notes = TakeRunNotes();
    ExecuteMCode();
    PutBackRunNotes(notes);
    gInterp.ProgramRunning = 0;
    // A change cancelled at the spindle's restart ends the change, not the
    // machine's next move.
    gInterp.gProgramCancelled = 0;
}

bool ToolChest::cmdAccept_Click() {
    // Brings in the text still in the visible rows; without it the last edits would be lost.
    VScroll1_Change(VScroll1);
    SaveToolsFromForm();
    SaveAndReadBackSetup();
    // Read after the save, which may have run a tool change, so the display below follows the tool
    // that is current now.
    const int16_t current = gMachine.CurrentTool;
    ShowToolStatus(current);
    SizeToolImage();
    PlaceToolMarker();
    if (const int error = LoadToolImage(current, MainPicture::Image2))
        ErrorHandler(static_cast<int16_t>(error), "frmToolChest.cmdAccept_Click ( )", vb::ErrorDescription(error));
    ShowToolPosition();
    return true;
}

void ToolChest::cmdAssocFile_Click() {
    FileDialogRequest request;
    request.filter = ".GIF Files (*.gif)|*.gif";
    request.initialDir = ProgramFolder();
    const auto chosen = gScreen.dialogs->OpenFile(request);
    if (!chosen || chosen->empty()) return;
    // Stored at once in both places: gParams is what the setup save writes, and without the
    // working copy a later Accept would put the old picture back. Other edits in the chest stay
    // unsaved here.
    gParams.ToolPicture[imageTool] = *chosen;
    tools[imageTool].picture = *chosen;
    lblPicFilename = lblPicFilenameToolTip = *chosen;
    SaveAndReadBackSetup();
    ShowToolImage(imageTool);
}

void ToolChest::cmdWriteToolsToProgram_Click() {
    VScroll1_Change(VScroll1);
    SaveToolsFromForm();
    // The old tool lines go first, so that writing twice does not repeat them; tools not marked as
    // used get no line.
    RemoveToolMetaLines();
    for (int16_t t = 1; t <= kLastTool; ++t)
        if (tools[t].used) WriteMetaCommand(ToolMetaText(t));
}

// The chest lives only for this call, so the view must not keep the reference after ShowModal
// returns. ToolChestOpen is set before loading and cleared once the window has closed.
void OpenToolChest() {
    ToolChest chest;
    gMachine.ToolChestOpen = 1;
    chest.Load();
    gScreen.toolChest->ShowModal(chest);
    gMachine.ToolChestOpen = 0;
}

}  // namespace qv
