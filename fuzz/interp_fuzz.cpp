// Arbitrary bytes as a block: the tokenizer, the normalisation, the syntax
// check, the evaluator and the block text readers must end with a result or
// an error, never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/interp/block_text.h"
#include "app/interp/block_tokenizer.h"
#include "app/interp/cnc_variables.h"
#include "app/interp/expression_evaluator.h"
#include "app/interp/parameter_words.h"
#include "app/interp/state.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    const std::string text(reinterpret_cast<const char*>(data), size);

    gInterp = InterpState{};
    gInterp.ProgramRunning = -1;
    gInterp.CurLine = 1;
    gInterp.ProgLines = {"", text};
    gInterp.ProgLineCount = 1;

    Evaluator evaluator;
    evaluator.Evaluate(text, false);
    evaluator.Evaluate(text, true);

    NormalizeBlock(text);
    SubstituteExpressions(text);
    CheckBlockSyntax(text);
    std::string rest, pending, errors;
    NextWord(text, rest, true, pending, errors);
    ExtractBracketGroup(text, rest, errors);
    GetCodeArgument("M94", text);

    for (const char* letter : {"X", "(", ")", " ", "*"}) FindBlockLetter(text, letter);
    LetterNumber("G", text);
    int16_t found = 0;
    float value = 0;
    GetParameter(text, "X", found, value);
    TextInParens(text);

    std::string block = text;
    MultiplyInBlock(block);
    block = text;
    PreDecodeVariables(block, "=");
    block = text;
    PreDecodeVariables(block, "X");

    gInterp.CurrentBlock = text;
    DecodeVariables();
    gInterp.CurrentBlock = text;
    SetCNCVar();
    gInterp.CurrentBlock = NormalizeBlock(text);
    ReadVars();
    return 0;
}
