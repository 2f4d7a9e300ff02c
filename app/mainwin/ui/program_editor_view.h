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
// The line windows go into a small document of their own while the program's
// document waits aside: the run's end puts the same text back, which then
// needs no copy. The running line counts as the selection, but the box holds
// only its caret at the line's start: a real selection would be offered to
// the window system (X11's primary selection) for every line window, a round
// trip to the display server each time.
#include <Qsci/qsciscintilla.h>

#include <functional>
#include <optional>

#include "app/mainwin/view.h"

namespace qv {

class ProgramEditorView : public QsciScintilla, public ProgramEditor {
public:
    explicit ProgramEditorView(QWidget* parent = nullptr);
    ~ProgramEditorView() override;

    std::string Text() const override;
    std::string_view TextView() const override;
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
    // The box's own selection, or the running line while the caret stands
    // where the line window put it.
    int64_t SelectionStart() const;
    int64_t SelectionEnd() const;
    // The line window's text in place of the current one, in one change, so
    // that the scroll bars see no empty box in between.
    void ReplaceWindowText(const std::string& text);
    // Back to the program's document, if it waits aside.
    void ShowProgramDocument();
    // A waiting line window goes in before the text is read or changed.
    void Settle() const { if (pending_) const_cast<ProgramEditorView*>(this)->ApplyLineWindow(); }
    void ReplaceText(const std::string& text);
    void ShowSelectionBar(bool shown);

    std::optional<LineWindow> pending_;
    // The program's document (Scintilla's) while the line windows are shown.
    std::optional<void*> program_;
    // The running line of the window shown, while the caret is at its start.
    struct ShownLine {
        int64_t start = 0, length = 0;
    };
    std::optional<ShownLine> shownLine_;
    // The colour of the selection's indicator (Scintilla's default is not a
    // colour an RGB long gives).
    int32_t selColor_ = -1;
    std::function<void()> pendingHook_;
    bool selectionBarShown_ = true;
};

}  // namespace qv
