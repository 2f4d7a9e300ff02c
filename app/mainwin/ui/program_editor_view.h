#pragma once
// The program editor CncDisp on QScintilla, used as a plain-text box: no
// lexer, no wrapping, single-byte text kept byte for byte (Windows-1252),
// new lines typed as CR LF. Its keys, clicks, changes and dropped files go to
// the core's handlers (app/mainwin/editor_events.h); only dropped files are
// taken, never dropped text. The extra commands of QScintilla that a plain
// box lacks (line cut, duplicate, transpose, case change, zoom, its context
// menu) are taken off.
// During a run it shows the line window: the running line in its colour with
// no selection bar over it, from its first character; a window asked for
// waits for the main window's next refresh, so a run shows the last one at
// the screen's pace instead of replacing the text for every line.
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>

#include "app/mainwin/view.h"

namespace qv {

class ProgramEditorView : public QsciScintilla, public ProgramEditor {
public:
    explicit ProgramEditorView(QWidget* parent = nullptr);

    std::string Text() const override;
    void SetText(const std::string& text) override;
    int64_t TextLength() const override;
    std::string TextRange(int64_t start, int64_t length) const override;
    int64_t SelStart() const override;
    int64_t SelLength() const override;
    std::string SelText() const override;
    void Select(int64_t start, int64_t length) override;
    void ReplaceSel(const std::string& text) override;
    int64_t Find(const std::string& what, int64_t start, int64_t end, bool wholeWord) override;
    int32_t LineFromPosition(int64_t position) const override;
    void Undo() override;
    void SetSelColor(int32_t color) override;
    void ShowLineWindow(const std::string& text, int64_t lineStart, int64_t lineLength, int32_t color) override;
    // Shows the line window last asked for, if it waits.
    void ApplyLineWindow();
    // Called when a line window starts waiting; without it a line window is
    // shown at once.
    void OnLineWindowPending(std::function<void()> hook) { pendingHook_ = std::move(hook); }
    double FontSize() const override;
    void SetFontSize(double points) override;
    void SetFontName(const std::string& name) override;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    struct LineWindow {
        std::string text;
        int64_t start = 0, length = 0;
        int32_t color = 0;
    };
    std::string_view Bytes() const;
    void ApplyDefaultStyle();
    // A waiting line window goes in before the text is read or changed.
    void Settle() const { if (pending_) const_cast<ProgramEditorView*>(this)->ApplyLineWindow(); }
    void ReplaceText(const std::string& text);
    void ShowSelectionBar(bool shown);

    std::optional<LineWindow> pending_;
    std::function<void()> pendingHook_;
    bool selectionBarShown_ = true;
};

}  // namespace qv
