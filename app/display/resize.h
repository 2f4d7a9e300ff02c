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

// The output strip's scroll bar moved to `position` (0..2).
void hscrlOutputs_Change(int16_t position);

}  // namespace qv
