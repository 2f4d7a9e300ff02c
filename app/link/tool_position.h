#pragma once
// Where the program takes the tool to be, set in one go: the move targets,
// the block words (which the next block's incremental words count from) and
// the drawing's last point. Targets and words are program coordinates:
// machine position + offset.

namespace qv {

// The targets at the tool's position.
void TargetsAtTool();
// The block words X, Y, Z (and with `withA` also A) at the tool's position.
void BlockWordsAtTool(bool withA);

// The targets, the block words and the drawing's last point at the start
// position.
void TargetsAtStart();
void BlockWordsAtStart();
void PlotAtStart();

}  // namespace qv
