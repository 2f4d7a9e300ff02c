#include "app/mainwin/text_editor.h"

#include <algorithm>

#include "app/screen.h"

namespace qv {

void TextEditor::SetText(const std::string& text) {
    text_ = text;
    selStart_ = std::min<int64_t>(selStart_, static_cast<int64_t>(text_.size()));
    selLength_ = 0;
}

void TextEditor::Select(int64_t start, int64_t length) {
    const int64_t size = static_cast<int64_t>(text_.size());
    selStart_ = std::clamp<int64_t>(start, 0, size);
    selLength_ = std::clamp<int64_t>(length, 0, size - selStart_);
}

ProgramEditor& SilentProgramEditor() {
    static TextEditor silent;
    return silent;
}

}  // namespace qv
