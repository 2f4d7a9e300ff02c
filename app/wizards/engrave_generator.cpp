/*
 * Writes the program text for an engraving: the three settings come first, because the glyph calls
 * that follow depend on them, then one G25 line per character.
 */
#include "app/wizards/engrave_generator.h"

#include "app/screen.h"
#include "app/wizards/wizard_number_text.h"

namespace qv {

// Letters carry their case in a prefix, so 'a' gives "LCA" and 'A' gives "UCA", while a digit is
// its own label.
std::string GlyphName(char c) {
    if (c >= '0' && c <= '9') return std::string(1, c);
    if (c >= 'a' && c <= 'z') return std::string("LC") + static_cast<char>(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z') return std::string("UC") + c;
    switch (c) {
        case ' ': return "SPACE";
        case '.': return "PERIOD";
        case '-': return "HYPHEN";
        case '+': return "PLUS";
        case '/': return "SLASH";
        case '&': return "AMP";
        default: return "";
    }
}

std::string Engrave(const std::string& text, float size, float spacing, float depth) {
    std::string out = "G28 (SIZE)=" + SignedDigits(size) + "\r\n";
    out += "G28 (SPACING)=" + SignedDigits(spacing) + "\r\n";
    out += "G28 (DEPTH)=" + SignedDigits(depth) + "\r\n";
    // A character without a glyph still yields a call, and each occurrence brings its own message.
    for (const char c : text) {
        std::string glyph = GlyphName(c);
        if (glyph.empty()) {
            MsgBox(std::string("Character '") + c + "' not recognized. A space is substituted!",
                   vbOKOnly | vbInformation, kSystemMessage);
            glyph = "SPACE";
        }
        out += "G25 #CHRSET." + glyph + "\r\n";
    }
    return out;
}

}  // namespace qv
