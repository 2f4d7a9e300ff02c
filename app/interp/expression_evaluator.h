#pragma once
// The arithmetic of "[ ]" words in a block. Its grammar is the program's own:
// "\" divides, comparisons bind tighter than every arithmetic operator and
// yield -1 (true) or 0 (false), "." and "," are both decimal points, and
// every function name needs a bracketed argument ("PI(0)").
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

// Error codes of an evaluation (one at a time; a later one replaces an earlier).
constexpr int32_t kEvalDecimalSeparator = 1;  // a second decimal point in a number
constexpr int32_t kEvalSyntax = 2;            // no number, leftover text, unknown name
constexpr int32_t kEvalSignOrBracket = 4;     // not a valid second operator
constexpr int32_t kEvalBrackets = 8;          // unmatched brackets
constexpr int32_t kEvalRunTime = 16;          // division by zero, overflow, domain

// Nesting of brackets and function arguments beyond this ends the evaluation
// with kEvalRunTime instead of exhausting the stack.
constexpr int kEvalMaxNesting = 200;

class Evaluator {
public:
    // Stores the expression normalised: blanks removed, upper case, "." as ",",
    // ">=" as "}" and "<=" as "{".
    void SetExpression(const std::string& NewExpr);
    const std::string& Expression() const { return expression_; }
    int32_t Error() const { return error_; }
    // Evaluates the stored expression.
    double Result();
    // -1 when the last evaluation ended without error, else 0.
    int16_t Assigned() const { return assigned_; }
    // Sets, evaluates and, unless silent, shows a failure in the syntax-error
    // window. The value is returned in every case (0 after a failure).
    double Evaluate(const std::string& Expressn, bool Silent);

    // Replaces every occurrence, searching again from the start after each
    // replacement. An empty search text, one equal to its replacement or one
    // contained in its replacement (which would never finish) gives "".
    static std::string ReplaceText(const std::string& SourceText, const std::string& StrToReplace,
                                   const std::string& StrToInsert);

    // The text the syntax-error window shows for an error code.
    static std::string ErrorText(int32_t code);

private:
    double SumLevel(const std::string& t);
    std::vector<std::string> SplitAtOperators(const std::string& t, char op1, char op2);
    double ProductLevel(const std::string& t);
    double Factor(std::string& t, char& op);
    double Operand(std::string& t, int kind);
    double ReadNumber(std::string& t);
    std::string ExtractBracket(std::string& t);
    double FunctionCall(std::string& t);
    double FunctionValue(const std::string& name, const std::string& argument);

    std::string expression_;
    double result_ = 0;
    int32_t error_ = 0;
    int16_t assigned_ = 0;
    int depth_ = 0;
};

}  // namespace qv
