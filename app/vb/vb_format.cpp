// VB Format for numbers: digit patterns and the named number formats.
#include <algorithm>
#include <cmath>
#include <vector>

#include "app/vb/vb.h"
#include "app/vb/vb_decimal.h"

namespace qv::vb {
namespace {

// Comma is a kind of its own because it is not printed where it stands; it can only turn on
// grouping.
enum class Kind { Zero, Hash, Point, Comma, Literal };

struct Token {
    Kind kind;
    std::string text;  // for literals
};

bool IsPlaceholder(const Token& t) { return t.kind == Kind::Zero || t.kind == Kind::Hash; }

// Splits the pattern from left to right. A backslash or quotes turn pattern characters into
// literals, so "\0" prints a 0 and not a digit of the value. A backslash at the very end yields
// nothing.
std::vector<Token> Tokenize(const std::string& pattern) {
    std::vector<Token> tokens;
    for (size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        switch (c) {
            case '0': tokens.push_back({Kind::Zero, {}}); break;
            case '#': tokens.push_back({Kind::Hash, {}}); break;
            case '.': tokens.push_back({Kind::Point, {}}); break;
            case ',': tokens.push_back({Kind::Comma, {}}); break;
            case '\\':
                if (i + 1 < pattern.size()) tokens.push_back({Kind::Literal, std::string(1, pattern[++i])});
                break;
            case '"': {
                const size_t close = pattern.find('"', i + 1);
                // Quoted text without a closing quote runs to the end of the pattern. i is left on
                // the closing quote, and the loop's own step passes it.
                const size_t end = close == std::string::npos ? pattern.size() : close;
                tokens.push_back({Kind::Literal, pattern.substr(i + 1, end - i - 1)});
                i = end;
                break;
            }
            default: tokens.push_back({Kind::Literal, std::string(1, c)});
        }
    }
    return tokens;
}

// Works in three steps: counts the places in the pattern, rounds d to the decimals it has room for
// and cuts it into integer and fraction digits, then walks the tokens again to put the digits
// among the literals. d is a copy, so rounding it does not reach the caller.
std::string FormatDigits(detail::Decimal d, const std::string& pattern) {
    std::vector<Token> tokens = Tokenize(pattern);
    const auto pointIt = std::find_if(tokens.begin(), tokens.end(), [](const Token& t) { return t.kind == Kind::Point; });
    // Without a point this equals tokens.size(), so the whole pattern counts as the integer
    // section and the fraction loop finds nothing.
    const size_t pointAt = static_cast<size_t>(pointIt - tokens.begin());

    // Integer section: placeholders, the first "0" fixes the least digit count,
    // a "," with placeholders on both sides turns on grouping.
    int intPlaces = 0, minInt = 0;
    bool seenZero = false, grouping = false;
    for (size_t i = 0; i < pointAt; ++i) {
        if (IsPlaceholder(tokens[i])) {
            ++intPlaces;
            if (tokens[i].kind == Kind::Zero) seenZero = true;
            // A "#" after the first "0" counts too: "#0#" gives minInt 2, so 5 is written as "05".
            if (seenZero) ++minInt;
        } else if (tokens[i].kind == Kind::Comma && intPlaces > 0) {
            for (size_t j = i + 1; j < pointAt; ++j) {
                if (IsPlaceholder(tokens[j])) grouping = true;
            }
        }
    }
    // Fraction section: as many decimals as placeholders; the last "0" fixes the least.
    int maxDec = 0, minDec = 0;
    for (size_t i = pointAt + 1; i < tokens.size(); ++i) {
        if (IsPlaceholder(tokens[i])) {
            ++maxDec;
            if (tokens[i].kind == Kind::Zero) minDec = maxDec;
        }
    }

    // Read before rounding, which can clear the digits: -0.004 under "0.00" still gives "-0.00".
    const bool negative = d.negative && !d.IsZero();
    detail::RoundAtDecimals(d, maxDec);

    std::string intDigits;
    if (d.point > 0) {
        intDigits = d.digits.substr(0, static_cast<size_t>(d.point));
        intDigits.append(static_cast<size_t>(d.point) - intDigits.size(), '0');
    }
    if (static_cast<int>(intDigits.size()) < minInt) intDigits.insert(0, minInt - intDigits.size(), '0');
    std::string fracDigits;
    for (int k = 0; k < maxDec; ++k) {
        // The place of decimal k in the digit run, negative for zeros right behind the point. For
        // 0.05 (digits 5, point -1) k = 0 gives -1, a "0", and k = 1 gives 0, the "5".
        const long idx = static_cast<long>(d.point) + k;
        fracDigits.push_back(idx >= 0 && idx < static_cast<long>(d.digits.size()) ? d.digits[idx] : '0');
    }
    while (static_cast<int>(fracDigits.size()) > minDec && fracDigits.back() == '0') fracDigits.pop_back();

    std::string out = negative ? "-" : "";
    const int len = static_cast<int>(intDigits.size());
    auto emitInt = [&](int from, int to) {
        for (int j = std::max(from, 0); j <= to; ++j) {
            out.push_back(intDigits[j]);
            const int remaining = len - j - 1;
            if (grouping && remaining > 0 && remaining % 3 == 0) out.push_back(',');
        }
    };
    // Digits beyond the pattern's places go to the first placeholder: 12345 under "00-00" has
    // excess 1, so the first place writes "12" and the result is "123-45". With fewer digits than
    // places excess is negative and the first places write nothing.
    const int excess = len - intPlaces;
    int place = 0, fracPlace = 0;
    for (size_t i = 0; i < tokens.size(); ++i) {
        const Token& t = tokens[i];
        if (i < pointAt) {
            if (IsPlaceholder(t)) {
                emitInt(place == 0 ? 0 : place + excess, place + excess);
                ++place;
            } else if (t.kind == Kind::Literal) {
                out += t.text;
            }
        } else if (i == pointAt) {
            // ".00" has no integer place, so the whole part is written just before the point: 12.5
            // gives "12.50".
            if (intPlaces == 0) emitInt(0, len - 1);
            out.push_back('.');
        } else if (IsPlaceholder(t)) {
            if (fracPlace < static_cast<int>(fracDigits.size())) out.push_back(fracDigits[fracPlace]);
            ++fracPlace;
        } else if (t.kind == Kind::Literal || t.kind == Kind::Point) {
            out += t.kind == Kind::Point ? "." : t.text;
        }
    }
    if (intPlaces == 0 && pointAt == tokens.size()) emitInt(0, len - 1);
    return out;
}

// A pattern of digit placeholders with at most one point ("#0.0000",
// "##0.000", "###.0"), the read-out's and the status texts' kind, formatted
// without taking the pattern apart into tokens: the result is FormatDigits's.
// False for any other pattern.
bool FormatPlain(detail::Decimal d, const std::string& pattern, std::string& out) {
    // The same counts as in FormatDigits, taken in one pass. out is not touched until the whole
    // pattern has passed, so the caller can still fall back.
    int minInt = 0, maxDec = 0, minDec = 0;
    bool point = false, seenZero = false;
    for (const char c : pattern) {
        if (c == '.') {
            if (point) return false;
            point = true;
        } else if (c == '0' || c == '#') {
            if (point) {
                ++maxDec;
                if (c == '0') minDec = maxDec;
            } else {
                seenZero = seenZero || c == '0';
                if (seenZero) ++minInt;
            }
        } else {
            return false;
        }
    }
    const bool negative = d.negative && !d.IsZero();
    detail::RoundAtDecimals(d, maxDec);
    out.clear();
    if (negative) out.push_back('-');
    // A point of 0 or less means a pure fraction without integer digits: 0.5 under "#.0" gives
    // ".5".
    const int intLength = std::max(d.point, 0);
    if (intLength < minInt) out.append(static_cast<size_t>(minInt - intLength), '0');
    for (int k = 0; k < intLength; ++k)
        out.push_back(k < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(k)] : '0');
    if (!point) return true;
    out.push_back('.');
    int last = 0;  // decimals up to the last significant one
    char frac[64];
    for (int k = 0; k < maxDec && k < 64; ++k) {
        const long idx = static_cast<long>(d.point) + k;
        frac[k] = idx >= 0 && idx < static_cast<long>(d.digits.size()) ? d.digits[static_cast<size_t>(idx)] : '0';
        if (frac[k] != '0') last = k + 1;
    }
    // The fraction ends at its last non-zero digit or at the pattern's last "0", whichever is
    // later: under "0.0##" 1.25 gets ".25" and 3 gets ".0".
    out.append(frac, static_cast<size_t>(std::max(last, std::min(minDec, 64))));
    return true;
}

bool IsNamed(const std::string& pattern, const char* lowerName) {
    size_t i = 0;
    for (; lowerName[i] != '\0'; ++i)
        if (i >= pattern.size() || (pattern[i] | 0x20) != lowerName[i]) return false;
    return i == pattern.size();
}

template <class T>
std::string FormatNumber(T v, const std::string& pattern) {
    // Comes first because ToDecimal needs a finite value.
    if (!std::isfinite(v)) return detail::NonFiniteText(v);
    if (pattern.empty() || IsNamed(pattern, "general number")) return PlainNumber(v);
    if (IsNamed(pattern, "fixed")) return FormatDigits(detail::ToDecimal(v), "0.00");
    if (IsNamed(pattern, "standard")) return FormatDigits(detail::ToDecimal(v), "#,##0.00");
    std::string out;
    if (FormatPlain(detail::ToDecimal(v), pattern, out)) return out;
    return FormatDigits(detail::ToDecimal(v), pattern);
}

}  // namespace

std::string Format(double v, const std::string& pattern) { return FormatNumber(v, pattern); }
std::string Format(float v, const std::string& pattern) { return FormatNumber(v, pattern); }

}  // namespace qv::vb
