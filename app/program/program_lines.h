#pragma once
// The lines of the program store: one text buffer holding every line one
// after the other, and the offset where each line begins. A program of a
// million short lines costs little more than its file, where a string per line
// would cost about three times as much.
//
// Indices are 1-based as the store's callers use them; element 0 never holds
// a line. The bound is the highest index the store has room for: elements
// above the last stored line and up to the bound read as empty.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qv {

class ProgramLines {
public:
    // Elements 0..bound, all empty.
    explicit ProgramLines(int32_t bound = 10);
    // The listed elements from element 0 on (element 0 is taken as empty):
    // ProgramLines{"", "G01 X1", "M02"}.
    ProgramLines(std::initializer_list<std::string_view> elements);

    // The text of element `index`; empty for element 0, for an element never
    // set and for an index outside 0..bound.
    std::string_view operator[](int32_t index) const;
    std::string_view at(int32_t index) const { return (*this)[index]; }

    // Sets element `index` (1..bound). Setting the element after the last one
    // set appends to the buffer; setting an earlier one rebuilds it.
    void Set(int32_t index, std::string_view text);

    // Element indices 0..bound; elements above a smaller bound are dropped.
    void Resize(int32_t bound);
    int32_t Bound() const { return bound_; }
    // Number of elements: bound + 1, like the array's size.
    size_t size() const { return static_cast<size_t>(bound_) + 1; }

    // The lines of a whole loaded file at once, in place of those stored:
    // line i is text[starts[i-1], starts[i]), starts[0] being 0. A loader
    // gathers them in the file's own buffer, so that a program is not held
    // twice. The bound stays.
    void TakeLines(std::string&& text, std::vector<uint64_t>&& starts);
    // Bytes the store holds on the heap (buffer and offsets, with their spare room).
    size_t MemoryBytes() const;

    bool operator==(const ProgramLines& other) const;

private:
    // Lines 1..stored_ are in text_: line i is text_[start_[i-1], start_[i]).
    std::string text_;
    std::vector<uint64_t> start_{0};
    int32_t stored_ = 0;
    int32_t bound_ = 10;
};

}  // namespace qv
