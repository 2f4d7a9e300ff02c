#include "app/program/program_lines.h"

#include <algorithm>

namespace qv {

ProgramLines::ProgramLines(int32_t bound) : bound_(std::max<int32_t>(bound, 0)) {}

ProgramLines::ProgramLines(std::initializer_list<std::string_view> elements)
    : bound_(static_cast<int32_t>(elements.size()) - 1) {
    if (bound_ < 0) bound_ = 0;
    int32_t index = 0;
    for (std::string_view element : elements) {
        if (index > 0) Set(index, element);
        ++index;
    }
}

std::string_view ProgramLines::operator[](int32_t index) const {
    if (index < 1 || index > stored_) return {};
    const uint64_t begin = start_[static_cast<size_t>(index) - 1];
    const uint64_t end = start_[static_cast<size_t>(index)];
    return std::string_view(text_).substr(begin, end - begin);
}

void ProgramLines::Set(int32_t index, std::string_view text) {
    if (index < 1 || index > bound_) return;
    if (index > stored_) {
        // Elements between the last stored line and this one stay empty.
        start_.resize(static_cast<size_t>(index), text_.size());
        text_.append(text);
        start_.push_back(text_.size());
        stored_ = index;
        return;
    }
    const size_t i = static_cast<size_t>(index);
    const uint64_t begin = start_[i - 1];
    const uint64_t oldLength = start_[i] - begin;
    text_.replace(begin, oldLength, text);
    const int64_t delta = static_cast<int64_t>(text.size()) - static_cast<int64_t>(oldLength);
    for (size_t k = i; k < start_.size(); ++k) start_[k] = static_cast<uint64_t>(static_cast<int64_t>(start_[k]) + delta);
}

void ProgramLines::Resize(int32_t bound) {
    bound_ = std::max<int32_t>(bound, 0);
    if (stored_ > bound_) {
        stored_ = bound_;
        start_.resize(static_cast<size_t>(stored_) + 1);
        text_.resize(start_.back());
    }
}

void ProgramLines::TakeLines(std::string&& text, std::vector<uint64_t>&& starts) {
    text_ = std::move(text);
    start_ = std::move(starts);
    if (start_.empty()) start_.push_back(0);
    stored_ = static_cast<int32_t>(start_.size()) - 1;
    // Lines above the bound are dropped, as Resize drops them.
    Resize(bound_);
}

size_t ProgramLines::MemoryBytes() const { return text_.capacity() + start_.capacity() * sizeof(uint64_t); }

bool ProgramLines::operator==(const ProgramLines& other) const {
    if (bound_ != other.bound_) return false;
    const int32_t last = std::max(stored_, other.stored_);
    for (int32_t i = 1; i <= last; ++i)
        if ((*this)[i] != other[i]) return false;
    return true;
}

}  // namespace qv
