#include "app/interp/block_tokenizer.h"

#include <cmath>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

#include "app/display/state.h"
#include "app/interp/expression_evaluator.h"
#include "app/interp/state.h"
#include "app/prompts/syntax_error_dialog.h"
#include "app/vb/vb.h"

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

namespace {

// Reads the words of one prepared text (upper case, tabs as blanks, trimmed,
// one blank appended) from a moving position. Reading on in place is the same
// as preparing each rest again, since a prepared rest prepares to itself; it
// keeps long blocks linear.
class WordReader {
public:
    // `errors` nullptr: messages are not wanted. At most `maxMessages` are kept.
    WordReader(std::string prepared, std::string* errors, size_t maxMessages = SIZE_MAX)
        : s_(std::move(prepared)), errors_(errors), maxMessages_(maxMessages) {}

    bool AtEnd() const { return pos_ + 1 >= s_.size(); }
    size_t Pos() const { return pos_; }
    const std::string& Text() const { return s_; }
    // The unread text as the word reader hands it back: trimmed.
    std::string Rest() const { return AtEnd() ? std::string() : s_.substr(pos_, s_.size() - 1 - pos_); }

    std::string Next(bool evaluate, std::string& pendingLetter) {
        const char c = s_[pos_];
        size_t n;
        std::string word;
        if ((c >= 'A' && c <= 'Z') || c == '=') {
            if (!pendingLetter.empty() && Wanted())
                Add("A number was expected after " + kQuote + pendingLetter + kQuote + ".  Found " + kQuote +
                    UpToBlank() + kQuote + ".");
            pendingLetter = std::string(1, c);
            n = 1;
        } else if (IsDigit(c) || c == '.' || c == '-') {
            n = NumberWordLength();
            if (pendingLetter.empty() && Wanted())
                Add("A Parameter (A-Z) was expected.  Found " + kQuote + s_.substr(pos_, n) + kQuote + ".");
            pendingLetter.clear();
        } else if (IsOpener(c)) {
            n = GroupLength(pos_, c);
            pendingLetter.clear();
            if (c == '[' && evaluate) {
                Evaluator evaluator;
                // An expression error has been shown by the evaluator; its value still stands.
                word = FormatBlockValue(evaluator.Evaluate(s_.substr(pos_, n), false));
            }
        } else if (c == '/' || c == ';') {
            n = s_.size() - pos_;
            pendingLetter.clear();
        } else {
            n = s_.find(' ', pos_) - pos_;
            pendingLetter.clear();
        }
        if (word.empty()) word = vb::Trim(s_.substr(pos_, n));
        pos_ += n;
        while (pos_ + 1 < s_.size() && s_[pos_] == ' ') ++pos_;
        return word;
    }

    // Length of the bracket group that starts at `at` with the character `c`.
    size_t GroupLength(size_t at, char c) {
        if (!IsOpener(c)) {
            if (Wanted())
                Add("A valid opening Parenthesis/Bracket was expected.  Found " + kQuote + UpToBlank() + kQuote + ".");
            return s_.find(' ', at) - at + 1;
        }
        // Open groups, innermost last; kept on a list rather than the call stack
        // so that deep nesting cannot exhaust it.
        std::vector<char> closers{CloserOf(c)};
        size_t i = at + 1;
        while (i + 1 < s_.size() && !closers.empty()) {
            char ch = s_[i];
            if (ch == closers.back())
                closers.pop_back();
            else if (IsOpener(ch))
                closers.push_back(CloserOf(ch));
            ++i;
        }
        for (auto it = closers.rbegin(); it != closers.rend() && Wanted(); ++it)
            Add("No valid closing Parenthesis/Bracket " + kQuote + std::string(1, *it) + kQuote + " found.");
        return i - at;
    }

    void SetPos(size_t pos) { pos_ = pos; }

private:
    bool Wanted() const { return errors_ != nullptr && count_ < maxMessages_; }
    void Add(const std::string& message) {
        *errors_ += message + kCrLf;
        ++count_;
    }
    std::string UpToBlank() const { return s_.substr(pos_, s_.find(' ', pos_) - pos_ + 1); }

    // The blank after a number counts into its word.
    size_t NumberWordLength() const {
        size_t n = (s_.compare(pos_, 2, "-.") == 0) ? 2 : 1;
        NumberTextScanner scanner;
        for (size_t i = 0; i < n; ++i) scanner.Feed(s_[pos_ + i]);
        while (pos_ + n < s_.size()) {
            NumberTextScanner next = scanner;
            next.Feed(s_[pos_ + n]);
            if (!next.IsNumber()) break;
            scanner = next;
            ++n;
        }
        return n;
    }

    std::string s_;
    size_t pos_ = 0;
    std::string* errors_;
    size_t maxMessages_;
    size_t count_ = 0;
};

// A syntax window cannot show more; a pathological block would otherwise build
// a message of hundreds of megabytes.
constexpr size_t kMaxSyntaxMessages = 100;

}  // namespace

std::string ExtractBracketGroup(const std::string& text, std::string& rest, std::string& errorText) {
    std::string trimmed = vb::Trim(text);
    if (trimmed.empty()) return "";
    WordReader reader(trimmed + " ", &errorText);
    size_t n = reader.GroupLength(0, text[0]);
    const std::string& s = reader.Text();
    rest = vb::Trim(s.substr(n));
    return vb::Trim(s.substr(0, n));
}

std::string NextWord(const std::string& blockText, std::string& rest, bool evaluate, std::string& pendingLetter,
                     std::string& errorText) {
    WordReader reader(PrepareWordText(blockText), &errorText);
    if (reader.AtEnd()) return "";
    std::string word = reader.Next(evaluate, pendingLetter);
    rest = reader.Rest();
    return word;
}

namespace {

// A block already in the words' canonical form: address letters A-Z each
// followed at once by a number ([-]digits[.digits]), one blank between
// words, nothing else. Its words read back as they stand and hold no syntax
// error, so the readers below can leave it as it is.
bool IsPlainBlock(const std::string& block) {
    const size_t n = block.size();
    size_t i = 0;
    if (n == 0) return false;
    for (;;) {
        if (i >= n || block[i] < 'A' || block[i] > 'Z') return false;
        ++i;
        if (i < n && block[i] == '-') ++i;
        size_t digits = 0;
        while (i < n && IsDigit(block[i])) ++i, ++digits;
        if (i < n && block[i] == '.') {
            ++i;
            while (i < n && IsDigit(block[i])) ++i, ++digits;
        }
        if (digits == 0) return false;
        if (i == n) return true;
        if (block[i] != ' ') return false;
        ++i;
    }
}

}  // namespace

std::string NormalizeBlock(const std::string& blockText) {
    if (IsPlainBlock(blockText)) return blockText;
    // The messages are not shown here, so they are not built either.
    WordReader reader(PrepareWordText(blockText), nullptr);
    std::string result, pending;
    while (!reader.AtEnd()) {
        result += reader.Next(true, pending);
        if (pending.empty()) result += " ";
    }
    return vb::Trim(result);
}

std::string SubstituteExpressions(const std::string& text) {
    std::string result;
    size_t first = text.find('[');
    if (first == std::string::npos) return text;
    result = text.substr(0, first);
    // From the first group on the text is the word reader's: upper case, trimmed.
    WordReader reader(PrepareWordText(text.substr(first)), nullptr);
    while (!reader.AtEnd()) {
        const std::string& s = reader.Text();
        size_t pos = reader.Pos();
        if (s[pos] != '[') {
            result += s[pos];
            reader.SetPos(pos + 1);
            continue;
        }
        std::string pending;
        result += reader.Next(true, pending);
    }
    return result;
}

std::string CheckBlockSyntax(const std::string& blockText) {
    if (IsPlainBlock(blockText)) return "";
    std::string errors, pending;
    WordReader reader(PrepareWordText(blockText), &errors, kMaxSyntaxMessages);
    while (!reader.AtEnd()) reader.Next(false, pending);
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
