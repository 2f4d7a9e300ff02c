#pragma once
// Meta-command lines ("/*  {KEY}:  value") of a part program, read at load:
// blank size and shape, units, start position, origin corners, the tested
// mark, predefined variables and tool-table entries.
#include <cstdint>
#include <string>

namespace qv {

// The keys, braces and colon included, in the order they are tried.
inline constexpr const char* kMetaMaterial = "{MATERIAL}:";
inline constexpr const char* kMetaUnits = "{UNITS}:";
inline constexpr const char* kMetaLength = "{SLENGTH}:";
inline constexpr const char* kMetaWidth = "{SWIDTH}:";
inline constexpr const char* kMetaHeight = "{SHEIGHT}:";
inline constexpr const char* kMetaShape = "{MATERIAL SHAPE}:";
inline constexpr const char* kMetaDiameter = "{DIAMETER}:";
inline constexpr const char* kMetaXStart = "{X START}:";
inline constexpr const char* kMetaYStart = "{Y START}:";
inline constexpr const char* kMetaZStart = "{Z START}:";
inline constexpr const char* kMetaAStart = "{A START}:";
inline constexpr const char* kMetaXOrigin = "{X ORIGIN ZERO}:";
inline constexpr const char* kMetaYOrigin = "{Y ORIGIN ZERO}:";
inline constexpr const char* kMetaZOrigin = "{Z ORIGIN ZERO}:";
inline constexpr const char* kMetaTested = "{TESTED}:";
inline constexpr const char* kMetaDefVar = "{DEFVAR}:";
inline constexpr const char* kMetaTool = "{TOOL}:  #";

// Applies every meta command found anywhere in the upper-cased `line`. True
// when a setting the work area shows changed (units, blank dimensions, start
// position, origin corners); a new blank height also gives the Z ruler its
// scale for it. The first tool line of a load asks whether the
// program's tool values are to be taken, and sets `ToolMetaAsked`; the answer
// holds for the rest of the load. A value a setting cannot hold leaves that
// setting alone; the rest of the line is still read.
bool ReadCncMetaCommands(const std::string& line, int16_t& ToolMetaAsked);

}  // namespace qv
