#pragma once
// A program editor that holds its text in a string: the editor of a program
// without windows (nobody sees it, but a run saves and reloads its text as
// with the real one) and the editor of the tests. It searches and numbers
// lines as the window's editor does, and tells CncDisp_Change of every
// change as the window's does.
#include <cstdint>
#include <string>
#include <vector>

#include "app/mainwin/view.h"

namespace qv {

class TextEditor : public ProgramEditor {
public:
    std::string Text() const override { return text_; }
    std::string_view TextView() const override { return text_; }
    void SetText(const std::string& text) override;
    bool SetTextFromFile(const std::string& path) override;
    int64_t TextLength() const override { return static_cast<int64_t>(text_.size()); }
    std::string TextRange(int64_t start, int64_t length) const override;
    int64_t SelStart() const override { return selStart_; }
    int64_t SelLength() const override { return selLength_; }
    std::string SelText() const override;
    void Select(int64_t start, int64_t length) override;
    void ReplaceSel(const std::string& text) override;
    int64_t Find(const std::string& what, int64_t start, int64_t end, bool wholeWord) override;
    int32_t LineFromPosition(int64_t position) const override;
    void Undo() override;
    void SetSelColor(int32_t color) override { selColor_ = color; }
    double FontSize() const override { return fontSize; }
    void SetFontSize(double points) override { fontSize = points; }
    void SetFontName(const std::string& name) override { fontName = name; }

    int32_t SelColor() const { return selColor_; }
    // Points; the window's design font is below 12 points.
    double fontSize = 10;
    std::string fontName;

private:
    // What a new whole text does to the selection, the undo history and
    // CncDisp_Change.
    void WholeTextReplaced();

    // One replacement, enough to take it back: what stood at `start` and
    // how long the new text is.
    struct Snapshot {
        int64_t start;
        std::string removed;
        int64_t inserted, selStart, selLength;
    };
    std::string text_;
    int64_t selStart_ = 0, selLength_ = 0;
    int32_t selColor_ = 0;
    std::vector<Snapshot> undo_;
};

}  // namespace qv
