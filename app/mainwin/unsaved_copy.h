#pragma once
// Program text the operator has not saved, at an end nobody may be there to
// answer for (a termination or hang-up signal): the save question cannot be
// asked, and the program's file may not be replaced without the operator's
// word. The text is kept whole in a side copy instead, and the end says
// where.
#include <string>

namespace qv {

// Where the side copy goes: beside the program's file, named after it
// ("PART.CNC" keeps its text in "PART.CNC.save"); for a program without a
// name of the operator's own, "UNTITLED.CNC.save" in the program folder. A
// name too long for the folder with ".save" added is shortened before its
// extension, as little as needed, so that a copy fits wherever the
// program's file fits. The copy is written under exactly that name: a file
// whose name differs from it only in letter case ("PART.CNC.SAVE") is the
// operator's and stays as it is.
std::string UnsavedCopyPath();

// At the end a signal asked for: unsaved text in the editor is written to
// UnsavedCopyPath as every save writes (a temporary file renamed over it),
// the program's own file left as it is, and the program's output says where
// it went, as does the run log while one is open. When the copy cannot be
// written beside the program (its folder gone or not writable, or too deep
// for any name of the copy), it goes to the program folder, named the same
// way; the text is lost only when neither can be written, and the output
// says why. Nothing happens when the
// program is saved or the editor empty.
void KeepUnsavedText();

}  // namespace qv
