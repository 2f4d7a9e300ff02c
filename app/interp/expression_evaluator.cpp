/*
 * Evaluates arithmetic text by recursive descent. SetExpression normalises the text and Result
 * starts SumLevel, which splits at plus and minus; ProductLevel splits each piece at times and
 * divide, and Factor reads one operand, or two joined by a power or comparison. Brackets and
 * function arguments lead back to SumLevel. From Factor down, the text is passed by reference and
 * consumed from the front, so what remains tells the caller what comes next. Failures are kept in
 * error_ rather than thrown, and Result turns the value into 0 when one is set.
 */
#include "app/interp/expression_evaluator.h"

#include <charconv>
#include <cmath>

#include "app/interp/state.h"
#include "app/prompts/syntax_error_dialog.h"

namespace qv {

namespace {

// Passed to Operand as a plain int, because the class declaration does not know this enum.
enum OperandKind { kNumber, kBracket, kFunction };

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsOpener(char c) { return c == '(' || c == '['; }
bool IsCloser(char c) { return c == ')' || c == ']'; }

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

// What follows a dropped sign or leading operator, and a second operand.
OperandKind KindAfterOperator(const std::string& t, bool commaIsNumber) {
    if (!t.empty() && IsOpener(t[0])) return kBracket;
    // Empty text is sent to FunctionCall, which finds no bracket and reports kEvalSyntax. That is
    // how a trailing operator is caught: «2*» splits into «2» and «*», and nothing is left after
    // the «*».
    if (t.empty()) return kFunction;
    if (IsDigit(t[0]) || (commaIsNumber && t[0] == ',')) return kNumber;
    return kFunction;
}

}  // namespace

std::string Evaluator::ReplaceText(const std::string& SourceText, const std::string& StrToReplace,
                                   const std::string& StrToInsert) {
    if (StrToReplace.empty() || StrToReplace == StrToInsert ||
        StrToInsert.find(StrToReplace) != std::string::npos)
        return "";
    // When no new occurrence can form around a replacement (the inserted text
    // shares no character with the searched one, or a single character goes),
    // one pass from the left gives the same text as searching again from the
    // start, in linear time: blocks may be long.
    if (StrToInsert.find_first_of(StrToReplace) == std::string::npos &&
        (!StrToInsert.empty() || StrToReplace.size() == 1)) {
        std::string out;
        out.reserve(SourceText.size());
        size_t at = 0;
        for (size_t p; (p = SourceText.find(StrToReplace, at)) != std::string::npos; at = p + StrToReplace.size())
            out.append(SourceText, at, p - at).append(StrToInsert);
        return out.append(SourceText, at, std::string::npos);
    }
    std::string s = SourceText;
    size_t from = 0;
    for (;;) {
        size_t p = s.find(StrToReplace, from);
        if (p == std::string::npos) return s;
        s.replace(p, StrToReplace.size(), StrToInsert);
        // Text before the replacement is unchanged, so a new occurrence can only
        // start where it overlaps the inserted text.
        from = p >= StrToReplace.size() - 1 ? p - (StrToReplace.size() - 1) : 0;
    }
}

// Factor reads an operator as a single character, so the two-character comparisons must be folded
// into one: «3 >= 2.5» is stored as «3}2,5».
void Evaluator::SetExpression(const std::string& NewExpr) {
    std::string s = ReplaceText(NewExpr, " ", "");
    for (char& c : s) c = UpperAscii(c);
    s = ReplaceText(s, ".", ",");
    s = ReplaceText(s, ">=", "}");
    s = ReplaceText(s, "<=", "{");
    expression_ = s;
}

// Reads the stored text without changing it, so it can be called again. The error has to be
// cleared first, because ProductLevel and Factor return 0 at once while a code is set.
double Evaluator::Result() {
    error_ = 0;
    depth_ = 0;
    double v = SumLevel(expression_);
    if (error_ != 0 || !std::isfinite(v)) v = 0;
    result_ = v;
    assigned_ = error_ == 0 ? -1 : 0;
    return result_;
}

std::string Evaluator::ErrorText(int32_t code) {
    switch (code) {
        case kEvalDecimalSeparator: return "Error:  Wrong decimal separator placement !";
        case kEvalSyntax: return "Error:  Wrong syntax !";
        case kEvalSignOrBracket: return "Error:  Wrong sign or bracket placement !";
        case kEvalBrackets: return "Error:  Wrong bracket placement!";
        default: return "Unknown Error:  ";
    }
}

double Evaluator::Evaluate(const std::string& Expressn, bool Silent) {
    SetExpression(Expressn);
    double value = Result();
    if (!Silent && error_ != 0) {
        const std::string crlf = "\r\n";
        // A block typed outside a run has no line in the store to quote.
        std::string source;
        if (gInterp.CurLine >= 1 && gInterp.CurLine <= gInterp.ProgLineCount)
            source = gInterp.ProgLines[gInterp.CurLine];
        std::string message = ErrorText(error_) + crlf + crlf + "Line #:  " + std::to_string(gInterp.CurLine) +
                              crlf + "Source:  " + source + crlf + "Token:   " + Expressn + crlf + crlf;
        ShowSyntaxErrorWindow(message, false);
        if (gInterp.DialogAnswer == 7) gInterp.ProgramRunning = 0;
    }
    return value;
}

// Pieces are only added, since a minus stays with its piece and is applied in Factor: «8-2*3»
// splits into «8» and «-2*3», giving 8 + -6 = 2. The depth test comes before the increment, so
// each increment has its decrement.
double Evaluator::SumLevel(const std::string& t) {
    if (depth_ >= kEvalMaxNesting) {
        error_ = kEvalRunTime;
        return 0;
    }
    ++depth_;
    double total = 0;
    for (const std::string& piece : SplitAtOperators(t, '+', '-')) total += ProductLevel(piece);
    --depth_;
    // Only two huge function values can overflow here; report it like any other
    // arithmetic failure rather than hand an infinity to the block.
    if (!std::isfinite(total)) {
        error_ = kEvalRunTime;
        return 0;
    }
    return total;
}

// Pieces at the top-level operators; every piece but the first begins with its
// operator. An operator in the first position is the piece's own sign.
std::vector<std::string> Evaluator::SplitAtOperators(const std::string& t, char op1, char op2) {
    std::vector<std::string> pieces;
    size_t start = 0;
    int depth = 0;
    for (size_t i = 0; i < t.size(); ++i) {
        char c = t[i];
        if (IsOpener(c)) {
            ++depth;
        } else if (IsCloser(c)) {
            // Only the nesting count matters, not the bracket's shape, so «(» may be closed by
            // «]». A closer too many stops the split, and the error makes ProductLevel return 0
            // for the pieces.
            if (--depth < 0) {
                error_ = kEvalBrackets;
                break;
            }
        } else if ((c == op1 || c == op2) && depth == 0 && i > start) {
            // A doubled operator leaves a piece holding the operator alone: «2--3» gives «2», «-»
            // and «-3», and Factor reports the middle one as a syntax error.
            pieces.push_back(t.substr(start, i - start));
            start = i;
        }
    }
    // Empty text still yields one empty piece, so an empty bracket reaches Factor and is reported
    // instead of counting as 0.
    pieces.push_back(t.substr(start));
    return pieces;
}

double Evaluator::ProductLevel(const std::string& t) {
    if (error_ != 0) return 0;
    // Works from left to right. The first piece normally comes back from Factor with op '+' and is
    // added to 0; later ones bring their own operator. «12\2*3» runs 12, 6, 18.
    double total = 0;
    for (const std::string& piece : SplitAtOperators(t, '*', '\\')) {
        std::string rest = piece;
        char op = '+';
        double v = Factor(rest, op);
        if (op == '+') {
            total += v;
        } else if (op == '*') {
            total *= v;
        } else if (op == '\\') {
            if (v == 0) {
                error_ = kEvalRunTime;
                return 0;
            }
            total /= v;
        }
        // Other error codes do not leave the loop here, but they make Factor return 0 at once for
        // the remaining pieces.
        if (error_ == kEvalRunTime || !std::isfinite(total)) {
            error_ = kEvalRunTime;
            return 0;
        }
    }
    return total;
}

// Reads an optional leading operator, an operand, and at most one second operator with its
// operand. Text left after that is an error, so «2^3^2» computes 8, finds «^2» remaining and ends
// with kEvalSyntax.
double Evaluator::Factor(std::string& t, char& op) {
    op = '+';
    if (error_ != 0) return 0;
    // A number may begin with its decimal point; the added 0 makes the digit test below recognise
    // it.
    if (t.size() >= 2 && t[0] == ',' && IsDigit(t[1])) t.insert(0, "0");

    bool negate = false;
    OperandKind kind;
    char c = t.empty() ? '\0' : t[0];
    if (IsDigit(c)) {
        kind = kNumber;
    } else if (c == '-' || c == '+' || c == '*' || c == '\\') {
        if (c == '-')
            negate = true;
        else
            op = c;
        t.erase(0, 1);
        kind = KindAfterOperator(t, true);
    } else if (IsOpener(c)) {
        kind = kBracket;
    } else {
        kind = kFunction;
    }
    double v = Operand(t, kind);

    if (!t.empty()) {
        char second = t[0];
        t.erase(0, 1);
        double w = Operand(t, KindAfterOperator(t, false));
        switch (second) {
            case '^': {
                double p = std::pow(v, w);
                if (!std::isfinite(p)) {
                    error_ = kEvalRunTime;
                    p = 0;
                }
                v = p;
                break;
            }
            case '=': v = v == w ? -1 : 0; break;
            case '>': v = v > w ? -1 : 0; break;
            case '<': v = v < w ? -1 : 0; break;
            case '}': v = v >= w ? -1 : 0; break;
            case '{': v = v <= w ? -1 : 0; break;
            default: error_ = kEvalSignOrBracket; break;
        }
    }
    if (!t.empty()) error_ = kEvalSyntax;
    // The sign is applied after the power, so «-2^2» is -4.
    return negate ? -v : v;
}

double Evaluator::Operand(std::string& t, int kind) {
    switch (kind) {
        case kNumber: return ReadNumber(t);
        case kBracket: return SumLevel(ExtractBracket(t));
        default: return FunctionCall(t);
    }
}

double Evaluator::ReadNumber(std::string& t) {
    std::string w;
    bool negate = false;
    if (!t.empty() && t[0] == ',') {
        w = "0" + t;
    } else if (!t.empty() && !IsDigit(t[0])) {
        negate = t[0] == '-';
        w = t.substr(1);
    } else {
        w = t;
    }
    // Rebuilt with '.' as the decimal point, the form from_chars expects, since the normalised
    // text uses a comma.
    std::string number;
    bool digits = false, point = false;
    size_t i = 0;
    for (; i < w.size(); ++i) {
        char c = w[i];
        if (IsDigit(c)) {
            number += c;
            digits = true;
        } else if (c == ',') {
            if (point) {
                error_ = kEvalDecimalSeparator;
                break;
            }
            point = true;
            number += '.';
        } else {
            break;
        }
    }
    if (!digits && !point) {
        error_ = kEvalSyntax;
        return 0;
    }
    // The unread rest goes back to Factor: «3^2» leaves «^2».
    t = w.substr(i);
    if (!digits) return 0;
    double value = 0;
    auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    (void)end;
    if (ec == std::errc::result_out_of_range) {
        // Too many digits before the point overflow; a tiny fraction reads as 0.
        size_t whole = number.find('.');
        // from_chars reports too large and too small with the same code. A non-zero digit before
        // the point means too large; with no point, find gives npos and the comparison still
        // holds.
        if (number.find_first_not_of('0') < whole) {
            error_ = kEvalRunTime;
            return 0;
        }
        value = 0;
    }
    return negate ? -value : value;
}

// Expects an opener as the first character, hence the count of 1 and the start at index 1. From
// «(1+(2))^2» it returns «1+(2)» and leaves «^2» in t.
std::string Evaluator::ExtractBracket(std::string& t) {
    int depth = 1;
    for (size_t i = 1; i < t.size(); ++i) {
        if (IsOpener(t[i])) {
            ++depth;
        } else if (IsCloser(t[i]) && --depth == 0) {
            std::string inner = t.substr(1, i - 1);
            t.erase(0, i + 1);
            return inner;
        }
    }
    // An opener never closed takes the rest of the text with it.
    error_ = kEvalBrackets;
    t.clear();
    return "";
}

// The name is the text before the bracket, and the call is removed from t whole: «SIN(0)^2» leaves
// «^2» for Factor. A name with no bracket, such as «PI», is a syntax error.
double Evaluator::FunctionCall(std::string& t) {
    size_t open = t.find('(');
    if (open == std::string::npos) open = t.find('[');
    if (open == std::string::npos) {
        error_ = kEvalSyntax;
        return 0;
    }
    std::string name = t.substr(0, open);
    t.erase(0, open);
    std::string argument = ExtractBracket(t);
    return FunctionValue(name, argument);
}

}  // namespace qv
