#pragma once
// The block decoder: one block of a part program (gInterp.CurrentBlock)
// decoded and carried out. A block holds one action, its M code or else its G
// code (the modal motion code when it has no G word); the comment after "/",
// the variables and expressions, the repeat word L and the spindle word S are
// taken first.

namespace qv {

// Decodes and executes CurrentBlock; the run loop sets it to each line in
// turn (and to "m02" to end a run), the interactive command to a typed block.
// A run-time error is reported and ends the block; in machine mode it also
// ends the run.
void DecodeNC();

// Ends an open contour buffer of the QB710 in machine mode before a block
// that must not be buffered (dwell, G60, a serial spindle speed); with none
// open it sends nothing.
void EndContourForBlock();

// Ends the contour buffer when one is open, and watches it to its end; with
// none open it sends nothing. Whatever reads where the tool is calls it
// first: until the board has run the moves buffered ahead, the machine
// position is the one from before them.
void EndOpenContour();

// G70 ("I") and G71 ("M"): the units change, every stored length and position
// converted with them (ConvertAll), and the labels show it.
void SetUnits(const char* units);

}  // namespace qv
