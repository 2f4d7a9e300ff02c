#pragma once
// Subroutine calls (G25 and M17) and file chaining (G95).
#include <cstdint>
#include <string>

namespace qv {

// G25: calls the subroutine whose label follows "#" in CurrentBlock: a label
// line of the program in the store, else a subroutine file of that name (the
// form #FILE.LABEL jumps to a label inside the file). A file call puts the
// caller's store aside until its M17. A call that cannot be made (no such
// label or file, a file the loader refuses) enters nothing and the run stops
// at it.
void dosubcall();
// G95: replaces the program in the store by the file named after "#" and
// runs it from its first line; the open calls stay. A file the loader
// refuses enters nothing and the run stops at the chain.
void ChainFile();
// Saves the caller's return line and modal values on SubStack; a sixth
// nested call is refused with a message, the run ends and false is returned.
bool PushSubContext();
// M17: returns from the newest call: the caller's store when the call loaded
// a file, then its return line and modal values. Without a call, or when a
// chain has replaced the program the call stood in, a message, and the run
// ends. The M-code executor calls this alone for M17.
void SubReturn();

// A fresh run: no call is open and the run has not ended anywhere yet.
void StartCallsAndChains();
// A run from chosen line `line`: the calls the stopped run left open stay
// open down to the deepest one whose subroutine may run that line (every
// line its flow reaches from its label, whichever of its M17s it leaves by),
// so that an M17 there returns where the stopped run's would have. The calls
// below it close, and so does every call into a file or made from one (its
// lines are no longer loaded), with all below it; when none holds the line,
// all close. The run has not ended anywhere yet.
void StartCallsAtLine(int32_t line);

// At the end of every run, before the run's own program comes back: the
// file the run ended in when it is another one (a subroutine file or a
// chained program; StoreFileNow, or the file of the block a stop put the
// decoder back to), "" for the run's own. Its lines and place are gone once
// the run's program is back, so a Continue there is refused rather than run
// at that line number in the run's program; the decoder then stands at the
// line of the run's own program that left it for the files (OwnLineLeft),
// which the Line # and Run From Line offer.
void NoteWhereTheRunEnded(const std::string& file);
// Once typed blocks are done (the Interactive Command window closed): when
// a typed call or chain left a subroutine or chained file in the store, the
// program's own lines come back, the calls made in such a file close, and
// the decoder stands at the typed G25 or G95 that left the program.
void LeaveOtherFiles();

// Continue's check: when the last run ended in another file, the message
// saying so and true.
bool ContinueRefused();

// The file name a label names: blanks trimmed, the folder part given to
// `Folder`, the bare name up to the first character that cannot be in a file
// name (or, when `Ext` is given with its dot, up to the first dot), then "."
// and the extension unless the name kept its own.
std::string CleanSubFileName(std::string& Folder, const std::string& Name, const std::string& Ext);

}  // namespace qv
