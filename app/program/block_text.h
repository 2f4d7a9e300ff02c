#pragma once
// Small readers of a block's text that the decoder, the parameter words, the
// variables and the branches share. Positions are 1-based and 16-bit; 0 means
// "not found".
#include <cstdint>
#include <string>

#include "app/vb/vb.h"

namespace qv {

// First occurrence of `letter` (exact case) outside "( )" groups and outside a
// label ("#" up to the next blank), before any "/". Uses gInterp.ParsePos as
// its scan index and leaves it at the result; pumps window events after each
// character. A block too long for a 16-bit position gives 0.
int16_t FindBlockLetter(const std::string& block, const std::string& letter);

// FindBlockLetter's answers for every character at once, from one pass over
// the block (and one pump): readers that look for many letters in one block
// do not scan it once per letter. Not for ")" and " ", whose searches follow
// rules of their own; ParsePos is left alone.
class BlockLetters {
public:
    BlockLetters() = default;
    explicit BlockLetters(const std::string& block);
    int16_t Find(char letter) const { return first_[static_cast<unsigned char>(letter)]; }

private:
    int16_t first_[256] = {};
};

// The letters of a block, found once for the block last asked about: the
// decoder and the word reader look at the same block one after the other.
// The answer is a copy, so that a later question about another block cannot
// change it; like the constructor, each call pumps once.
BlockLetters LettersOf(const std::string& block);

// From gInterp.ParsePos on: ParsePos = the first "=" of CurrentBlock, or 0.
void FindEquals();

// ParsePos moves one on, then on to the first blank (or the length + 1).
void ScanToBlank();

// The whole number after the first `letter` anywhere in the block (case
// ignored), rounded half to even; -1 when the letter does not occur. A number
// too large for 16 bits is error 6.
vb::Checked<int16_t> LetterNumber(const std::string& letter, const std::string& block);

// Position of the first upper-case letter after `pos`, or the block's length
// when none follows; 0 when pos is 0. A result not above `pos` means no number
// follows the letter at `pos`.
int16_t NextLetterPos(int16_t pos, const std::string& block);

// Presence (-1/0) and value of the word with that letter.
void GetParameter(const std::string& block, const std::string& letter, int16_t& found, float& value);
// The same for an upper-cased block whose letter stands at `p` (0: none).
void GetParameterAt(const std::string& upperBlock, int16_t p, const std::string& upperLetter, int16_t& found,
                    float& value);

// The text between the first "(" and the first ")"; "" when either is missing
// or they stand the wrong way round.
std::string TextInParens(const std::string& text);

// Caution box when the block holds the letter O.
void WarnLetterO(const std::string& block);
// The same box, for a caller that has found the O itself.
void ShowLetterOWarning();

}  // namespace qv
