/*
 * Tells UTF-8 from one-byte text by its lead and continuation bytes, and moves a cut back to the
 * start of a character only where the text reads as UTF-8.
 */
#include "platform/utf8_names.h"

namespace qv {

namespace {

bool Continues(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool IsUtf8Text(std::string_view s) {
    bool wide = false;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        if (b < 0x80) more = 0;
        else if (b >= 0xC2 && b <= 0xDF) more = 1;
        else if (b >= 0xE0 && b <= 0xEF) more = 2;
        else if (b >= 0xF0 && b <= 0xF4) more = 3;
        else return false;
        // A character that would run past the end fails here, before its missing bytes are read.
        if (i + more >= s.size() && more > 0) return false;
        for (size_t k = 1; k <= more; ++k)
            if (!Continues(s[i + k])) return false;
        wide = wide || more > 0;
        i += more + 1;
    }
    return wide;
}

size_t WholeCharactersWithin(std::string_view s, size_t bytes) {
    if (bytes >= s.size()) return s.size();
    // From here on s[bytes] exists; for the bytes C3 A9 a cut at 1 goes back to 0.
    if (!IsUtf8Text(s)) return bytes;
    // A cut before a continuation byte would split its character.
    while (bytes > 0 && Continues(s[bytes])) --bytes;
    return bytes;
}

}  // namespace qv
