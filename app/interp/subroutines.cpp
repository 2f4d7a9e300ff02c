#include "app/interp/subroutines.h"

#include <vector>

#include "app/display/modal_status.h"
#include "app/interp/label_search.h"
#include "app/interp/state.h"
#include "app/link/run_control.h"
#include "app/mainwin/state.h"
#include "app/program/block_text.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

namespace {

constexpr int16_t kMaxSubDepth = 21;  // five entries a call: five nested calls
constexpr int16_t kCallEntries = 5;

void Refuse(const std::string& text) {
    MsgBox(text, vbExclamation, kSystemMessage);
    StopRun();
}

// A call that cannot be made enters nothing: the caller's store and its
// passes back, the call taken off the stack, and the run stops at the call.
// Left on, it would send a later M17 back to the call, and make the stopped
// run's block look to Continue as one of another subroutine level.
void RefuseCall(const std::string& text) {
    InterpState& s = gInterp;
    if (!s.SavedStores.empty() && s.SavedStores.back().callDepth == s.SubDepth) TakeNewestStoreBack();
    if (s.SubDepth >= kCallEntries) {
        s.BlockRepeatCount = s.SubStack[s.SubDepth];
        s.SubDepth = static_cast<int16_t>(s.SubDepth - kCallEntries);
    }
    Refuse(text);
}

// The label line and the line of the first M17 after it of the subroutine
// that the G25 block at `callLine` calls in the store (the program's end
// when no M17 follows); false when that line calls no label of the store.
bool CalledSubroutine(int32_t callLine, int32_t& label, int32_t& end) {
    InterpState& s = gInterp;
    if (callLine < 1 || callLine > s.ProgLineCount) return false;
    const std::string block = vb::UCase(std::string(s.ProgLines[callLine]));
    const vb::Checked<int16_t> g = LetterNumber("G", block);
    const size_t hash = block.find('#');
    if (!g.ok() || g.value != 25 || hash == std::string::npos) return false;
    const size_t blank = block.find(' ', hash);
    const std::string name = block.substr(hash, blank == std::string::npos ? std::string::npos : blank - hash);
    if (name.size() < 2) return false;
    const std::string jumpLabel = s.JumpLabel;
    const int32_t jumpLine = s.JumpLine;
    s.JumpLabel = name;
    FindLabel();
    label = s.JumpLine;
    s.JumpLabel = jumpLabel;
    s.JumpLine = jumpLine;
    if (label > s.ProgLineCount) return false;
    end = s.ProgLineCount;
    for (int32_t i = label + 1; i <= s.ProgLineCount; ++i) {
        const vb::Checked<int16_t> m = LetterNumber("M", vb::UCase(std::string(s.ProgLines[i])));
        if (m.ok() && m.value == 17) {
            end = i;
            break;
        }
    }
    return true;
}

// The text after the "#" at 1-based position `p` of CurrentBlock up to the
// next blank.
std::string NameAfterHash(int16_t p) {
    InterpState& s = gInterp;
    s.ParsePos = p;
    ScanToBlank();
    return s.CurrentBlock.substr(static_cast<size_t>(p), static_cast<size_t>(s.ParsePos - p - 1));
}

// The first of the folders that holds `file`, "" when none does (or the
// name is only an extension).
std::string FindFileIn(const std::vector<std::string>& folders, const std::string& file) {
    if (file.empty() || file[0] == '.') return std::string();
    for (const std::string& folder : folders) {
        if (folder.empty()) continue;
        const std::string path = ResolvePath(JoinPath(folder, file));
        if (FileExists(path)) return path;
    }
    return std::string();
}

// A subroutine or chained file is part of the run's program, not a program
// of its own: its header or "{TESTED}" line does not say whether the
// operator's program was tested.
bool LoadIntoStore(const std::string& path) {
    const int16_t tested = gInterp.ProgramTested;
    gInterp.CncFilePath = path;
    int16_t skipEditor = 0;
    const bool loaded = load2(skipEditor);
    gInterp.ProgramTested = tested;
    return loaded;
}

// G25 to a file: the caller's store waits until the M17 of this call.
void CallFile(const std::string& name) {
    InterpState& s = gInterp;
    std::string folder;
    const std::string file = CleanSubFileName(folder, name, ".CNC");
    // The folder a label names is never used: only the three places below.
    const std::string path =
        FindFileIn({JoinPath(ProgramFolder(), "cnc"), ProgramFolder(), gMainWin.CncFolder}, file);
    if (path.empty()) {
        RefuseCall("Subroutine " + s.JumpLabel + " and subroutine file: " + file + " not found");
        return;
    }
    PutStoreAside(s.SubDepth);
    s.InSubroutineFile = -1;
    LoadIntoStore(path);

    const size_t dot = s.JumpLabel.find('.');
    if (dot == std::string::npos) {
        s.CurLine = 1;  // the file's first line is its title
        return;
    }
    s.JumpLabel = "#" + s.JumpLabel.substr(dot + 1);
    if (s.JumpLabel.size() > 1) FindLabel();
    if (s.JumpLabel.size() == 1 || s.JumpLine > s.ProgLineCount) {
        RefuseCall("Subroutine " + s.JumpLabel + " not found in subroutine file: " + file);
        return;
    }
    s.CurLine = s.JumpLine;
}

}  // namespace

void dosubcall() {
    InterpState& s = gInterp;
    const int16_t p = FindBlockLetter(s.CurrentBlock, "#");
    if (p == 0) {
        Refuse("# operator not found in subroutine call");
        return;
    }
    const std::string name = NameAfterHash(p);
    // "#" alone would match the first label line of any name.
    if (name.empty()) {
        Refuse("Label name missing after # in subroutine call");
        return;
    }
    s.JumpLabel = "#" + name;
    if (!PushSubContext()) return;
    FindLabel();
    if (s.JumpLine <= s.ProgLineCount) {
        s.CurLine = s.JumpLine;
        return;
    }
    CallFile(name);
}

void ChainFile() {
    InterpState& s = gInterp;
    const int16_t p = FindBlockLetter(s.CurrentBlock, "#");
    if (p == 0) {
        Refuse("# operator not found in file name.");
        return;
    }
    std::string folder;
    const std::string file = CleanSubFileName(folder, NameAfterHash(p), ".CNC");
    const std::string path = FindFileIn({gMainWin.CncFolder, ProgramFolder()}, file);
    if (path.empty()) {
        Refuse("File " + file + " not found");
        return;
    }
    // The open calls' return lines belong to the program being replaced.
    if (s.SubDepth > 0) {
        Refuse("File " + file + " cannot be chained from inside a subroutine.");
        return;
    }
    // The run's own program comes back when the run ends: it is put aside
    // once, at the first chain; every later chain only replaces the store, so
    // a chain loop (ended by Stop like any endless program) holds no more
    // than the run's program and the file running.
    if (s.SavedStores.empty()) PutStoreAside(0);
    if (!LoadIntoStore(path)) {
        // Its error is reported; the program chained from must not run again.
        StopRun();
        return;
    }
    s.CurLine = 0;
}

bool PushSubContext() {
    InterpState& s = gInterp;
    if (s.SubDepth >= kMaxSubDepth) {
        Refuse("Error: Subs nested too deep!");
        return false;
    }
    for (int32_t value : {s.CurLine, static_cast<int32_t>(s.IncrementalMode), static_cast<int32_t>(s.ArcCenterMode),
                          static_cast<int32_t>(s.Plane), s.BlockRepeatCount})
        s.SubStack[++s.SubDepth] = value;
    s.BlockRepeatCount = 0;
    return true;
}

void SubReturn() {
    InterpState& s = gInterp;
    if (s.SubDepth < 1) {
        Refuse("Error: M17 Subroutine Return without G25 Subroutine Call!");
        return;
    }
    // A call that loaded a file saved its caller's store under its depth.
    if (!s.SavedStores.empty() && s.SavedStores.back().callDepth == s.SubDepth) TakeNewestStoreBack();
    s.BlockRepeatCount = s.SubStack[s.SubDepth--];
    s.Plane = static_cast<int16_t>(s.SubStack[s.SubDepth--]);
    s.ArcCenterMode = static_cast<int16_t>(s.SubStack[s.SubDepth--]);
    s.IncrementalMode = static_cast<int16_t>(s.SubStack[s.SubDepth--]);
    s.CurLine = s.SubStack[s.SubDepth--];
    UpdateModeDisplay();
}

void StartCallsAndChains() {
    InterpState& s = gInterp;
    s.SubDepth = 0;
    s.RunEndedInFile.clear();
}

void StartCallsAtLine(int32_t line) {
    InterpState& s = gInterp;
    int16_t keep = 0;
    if (s.RunEndedInFile.empty()) {
        // Outermost first: a call that cannot be told (into a file) ends the
        // search, since the return lines of calls made inside it are its lines.
        for (int16_t depth = kCallEntries; depth <= s.SubDepth; depth = static_cast<int16_t>(depth + kCallEntries)) {
            int32_t label = 0, end = 0;
            if (!CalledSubroutine(s.SubStack[depth - kCallEntries + 1], label, end)) break;
            if (line >= label && line <= end) keep = depth;
        }
    }
    s.SubDepth = keep;
    s.RunEndedInFile.clear();
}

void NoteWhereTheRunEnded(const std::string& file) { gInterp.RunEndedInFile = file; }

bool ContinueRefused() {
    const InterpState& s = gInterp;
    if (s.RunEndedInFile.empty()) return false;
    MsgBox("The run ended in file " + s.RunEndedInFile +
               ", which is no longer in memory: Continue cannot resume there. Start the program again with "
               "Auto Run or Step.",
           vbExclamation + vbOKOnly, kSystemMessage);
    return true;
}

std::string CleanSubFileName(std::string& Folder, const std::string& Name, const std::string& Ext) {
    std::string ext = Ext;
    const bool extGiven = !ext.empty() && ext[0] == '.';
    if (extGiven) ext.erase(0, 1);
    const std::string name = vb::Trim(Name);
    size_t cut = name.find_last_of('\\');
    const size_t colon = name.find(':', cut == std::string::npos ? 0 : cut);
    if (colon != std::string::npos) cut = name.find_last_of(':');
    Folder = cut == std::string::npos ? std::string() : name.substr(0, cut + 1);
    const std::string bare = cut == std::string::npos ? name : name.substr(cut + 1);

    std::string result;
    bool ownExtension = false;
    for (const char c : bare) {
        if (c == '.') {
            if (extGiven) break;
            ownExtension = true;
            result += c;
            continue;
        }
        const char u = vb::UCaseChar(c);
        const bool allowed = (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '\\' || u == ':' ||
                             u == '-' || u == '&';
        if (!allowed) break;
        result += c;
    }
    if (!ownExtension) result += "." + ext;
    return result;
}

}  // namespace qv
