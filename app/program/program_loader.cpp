#include "app/program/program_loader.h"

#include <algorithm>
#include <string_view>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/main_controls.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/program/meta_commands.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"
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

// The bytes of a file taken line by line: a line ends at CR, CR LF or a lone LF.
class LineReader {
public:
    explicit LineReader(std::string_view bytes) : s_(bytes) {}
    bool AtEnd() const { return pos_ >= s_.size(); }
    size_t Position() const { return pos_; }
    std::string_view Line() {
        const size_t begin = pos_;
        while (pos_ < s_.size() && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
        const std::string_view line = s_.substr(begin, pos_ - begin);
        if (pos_ < s_.size() && s_[pos_] == '\r') ++pos_;
        if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        return line;
    }
    // One item of the old comma-separated form: leading blanks skipped; a
    // quoted item runs to its closing quote (quotes dropped); otherwise up to
    // the next comma or the end of the line.
    std::string_view Item() {
        while (pos_ < s_.size() && IsBlank(s_[pos_])) ++pos_;
        std::string_view item;
        if (pos_ < s_.size() && s_[pos_] == '"') {
            const size_t begin = ++pos_;
            while (pos_ < s_.size() && s_[pos_] != '"') ++pos_;
            item = s_.substr(begin, pos_ - begin);
            if (pos_ < s_.size()) ++pos_;
            while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
        } else {
            const size_t begin = pos_;
            while (pos_ < s_.size() && s_[pos_] != ',' && s_[pos_] != '\r' && s_[pos_] != '\n') ++pos_;
            item = s_.substr(begin, pos_ - begin);
        }
        if (pos_ < s_.size() && s_[pos_] == ',') {
            ++pos_;
        } else {
            if (pos_ < s_.size() && s_[pos_] == '\r') ++pos_;
            if (pos_ < s_.size() && s_[pos_] == '\n') ++pos_;
        }
        return item;
    }

private:
    std::string_view s_;
    size_t pos_ = 0;
};

void AppendLine(std::string_view text) {
    GrowProgramLines(gInterp.ProgLinesBound);
    gInterp.ProgLines.Set(gInterp.ProgLineCount, text);
}

// A line beginning with "/" also goes to the meta-command reader.
bool ReadMeta(std::string_view line) {
    if (line.empty() || line[0] != '/') return false;
    return ReadCncMetaCommands(vb::UCase(std::string(line)), gMainWin.ToolMetaAsked);
}

// A file the editor and the decoder cannot take: a NUL byte (a binary
// file) or a line longer than any block. "" when the file is fine.
std::string RefusalOf(std::string_view bytes) {
    if (bytes.find('\0') != std::string_view::npos) return "It holds binary data, not program text.";
    size_t line = 0;
    for (size_t begin = 0; begin < bytes.size();) {
        ++line;
        size_t end = bytes.find_first_of("\r\n", begin);
        if (end == std::string_view::npos) end = bytes.size();
        if (end - begin > kLongestLine)
            return "Line " + std::to_string(line) + " is longer than " + std::to_string(kLongestLine) +
                   " characters.";
        begin = end + (bytes.compare(end, 2, "\r\n") == 0 ? 2 : 1);
    }
    return "";
}

// Where the editor's copy of the file starts: at its start, but behind a
// first line that is only a header digit 1 to 3 (with blanks) and its line end.
size_t EditorTextStart(std::string_view bytes) {
    LineReader reader(bytes);
    const std::string_view first = TrimBlanks(reader.Line());
    if (first.size() != 1 || first[0] < '1' || first[0] > '3') return 0;
    return reader.Position();
}

// The file's bytes into the store: a header line read for its digit, every
// other line trimmed and stored, meta-command lines read on the way.
void ReadIntoStore(const std::string& bytes) {
    InterpState& s = gInterp;
    bool metaSeen = false;
    EmptyProgramStore();
    if (!bytes.empty()) {
        LineReader reader(bytes);
        std::string_view first = reader.Line();
        const std::string_view lead = TrimBlanks(first);
        const char c = lead.empty() ? '\0' : lead[0];
        int header = 3;
        bool firstPending = true;
        if (c >= '0' && c <= '3') {
            header = c - '0';
            if (s.InSubroutineFile == 0) s.ProgramTested = static_cast<int16_t>(header % 2);
            if (header < 2) reader.Item();
            firstPending = false;
        }
        // Room for the whole file at once: the store stays little more than its size.
        const size_t lines = static_cast<size_t>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
        s.ProgLines.Reserve(bytes.size(), static_cast<int32_t>(std::min<size_t>(lines, INT32_MAX - 100)));
        if (firstPending && !first.empty()) {
            AppendLine(first);
            metaSeen = ReadMeta(first) || metaSeen;
        }
        PumpEvents();
        while (!reader.AtEnd()) {
            const std::string_view block = header < 2 ? reader.Item() : reader.Line();
            metaSeen = ReadMeta(block) || metaSeen;
            AppendLine(TrimBlanks(block));
        }
    }
    if (metaSeen) gMainWin.ScreenChangeText = "Screen Settings have changed.";
    gParams.PrevUnits = gParams.Units;
    if (s.InSubroutineFile == 0) ShowProgramFileName();
}

}  // namespace

bool load2(int16_t& SkipEditor) {
    InterpState& s = gInterp;
    gMainWin.LoadingFile = -1;
    const std::string panel2 = StatusText(2);
    SetStatusText(2, "STATUS: Loading file: " + s.CncFileName);
    SetMousePointer(vbHourglass);
    DisableMainControls();
    gScreen.editor->SetFontName("Arial");
    PumpEvents();
    // The file is read once, for the editor and the store, and checked
    // before either is touched.
    std::string bytes;
    FileError error;
    const bool named = !s.CncFilePath.empty();
    bool read = named && ReadTextFile(ResolvePath(s.CncFilePath), bytes, &error);
    if (named) {
        gMainWin.LastCncFile = s.CncFilePath;
        gConfig.FilePathBuf = s.CncFilePath;
    }
    if (named && !read) {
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
        if (gMainWin.OSVersion != "WINVISTA") PumpEvents();
        if (named) ReadIntoStore(bytes);
    }
    gMainWin.LoadingFile = 0;
    EnableMainControls();
    SetStatusText(2, "STATUS: Idle");
    SetStatusText(2, panel2);
    SetMousePointer(vbDefault);
    return read;
}

}  // namespace qv
