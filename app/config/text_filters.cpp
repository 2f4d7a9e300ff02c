/*
 * Filters text one character at a time by fixed ASCII ranges, so the results do not depend on the
 * locale.
 */
#include "app/config/text_filters.h"

namespace qv {

std::string StripAtNull(const std::string& text) {
    const auto nul = text.find('\0');
    return nul == std::string::npos ? text : text.substr(0, nul);
}

std::string DigitsOnly(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c >= '0' && c <= '9') out += c;
    return out;
}

std::string StripLetters(const std::string& text) {
    std::string out;
    for (char c : text)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) out += c;
    return out;
}

std::string InputCharsToCR(std::istream& in) {
    std::string out;
    char c;
    while (in.get(c)) {
        // The line feed is consumed but not kept. An empty line and the end of input both return
        // an empty string; only the stream's state tells them apart.
        if (c == '\n') break;
        const auto code = static_cast<unsigned char>(c);
        if ((code >= ' ' && code <= 'z') || code == '\t') out += c;
    }
    return out;
}

}  // namespace qv
