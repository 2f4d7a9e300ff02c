#include "app/mainwin/recent_files.h"

#include "app/config/work_files.h"
#include "app/config/product.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/hand_over.h"
#include "app/mainwin/state.h"
#include "app/mainwin/view.h"
#include "app/config/operators_files.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

constexpr int kSlots = 9;

std::string MruFile() { return JoinPath(ProgramFolder(), "QVKWN.MRU"); }

// The list's file is the one of exactly its name; a program of the
// operator's may be that file all the same (opened from the program folder).
// Such a file is the operator's: the list is neither read from it when it is
// the program about to be loaded nor written over it while it is the program
// in memory, the one a run was started from or one the list names.
bool ListFileIsAProgram(const std::string& programToLoad) {
    const std::string file = MruFile();
    return FileExists(file, NameCase::Exact) && IsOperatorsFile(file, programToLoad);
}

MenuItemState& MruItem(int n) { return Menu(static_cast<MenuId>(static_cast<int>(MenuId::mnuFileMRU1) + n - 1)); }

// A caption shows "&" itself only when doubled; a single one would mark the
// next letter as the access key.
std::string Escaped(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == '&') out += '&';
        out += c;
    }
    return out;
}

}  // namespace

void LoadMRU(const std::string& programToLoad) {
    std::string bytes;
    if (!FileExists(MruFile(), NameCase::Exact) || ListFileIsAProgram(programToLoad)) return;
    if (!ReadTextFile(MruFile(), bytes)) return;
    auto& slots = gMainWin.MruPaths;
    int slot = 1;
    for (const std::string& line : SplitLines(bytes)) {
        if (slot > kSlots) break;
        if (vb::Trim(line).empty()) continue;
        slots[slot++] = line;
    }
    CompactMRU();
}

void SaveMRU() {
    std::vector<std::string> lines;
    for (int n = 1; n <= kSlots; ++n)
        if (!gMainWin.MruPaths[n].empty()) lines.push_back(gMainWin.MruPaths[n]);
    if (ListFileIsAProgram({})) return;
    WriteWorkFile(MruFile(), JoinLinesCrLf(lines));
}

void AddToMRU(const std::string& path) {
    auto& slots = gMainWin.MruPaths;
    if (FileExists(path)) {
        for (int n = kSlots; n >= 2; --n) slots[n] = vb::Trim(slots[n - 1]);
        slots[1] = path;
    }
    CompactMRU();
}

void CompactMRU() {
    auto& slots = gMainWin.MruPaths;
    for (int i = 1; i <= kSlots - 1; ++i) {
        if (slots[i].empty()) continue;
        for (int j = i + 1; j <= kSlots; ++j) {
            if (slots[j] != slots[i]) continue;
            // Slot 9 keeps its value as the others move up; left twice at
            // the end, it goes when i reaches 8.
            for (int k = j; k <= kSlots - 1; ++k) slots[k] = slots[k + 1];
            if (j == kSlots) slots[j].clear();
        }
    }
    RefreshMRUMenu();
}

void RefreshMRUMenu() {
    Menu(MenuId::mnuMRUDivider).Visible = 0;
    Menu(MenuId::mnuFileClearHistory).Visible = 0;
    for (int n = 1; n <= kSlots; ++n) {
        MenuItemState& item = MruItem(n);
        const std::string& path = gMainWin.MruPaths[n];
        if (path.empty()) {
            item.Caption.clear();
            item.Visible = 0;
            continue;
        }
        item.Caption = std::to_string(n) + " - " + Escaped(path);
        item.Visible = -1;
        Menu(MenuId::mnuMRUDivider).Visible = -1;
        Menu(MenuId::mnuFileClearHistory).Visible = -1;
    }
    gScreen.shell->MainWindowChanged();
}

std::string GetMRUEntry(int16_t index) {
    if (index < 1 || index > kSlots) return "";
    return vb::Trim(gMainWin.MruPaths[index]);
}

void ClearMRU() {
    for (auto& slot : gMainWin.MruPaths) slot.clear();
    RefreshMRUMenu();
}

void mnuFileMRU_Click(int16_t index) {
    const std::string path = GetMRUEntry(index);
    if (path.empty() || ProgramReplacementBusy()) return;
    if (!AskSaveChanges()) return;
    if (!ReadableFileExists(path)) {
        const int number = FileExists(path) ? vb::kErrPathFileAccess : vb::kErrFileNotFound;
        MsgBox("frmMain.mnuFileMRU ( ) - " + path + " : " + vb::ErrorDescription(number), vbExclamation, kAppTitle);
        return;
    }
    OpenProgramFile(path);
}

}  // namespace qv
