#include "app/interp/cnc_variables.h"

#include <charconv>
#include <cmath>

#include "app/config/error_handler.h"
#include "app/interp/block_tokenizer.h"
#include "app/interp/state.h"
#include "app/link/run_control.h"
#include "app/program/block_text.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

bool IsUpperLetter(char c) { return c >= 'A' && c <= 'Z'; }

// A single-precision value as the decimal it shows (7 significant digits), so
// that 0.1 is written 0.1 and not 0.1000000015.
double SingleAsDecimal(float value) {
    char buf[32];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, 7);
    if (ec != std::errc()) return value;
    double d = 0;
    std::from_chars(buf, end, d);
    return d;
}

void MissingParenthesis() {
    MsgBox("Missing parenthesis", vbExclamation, kSystemMessage);
    StopRun();
}

// Stores into the slot of that exact name, else the first free one; false
// when the table is full.
bool PutCncVar(const std::string& name, float value) {
    int slot = 0;
    for (int i = 1; i <= kCncVarSlots && slot == 0; ++i)
        if (gInterp.CncVarNames[i] == name) slot = i;
    for (int i = 1; i <= kCncVarSlots && slot == 0; ++i)
        if (gInterp.CncVarNames[i].empty()) slot = i;
    if (slot == 0) return false;
    gInterp.CncVarNames[slot] = name;
    gInterp.CncVarValues[slot] = value;
    return true;
}

}  // namespace

std::string FormatVariableValue(float value, bool wholeAsPlain) {
    double v = SingleAsDecimal(value);
    if (v < 0) return "[" + vb::Format(v, "0.0#########") + "]";
    if (wholeAsPlain && v == std::floor(v)) {
        if (v == 0) return "0";  // also for -0: the block must not read "-0"
        char buf[64];
        auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 0);
        (void)ec;
        return std::string(buf, end);
    }
    return vb::Format(v, "0.0#########");
}

void SetCNCVar() {
    const std::string block = gInterp.CurrentBlock;
    int16_t open = FindBlockLetter(block, "(");
    if (open == 0) {
        MsgBox("Error: Missing '(' delimiter in variable assignment!", vbExclamation, kSystemMessage);
        StopRun();
        return;
    }
    int16_t close = FindBlockLetter(block, ")");
    if (close == 0) {
        MsgBox("Error: Missing ')' delimiter in variable assignment!", vbExclamation, kSystemMessage);
        StopRun();
        return;
    }
    if (close < open) {
        // «G28 )A(=1»: there is no name between the two.
        ErrorHandler(5, "SetCNCVar ( )", vb::ErrorDescription(5));
        return;
    }
    std::string name = block.substr(open, close - open - 1);
    FindEquals();
    if (gInterp.ParsePos == 0) {
        MsgBox("Error: Missing '=' operator in variable assignment!", vbExclamation, kSystemMessage);
        StopRun();
        return;
    }
    vb::Checked<float> value = vb::ValSingle(block.substr(gInterp.ParsePos));
    if (!value.ok()) {
        ErrorHandler(static_cast<int16_t>(value.error), "SetCNCVar ( )", vb::ErrorDescription(value.error));
        return;
    }
    if (!PutCncVar(name, value.value)) MsgBox("Error: Out of variable space!", vbExclamation, kSystemMessage);
    ScanToBlank();
}

void PreDecodeVariables(std::string& Block, const std::string& Marker) {
    const std::string marker = Marker.empty() ? "=" : Marker;
    const bool assignment = marker == "=";
    // Most blocks hold no marker: no need to search for it letter by letter.
    if (Block.find(marker[0]) == std::string::npos) return;
    int16_t markerPos = FindBlockLetter(Block, marker);
    if (markerPos == 0) return;

    std::string block = Block;
    size_t from = static_cast<size_t>(markerPos) - 1;
    for (;;) {
        size_t open = block.find('(', from);
        if (open == std::string::npos) break;
        size_t close = block.find(')', open);
        if (close == std::string::npos) {
            MissingParenthesis();
            return;  // the block stays as it came
        }
        std::string name = block.substr(open + 1, close - open - 1);
        int16_t notFound = 0;
        float value = GetSystemVariable(name, assignment ? 0 : -1, notFound);
        if (!assignment && notFound) {
            from = close + 2;  // the group stays; the search goes on past it
            continue;
        }
        block.replace(open, close - open + 1, FormatVariableValue(value, true));
        from = open;  // the value holds no "("
    }
    if (assignment)
        block = block.substr(0, markerPos) + NormalizeBlock(block.substr(markerPos));
    else
        block = block.substr(0, markerPos - 1) + SubstituteExpressions(block.substr(markerPos - 1));
    Block = block;
}

void DecodeVariables() {
    if (gInterp.CurrentBlock.find('(') == std::string::npos) return;
    for (;;) {
        std::string& block = gInterp.CurrentBlock;
        int16_t open = FindBlockLetter(block, "(");
        if (open == 0) return;
        size_t close = block.find(')', static_cast<size_t>(open));
        if (close == std::string::npos) {
            MissingParenthesis();
            return;
        }
        std::string name = block.substr(open, close - open);
        int16_t notFound = 0;
        // An undefined name has been reported and reads as 0.
        float value = GetSystemVariable(name, 0, notFound);
        gInterp.CurrentBlock.replace(open - 1, close - (open - 1) + 1, FormatVariableValue(value, false));
    }
}

void MultiplyInBlock(std::string& Block) {
    if (Block.find('*') == std::string::npos) return;
    for (;;) {
        int16_t star = FindBlockLetter(Block, "*");
        if (star == 0) return;
        double right = vb::Val(Block.substr(star));
        size_t left = static_cast<size_t>(star) - 1;  // 1-based position of the word's letter, 0 = none
        while (left > 0 && !IsUpperLetter(Block[left - 1])) --left;
        double leftValue = vb::Val(Block.substr(left));
        size_t next = static_cast<size_t>(star) + 1;  // 1-based position of the next word's letter
        // A further "*" of the same word also ends the replaced text, so that
        // «X2*3*4» multiplies on to X24 instead of dropping the last factor.
        while (next <= Block.size() && !IsUpperLetter(Block[next - 1]) && Block[next - 1] != '*') ++next;
        double result = leftValue * right;
        if (!std::isfinite(result)) {
            ErrorHandler(vb::kErrOverflow, "MultiplyInBlock ( )", vb::ErrorDescription(vb::kErrOverflow));
            return;
        }
        std::string product = vb::Format(result, "0.######");
        // A whole product is written without a decimal point.
        if (!product.empty() && product.back() == '.') product.pop_back();
        Block = Block.substr(0, left) + product + Block.substr(next - 1);
        PumpEvents();
    }
}

}  // namespace qv
