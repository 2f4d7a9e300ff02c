#pragma once
// What every canned cycle shares: its moves, its pauses, its block errors and
// where the tool is.
#include <cstdint>
#include <string>

namespace qv {

// Sets CycleClearance (0.05 inch in the current units) and returns the
// largest pass depth a multi-pass cycle allows (1.01 inch in current units).
float StartCycle();

// One move of a cycle to the targets already set: GCode = `gcode`, then the
// run's move step.
void CycleMove(int16_t gcode);

// False once neither a run nor a typed block goes on: the cycle returns at
// once.
bool CycleRunning();

// A move of the cycle was stopped (limit, encoder, shield, pause or stop).
bool CycleMoveStopped();

// In single-step mode with the option "Single-Step within Canned Cycles"
// the pause dialog comes between the cycle's moves.
void CycleStepPause();

// A block the cycle cannot run: the message, and the run ends.
void CycleBlockError(const std::string& text);

// Only the drawing runs (graphics on, machine off).
bool GraphicsOnly();

// Whatever reads where the tool stands, a block that works from it or a
// cycle between its own moves, first ends an open contour and watches its
// moves to their end, so that the machine position is the tool's. False
// when that watch ended the run: nothing more of the block is done.
bool EndContourToRead();

// The tool's position on an axis ('X', 'Y', 'Z') in program coordinates, as
// the machine reports it (after EndContourToRead; the caller tests
// CycleRunning after its move) or, in graphics-only mode, as the drawing
// left it.
float ProgramPosition(char axis);

// The tool's machine Z: the counter (after EndContourToRead, as above), or
// in graphics-only mode the drawing's.
float MachineZ();

// True when `position` counts as at `value`: nearer than half a motor step
// of the axis ('X', 'Y', 'Z', 'A'; exact when the axis has no steps
// configured).
bool AtPosition(char axis, float position, float value);

// The stored depth for a cycle block without its depth word: 0 (none) unless
// it was left by a cycle of the same kind (0 a hole depth, 77 or 78 that
// cycle's axis target), so that a target coordinate never becomes a depth.
float StoredCycleDepth(int16_t kind);
// The cycle ended normally: NewCycleDepth becomes the stored depth.
void StoreCycleDepth(int16_t kind);

}  // namespace qv
