#pragma once
// The digital read-out of the main window.
#include <cstdint>
#include <string>

namespace qv {

// Works out the position shown (XDisplayPos .. ADisplayPos): the machine
// position plus the offsets in machine mode, where the drawn tool follows it
// (XGraphPos .. AGraphPos), else the drawn tool plus the offsets. Keeps it,
// with the units, for the read-out's captions and tells the display view;
// pumps window events afterwards when `pump` is non-zero.
void UpdateDRO(int16_t pump);

// What the status bar says in place of "STATUS: Idle" while the read-out
// shows the last position of a board that was lost.
inline constexpr const char* kLastReportedStatus = "STATUS: QB710 lost - position shown is the last it reported";

// A move ended because the board was lost (the link's PositionUnconfirmed
// is up): the read-out shows the position (UpdateDRO) and the status bar
// says that it is the last one the board reported, now and wherever it would
// say "STATUS: Idle", until the board reports again or the read-out shows
// another position.
void ShowLastReportedPosition();
// The read-out shows the last position of a board that was lost, and nothing
// newer is known.
bool ReadoutShowsLastReported();
// The board reported its position, or the read-out changed: the status bar
// no longer says that the read-out is old once that is no longer so.
void ReadoutReported();

// Writes the position the last UpdateDRO kept into lblCounterX ..
// lblCounterA, "#0.0000" in inches, "##0.000" in millimetres, the plain
// number for any other units; a value that rounds to zero shows no minus
// sign. Does nothing when they show it already. The view calls it before it
// shows the captions; a caption written directly (the move watch's counters)
// clears the kept position, so that it is not shown over them.
void ShowReadout();

// The read-out text of one value in the units "I", "M" or other (any case).
std::string ReadoutText(float value, const std::string& units);

// The units the read-out shows lengths in: the current units, or while the
// window shows the block the tool stands on (ToolsBlockShownState), the
// units that block was read in; and a length in the current units as the
// read-out shows it. The fourth axis turns in degrees whatever the units.
const std::string& ReadoutUnits();
float InReadoutUnits(float length);

}  // namespace qv
