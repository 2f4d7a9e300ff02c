/*
 * Records procedure ids and text lines in two rings in memory, and writes a debug log to disk.
 * TraceMarkRecord fills the id ring and adds timings and wrap marks to the text ring through
 * TraceTextRecord. These two rely on the inline wrappers to test TraceOn, while the log functions
 * test it themselves. SizeTraceRings must run first, or the rings stay empty and record nothing.
 */
#include "app/config/trace.h"

#include "app/config/work_files.h"
#include "app/vb/vb.h"
#include "app/link/state.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"

namespace qv {

namespace {
// Marks where the newest id ends in the ring.
constexpr int16_t kRingEndMark = 9999;
constexpr int64_t kDebugLogLimit = 5000000;
}  // namespace

// Earlier records are dropped. A bound of 0 leaves one slot, enough for the text ring but too
// small for ids.
void SizeTraceRings(int32_t upperBound) {
    if (upperBound < 0) upperBound = 0;
    gConfig.TraceIds.assign(static_cast<size_t>(upperBound) + 1, 0);
    gConfig.TraceTexts.assign(static_cast<size_t>(upperBound) + 1, std::string());
    gConfig.TraceIdIndex = 0;
    gConfig.TraceTextIndex = 0;
}

void TraceTextRecord(const std::string& text) {
    if (text.empty()) return;
    const bool dash = text[0] == '-';
    // Consecutive dash lines collapse into one, so repeated wraps of the id ring do not fill the
    // text ring.
    if (dash && gConfig.TraceLastWasDash) return;
    auto& ring = gConfig.TraceTexts;
    // A ring that was never sized records nothing.
    if (ring.empty() || gConfig.TraceTextIndex < 0 ||
        gConfig.TraceTextIndex >= static_cast<int32_t>(ring.size()))
        return;
    ring[gConfig.TraceTextIndex] = vb::Str(gConfig.TraceIdIndex) + " " + text;
    gConfig.TraceLastWasDash = dash;
    ++gConfig.TraceTextIndex;
    // The last slot stays unused: with five slots, indexes 0 to 3 are filled before it wraps.
    if (gConfig.TraceTextIndex >= static_cast<int32_t>(ring.size()) - 1) gConfig.TraceTextIndex = 0;
}

void TraceMarkRecord(int16_t id) {
    const double now = GetClock().SecondsSinceMidnight();
    // An id below 1 logs the time since the latest positive id, which may belong to a nested
    // procedure.
    if (id < 1)
        TraceTextRecord("T: " + vb::Format(now - gConfig.TraceStartTime, "0.#####0"));
    else
        gConfig.TraceStartTime = now;

    auto& ring = gConfig.TraceIds;
    const int32_t upper = static_cast<int32_t>(ring.size()) - 1;
    if (upper < 1 || gConfig.TraceIdIndex < 0 || gConfig.TraceIdIndex > upper) return;
    ring[gConfig.TraceIdIndex] = id;
    ++gConfig.TraceIdIndex;
    if (gConfig.TraceIdIndex >= upper) {
        gConfig.TraceIdIndex = 0;
        TraceTextRecord("-");
    }
    // Must follow the wrap, which keeps the index below upper and so index + 1 inside the ring.
    ring[gConfig.TraceIdIndex + 1] = kRingEndMark;
}

std::string DebugLogPath() { return JoinPath(ProgramFolder(), "debug.txt"); }

void DebugLog(const std::string& text) {
    if (!gConfig.TraceOn) return;
    const std::string path = DebugLogPath();
    // The size is tested before appending, so the file can pass the limit by one entry.
    if (FileLength(ResolvePath(path, NameCase::Exact)) > kDebugLogLimit) RemoveWorkFile(path);
    const std::string stamp = vb::FormatDateTime(GetClock().Now(), "Short Time");
    AppendToWorkFile(path, {stamp + " - " + text});
}

void DebugLogPositions(const std::string& caption, std::span<const int32_t> fields) {
    if (!gConfig.TraceOn) return;
    // A short span gives 0 for the missing fields instead of reading past its end.
    auto field = [&](size_t i) { return vb::Str(i < fields.size() ? fields[i] : 0); };
    auto position = [&](const char* name, float value, size_t i) {
        return std::string("    ") + name + "!  = " + vb::Str(value, true) + ",    ISParam(" + std::to_string(i) +
               ")= " + field(i);
    };
    AppendToWorkFile(DebugLogPath(),
                    {vb::FormatDateTime(GetClock().Now(), "hh:mm:ss") + "   " + caption,
                     "CommandResponse$ = " + gLink.CommandResponse, position("mxpos", gLink.mxpos, 1),
                     position("mypos", gLink.mypos, 3), position("mzpos", gLink.mzpos, 2),
                     position("mapos", gLink.mapos, 4), " "});
}

}  // namespace qv
