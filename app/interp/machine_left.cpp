#include "app/interp/machine_left.h"

#include <cstdint>
#include <memory>
#include <string>

#include "app/config/error_handler.h"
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
    // offsets and the units they are in.
    std::shared_ptr<const BlockPlace> place;
    // Where the stopped run ended, and whether Continue keeps its words.
    std::string runEndedInFile;
    int16_t resumeWordsPutBack = 0;
    // Whether the machine's last run went to its end: Continue has nothing
    // left after it, whatever a simulation did since.
    int16_t runWentToItsEnd = 0;
    // The run's notes of its moves, which Retract Last Move goes back along
    // and Continue goes on from; and whether its contour was buffered.
    RunNotes notes;
    int16_t continuousContour = 0;
    // A whole copy: only the parts below are put back.
    MachineState machine;
};

namespace {

bool GraphicOnly() { return gDisplay.MachineMode == 0; }

// The tool in the spindle, shown as a tool change shows it.
void PutBackTheTool(const MachineState& left) {
    MachineState& m = gMachine;
    m.UnfinishedChange = left.UnfinishedChange;
    if (m.CurrentTool == left.CurrentTool) return;
    m.CurrentTool = left.CurrentTool;
    ClearMainPicture(MainPicture::Image2);
    if (const int error = LoadToolImage(m.CurrentTool, MainPicture::Image2))
        ErrorHandler(static_cast<int16_t>(error), "PutBackWhatTheMachineLeft ( )", vb::ErrorDescription(error));
    ShowToolStatus(m.CurrentTool);
    SizeToolImage();
    PlaceToolMarker();
}

// The spindle's and the other outputs' states, which a pause, a tool change
// and Continue switch on again, and which the output buttons toggle.
void PutBackTheOutputs(const MachineState& left) {
    MachineState& m = gMachine;
    m.SpindleState = left.SpindleState;
    m.SpindleSpeed = left.SpindleSpeed;
    m.RunSpindleState = left.RunSpindleState;
    m.SavedSpindleState = left.SavedSpindleState;
    m.SpindleStarted = left.SpindleStarted;
    m.SpindleButtonCaption = left.SpindleButtonCaption;
    m.CoolantState = left.CoolantState;
    m.VacuumState = left.VacuumState;
    m.Aux1State = left.Aux1State;
    m.Aux2State = left.Aux2State;
    m.ChuckState = left.ChuckState;
    m.Aux3State = left.Aux3State;
    m.Aux4State = left.Aux4State;
    m.SavedOutputs[0] = left.SavedOutputs[0];
    m.SavedOutputs[1] = left.SavedOutputs[1];
    RefreshOutputIcons();
    UpdateTorchIcon();
}

}  // namespace

void KeepWhatTheMachineLeft() {
    auto left = std::make_shared<MachineLeft>();
    left->place = PlaceNow();
    left->runEndedInFile = gInterp.RunEndedInFile;
    left->resumeWordsPutBack = gInterp.ResumeWordsPutBack;
    left->runWentToItsEnd = gInterp.RunWentToItsEnd;
    left->notes = TakeRunNotes();
    left->continuousContour = gLink.ContinuousContour;
    left->machine = gMachine;
    gInterp.MachineLeftAside = std::move(left);
}

void KeepWhatTheMachineLeftBeforeSimulating() {
    if (GraphicOnly() && gInterp.MachineLeftAside == nullptr) KeepWhatTheMachineLeft();
}

void KeepTheChosenTool() {
    if (gInterp.MachineLeftAside == nullptr) return;
    auto left = std::make_shared<MachineLeft>(*gInterp.MachineLeftAside);
    left->machine.CurrentTool = gMachine.CurrentTool;
    gInterp.MachineLeftAside = std::move(left);
}

void PutBackWhatTheMachineLeft() {
    // Held here: putting it back lets the window's events in.
    const std::shared_ptr<const MachineLeft> left = std::move(gInterp.MachineLeftAside);
    gInterp.MachineLeftAside = nullptr;
    if (left == nullptr) return;
    PutBackBlockPlace(*left->place);
    gInterp.RunEndedInFile = left->runEndedInFile;
    gInterp.ResumeWordsPutBack = left->resumeWordsPutBack;
    gInterp.RunWentToItsEnd = left->runWentToItsEnd;
    gLink.ContinuousContour = left->continuousContour;
    PutBackRunNotes(left->notes);
    PutBackTheTool(left->machine);
    PutBackTheOutputs(left->machine);
}

}  // namespace qv
