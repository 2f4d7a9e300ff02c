#include "app/interp/simulation.h"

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

struct StateKeptAside {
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
void PutBackTheTool(const StateKeptAside& left) {
    MachineState& m = gMachine;
    m.UnfinishedChange = left.unfinishedChange;
    if (m.CurrentTool == left.tool) return;
    m.CurrentTool = left.tool;
    ClearMainPicture(MainPicture::Image2);
    if (const int error = LoadToolImage(m.CurrentTool, MainPicture::Image2))
        ErrorHandler(static_cast<int16_t>(error), "Simulating ( )", vb::ErrorDescription(error));
    ShowToolStatus(m.CurrentTool);
    SizeToolImage();
    PlaceToolMarker();
}

std::shared_ptr<const StateKeptAside> StateNow() {
    auto now = std::make_shared<StateKeptAside>();
    now->place = PlaceNow();
    now->end = gInterp;
    now->notes = TakeRunNotes();
    now->continuousContour = gLink.ContinuousContour;
    now->tool = gMachine.CurrentTool;
    now->unfinishedChange = gMachine.UnfinishedChange;
    now->outputs = gMachine;
    return now;
}

// The state put back whole, and the window shows it: the tool's status
// text, picture and marker, the output buttons and the modal labels.
void PutBack(const StateKeptAside& state) {
    // The units, and every length in them, change through the one
    // conversion: the other's lengths come back as they were.
    PutBackBlockPlace(*state.place);
    static_cast<RunEnd&>(gInterp) = state.end;
    PutBackRunNotes(state.notes);
    gLink.ContinuousContour = state.continuousContour;
    PutBackTheTool(state);
    static_cast<OutputStates&>(gMachine) = state.outputs;
    RefreshOutputIcons();
    UpdateTorchIcon();
    UpdateModeDisplay();
}

}  // namespace

Simulating::Simulating() {
    InterpState& s = gInterp;
    if (!GraphicOnly() || s.MachineStateAside != nullptr) return;
    std::shared_ptr<const StateKeptAside> simulated = std::move(s.SimulationStateAside);
    s.SimulationStateAside = nullptr;
    s.MachineStateAside = StateNow();
    holds_ = true;
    if (simulated != nullptr) PutBack(*simulated);
}

Simulating::~Simulating() {
    if (!holds_) return;
    InterpState& s = gInterp;
    // Held here: putting it back lets the window's events in.
    const std::shared_ptr<const StateKeptAside> machine = std::move(s.MachineStateAside);
    s.MachineStateAside = nullptr;
    if (machine == nullptr) return;
    std::shared_ptr<const StateKeptAside> simulated = StateNow();
    PutBack(*machine);
    // A switch to Machine or Both while it ran leaves nothing of it.
    s.SimulationStateAside = GraphicOnly() ? std::move(simulated) : nullptr;
}

void ForgetTheSimulation() { gInterp.SimulationStateAside = nullptr; }

}  // namespace qv
