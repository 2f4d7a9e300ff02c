#pragma once
// Time totals of a program run (operator waits, tool changes, running time per
// tool) and the run log appended beside the part program in machine mode.
#include <cstdint>
#include <string>

namespace qv {

constexpr int16_t kRunCodeUserWait = 101;
constexpr int16_t kRunCodeToolChange = 102;
// A run's end below its start (both seconds since midnight) lies in the next day.
constexpr int32_t kSecondsPerDay = 86400;

// Entries 1..3 with codes 101, 102 and a free entry.
void InitRunTimes();
// Adds to the entry of `code`; a free entry (code 0) met first is taken over,
// and the table grows when neither is found.
void AddRunTime(int16_t code, float seconds);

// The run log of the part program at `programPath`: beside it, its name
// with the extension replaced by ".TIM" (".TIM" added to a name without
// one), the name shortened at its end where the log's name would not fit
// beside it otherwise. "" (no log) for a path of fewer than five
// characters, and for a program whose own extension is .TIM in any case:
// its log would be the program itself.
std::string RunLogNameFor(const std::string& programPath);

// Append the header and the footer block to the file of exactly that name
// (never to one whose name differs in letter case). A name without a folder lies in the
// program folder; an empty name writes nothing; outside machine mode nothing
// is written, but for the footer of a header written in machine mode (the
// controller went off line during the run). Write errors leave the block out
// silently.
void WriteRunLogHeader(const std::string& logPath);
void WriteRunLogFooter(const std::string& logPath);

// A line added to the run log's block while one is open (its header written,
// its footer still due); nothing otherwise.
void NoteInRunLog(const std::string& logPath, const std::string& line);

// "mm:ss  (mm:ss)" below an hour, "hh:mm:ss  (hh:mm:ss)" from 3600 seconds on.
std::string FormatElapsedTime(int32_t seconds);

}  // namespace qv
