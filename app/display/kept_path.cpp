/*
 * Keeps the drawing and the display's state at a contour's opening and notes the moves drawn after
 * it, so that the picture can be taken back and drawn again up to a chosen move. All of it lives
 * in gDisplay.KeptPath, whose Kept flag makes noting, showing and forgetting do nothing until an
 * opening has been kept. Changes of units are kept beside the moves, each with the number of moves
 * noted before it, and are replayed at that place.
 */
#include "app/display/kept_path.h"

#include <algorithm>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/config/unit_conversion.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/tool_path.h"
#include "app/display/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

void KeepPathAtContourStart() {
    DisplayState& d = gDisplay;
    // In other modes an opening is not kept, and a path kept earlier stays as it was.
    if (d.GraphicsMode != 1 || d.MachineMode != 1) return;
    KeptPathState& kept = d.KeptPath;
    Canvas& picture = *gScreen.canvas;
    picture.KeepDrawing();
    gScreen.ruler->KeepDrawing();
    kept.Kept = -1;
    kept.PenX = static_cast<float>(picture.CurrentX());
    kept.PenY = static_cast<float>(picture.CurrentY());
    kept.LastPenX = d.LastPenX;
    kept.LastPenY = d.LastPenY;
    const float plot[4] = {d.XPlotPos, d.YPlotPos, d.ZPlotPos, d.APlotPos};
    const float graph[4] = {d.XGraphPos, d.YGraphPos, d.ZGraphPos, d.AGraphPos};
    std::copy(plot, plot + 4, kept.PlotPos);
    std::copy(graph, graph + 4, kept.GraphPos);
    kept.Image2Top = d.Image2Top;
    kept.Image2Height = d.Image2Height;
    kept.Frame3Caption = d.Frame3Caption;
    kept.Since.clear();
    kept.Units = gParams.Units;
    kept.UnitChanges.clear();
}

// Read before a move is noted, this count is the bound that later shows the path without that
// move.
size_t KeptPathMoves() { return gDisplay.KeptPath.Kept != 0 ? gDisplay.KeptPath.Since.size() : 0; }

void NoteDrawnMove(const DrawnMove& move) {
    if (gDisplay.KeptPath.Kept != 0) gDisplay.KeptPath.Since.push_back(move);
}

// The noted moves are left whole, so a later call can show more of them again.
void ShowKeptPathUpTo(size_t moves) {
    DisplayState& d = gDisplay;
    KeptPathState& kept = d.KeptPath;
    if (kept.Kept == 0) return;
    Canvas& picture = *gScreen.canvas;
    picture.TakeBackDrawing();
    gScreen.ruler->TakeBackDrawing();
    picture.SetCurrent(kept.PenX, kept.PenY);
    d.LastPenX = kept.LastPenX;
    d.LastPenY = kept.LastPenY;
    d.XPlotPos = kept.PlotPos[0];
    d.YPlotPos = kept.PlotPos[1];
    d.ZPlotPos = kept.PlotPos[2];
    d.APlotPos = kept.PlotPos[3];
    d.XGraphPos = kept.GraphPos[0];
    d.YGraphPos = kept.GraphPos[1];
    d.ZGraphPos = kept.GraphPos[2];
    d.AGraphPos = kept.GraphPos[3];
    d.Image2Top = kept.Image2Top;
    d.Image2Height = kept.Image2Height;
    d.Frame3Caption = kept.Frame3Caption;
    PlaceRulerImage();
    // Each move is drawn as it was, and the tool's position converted
    // between them where the run changed its units.
    std::string units = kept.Units;
    size_t change = 0;
    const auto changeUnitsUpTo = [&](size_t before) {
        // The index lives outside the lambda, so each change is applied once. A change with Before
        // 2 is applied ahead of Since[2], after two moves are drawn.
        for (; change < kept.UnitChanges.size() && kept.UnitChanges[change].Before <= before; ++change) {
            const KeptUnitChange& c = kept.UnitChanges[change];
            ConvertDrawnToolPosition(c.From, c.To);
            units = c.To;
        }
    };
    const size_t drawn = std::min(moves, kept.Since.size());
    for (size_t i = 0; i < drawn; ++i) {
        changeUnitsUpTo(i);
        DrawMove(kept.Since[i]);
    }
    // A change after the last move is out of the loop's reach: with 3 moves and Before 3, i ends
    // at 2. When fewer moves are shown, it is left to the check below.
    if (drawn == kept.Since.size()) changeUnitsUpTo(drawn);
    // Shown up to a block read before a change of units: the tool's position
    // is kept in the units the run reads in all the same.
    if (vb::UCase(units) != vb::UCase(gParams.Units)) ConvertDrawnToolPosition(units, gParams.Units);
    PlaceToolMarker();
    picture.Refresh();
    gScreen.ruler->Refresh();
    gScreen.display->DisplayChanged();
}

void DrawKeptPathUpTo(size_t moves) {
    KeptPathState& kept = gDisplay.KeptPath;
    if (kept.Kept == 0) return;
    // The later moves are dropped for good; the minimum keeps a larger count from adding empty
    // ones.
    kept.Since.resize(std::min(moves, kept.Since.size()));
    // The changes of units read after the tool's block go with its moves.
    std::erase_if(kept.UnitChanges, [&](const KeptUnitChange& c) { return c.Before >= kept.Since.size(); });
    ShowKeptPathUpTo(kept.Since.size());
}

void ForgetKeptPath() {
    KeptPathState& kept = gDisplay.KeptPath;
    if (kept.Kept == 0) return;
    gScreen.canvas->ForgetKeptDrawing();
    gScreen.ruler->ForgetKeptDrawing();
    // Clears Kept as well, so moves go unnoted until the next opening is kept.
    kept = KeptPathState{};
}

}  // namespace qv
