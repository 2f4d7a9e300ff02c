#include "app/link/shown_block.h"

#include <cstddef>
#include <string>

#include "app/display/kept_path.h"
#include "app/display/line_highlight.h"
#include "app/display/modal_status.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/block_place.h"
#include "app/link/last_move.h"
#include "app/link/state.h"
#include "app/program/program_lines.h"
#include "app/program/run_state.h"
#include "platform/paths.h"

namespace qv {

namespace {

// The line window is a run's: only a run the window shows as running puts it
// into the editor, and that run's end gives the program back. A machine
// command that holds the run flag (Retract Last Move) is no such run: its
// end gives nothing back.
bool RunsOwnMoves() {
    return gDisplay.MachineMode == 1 && gMotion.SpecialOp == 0 && gInterp.InteractiveCommand == 0 &&
           RunShownAsRunning();
}

// The lines of the store the block was read from: the store's own, or one
// put aside while a subroutine file or a chained program occupies it. None
// when no store holds them any more.
const ProgramLines* LinesOf(const BlockPlace& place, int32_t& count) {
    const InterpState& s = gInterp;
    if (place.StoreFile == StoreFileNow()) {
        count = s.ProgLineCount;
        return &s.ProgLines;
    }
    if (place.StoreFile.empty()) {
        if (s.SavedStores.empty()) return nullptr;
        count = s.SavedStores.front().count;
        return &s.SavedStores.front().lines;
    }
    for (auto store = s.SavedStores.rbegin(); store != s.SavedStores.rend(); ++store) {
        if (BaseName(store->filePath) != place.StoreFile) continue;
        count = store->count;
        return &store->lines;
    }
    return nullptr;
}

// The run's own block, which the decoder stands on, shown again.
void ShowRunsBlock() {
    DisplayState& d = gDisplay;
    if (d.ToolsBlock.Shown == 0) return;
    const ToolsBlockShownState shown = d.ToolsBlock;
    d.ToolsBlock = ToolsBlockShownState{};
    if (gInterp.EngraveRunning == 0) ShowRunsLineWindow();
    d.lblFeedRateStat = shown.RunsFeedLabel;
    d.lblLoopStat = shown.RunsLoopLabel;
    ShowKeptPathUpTo(KeptPathMoves());
    UpdateModeDisplay();
}

// The block of the noted move `index`.
void ShowBlockOf(size_t index) {
    const ContourMove& move = gLink.ContourMoves[index];
    const BlockPlace& place = *move.Place;
    DisplayState& d = gDisplay;
    ToolsBlockShownState& shown = d.ToolsBlock;
    if (shown.Shown != 0 && shown.Move == index + 1) return;
    if (shown.Shown == 0) {
        shown.RunsFeedLabel = d.lblFeedRateStat;
        shown.RunsLoopLabel = d.lblLoopStat;
    }
    shown.Shown = -1;
    shown.Move = index + 1;
    shown.Units = place.Units;
    int32_t count = 0;
    if (gInterp.EngraveRunning == 0)
        if (const ProgramLines* lines = LinesOf(place, count)) ShowLineWindowAround(*lines, count, place.decoder.CurLine);
    ShowKeptPathUpTo(move.Drawn);
    ShowModesOf(place.decoder, place.Units, place.FeedLabel);
}

void ShowTheToolsBlock() {
    const ContourMove* block = ToolsBlockInContour();
    // Off the noted moves: nothing better is known than what is shown.
    if (block == nullptr) return;
    // Still unread to its end: the decoder stands on the tool's block.
    if (block->Place == nullptr) return ShowRunsBlock();
    ShowBlockOf(static_cast<size_t>(block - gLink.ContourMoves.data()));
}

}  // namespace

void ShowToolsBlock() {
    if (gInterp.ProgramRunning != 0 && RunsOwnMoves()) ShowTheToolsBlock();
}

void ShowToolsBlockAtStop() {
    if (gLink.ContourClosing != 0 && RunsOwnMoves()) ShowTheToolsBlock();
}

void GoOnFromWait() {
    if (gDisplay.ToolsBlock.Shown == 0 || !RunInProgress()) return;
    if (gInterp.SingleStep == 1 && gLink.ContourClosing != 0) return;
    ShowRunsBlock();
}

void FollowToolsBlock() {
    if (gInterp.SingleStep == 1) ShowToolsBlock();
}

void ContourWatchEnded() {
    if (gDisplay.ToolsBlock.Shown != 0 && RunInProgress()) ShowRunsBlock();
}

void EndShowingToolsBlock() { gDisplay.ToolsBlock = ToolsBlockShownState{}; }

}  // namespace qv
