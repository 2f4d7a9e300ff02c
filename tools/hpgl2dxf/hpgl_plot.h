#pragma once
// The HP-GL plot reader of hpgl2dxf: the pen paths of a plot file as DXF
// entities, in the plot's units turned into inches or millimetres.
//
// The subset: two-letter mnemonics in any case; parameters separated by
// commas, blanks and line ends; a command ends at ";" or at the next
// mnemonic; signed decimal numbers. IN and DF reset the plotter; SP n takes
// pen n, drawn on layer "n-1" (SP0 draws nothing); PU, PD, PA and PR move
// through every pair of their parameters, absolute or relative; a pen-down
// that draws nothing leaves a zero-length LINE where it touched; CI draws a
// CIRCLE around the pen, AA and AR an ARC (always counter-clockwise: a
// negative sweep swaps its angles). A label (LB) is skipped to its
// terminator (DT sets it), escape sequences are skipped, and so are control
// bytes before the first command (the ETX some drivers begin a plot with),
// though control bytes with no command after them are no plot; other
// commands are skipped with a warning. SC would change the units and
// is refused. A plot ends at a DOS end-of-file mark (Ctrl+Z), and NUL
// bytes after its first command are padding; a file with no instruction
// at all is no plot, and nor is one none of whose instructions is of the
// subset (a text file's words).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::hpgl {

// Plotter units per inch and per millimetre.
inline constexpr double kUnitsPerInch = 1016;
inline constexpr double kUnitsPerMillimetre = 40;
// The largest coordinate taken, in plotter units (the HP-GL range).
inline constexpr double kLargestCoordinate = 1073741823;

struct Entity {
    enum Kind { Line, Arc, Circle } kind = Line;
    std::string layer;
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // a line's ends; an arc's or circle's centre in x0, y0
    double radius = 0, startAngle = 0, endAngle = 0;  // degrees, counter-clockwise
};

struct Plot {
    std::vector<Entity> entities;
    std::vector<std::string> warnings;
};

enum class Status { Ok, Error, Refused };

struct Result {
    Status status = Status::Ok;
    std::string message;  // what went wrong, for the operator
};

// Reads `text`; lengths in `unitsPerLength` plotter units become one unit.
Result ReadPlot(std::string_view text, double unitsPerLength, Plot& plot);

// The DXF drawing of the entities (R12 text, "." as decimal separator).
std::string DxfText(const std::vector<Entity>& entities);

}  // namespace qv::hpgl
