#pragma once
// Splits a block into words, rejoins it in canonical spacing with "[ ]"
// expressions replaced by their values, and checks a block's syntax.
// Word classes by the first character: a letter A-Z or "=" is an address
// letter, a digit, "." or "-" starts a number, "(", "{" and "[" open a group,
// "/" and ";" start a comment, anything else runs to the next blank.
#include <string>

namespace qv {

// Reads one word of `blockText` (upper-cased, tabs as blanks, trimmed).
// `rest` receives what follows, trimmed; it is left untouched when the text
// holds nothing but blanks and tabs. `pendingLetter` is the address letter
// still waiting for its number; syntax messages are appended to `errorText`,
// each ended by CR LF. With `evaluate` a "[ ]" word is computed and its value
// becomes the word.
std::string NextWord(const std::string& blockText, std::string& rest, bool evaluate, std::string& pendingLetter,
                     std::string& errorText);

// The bracket group that begins `text`, brackets included; a nested opening
// bracket must be closed by its own kind, other closers are plain characters.
std::string ExtractBracketGroup(const std::string& text, std::string& rest, std::string& errorText);

// «g01 x 1.5 y[2*3]  ;cut» -> «G01 X1.5 Y6 ;CUT».
std::string NormalizeBlock(const std::string& blockText);

// Replaces every "[ ]" group by its value. Text before the first group keeps its
// case and spacing; text after a group comes back upper-cased and trimmed.
std::string SubstituteExpressions(const std::string& text);

// Reads the block without evaluating it and shows the syntax messages in the
// syntax-error window, acting on the operator's choice. Returns "".
std::string CheckBlockSyntax(const std::string& blockText);

// The text argument of `code` (exact case) at the start of `text`: a quoted
// text, or the text before the first "/".
std::string GetCodeArgument(const std::string& code, const std::string& text);

// A computed value as it is written into a block: rounded to 10 decimals,
// at most 15 significant digits, plain decimal text without trailing zeros.
std::string FormatBlockValue(double value);

}  // namespace qv
