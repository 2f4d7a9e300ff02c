#include "app/program/program_loader.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/resize.h"
#include "app/display/status_bar.h"
#include "app/program/program_text.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/meta_commands.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
#include "platform/large_buffers.h"
#include "platform/paths.h"
#include "platform/text_file.h"

namespace qv {

namespace {

// Longer lines are not program blocks: such a file is refused whole.
constexpr size_t kLongestLine = 1 << 20;

bool IsBlank(char c) { return c == ' '; }

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A line beginning with "/" also goes to the meta-command reader.
bool IsMetaLine(std::string_view line) { return !line.empty() && line[0] == '/'; }

bool ReadMeta(std::string_view line) {
    if (!IsMetaLine(line)) return false;
    return ReadCncMetaCommands(vb::UCase(std::string(line)), gMainWin.ToolMetaAsked);
}

// A file the editor and the decoder cannot take: a NUL byte (a binary
// file) or a line longer than any block. "" when the file is fine.
std::string RefusalOf(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return "It holds binary data, not program text.";
    size_t line = 0;
    for (size_t begin = 0; begin < bytes.size();) {
        ++line;
        const size_t end = LineEndAt(bytes, begin);
        if (end - begin > kLongestLine)
            return "Line " + std::to_string(line) + " is longer than " + std::to_string(kLongestLine) +
                   " characters.";
        begin = NextLineStart(bytes, end);
    }
    return "";
}

// Where the editor's copy of the file starts: at its start, but behind a
// first line that is only a header digit 1 to 3 (with blanks) and its line end.
size_t EditorTextStart(std::string_view bytes) {
    ProgramTextReader reader(bytes);
    const std::string_view first = TrimBlanks(reader.Line());
    if (first.size() != 1 || first[0] < '1' || first[0] > '3') return 0;
    return reader.Position();
}

// What a load does besides filling the store, done when the store is kept.
void FinishStoreLoad() {
    gParams.PrevUnits = gParams.Units;
    if (gInterp.InSubroutineFile == 0) ShowProgramFileName();
}

// The file's bytes into the store: a header line read for its digit, every
// other line trimmed and stored, meta-command lines read on the way. True when the store holds
// the file's lines as they stand, with nothing else set: no header line and
// no meta lines.
bool ReadIntoStore(std::string&& bytes) {
    InterpState& s = gInterp;
    // Whether a load of these bytes does more than fill the store: a header
    // marks the program tested, meta lines set what they name.
    bool metaSeen = false, headed = false, metaLines = false;
    EmptyProgramStore();
    if (!bytes.empty()) {
        ProgramTextReader reader(bytes);
        std::string_view first = reader.Line();
        int header = HeaderOfFirstLine(first);
        bool firstPending = true;
        if (header < 0) {
            header = 3;
        } else {
            headed = true;
            if (s.InSubroutineFile == 0) s.ProgramTested = static_cast<int16_t>(header % 2);
            if (header < 2) reader.Item();
            firstPending = false;
        }
        // The lines are gathered in the file's own buffer, each moved down
        // behind the one before: a line never lies before the end of those
        // gathered, so the reader ahead of them reads the file as it was.
        // The store then takes the buffer whole, and a program is not held
        // twice (fresh memory of a program's size costs more than the copy).
        const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        std::vector<uint64_t> starts;
        starts.reserve(lines + 1);
        UseLargePages(starts.data(), starts.capacity() * sizeof(uint64_t));
        starts.push_back(0);
        const auto gather = [&](std::string_view line) {
            const size_t end = starts.back();
            if (!line.empty()) std::memmove(bytes.data() + end, line.data(), line.size());
            starts.push_back(end + line.size());
        };
        if (firstPending && !first.empty()) {
            metaSeen = ReadMeta(first) || metaSeen;
            metaLines = metaLines || IsMetaLine(first);
            gather(first);
        }
        PumpEvents();
        while (!reader.AtEnd()) {
            const std::string_view block = header < 2 ? reader.Item() : reader.Line();
            metaSeen = ReadMeta(block) || metaSeen;
            metaLines = metaLines || IsMetaLine(block);
            gather(TrimBlanks(block));
        }
        bytes.resize(starts.back());
        for (size_t i = 1; i < starts.size(); ++i) GrowProgramLines(s.ProgLinesBound);
        s.ProgLines.TakeLines(std::move(bytes), std::move(starts));
    }
    if (metaSeen) gMainWin.ScreenChangeText = "Screen Settings have changed.";
    FinishStoreLoad();
    return !metaLines && !headed;
}

}  // namespace

bool StoreHoldsEditorText() {
    const InterpState& s = gInterp;
    return s.StoreEditorStamp >= 0 && s.StoreEditorStamp == s.EditorChanges && s.InSubroutineFile == 0 &&
           s.SavedStores.empty();
}

bool load2(int16_t& SkipEditor) {
    InterpState& s = gInterp;
    gMainWin.LoadingFile = -1;
    const std::string panel2 = StatusText(2);
    SetStatusText(2, "STATUS: Loading file: " + s.CncFileName);
    SetMousePointer(vbHourglass);
    DisableMainControls();
    gScreen.editor->SetFontName("Arial");
    PumpEvents();
    const bool keep = s.KeepUnchangedStore != 0 && SkipEditor == 0 && StoreHoldsEditorText();
    s.KeepUnchangedStore = 0;
    // The file is read once, for the editor and the store, and checked
    // before either is touched.
    std::string bytes;
    FileError error;
    const bool named = !s.CncFilePath.empty();
    bool read = named && (keep || ReadTextFile(ResolvePath(s.CncFilePath), bytes, &error));
    if (named) {
        gMainWin.LastCncFile = s.CncFilePath;
        gConfig.FilePathBuf = s.CncFilePath;
    }
    if (keep && read) {
        // The file was just written from the editor, which holds the text the
        // store was filled from: reading it back would give both again.
        if (gMainWin.OSVersion != "WINVISTA") PumpEvents();
        FinishStoreLoad();
    } else if (named && !read) {
        ReportFileError(error, vb::kErrFileNotFound, "frmMain.load2 ( )");
    } else if (const std::string refusal = read ? RefusalOf(bytes) : ""; !refusal.empty()) {
        read = false;
        MsgBox("File not loaded: " + s.CncFilePath + "\r\n" + refusal, vbOKOnly + vbExclamation, kSystemMessage);
    } else {
        if (SkipEditor == 0 && named) {
            const int64_t caret = gScreen.editor->SelStart();
            // A large program is not copied for the editor unless it has a header.
            const size_t start = EditorTextStart(bytes);
            gScreen.editor->SetText(start == 0 ? bytes : bytes.substr(start));
            gScreen.editor->Select(caret, 0);
        }
        // The editor holds the bytes as of this count; an edit while events
        // are pumped below counts on.
        const int64_t editorAsRead = s.EditorChanges;
        if (gMainWin.OSVersion != "WINVISTA") PumpEvents();
        if (named) {
            // The store takes the bytes: what it needs of them is asked first.
            const bool crLfOnly = SkipEditor == 0 && HasOnlyCrLfLineEnds(bytes);
            const bool plain = ReadIntoStore(std::move(bytes));
            // The editor got the same bytes: while it keeps them, a reload of
            // its saved text gives this store again.
            const bool together = SkipEditor == 0 && plain && crLfOnly && s.InSubroutineFile == 0 &&
                                  s.EditorChanges == editorAsRead;
            if (together) s.StoreEditorStamp = editorAsRead;
        }
    }
    gMainWin.LoadingFile = 0;
    EnableMainControls();
    SetStatusText(2, "STATUS: Idle");
    SetStatusText(2, panel2);
    SetMousePointer(vbDefault);
    return read;
}

bool LoadNewProgram() {
    InterpState& s = gInterp;
    // The test of the program before belongs to that program.
    const int16_t tested = s.ProgramTested;
    s.ProgramTested = 0;
    int16_t skipEditor = 0;
    if (load2(skipEditor)) return true;
    s.ProgramTested = tested;
    return false;
}

}  // namespace qv
