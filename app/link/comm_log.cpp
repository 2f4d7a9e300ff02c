/*
 * Keeps the communication log in three text boxes and a file. Txd and Rxd make sure the window is
 * loaded and visible, add the line through Log, then notify the screen.
 */
#include "app/link/comm_log.h"

#include "app/config/work_files.h"
#include "app/vb/vb.h"
#include "app/manual/state.h"
#include "app/manual/view.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

// A box is emptied before a line is added once it holds more than this.
constexpr size_t kMaxBoxText = 22000;

// Starts the log afresh, file included, so ShowWindow calls it only while the window is not
// loaded.
void LoadWindow() {
    gManual.CommLog = CommLogWindow{};
    gManual.CommLog.Loaded = true;
    RemoveWorkFile(CommLogPath());
}

void ShowWindow() {
    if (!gManual.CommLog.Loaded) LoadWindow();
    gManual.CommLog.Visible = true;
}

void Changed() { gScreen.commLog->CommLogChanged(); }

// Runs before the new line is added, so a box can stand above the limit until the next one. The
// file keeps what a box loses.
void TrimBoxes() {
    for (auto& box : gManual.CommLog.dbgtxt)
        if (box.size() > kMaxBoxText) box.clear();
}

// Boxes read newest first, the file oldest first. Box 2 mixes both directions: "V" sent and then
// "V1" received shows "> V1" above "< V".
void Log(int box, const std::string& prefix, const std::string& text) {
    TrimBoxes();
    auto& w = gManual.CommLog;
    w.dbgtxt[box] = text + "\r\n" + w.dbgtxt[box];
    w.dbgtxt[2] = prefix + text + "\r\n" + w.dbgtxt[2];
    AppendToWorkFile(CommLogPath(), {prefix + text});
}

}  // namespace

std::string CommLogPath() { return JoinPath(ProgramFolder(), "CommLog.txt"); }

void Txd(const std::string& text) {
    ShowWindow();
    Log(0, "< ", text);
    Changed();
}

void Rxd(const std::string& text) {
    ShowWindow();
    if (!text.empty()) Log(1, "> ", vb::Trim(text));
    Changed();
}

void CommLogLoad() {
    LoadWindow();
    Changed();
}

void CommLogShow() {
    ShowWindow();
    Changed();
}

void CommLogUnload() {
    gManual.CommLog = CommLogWindow{};
    gManual.CommLogBoard = 0;
    gManual.CommLogSpindle = 0;
    gManual.CommLogDriver = 0;
    Changed();
}

void CommLogShowBox(int index) {
    if (index < 0 || index > 2) return;
    gManual.CommLog.ShownBox = static_cast<int16_t>(index);
    Changed();
}

void CommLogClear() {
    for (auto& box : gManual.CommLog.dbgtxt) box.clear();
    Changed();
}

}  // namespace qv
