#include "app/interp/block_tokenizer.h"

#include <cmath>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "app/config/vb/vb.h"
#include "app/display/state.h"
#include "app/interp/expression_evaluator.h"
#include "app/interp/state.h"
#include "app/mainwin/syntax_error_dialog.h"

namespace qv {

namespace {

const std::string kCrLf = "\r\n";
const std::string kQuote = "\"";

bool IsOpener(char c) { return c == '(' || c == '{' || c == '['; }
char CloserOf(char c) { return c == '(' ? ')' : (c == '{' ? '}' : ']'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Whether a growing prefix is still a number text: at least one digit, commas
// among the digits before the point, at most one point, one sign at the start
// or at the end, blanks only at the end. Fed one character at a time.
class NumberTextScanner {
public:
    void Feed(char c) {
        if (broken_) return;
        if (blanks_) {
            if (c != ' ') broken_ = true;
            return;
        }
        if (c == ' ') {
            blanks_ = true;
        } else if (IsDigit(c)) {
            if (trailingSign_) broken_ = true;
            ++digits_;
        } else if (c == '.') {
            if (point_ || trailingSign_) broken_ = true;
            point_ = true;
        } else if (c == ',') {
            if (digits_ == 0 || point_ || trailingSign_) broken_ = true;
        } else if (c == '-' || c == '+') {
            if (first_)
                leadingSign_ = true;
            else if (leadingSign_ || trailingSign_)
                broken_ = true;
            else
                trailingSign_ = true;
        } else {
            broken_ = true;
        }
        first_ = false;
    }
    bool IsNumber() const { return !broken_ && digits_ > 0; }

private:
    bool first_ = true, broken_ = false, blanks_ = false;
    bool leadingSign_ = false, trailingSign_ = false, point_ = false;
    int digits_ = 0;
};

// Length of the number word at the start of s; the blank after a number
// counts into it.
size_t NumberWordLength(const std::string& s) {
    size_t n = (s.size() >= 2 && s[0] == '-' && s[1] == '.') ? 2 : 1;
    NumberTextScanner scanner;
    for (size_t i = 0; i < n; ++i) scanner.Feed(s[i]);
    while (n < s.size()) {
        NumberTextScanner next = scanner;
        next.Feed(s[n]);
        if (!next.IsNumber()) break;
        scanner = next;
        ++n;
    }
    return n;
}

std::string PrepareWordText(const std::string& blockText) {
    std::string s = vb::UCase(blockText);
    for (char& c : s)
        if (c == '\t') c = ' ';
    return vb::Trim(s) + " ";
}

}  // namespace

std::string FormatBlockValue(double value) {
    if (!std::isfinite(value)) return "0";
    double v = std::fabs(value) < 1e15 ? vb::Round(value, 10) : value;
    if (v == 0) return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, 14);
    (void)ec;
    // [-]d.dddddddddddddde[+-]xx
    std::string text(buf, end);
    bool negative = text[0] == '-';
    if (negative) text.erase(0, 1);
    size_t e = text.find('e');
    std::string digits = text.substr(0, 1) + text.substr(2, e - 2);
    int exponent = std::atoi(text.c_str() + e + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string out;
    if (exponent >= 0) {
        size_t whole = static_cast<size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out = digits + std::string(whole - digits.size(), '0');
        } else {
            out = digits.substr(0, whole) + "." + digits.substr(whole);
        }
    } else {
        out = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    }
    return negative ? "-" + out : out;
}

std::string ExtractBracketGroup(const std::string& text, std::string& rest, std::string& errorText) {
    std::string trimmed = vb::Trim(text);
    if (trimmed.empty()) return "";
    std::string s = trimmed + " ";
    char c = text[0];
    size_t n;  // characters of s that form the group
    if (!IsOpener(c)) {
        size_t blank = s.find(' ');
        errorText += "A valid opening Parenthesis/Bracket was expected.  Found " + kQuote + s.substr(0, blank + 1) +
                     kQuote + "." + kCrLf;
        n = blank + 1;
    } else {
        // Open groups, innermost last; kept on a list rather than the call stack so
        // that deep nesting cannot exhaust it.
        std::vector<char> closers{CloserOf(c)};
        size_t i = 1;
        while (i + 1 < s.size() && !closers.empty()) {
            char ch = s[i];
            if (ch == closers.back())
                closers.pop_back();
            else if (IsOpener(ch))
                closers.push_back(CloserOf(ch));
            ++i;
        }
        n = i;
        for (auto it = closers.rbegin(); it != closers.rend(); ++it)
            errorText += "No valid closing Parenthesis/Bracket " + kQuote + std::string(1, *it) + kQuote + " found." +
                         kCrLf;
    }
    rest = vb::Trim(s.substr(n));
    return vb::Trim(s.substr(0, n));
}

std::string NextWord(const std::string& blockText, std::string& rest, bool evaluate, std::string& pendingLetter,
                     std::string& errorText) {
    std::string s = PrepareWordText(blockText);
    if (s.size() == 1) return "";
    char c = s[0];
    size_t n;
    if ((c >= 'A' && c <= 'Z') || c == '=') {
        if (!pendingLetter.empty())
            errorText += "A number was expected after " + kQuote + pendingLetter + kQuote + ".  Found " + kQuote +
                         s.substr(0, s.find(' ') + 1) + kQuote + "." + kCrLf;
        pendingLetter = std::string(1, c);
        n = 1;
    } else if (IsDigit(c) || c == '.' || c == '-') {
        n = NumberWordLength(s);
        if (pendingLetter.empty())
            errorText += "A Parameter (A-Z) was expected.  Found " + kQuote + s.substr(0, n) + kQuote + "." + kCrLf;
        pendingLetter.clear();
    } else if (IsOpener(c)) {
        n = ExtractBracketGroup(s, rest, errorText).size();
        pendingLetter.clear();
        if (c == '[' && evaluate) {
            Evaluator evaluator;
            // An expression error has been shown by the evaluator; its value still stands.
            std::string value = FormatBlockValue(evaluator.Evaluate(s.substr(0, n), false));
            s = value + s.substr(n);
            n = value.size();
        }
    } else if (c == '/' || c == ';') {
        n = s.size();
        pendingLetter.clear();
    } else {
        n = s.find(' ');
        pendingLetter.clear();
    }
    rest = vb::Trim(s.substr(n));
    return vb::Trim(s.substr(0, n));
}

std::string NormalizeBlock(const std::string& blockText) {
    std::string s = vb::Trim(blockText);
    std::string result, pending, errors, rest;
    while (!s.empty()) {
        std::string word = NextWord(s, rest, true, pending, errors);
        if (word.empty() && rest == s) break;  // nothing but tabs left
        s = rest;
        result += word;
        if (pending.empty()) result += " ";
    }
    return vb::Trim(result);
}

std::string SubstituteExpressions(const std::string& text) {
    std::string result;
    std::string s = text;
    size_t pos = 0;
    while (pos < s.size()) {
        if (s[pos] != '[') {
            result += s[pos++];
            continue;
        }
        std::string pending, errors, rest;
        result += NextWord(s.substr(pos), rest, true, pending, errors);
        s = rest;
        pos = 0;
    }
    return result;
}

std::string CheckBlockSyntax(const std::string& blockText) {
    std::string s = vb::Trim(blockText);
    std::string pending, errors, rest;
    while (!s.empty()) {
        std::string word = NextWord(s, rest, false, pending, errors);
        if (word.empty() && rest == s) break;
        s = rest;
    }
    if (!errors.empty()) {
        ShowSyntaxErrorWindow("Line #:  " + std::to_string(gInterp.CurLine) + kCrLf + blockText + kCrLf + kCrLf + errors,
                              true);
        if (gInterp.DialogAnswer == 7)
            gInterp.ProgramRunning = 0;
        else if (gInterp.DialogAnswer == 2)
            gDisplay.mnuRunCheckSyntax = 0;
    }
    return "";
}

std::string GetCodeArgument(const std::string& code, const std::string& text) {
    std::string s = vb::Trim(text);
    if (s.compare(0, code.size(), code) != 0) return "";
    s = vb::Trim(s.substr(code.size()));
    if (!s.empty() && s[0] == '"') {
        s.erase(0, 1);
        size_t quote = s.find('"');
        return vb::Trim(quote == std::string::npos ? s : s.substr(0, quote));
    }
    size_t slash = s.find('/');
    return vb::Trim(slash == std::string::npos ? s : s.substr(0, slash));
}

}  // namespace qv
