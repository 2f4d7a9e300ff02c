/*
 * Collects run times by code in gConfig.RunTimes and appends a header and footer block to the run
 * log. InitRunTimes must come first, since the footer reads the user wait from entry 1 and the
 * tool changes from entry 2. WriteRunLogHeader sets RunLogOpen when it has a path, NoteInRunLog
 * writes only while it is set, and WriteRunLogFooter clears it. These three get their path from
 * LogFile, where an empty result means nothing is written.
 */
#include "app/config/run_statistics.h"

#include "app/config/state.h"
#include "app/config/work_files.h"
#include "app/vb/vb.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "platform/clock.h"
#include "platform/name_limits.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {

std::string Timestamp() { return vb::FormatDateTime(GetClock().Now(), "MM/DD/YYYY HH:MM:SS"); }

// The log's path as used, or "" when nothing is to be written: outside
// machine mode only the footer of a block still open is.
std::string LogFile(const std::string& logPath, bool blockOpen) {
    if (gDisplay.MachineMode == 0 && !blockOpen) return "";
    const std::string name = vb::Trim(logPath);
    if (name.empty()) return "";
    // A bare name lies in the program folder.
    if (name.find('\\') == std::string::npos && name.find('/') == std::string::npos)
        return ResolveFolders(JoinPath(ProgramFolder(), name));
    return ResolveFolders(name);
}

// The part program the log belongs to: the run's own program (the log is
// only ever named after it, and its extension cannot be read back from the
// log's name).
std::string ProgramOfLog() { return ResolvePath(gInterp.RunOwnPath); }

int32_t WholeSeconds(float seconds) {
    // A total that does not fit a 32-bit number counts as 0.
    const auto rounded = vb::CLng(seconds);
    return rounded.ok() ? rounded.value : 0;
}

// An entry the table does not have counts as 0 seconds.
float EntrySeconds(size_t index) {
    return index < gConfig.RunTimes.size() ? gConfig.RunTimes[index].Seconds : 0.0f;
}

}  // namespace

std::string RunLogNameFor(const std::string& programPath) {
    if (programPath.size() < 5) return "";
    const size_t slash = programPath.find_last_of("\\/");
    const size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
    // A name's leading dot starts no extension.
    const size_t dot = programPath.rfind('.');
    // A dot in a folder name lies before nameStart and is no extension: C:\a.b\part gives
    // C:\a.b\part.TIM, while C:\jobs\part.nc gives C:\jobs\part.TIM.
    const size_t stemEnd = dot != std::string::npos && dot > nameStart ? dot : programPath.size();
    if (vb::UCase(programPath.substr(stemEnd)) == ".TIM") return "";
    const std::string folder = programPath.substr(0, nameStart);
    // A name too long for ".TIM" loses what it must of its end; a bare name
    // lies in the program folder (LogFile).
    const std::string fitted = FittedName(programPath.substr(nameStart, stemEnd - nameStart), ".TIM",
                                          NameRoomIn(folder.empty() ? ProgramFolder() : folder));
    // An empty result from FittedName falls back to the unshortened name.
    return folder + (fitted.empty() ? programPath.substr(nameStart, stemEnd - nameStart) + ".TIM" : fitted);
}

void InitRunTimes() {
    // Entry 0 stays unused, and entry 3 is left free for the first new code.
    gConfig.RunTimes.assign(4, RunTimeRec());
    gConfig.RunTimes[1].Code = kRunCodeUserWait;
    gConfig.RunTimes[2].Code = kRunCodeToolChange;
}

void AddRunTime(int16_t code, float seconds) {
    auto& table = gConfig.RunTimes;
    if (table.empty()) table.resize(1);
    // Entries fill from the front, so a free one ends the search: after InitRunTimes, tool 5 takes
    // entry 3 and tool 7 is then appended as entry 4.
    for (size_t i = 1; i < table.size(); ++i) {
        if (table[i].Code == code) {
            table[i].Seconds += seconds;
            return;
        }
        if (table[i].Code == 0) {
            table[i] = RunTimeRec{seconds, code};
            return;
        }
    }
    table.push_back(RunTimeRec{seconds, code});
}

void WriteRunLogHeader(const std::string& logPath) {
    const std::string path = LogFile(logPath, false);
    gConfig.RunLogOpen = path.empty() ? 0 : -1;
    if (path.empty()) return;
    AppendToWorkFile(path, {"Program Name:  " + ProgramOfLog(), " ", "Time of Program Start:  " + Timestamp()});
}

void WriteRunLogFooter(const std::string& logPath) {
    // RunLogOpen is read before it is cleared, so a block begun in machine mode gets its footer
    // even if the mode has changed since.
    const std::string path = LogFile(logPath, gConfig.RunLogOpen != 0);
    gConfig.RunLogOpen = 0;
    if (path.empty()) return;
    // The run time is a plain difference, so an end past midnight must already include the extra
    // day: start 86000 and end 86800 give 800 seconds, shown as 13:20.
    std::vector<std::string> lines = {
        "Time of Completion:  " + Timestamp(),
        " ",
        "Run Time:\t\t" + FormatElapsedTime(gConfig.RunEndTime - gConfig.RunStartTime),
        " ",
        "Time Waiting for User Input:\t\t" + FormatElapsedTime(WholeSeconds(EntrySeconds(1))),
        "Time Waiting for Tool Changes:\t\t" + FormatElapsedTime(WholeSeconds(EntrySeconds(2))),
        " ",
        " ",
        " ",
        "        RUNNING TIMES",
        " ",
        "Tool #    \tRunning Time",
        "------    \t------------",
    };
    // Tools start at entry 3, behind the two waits.
    for (size_t i = 3; i < gConfig.RunTimes.size(); ++i) {
        const RunTimeRec& entry = gConfig.RunTimes[i];
        lines.push_back("  " + vb::Format(entry.Code, "00") + "\t\t" + FormatElapsedTime(WholeSeconds(entry.Seconds)));
    }
    if (gInterp.gProgramCancelled) {
        lines.push_back(" ");
        lines.push_back("Program terminated abnormally.  Times may not be accurate.");
    }
    lines.push_back(" ");
    // The file is appended to, so this rule marks where one run's block ends.
    lines.push_back(std::string(77, '-'));
    lines.push_back(" ");
    lines.push_back(" ");
    AppendToWorkFile(path, lines);
}

void NoteInRunLog(const std::string& logPath, const std::string& line) {
    if (gConfig.RunLogOpen == 0) return;
    const std::string path = LogFile(logPath, true);
    if (!path.empty()) AppendToWorkFile(path, {line});
}

std::string FormatElapsedTime(int32_t seconds) {
    std::string text;
    int32_t rest = seconds;
    // 3725 seconds give 1 hour and a rest of 125, so 01:02:05; below 3600 the hour part is left
    // out.
    if (seconds >= 3600) {
        const int32_t hours = seconds / 3600;
        text = vb::Format(hours, "###00") + ":";
        rest -= hours * 3600;
    }
    text += vb::Format(rest / 60, "00") + ":" + vb::Format(rest % 60, "00");
    text += seconds >= 3600 ? "  (hh:mm:ss)" : "  (mm:ss)";
    return text;
}

}  // namespace qv
