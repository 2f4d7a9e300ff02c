#pragma once
// Laying the main window out whenever its size or its layout state changes,
// and the small controls whose geometry the layout owns.
#include <cstdint>
#include <string>

namespace qv {

// Lays the window out for its client area (gMainWin.ScaleWidth/ScaleHeight,
// which the view keeps current) and its state: minimised, normal, edit mode
// or full-screen counters. Ends an hourglass.
void Form_Resize();

// The file-name labels' captions: the setup file (Label8) and the part
// program (lblGcodeFile). A new caption fits the label's font and height to
// its length; each label's tool tip is its caption.
void SetLabel8Caption(const std::string& caption);
void SetGcodeFileCaption(const std::string& caption);
// The program's name on the main window's lblGcodeFile ("<UNTITLED>" when it
// has none); the working copy AUTORUN.TMP leaves the label as it is.
void ShowProgramFileName();

// A program folder whose path names "sourcesafe" (in any letter case) runs
// without the window hook: no minimum size from it, and the layout keeps a
// minimum of its own.
bool ProgramFolderNamesSourceSafe();

// The output strip's scroll bar moved to `position` (0..2).
void hscrlOutputs_Change(int16_t position);

}  // namespace qv
