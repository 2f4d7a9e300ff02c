// VB's text functions over byte strings (Windows-1252), 1-based positions.
#include "app/vb/vb.h"

namespace qv::vb {
namespace {

// Upper case in Windows-1252. The letters 0xE0 to 0xFE sit 32 above their capitals, except 0xF7,
// the division sign, which would turn into the multiplication sign 0xD7. The switch holds the
// letters that lie outside that block.
constexpr unsigned char UpperByte(unsigned char c) {
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 32);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 32);
    switch (c) {
        case 0x9A: return 0x8A;  // s caron
        case 0x9C: return 0x8C;  // oe
        case 0x9E: return 0x8E;  // z caron
        case 0xFF: return 0x9F;  // y diaeresis
        default: return c;
    }
}

// The reverse of UpperByte, so the two must change together. 0xD7 is left out for the same reason
// as 0xF7 there.
constexpr unsigned char LowerByte(unsigned char c) {
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
    switch (c) {
        case 0x8A: return 0x9A;
        case 0x8C: return 0x9C;
        case 0x8E: return 0x9E;
        case 0x9F: return 0xFF;
        default: return c;
    }
}

template <unsigned char (*Map)(unsigned char)>
constexpr std::array<unsigned char, 256> MakeCaseTable() {
    std::array<unsigned char, 256> table{};
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int c = 0; c < 256; ++c) table[static_cast<size_t>(c)] = Map(static_cast<unsigned char>(c));
    return table;
}

// Every key of a setup file is lower-cased as it is read: a look-up per byte.
constexpr std::array<unsigned char, 256> kLowerCase = MakeCaseTable<LowerByte>();

}  // namespace

namespace detail {
constexpr std::array<unsigned char, 256> kUpperCase = MakeCaseTable<UpperByte>();
}

std::string LTrim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    return b == std::string::npos ? std::string() : s.substr(b);
}

std::string RTrim(const std::string& s) {
    // The index of the last kept character, so the length is e + 1: "ab  " gives e = 1 and keeps
    // 2.
    const size_t e = s.find_last_not_of(' ');
    return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

std::string Trim(const std::string& s) {
    const size_t b = s.find_first_not_of(' ');
    // The second search cannot fail once b has found a non-blank. "  ab " gives b = 2, last = 3
    // and length 2.
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(' ') - b + 1);
}

std::string UCase(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = UCaseChar(c);
    return out;
}

std::string LCase(std::string_view s) {
    std::string out;
    LCaseInto(s, out);
    return out;
}

void LCaseInto(std::string_view s, std::string& out) {
    // Replaces whatever `out` held.
    out.assign(s);
    // Without the unsigned cast, a byte above 0x7F could become a negative index where char is
    // signed.
    for (char& c : out) c = static_cast<char>(kLowerCase[static_cast<unsigned char>(c)]);
}

std::string Left(const std::string& s, int n) {
    // A negative n cast to size_t would be huge and return the whole text. An n beyond the end is
    // cut by substr.
    if (n <= 0) return {};
    return s.substr(0, static_cast<size_t>(n));
}

std::string Right(const std::string& s, int n) {
    if (n <= 0) return {};
    const size_t count = static_cast<size_t>(n);
    // Checked first, because size() - count would wrap around for a count larger than the text.
    return count >= s.size() ? s : s.substr(s.size() - count);
}

// VB raises error 5 for a start below 1; here it counts as 1. A negative length
// means "to the end".
std::string Mid(const std::string& s, int start, int length) {
    if (start < 1) start = 1;
    const size_t from = static_cast<size_t>(start) - 1;
    // substr throws when the position is past the end.
    if (from >= s.size()) return {};
    if (length < 0) return s.substr(from);
    return s.substr(from, static_cast<size_t>(length));
}

int InStr(const std::string& s, const std::string& find, int start) {
    if (start < 1) start = 1;
    const size_t from = static_cast<size_t>(start) - 1;
    if (from > s.size()) return 0;
    // An empty search text is found at the start position itself, while that lies inside the text:
    // in "abc", start 3 gives 3 and start 4 gives 0.
    if (find.empty()) return from < s.size() ? start : 0;
    const size_t at = s.find(find, from);
    // The result counts from the beginning of the text, not from `start`: "b" in "abcabc" from 3
    // gives 5.
    return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

}  // namespace qv::vb
