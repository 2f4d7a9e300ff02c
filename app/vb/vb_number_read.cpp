// The program's two lenient number readings (VB Val and the interpreter's own
// TextToNumber) and VB's IsNumeric test for text.
#include <charconv>
#include <cstdint>
#include <cmath>
#include <string_view>

#include "app/vb/vb.h"

namespace qv::vb {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Val skips these anywhere in the text, also inside the number.
bool IsValBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// "&H..." or "&O...": the digits up to the first other character.
Checked<double> ReadRadix(std::string_view s) {
    const int radix = (s[1] == 'H' || s[1] == 'h') ? 16 : 8;
    double value = 0;
    for (size_t i = 2; i < s.size(); ++i) {
        const int d = HexValue(s[i]);
        if (d < 0 || d >= radix) break;
        value = value * radix + d;
    }
    Checked<double> out;
    if (std::isinf(value)) {
        out.error = kErrOverflow;
        return out;
    }
    out.value = value;
    return out;
}

Checked<double> ReadDecimal(std::string_view s) {
    size_t i = 0;
    bool negative = false;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
        negative = s[i] == '-';
        ++i;
    }
    std::string intDigits, fracDigits;
    while (i < s.size() && IsDigit(s[i])) intDigits.push_back(s[i++]);
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) fracDigits.push_back(s[i++]);
    }
    Checked<double> out;
    if (intDigits.empty() && fracDigits.empty()) return out;

    long exponent = 0;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        size_t j = i + 1;
        bool expNegative = false;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) {
            expNegative = s[j] == '-';
            ++j;
        }
        // Saturate: far beyond any double, so the verdict (overflow or 0) is the same.
        for (; j < s.size() && IsDigit(s[j]); ++j) {
            if (exponent < 100000) exponent = exponent * 10 + (s[j] - '0');
        }
        if (expNegative) exponent = -exponent;
    }

    const size_t firstInt = intDigits.find_first_not_of('0');
    const size_t firstFrac = fracDigits.find_first_not_of('0');
    if (firstInt == std::string::npos && firstFrac == std::string::npos) return out;  // zero

    std::string text = (intDigits.empty() ? "0" : intDigits) + "." + (fracDigits.empty() ? "0" : fracDigits) + "e" +
                       std::to_string(exponent);
    double value = 0;
    auto r = std::from_chars(text.data(), text.data() + text.size(), value);
    if (r.ec == std::errc::result_out_of_range || std::isinf(value)) {
        // Decimal order of the leading digit decides between overflow and underflow.
        const long order = firstInt != std::string::npos ? static_cast<long>(intDigits.size() - firstInt) + exponent
                                                          : exponent - static_cast<long>(firstFrac);
        if (order > 0) out.error = kErrOverflow;
        return out;
    }
    out.value = negative ? -value : value;
    return out;
}

// The common case, a plain decimal ("12.5", "-0.017" up to a letter or the
// end), read in place. False when the text needs the general reading: a blank
// or an exponent that may continue the number, a radix prefix, an overflow.
bool ReadPlainDecimal(std::string_view text, double& value) {
    const size_t n = text.size();
    size_t i = 0;
    while (i < n && IsValBlank(text[i])) ++i;
    const size_t start = i;
    const bool negative = i < n && text[i] == '-';
    if (negative) ++i;
    // The digits as a whole number too, and how many follow the point.
    size_t digits = 0, decimals = 0;
    uint64_t whole = 0;
    for (; i < n && IsDigit(text[i]); ++i, ++digits) whole = whole * 10 + static_cast<uint64_t>(text[i] - '0');
    if (i < n && text[i] == '.') {
        ++i;
        for (; i < n && IsDigit(text[i]); ++i, ++digits, ++decimals)
            whole = whole * 10 + static_cast<uint64_t>(text[i] - '0');
    }
    if (digits == 0) return false;
    const size_t end = i;
    while (i < n && IsValBlank(text[i])) ++i;
    if (i < n && (IsDigit(text[i]) || text[i] == '.' || text[i] == 'E' || text[i] == 'e')) return false;
    // Up to 15 digits the whole number and the power of ten are both exact
    // doubles, and one division rounds their quotient as the full reading
    // does: a program's coordinates take this way.
    static constexpr double kExactPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8,
                                              1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    if (digits <= 15) {
        value = static_cast<double>(whole) / kExactPowers[decimals];
        if (negative && value != 0) value = -value;  // "-0" reads as 0
        return true;
    }
    const auto r = std::from_chars(text.data() + start, text.data() + end, value);
    if (r.ec != std::errc() || r.ptr != text.data() + end || std::isinf(value)) return false;
    if (value == 0) value = 0;  // "-0" reads as 0
    return true;
}

}  // namespace

Checked<double> ValDouble(std::string_view text) {
    Checked<double> plain;
    if (ReadPlainDecimal(text, plain.value)) return plain;
    std::string s;
    s.reserve(text.size());
    for (char c : text) {
        if (!IsValBlank(c)) s.push_back(c);
    }
    if (s.size() >= 2 && s[0] == '&' && (s[1] == 'H' || s[1] == 'h' || s[1] == 'O' || s[1] == 'o')) {
        return ReadRadix(s);
    }
    return ReadDecimal(s);
}

double Val(std::string_view text) {
    Checked<double> v = ValDouble(text);
    return v.ok() ? v.value : 0.0;
}

Checked<int16_t> ValInt16(std::string_view text) {
    Checked<double> v = ValDouble(text);
    if (!v.ok()) return {0, v.error};
    return CInt(v.value);
}

Checked<int32_t> ValInt32(std::string_view text) {
    Checked<double> v = ValDouble(text);
    if (!v.ok()) return {0, v.error};
    return CLng(v.value);
}

Checked<float> ValSingle(std::string_view text) {
    Checked<double> v = ValDouble(text);
    if (!v.ok()) return {0.0f, v.error};
    return CSng(v.value);
}

double TextToNumber(const std::string& text) {
    double value = 0;
    bool fraction = false;
    bool negative = false;
    int k = 1;
    for (char c : text) {
        if (IsDigit(c)) {
            const int d = c - '0';
            if (!fraction) {
                value = value * 10 + d;
            } else {
                value = value + d / std::pow(10.0, k);
                ++k;
            }
        } else if (c == '.') {
            fraction = true;
        } else if (c == '-') {
            if (value == 0) negative = true;
        }
    }
    return negative ? -value : value;
}

bool IsNumeric(const std::string& text) {
    size_t b = 0, e = text.size();
    while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
    while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
    std::string_view s(text.data() + b, e - b);
    if (s.empty()) return false;

    if (s[0] == '&') {
        if (s.size() < 3) return false;
        const char kind = s[1];
        int radix = 0;
        if (kind == 'H' || kind == 'h') radix = 16;
        if (kind == 'O' || kind == 'o') radix = 8;
        if (radix == 0) return false;
        for (size_t i = 2; i < s.size(); ++i) {
            const int d = HexValue(s[i]);
            if (d < 0 || d >= radix) return false;
        }
        return true;
    }

    size_t i = 0;
    bool leadingSign = false;
    if (s[i] == '+' || s[i] == '-') {
        leadingSign = true;
        ++i;
    }
    int digits = 0;
    while (i < s.size() && (IsDigit(s[i]) || (s[i] == ',' && digits > 0))) {
        if (IsDigit(s[i])) ++digits;
        ++i;
    }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i])) {
            ++digits;
            ++i;
        }
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        int expDigits = 0;
        while (i < s.size() && IsDigit(s[i])) {
            ++expDigits;
            ++i;
        }
        if (expDigits == 0) return false;
    }
    if (i < s.size() && !leadingSign && (s[i] == '+' || s[i] == '-')) ++i;
    if (i != s.size()) return false;
    // A well-formed text whose value does not fit a double is no number: it
    // cannot be converted, so callers must not take it for one ("1E400").
    std::string digitsOnly;
    for (char c : s) {
        if (c != ',') digitsOnly.push_back(c);
    }
    return ValDouble(digitsOnly).ok();
}

}  // namespace qv::vb
