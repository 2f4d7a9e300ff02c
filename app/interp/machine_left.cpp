#include "app/interp/machine_left.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/config/error_handler.h"
#include "app/display/modal_status.h"
#include "app/display/output_indicators.h"
#include "app/display/state.h"
#include "app/display/tool_image.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_pictures.h"
#include "app/interp/state.h"
#include "app/interp/stopped_block.h"
#include "app/link/block_place.h"
#include "app/link/last_move.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/machine/tool_table.h"
#include "app/vb/vb.h"

namespace qv {

struct MachineLeft {
    // The decoder's place: the stopped run's line, words, modes and
    // variables, the last move's words (LastXParam .., NoLastMove), the
    // units they are in and the feed label.
    std::shared_ptr<const BlockPlace> place;
    // Where the stopped run ended, whether it went to its end and whether
    // Continue keeps its words.
    RunEnd end;
    // The run's notes of its moves, which Retract Last Move goes back along
    // and Continue goes on from; and whether its contour was buffered.
    RunNotes notes;
    int16_t continuousContour = 0;
    // The tool in the spindle and a change left unfinished (refused at its
    // prompt or stopped on its way), which Continue makes from where the
    // tool stands.
    int16_t tool = 0;
    MachineState::ToolChangeUnderWay unfinishedChange;
    OutputStates outputs;
};

namespace {

bool GraphicOnly() { return gDisplay.MachineMode == 0; }

// The tool in the spindle, shown as a tool change shows it.
void PutBackTheTool(const MachineLeft& left) {
    MachineState& m = gMachine;
    m.UnfinishedChange = left.unfinishedChange;
    if (m.CurrentTool == left.tool) return;
    m.CurrentTool = left.tool;
    ClearMainPicture(MainPicture::Image2);
    if (const int error = LoadToolImage(m.CurrentTool, MainPicture::Image2))
        ErrorHandler(static_cast<int16_t>(error), "PutBackWhatTheMachineLeft ( )", vb::ErrorDescription(error));
    ShowToolStatus(m.CurrentTool);
    SizeToolImage();
    PlaceToolMarker();
}

}  // namespace

void KeepWhatTheMachineLeftBeforeSimulating() {
    if (!GraphicOnly() || gInterp.MachineLeftAside != nullptr) return;
    auto left = std::make_shared<MachineLeft>();
    left->place = PlaceNow();
    left->end = gInterp;
    left->notes = TakeRunNotes();
    left->continuousContour = gLink.ContinuousContour;
    left->tool = gMachine.CurrentTool;
    left->unfinishedChange = gMachine.UnfinishedChange;
    left->outputs = gMachine;
    gInterp.MachineLeftAside = std::move(left);
}

void PutBackWhatTheMachineLeft() {
    // Held here: putting it back lets the window's events in.
    const std::shared_ptr<const MachineLeft> left = std::move(gInterp.MachineLeftAside);
    gInterp.MachineLeftAside = nullptr;
    if (left == nullptr) return;
    // The simulation's units, and every length in them, go back to the
    // machine's through the one conversion: nothing the operator chose is
    // among them, since each of the operator's acts puts back first.
    PutBackBlockPlace(*left->place);
    static_cast<RunEnd&>(gInterp) = left->end;
    PutBackRunNotes(left->notes);
    gLink.ContinuousContour = left->continuousContour;
    PutBackTheTool(*left);
    // The spindle's and the other outputs' states, and their buttons.
    static_cast<OutputStates&>(gMachine) = left->outputs;
    RefreshOutputIcons();
    UpdateTorchIcon();
    UpdateModeDisplay();
}

void PutBackBeforeTheOperatorsAct() {
    if (gInterp.ProgramRunning == 0) PutBackWhatTheMachineLeft();
}

}  // namespace qv
