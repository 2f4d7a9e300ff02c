#include "app/display/line_highlight.h"

#include <string>

#include "app/display/state.h"
#include "app/display/view.h"
#include "app/interp/state.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

namespace {

constexpr int kWindowLines = 8;
constexpr int32_t kHighlightColor = RGB(255, 0, 255);

// Where the selected line stands in the window: 4th, 3rd from a 12-point
// font on.
int SelectedRow() { return gScreen.editor->FontSize() < 12 ? 4 : 3; }

// The window's lines in the editor, row `p` selected.
void ShowWindow(const std::string* window, int p) {
    static std::string text;
    text.clear();
    int64_t start = 0;
    for (int i = 1; i <= kWindowLines; ++i) {
        if (i == p) start = static_cast<int64_t>(text.size());
        text += window[i];
        if (i < kWindowLines) text += "\r\n";
    }
    gScreen.editor->ShowLineWindow(text, start, static_cast<int64_t>(window[p].size()), kHighlightColor);
}

}  // namespace

void HighLightLine() {
    std::string* window = gDisplay.LineWindow;
    const int p = SelectedRow();
    gInterp.HighlightPending = 0;
    for (int i = 1; i < p; ++i) window[i].swap(window[i + 1]);
    for (int i = p; i <= kWindowLines; ++i) {
        const int32_t line = gInterp.CurLine + (i - p);
        // Before the first line and past the last the window shows nothing.
        // Assigned in place: a run does this for every line, and the strings
        // keep their room.
        if (line >= 1 && line <= gInterp.ProgLineCount) window[i].assign(gInterp.ProgLines[line]);
        else window[i].clear();
    }
    window[p].append(120, ' ');
    ShowWindow(window, p);
}

void ShowLineWindowAround(const ProgramLines& lines, int32_t count, int32_t line) {
    std::string window[kWindowLines + 1];
    const int p = SelectedRow();
    for (int i = 1; i <= kWindowLines; ++i) {
        const int64_t at = static_cast<int64_t>(line) + (i - p);
        if (at >= 1 && at <= count) window[i].assign(lines[static_cast<int32_t>(at)]);
    }
    window[p].append(120, ' ');
    ShowWindow(window, p);
}

void ShowRunsLineWindow() { ShowWindow(gDisplay.LineWindow, SelectedRow()); }

void AdvanceProgressBar() {
    DisplayState::ProgressBar& bar = gDisplay.ProgressBar1;
    if (bar.Value < bar.Max && gInterp.InSubroutineFile == 0) ++bar.Value;
    if (bar.Value >= bar.Max) bar.Value = bar.Max;
    gScreen.display->DisplayChanged();
}

void FillProgressBar() {
    gDisplay.ProgressBar1.Value = gDisplay.ProgressBar1.Max;
    gScreen.display->DisplayChanged();
}

}  // namespace qv
