#pragma once
// Reading a part-program file into the program store and the editor.
#include <cstdint>
#include <string>

namespace qv {

// Reads the file CncFilePath into the program store and, unless SkipEditor,
// into the editor. Lines end at CR, CR LF or LF; every stored line but the
// first is trimmed; an empty first line is not stored. A first line whose
// first character (after blanks) is a digit 0 to 3 is a header: its value
// mod 2 marks the program tested, 0 and 1 mean the old comma-separated form.
// Lines that begin with "/" go to the meta-command reader as well; an empty
// file empties the store. The editor shows the file as read, less a first
// line that is only a header digit 1 to 3. An empty CncFilePath reads
// nothing. A file that cannot be read, holds binary data or a line longer
// than 1048576 characters is reported, and the editor and the store are left
// as they were. True when the file was read.
// A reload of the file the run's save has just written from the editor
// (KeepUnchangedStore set) keeps the store and the editor as they are when
// StoreHoldsEditorText: it would give both again.
bool load2(int16_t& SkipEditor);

// Reads CncFilePath into the store and the editor as the operator's program
// in place of the one in memory (Open, a recent file, the command line, a
// hand-over, a drop, the DXF import's Auto-Load): the new program counts as untested unless its header
// digit or a "{TESTED}" line marks it tested. A file the loader refuses
// leaves the program in memory, and whether it was tested, as they were.
bool LoadNewProgram();

// Whether the store and the editor were last filled together from one file
// (CR LF line ends, no header, no meta lines), neither has changed since and
// no subroutine file or chain occupies the store.
bool StoreHoldsEditorText();

}  // namespace qv
