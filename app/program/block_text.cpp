/*
 * Finds letters, numbers and delimiters in the text of a program block. Positions count from 1 and
 * are held in 16 bits, and the letter searches give 0 for not found. FindBlockLetter, FindEquals
 * and ScanToBlank leave their result in gInterp.ParsePos, and the last two also start from it, so
 * the order in which they are called matters. GetParameter joins the letter search to the number
 * reading in GetParameterAt, while BlockLetters records first positions in one pass for repeated
 * lookups.
 */
#include "app/program/block_text.h"

#include <algorithm>
#include <cstring>

#include "app/config/error_handler.h"
#include "app/interp/state.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

constexpr int kMaxPosition = 32767;

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

}  // namespace

// Looks for the first character of letter, case-sensitively, outside parentheses and outside
// labels, which run from # to the next blank. In "G1 (X2) #X3 X4" a search for X skips positions 5
// and 10 and gives 13. An empty letter gives 0.
int16_t FindBlockLetter(const std::string& block, const std::string& letter) {
    const bool hasLetter = !letter.empty();
    const char wanted = hasLetter ? letter[0] : '\0';
    bool inParens = false, inLabel = false;
    int16_t result = 0;
    for (size_t p = 1; p <= block.size(); ++p) {
        // A 16-bit position cannot go further; such blocks are not supported.
        if (p > static_cast<size_t>(kMaxPosition)) break;
        char c = block[p - 1];
        // Tested before the flags change, so an opening parenthesis, # or / can itself be found.
        if (hasLetter && c == wanted && !inParens && !inLabel) {
            result = static_cast<int16_t>(p);
            break;
        }
        if (c == '(') inParens = true;
        if (c == ')') {
            inParens = false;
            // The parenthesis that closes a group is still inside it at the first test, so it is
            // matched here once the flag is cleared. The blank that ends a label is handled
            // likewise below.
            if (wanted == ')' && !inLabel) {
                result = static_cast<int16_t>(p);
                break;
            }
        }
        if (c == '#') inLabel = true;
        if (c == ' ') {
            inLabel = false;
            if (wanted == ' ' && hasLetter && !inParens) {
                result = static_cast<int16_t>(p);
                break;
            }
        }
        if (c == '/') break;  // the rest is the block's comment
        PumpEvents();
    }
    // Written on failure too: a letter that is not found resets ParsePos to 0.
    gInterp.ParsePos = result;
    return result;
}

BlockLetters::BlockLetters(const std::string& block) {
    bool inParens = false, inLabel = false;
    const size_t length = std::min<size_t>(block.size(), kMaxPosition);
    const char* const text = block.data();
    // Most blocks hold no group, label or comment: there every character
    // counts where it first stands, which a pass from the end writes last,
    // without a test per character.
    if (!std::memchr(text, '(', length) && !std::memchr(text, '#', length) && !std::memchr(text, '/', length)) {
        // For "X1 X2" the entry for X is first 4, then 1. The cast keeps bytes above 127 from
        // becoming negative indexes where char is signed.
        for (size_t p = length; p >= 1; --p) first_[static_cast<unsigned char>(text[p - 1])] = static_cast<int16_t>(p);
        PumpEvents();
        return;
    }
    for (size_t p = 1; p <= length; ++p) {
        const unsigned char c = static_cast<unsigned char>(block[p - 1]);
        // An entry of 0 means not seen yet, so later occurrences do not replace the first.
        if (!inParens && !inLabel && first_[c] == 0) first_[c] = static_cast<int16_t>(p);
        if (c == '(') inParens = true;
        if (c == ')') inParens = false;
        if (c == '#') inLabel = true;
        if (c == ' ') inLabel = false;
        if (c == '/') break;
    }
    PumpEvents();
}

// Remembers the letters of the last block, so repeated questions about one block scan it once.
// known tells the first call apart from a remembered empty block. Events are pumped on a hit as
// well, as the constructor does on a miss.
BlockLetters LettersOf(const std::string& block) {
    static std::string lastBlock;
    static BlockLetters lastLetters;
    static bool known = false;
    if (known && block == lastBlock) {
        PumpEvents();
        return lastLetters;
    }
    lastLetters = BlockLetters(block);
    lastBlock.assign(block);
    known = true;
    return lastLetters;
}

// The search includes the character at ParsePos itself: with "X=5" and ParsePos 1 it starts at
// index 0 and sets ParsePos to 2. No equals sign gives 0.
void FindEquals() {
    const std::string& block = gInterp.CurrentBlock;
    size_t from = gInterp.ParsePos > 1 ? static_cast<size_t>(gInterp.ParsePos) - 1 : 0;
    size_t p = from < block.size() ? block.find('=', from) : std::string::npos;
    gInterp.ParsePos = (p == std::string::npos || p + 1 > static_cast<size_t>(kMaxPosition))
                           ? 0
                           : static_cast<int16_t>(p + 1);
}

// Moves ParsePos to the next blank after it. In "#A=12 X1" it goes from 3 to 6; without a blank it
// ends one past the last character, so "A=5" goes from 2 to 4, not to 0.
void ScanToBlank() {
    const std::string& block = gInterp.CurrentBlock;
    int32_t pos = gInterp.ParsePos + 1;
    if (pos < 1) pos = 1;
    while (pos <= static_cast<int32_t>(block.size()) && block[pos - 1] != ' ' && pos < kMaxPosition) ++pos;
    gInterp.ParsePos = static_cast<int16_t>(pos);
}

// Reads the number after the first match of letter, ignoring case: "x12 y3" with "X" gives 12.
// This is a plain text search that does not skip parentheses, labels or comments. A missing or
// empty letter gives -1 with error 0, so a caller cannot tell it from a written -1.
vb::Checked<int16_t> LetterNumber(const std::string& letter, const std::string& block) {
    // Found as UCase(block) would show it, without upper-casing a copy.
    const size_t n = letter.size();
    size_t p = std::string::npos;
    for (size_t i = 0; n > 0 && i + n <= block.size() && p == std::string::npos; ++i) {
        size_t k = 0;
        while (k < n && vb::UCaseChar(block[i + k]) == vb::UCaseChar(letter[k])) ++k;
        if (k == n) p = i;
    }
    if (p == std::string::npos) return {-1, 0};
    // Blanks end the number here, although the lenient reading skips them
    // elsewhere; the reading itself ignores letter case.
    const size_t from = p + n;
    const size_t blank = block.find(' ', from);
    return vb::CInt(vb::Val(std::string_view(block).substr(from, blank == std::string::npos ? std::string::npos : blank - from)));
}

// Gives the next capital letter after pos, or the last position if none follows: in "G1 X20", 1
// leads to 4 and 4 leads to 6. Lower-case letters do not count, and 0 stays 0.
int16_t NextLetterPos(int16_t pos, const std::string& block) {
    if (pos == 0) return 0;
    const int32_t length = static_cast<int32_t>(std::min<size_t>(block.size(), kMaxPosition));
    for (int32_t i = std::max<int32_t>(pos + 1, 1); i <= length; ++i)
        if (IsUpperLetter(block[i - 1])) return static_cast<int16_t>(i);
    return static_cast<int16_t>(length);
}

// Upper-cases both texts, so case does not matter. The search goes through FindBlockLetter and
// therefore also overwrites gInterp.ParsePos.
void GetParameter(const std::string& block, const std::string& letter, int16_t& found, float& value) {
    found = 0;
    value = 0;
    std::string upperBlock = vb::UCase(block);
    std::string upperLetter = vb::UCase(letter.substr(0, 1));
    GetParameterAt(upperBlock, FindBlockLetter(upperBlock, upperLetter), upperLetter, found, value);
}

void GetParameterAt(const std::string& upperBlock, int16_t p, const std::string& upperLetter, int16_t& found,
                    float& value) {
    found = 0;
    value = 0;
    if (p == 0) return;
    // found is -1 for true and 0 for false. It stays -1 with value 0 when the number cannot be
    // converted.
    found = -1;
    // The number runs from after the letter up to the next blank or letter; an
    // end that is the block's last character belongs to the number.
    const size_t length = upperBlock.size();
    size_t end = 0;
    // Starts two places after the letter, so the character right after it never ends the number.
    // For "X12 Y3" with p = 1 the blank at 4 is the end, and the text has 4 - 1 - 1 = 2
    // characters, "12".
    for (size_t i = static_cast<size_t>(p) + 2; i <= length; ++i) {
        char c = upperBlock[i - 1];
        if (c == ' ' || IsUpperLetter(c)) {
            end = i;
            break;
        }
    }
    const std::string_view text = (end == 0 || end == length)
                                      ? std::string_view(upperBlock).substr(p)
                                      : std::string_view(upperBlock).substr(p, end - static_cast<size_t>(p) - 1);
    vb::Checked<float> number = vb::ValSingle(text);
    if (!number.ok()) {
        MsgBox("Error: " + vb::ErrorDescription(number.error) + "\r\n\r\n    vCommand = " + upperBlock + "\r\n    vParameter = " + upperLetter, vbOKOnly,
               "GetParameter");
        return;
    }
    value = number.value;
}

// Uses the first of each parenthesis: "A(B)C" gives "B". A missing one, or a closing one that
// comes first, gives an empty string, as "()" does.
std::string TextInParens(const std::string& text) {
    size_t open = text.find('(');
    size_t close = text.find(')');
    if (open == std::string::npos || close == std::string::npos || close < open) return "";
    return text.substr(open + 1, close - open - 1);
}

// Only a capital O outside parentheses, labels and the comment counts; the search also sets
// gInterp.ParsePos.
void WarnLetterO(const std::string& block) {
    if (FindBlockLetter(block, "O") != 0) ShowLetterOWarning();
}

void ShowLetterOWarning() {
    MsgBox("CAUTION:\r\rThe letter O was detected. This may cause unintended machine movement!", vbCritical,
           kSystemMessage);
}

}  // namespace qv
