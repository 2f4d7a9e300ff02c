#include "app/interp/subroutines.h"

#include <optional>
#include <vector>

#include "app/display/modal_status.h"
#include "app/interp/label_search.h"
#include "app/interp/subroutine_body.h"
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

constexpr const char* kReturnIntoReplacedProgram =
    "Error: M17 Subroutine Return into a program no longer in memory: a G95 File Chain has replaced the "
    "program of its G25 Subroutine Call!";

void Refuse(const std::string& text) {
    MsgBox(text, vbExclamation, kSystemMessage);
    StopRun();
}

// A call that cannot be made enters nothing: the caller's store and its
// passes back, the call taken off the stack. Left on, it would send a later
// M17 back to the call, and make the stopped run's block look to Continue as
// one of another subroutine level.
void UndoCall() {
    InterpState& s = gInterp;
    if (!s.SavedStores.empty() && s.SavedStores.back().callDepth == s.SubDepth) TakeNewestStoreBack();
    if (s.SubDepth >= kCallEntries) {
        s.BlockRepeatCount = s.SubStack[s.SubDepth];
        s.SubDepth = static_cast<int16_t>(s.SubDepth - kCallEntries);
    }
}

// The run stops at the call, which Continue makes again.
void RefuseCall(const std::string& text) {
    UndoCall();
    Refuse(text);
}

// The newest open call's number (1 to 5).
int Call() { return gInterp.SubDepth / kCallEntries; }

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
// of its own: it goes into the store alone, under a number of its own. The
// editor, the file behind it and its name stay the operator's: a typed
// block, a save or the end's copy of unsaved text goes there, never into the
// file. Its header or "{TESTED}" line does not say whether the operator's
// program was tested. False, the store as it was, when the loader refused it
// (and said why).
bool LoadIntoStore(const std::string& path) {
    InterpState& s = gInterp;
    const int16_t tested = s.ProgramTested;
    const std::string editorsFile = s.CncFilePath;
    s.CncFilePath = path;
    int16_t skipEditor = -1;
    const bool loaded = load2(skipEditor);
    s.CncFilePath = editorsFile;
    s.ProgramTested = tested;
    if (!loaded) return false;
    s.StoreFilePath = path;
    s.StoreId = ++s.StoresRead;
    return true;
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
    const bool fromOwnProgram = s.StoreId == 0;
    const int32_t callLine = s.CurLine;
    PutStoreAside(s.SubDepth);
    s.InSubroutineFile = -1;
    if (!LoadIntoStore(path)) {
        // Refused as a call not found is (the loader has said why): the
        // run stops at the call and nothing is entered.
        UndoCall();
        StopRun();
        return;
    }

    const size_t dot = s.JumpLabel.find('.');
    if (dot == std::string::npos) {
        s.CurLine = 1;  // the file's first line is its title
    } else {
        s.JumpLabel = "#" + s.JumpLabel.substr(dot + 1);
        if (s.JumpLabel.size() > 1) FindLabel();
        if (s.JumpLabel.size() == 1 || s.JumpLine > s.ProgLineCount) {
            RefuseCall("Subroutine " + s.JumpLabel + " not found in subroutine file: " + file);
            return;
        }
        s.CurLine = s.JumpLine;
    }
    s.SubCalledStore[Call()] = s.StoreId;
    if (fromOwnProgram) s.OwnLineLeft = callLine;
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
    // The run's own program comes back when the run ends: it is put aside
    // once, at the first chain; every later chain only replaces the store, so
    // a chain loop (ended by Stop like any endless program) holds no more
    // than the run's program and the file running. The open calls stay as
    // they are: an M17 whose call stood in the program replaced is refused
    // (SubReturn).
    const bool fromOwnProgram = s.StoreId == 0;
    const int32_t chainLine = s.CurLine;
    const bool ownPutAside = s.SavedStores.empty();
    if (ownPutAside) PutStoreAside(0);
    if (!LoadIntoStore(path)) {
        // Its error is reported. The chain enters nothing, as a refused call
        // does: the run stops at it, and the program chained from must not
        // run again.
        if (ownPutAside) TakeNewestStoreBack();
        StopRun();
        return;
    }
    if (fromOwnProgram) s.OwnLineLeft = chainLine;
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
    // Until a file is read for it, the subroutine is in the program the
    // call stands in.
    s.SubCallerStore[Call()] = s.SubCalledStore[Call()] = s.StoreId;
    return true;
}

void SubReturn() {
    InterpState& s = gInterp;
    if (s.SubDepth < 1) {
        Refuse("Error: M17 Subroutine Return without G25 Subroutine Call!");
        return;
    }
    // A call that loaded a file saved its caller's store under its depth.
    if (!s.SavedStores.empty() && s.SavedStores.back().callDepth == s.SubDepth) {
        TakeNewestStoreBack();
    } else if (s.SubCallerStore[Call()] != s.StoreId) {
        // A chain has replaced the program the call stood in: its return
        // line is a line of no program in memory.
        Refuse(kReturnIntoReplacedProgram);
        return;
    }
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
    // Outermost first. Only a call from the run's own program to a
    // subroutine of it can stay: any other returns into, or runs in, a file
    // no longer loaded, and so does every call made after it.
    for (int call = 1; call * kCallEntries <= s.SubDepth; ++call) {
        if (s.SubCallerStore[call] != 0 || s.SubCalledStore[call] != 0) break;
        const std::optional<bool> holds = CalledSubroutineHolds(s.SubStack[(call - 1) * kCallEntries + 1], line);
        if (!holds) break;
        if (*holds) keep = static_cast<int16_t>(call * kCallEntries);
    }
    s.SubDepth = keep;
    s.RunEndedInFile.clear();
}

void LeaveOtherFiles() {
    InterpState& s = gInterp;
    if (s.SavedStores.empty()) return;
    RestoreMainProgram();
    // A call made in a file whose lines are gone closes, with every call
    // after it; one made from the program's own lines returns there.
    for (int call = 1; call * kCallEntries <= s.SubDepth; ++call) {
        if (s.SubCallerStore[call] == 0) continue;
        s.SubDepth = static_cast<int16_t>((call - 1) * kCallEntries);
        break;
    }
    s.CurLine = s.OwnLineLeft;
    UpdateModeDisplay();
}

void NoteWhereTheRunEnded(const std::string& file) {
    InterpState& s = gInterp;
    s.RunEndedInFile = file;
    if (!file.empty()) s.CurLine = s.OwnLineLeft;
}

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
