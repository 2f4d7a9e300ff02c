#pragma once
// The pages of a printout of the part program: the listing from the file on
// disk (every line as it is), the work area's picture, or both; broken into
// pages by the line count of the font size, with the page numbers.
#include <string>
#include <vector>

#include "platform/printer.h"

namespace qv {

enum class PrintChoice { Code, Graphic, CodeAndGraphic };

inline constexpr const char* kListingFont = "Courier New";

// The font size the operator typed, limited to 1 to 400 points (a text that
// is no number counts as 0, so as the smallest).
float PrintFontSize(const std::string& text);
// Lines per page for a font size: at least 1.
int LinesPerPage(float size);

struct PrintContent {
    PrintChoice choice = PrintChoice::Code;
    float size = 12;
    bool preview = false;  // no page numbers, wider blank lines, one font
    std::string title;     // the program's title
    std::string date, time;
    std::string picture;   // the work area's picture file; empty: none
    std::vector<std::string> lines;  // the program file's lines
};

PrintDocument ComposePages(const PrintContent& content);

}  // namespace qv
