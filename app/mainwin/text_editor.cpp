#include "app/mainwin/text_editor.h"

#include <algorithm>

#include "app/mainwin/editor_events.h"
#include "app/mainwin/text_search.h"
#include "platform/large_buffers.h"
#include "platform/text_file.h"
#include "app/screen.h"

namespace qv {

void TextEditor::SetText(const std::string& text) {
    if (text.size() > text_.capacity()) {
        // A program's text into fresh room, on large pages where it can.
        std::string room;
        room.reserve(text.size());
        UseLargePages(room.data(), room.capacity());
        text_.swap(room);
    }
    text_ = text;
    WholeTextReplaced();
}

bool TextEditor::SetTextFromFile(const std::string& path) {
    // Read into the room the text already has: after a run it holds only the
    // line window, but keeps the room of the program it was loaded with, and
    // fresh memory for a million-line program costs more to touch than the
    // read itself. The text it holds then is small.
    const std::string before = text_;
    if (!ReadTextFile(path, text_)) {
        text_ = before;
        return false;
    }
    WholeTextReplaced();
    return true;
}

void TextEditor::WholeTextReplaced() {
    selStart_ = std::min<int64_t>(selStart_, static_cast<int64_t>(text_.size()));
    selLength_ = 0;
    undo_.clear();
    CncDisp_Change();
}

std::string TextEditor::SelText() const {
    return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_));
}

void TextEditor::Select(int64_t start, int64_t length) {
    const int64_t size = static_cast<int64_t>(text_.size());
    selStart_ = std::clamp<int64_t>(start, 0, size);
    selLength_ = std::clamp<int64_t>(length, 0, size - selStart_);
}

std::string TextEditor::TextRange(int64_t start, int64_t length) const {
    start = std::clamp<int64_t>(start, 0, TextLength());
    length = std::clamp<int64_t>(length, 0, TextLength() - start);
    return text_.substr(static_cast<size_t>(start), static_cast<size_t>(length));
}

void TextEditor::ReplaceSel(const std::string& text) {
    undo_.push_back({selStart_, SelText(), static_cast<int64_t>(text.size()), selStart_, selLength_});
    text_.replace(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_), text);
    selStart_ += static_cast<int64_t>(text.size());
    selLength_ = 0;
    CncDisp_Change();
}

int64_t TextEditor::Find(const std::string& what, int64_t start, int64_t end, bool wholeWord) {
    const int64_t found = FindInText(text_, what, start, end, wholeWord);
    if (found >= 0) Select(found, static_cast<int64_t>(what.size()));
    return found;
}

int32_t TextEditor::LineFromPosition(int64_t position) const { return LineOfPosition(text_, position); }

void TextEditor::Undo() {
    if (undo_.empty()) return;
    const Snapshot last = std::move(undo_.back());
    undo_.pop_back();
    text_.replace(static_cast<size_t>(last.start), static_cast<size_t>(last.inserted), last.removed);
    selStart_ = last.selStart;
    selLength_ = last.selLength;
    CncDisp_Change();
}

ProgramEditor& SilentProgramEditor() {
    static TextEditor silent;
    return silent;
}

}  // namespace qv
