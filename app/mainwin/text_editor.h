#pragma once
// A program editor that holds its text in a string: the editor of a program
// without windows (nobody sees it, but a run saves and reloads its text as
// with the real one) and the editor of the tests.
#include <cstdint>
#include <string>

#include "app/mainwin/view.h"

namespace qv {

class TextEditor : public ProgramEditor {
public:
    std::string Text() const override { return text_; }
    void SetText(const std::string& text) override;
    int64_t SelStart() const override { return selStart_; }
    int64_t SelLength() const override { return selLength_; }
    void Select(int64_t start, int64_t length) override;
    void SetSelColor(int32_t color) override { selColor_ = color; }
    double FontSize() const override { return fontSize; }

    int32_t SelColor() const { return selColor_; }
    // The selected text.
    std::string SelText() const { return text_.substr(static_cast<size_t>(selStart_), static_cast<size_t>(selLength_)); }
    // Points; the window's design font is below 12 points.
    double fontSize = 10;

private:
    std::string text_;
    int64_t selStart_ = 0, selLength_ = 0;
    int32_t selColor_ = 0;
};

}  // namespace qv
