/*
 * Walks along the padded text, trying the word lists at each position before falling back to a
 * single character, which stays as it is only after a separator. END MILL thus becomes End Mill.
 */
#include "app/config/proper_case.h"

#include "app/vb/vb.h"

namespace qv {

namespace {

// Each listed word is matched with the blanks around it, so it only keeps its
// capitals as a whole word.
constexpr const char* kAbbreviations = " POB | DBA | III ";
constexpr const char* kTwoLetterWords = " AR | BR | AL | BL ";
constexpr const char* kRomanTwo = " II";
constexpr const char* kNamePrefix = " D'A";
constexpr const char* kStateCodes = " NC | ND | NH | NJ | NM | NY | RI | SC | SD | WV ";
constexpr const char* kSeparators = "&+.-=#*[]()\\/\"<> ";

bool OccursIn(const std::string& window, const char* list) {
    return std::string(list).find(window) != std::string::npos;
}

}  // namespace

std::string ProperCase(const std::string& text) {
    // The added blanks let the first and last words match entries that need a blank on each side,
    // and give position 2 a previous character.
    const std::string w = "  " + text + "    ";
    const int len = static_cast<int>(w.size());
    std::string result;
    int i = 2;  // 1-based, as the windows below are counted
    while (i <= len) {
        auto at = [&](int k) { return vb::Mid(w, i, k); };
        // Tested before the shorter windows, since III would otherwise match as II and have its
        // last letter lowered.
        if (OccursIn(at(5), kAbbreviations)) {
            result += at(5);
            i += 5;
        } else if (OccursIn(at(4), kTwoLetterWords)) {
            result += at(4);
            i += 4;
        } else if (OccursIn(at(3), kRomanTwo)) {
            result += at(3);
            i += 3;
        } else if (OccursIn(at(4), kNamePrefix)) {
            result += at(4);
            // MCDONALD gives Mc, then D copied unchanged, then onald from the fallback.
            i += 4;
        } else if (at(3) == " MC") {
            result += " Mc";
            result += vb::Mid(w, i + 3, 1);
            i += 4;
        } else if (OccursIn(at(4), kStateCodes)) {
            result += at(4);
            i += 4;
        } else {
            const std::string previous = vb::Mid(w, i - 1, 1);
            const std::string current = at(1);
            result += OccursIn(previous, kSeparators) ? current : vb::LCase(current);
            i += 1;
        }
    }
    return vb::Trim(result);
}

}  // namespace qv
