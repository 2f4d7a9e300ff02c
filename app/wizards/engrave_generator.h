#pragma once
// Engraving text: three variable settings for the glyphs' size, spacing and
// depth, then one call per character into the glyph subroutine file CHRSET.
#include <string>

namespace qv {

// The most characters one text engraves.
inline constexpr int kEngraveMaxCharacters = 70;

// The subroutine label of a character in CHRSET.CNC ("UCA", "LCB", "7",
// "SPACE", "PERIOD" ...); "" for a character the file has no glyph of.
std::string GlyphName(char c);

// The program text that engraves `text` (lines ended by CR LF). A character
// without a glyph is told in a message box and engraved as a blank.
std::string Engrave(const std::string& text, float size, float spacing, float depth);

}  // namespace qv
