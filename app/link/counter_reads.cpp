#include "app/link/counter_reads.h"

#include <vector>

#include "app/config/trace.h"
#include "app/vb/vb.h"
#include "app/display/main_controls.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/packet_link.h"
#include "app/link/reply_check.h"
#include "app/link/state.h"
#include "app/link/step_conversion.h"
#include "app/link/tool_position.h"
#include "app/mainwin/state.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace qv {

namespace {

// The counter query of the QB710 ("e" on the cards).
const char* const kCounterQuery = "E";
// Bounds of the stable counter read (with kCounterSettleSeconds) and of
// the wait for a reply letter.
constexpr int kMaxCounterChecks = 1000;
constexpr int kMaxLetterReads = 20;

const char* const kCountersUnsettledText =
    "The QB710 counters did not settle: no two readings in a row agreed.\r\r"
    "The position shown may not be where the machine stands.";

bool LinkOpenInMachineMode() { return gLink.QB710InUse && gDisplay.MachineMode; }

bool StartsWith(const std::string& text, const std::string& letter) {
    return !text.empty() && vb::UCase(text.substr(0, 1)) == vb::UCase(letter);
}

void SetX(int32_t steps) {
    if (auto d = StepsToDistX(steps); d.ok()) gLink.mxpos = d.value;
}
void SetY(int32_t steps) {
    if (auto d = StepsToDistY(steps); d.ok()) gLink.mypos = d.value;
}
void SetZ(int32_t steps) {
    if (auto d = StepsToDistZ(steps); d.ok()) gLink.mzpos = d.value;
}

int32_t RegisterBit(const char* query, bool waitForLetter) {
    SendAndGet(query, false);
    if (waitForLetter) WaitForResponseLetter(ReplyLetter(query));
    auto v = vb::CLng(vb::Val(vb::Mid(gLink.CommandResponse, 2)));
    return v.ok() ? (v.value & 1) : 0;
}

// A counter reply, from the board or a card, tells where the machine
// stands: the position is the controller's again, after a stop as after a
// move given up on.
void PositionReported() {
    gLink.PositionBeforeStop = 0;
    if (gLink.PositionUnconfirmed != 0) {
        gLink.PositionUnconfirmed = 0;
        // The move given up on left the targets and the block words where
        // the board last answered: they follow it to where it stands now.
        ProgramAndDrawnToolAtTool();
        ReadoutReported();
    }
}

}  // namespace

void ParseCounterResponse(const std::string& reply, int32_t* fields) {
    std::string text = reply;
    if (!text.empty() && (text[0] == 'E' || text[0] == 'e')) text.erase(0, 1);
    std::vector<int32_t> values;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (values.size() < 6) {
            auto v = vb::CLng(vb::Val(field));
            if (!v.ok()) return;
            values.push_back(v.value);
        }
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    if (values.size() < 4) {
        DebugLog("*** E Command returned unexpected result.  vEResponse = " + reply);
        return;
    }
    for (int k = 1; k <= 4; ++k) fields[k] = values[static_cast<size_t>(k - 1)];
    SetX(values[0]);
    SetY(values[2]);
    SetZ(values[1]);
    gLink.mapos = StepsToDistA(values[3]);
    if (values.size() >= 5) fields[5] = values[4];
    PositionReported();
}

void ReadCounters() {
    if (!ControllerIsQB710()) {
        SendAndGet("e");
        SetX(gLink.ISParam[2]);
        SetZ(gLink.ISParam[3]);
        SetY(gLink.ISParam[4]);
        gLink.mapos = StepsToDistA(gLink.ISParam[5]);
        if (StartsWith(gLink.CommandResponse, ReplyLetter("e"))) PositionReported();
        return;
    }
    if (!LinkOpenInMachineMode()) return;
    SendAndGet(kCounterQuery);
    WaitForResponseLetter(ReplyLetter(kCounterQuery));
    CollectCounterResponse();
    ParseCounterResponse(gLink.CommandResponse, gLink.ISParam);
}

CounterCheck chkQB_Count(const std::string& waitFlag) {
    if (!gLink.QB710InUse) return CounterCheck::Settled;
    SetStatusText(2, "STATUS: Reading Counters... Please Wait!");
    DisableMainControls();
    const std::string pause = waitFlag == "N" ? "N" : "Y";
    const std::string letter = ReplyLetter("e");
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    int repeats = 0;  // shared by every pass of the call
    CounterCheck check = CounterCheck::Unanswered;
    for (int pass = 0;; ++pass) {
        DriverSend("e");
        const std::string remembered = gLink.CommandResponse;
        DriverGet(pause, letter, true, true);
        while (!StartsWith(gLink.CommandResponse, letter) && repeats < 3) {
            ++repeats;
            DriverGet(pause, letter, true, true);
        }
        gInterp.ParsePos = 0;
        if (!gLink.CommandResponse.empty()) gLink.CommandResponse.erase(0, 1);
        const bool lost = !gLink.QB710InUse || gMainWin.QuitRequested;
        const bool repeated = !lost && gLink.CommandResponse == remembered;
        const bool reading = IsCounterReply("E" + gLink.CommandResponse);
        // Callers read here after the run flag has been cleared, so only the
        // bounds, a link gone off line or the end of the program stop the
        // reads. A board whose readings never settle (still moving, or
        // garbled) leaves its last good reading, and the operator is told.
        // A board that answers nothing ends the reads as well (the
        // communication questions have told the operator), with nothing
        // read: the fields kept are those of an earlier reading.
        const bool timeUp =
            pass + 1 >= kMaxCounterChecks || clock.MonotonicSeconds() - start >= kCounterSettleSeconds;
        if (repeated || lost || timeUp) {
            check = !reading ? CounterCheck::Unanswered : repeated ? CounterCheck::Settled : CounterCheck::Unsettled;
            if (reading) ParseCounterResponse(gLink.CommandResponse, gLink.ISParam2);
            if (!repeated && !lost) MsgBox(kCountersUnsettledText, vbOKOnly + vbExclamation, kSystemMessage);
            break;
        }
    }
    EnableMainControls();
    SetStatusText(2, "STATUS: Idle");
    return check;
}

void QueryLimitStatus(const std::string& query) {
    if (!ControllerIsQB710() || !gLink.QB710InUse) return;
    const std::string letter = ReplyLetter(query);
    DriverSend(query);
    DriverGet("Y", letter, true, true);
    for (int i = 0; i < 10 && !StartsWith(gLink.CommandResponse, letter); ++i) DriverGet("Y", letter, true, true);
    static const struct {
        const char* reply;
        int32_t code;
    } table[] = {{"/1", 2}, {"/2", 1}, {"/3", 4}, {"/4", 3}, {"/5", 6},
                 {"/6", 5}, {"/7", 8}, {"/8", 7}, {"[0", 51}};
    const std::string head = gLink.CommandResponse.substr(0, 2);
    for (const auto& row : table)
        if (head == row.reply) gLink.ISParam[2] = row.code;
}

int16_t ReadRegisterBit(int16_t selector) {
    switch (selector) {
        case 0: {
            bool all = true;
            for (int i = 0; i < 5; ++i) {
                if (!RegisterBit(">52", true)) all = false;
                if (!RegisterBit(">50", false)) all = false;
            }
            return all ? 1 : 0;
        }
        case 1: return static_cast<int16_t>(RegisterBit(">16327", true));
        case 2: return static_cast<int16_t>(RegisterBit(">50", true));
        case 3: return static_cast<int16_t>(RegisterBit(">190", true));
        case 4: return static_cast<int16_t>(RegisterBit(">47", true));
        default: return 0;
    }
}

void ProcessQB_Buf(bool pumpEvents, int32_t mode) {
    if (!gLink.QB710InUse) return;
    const std::string reply = DrainReply(mode);
    if (pumpEvents) PumpEvents();
    gLink.CommandResponse = reply;
    if (gLink.CommandResponse.size() >= 2) ParseCounterResponse(gLink.CommandResponse, gLink.ISParam);
}

bool ReadCountersBriefly(bool pumpEvents) {
    LinkState& l = gLink;
    if (!l.QB710InUse) return false;
    // A board that has been silent is not sent one more query for every read,
    // to answer all at once when it listens again: the one it has is waited
    // for. Not once anything else went out, though: that command's answer
    // is the one awaited then, and the late reply is dropped before it.
    bool awaitEarlier = false;
    if (l.BriefReadUnanswered != 0 && l.qbport != 0 && l.BriefReadUnanswered == l.CommandsSent)
        awaitEarlier = GetClock().MonotonicSeconds() - l.BriefReadUnansweredSince < kBriefReaskSeconds;
    if (awaitEarlier) l.ResponseOutstanding = -1;
    else DriverSend(kCounterQuery);
    // Taken before the window events come in, which may send commands of
    // their own.
    const int64_t query = l.CommandsSent;
    ProcessQB_Buf(pumpEvents, kBriefReplyMode);
    const bool answered = !l.CommandResponse.empty();
    if (!answered && !awaitEarlier) l.BriefReadUnansweredSince = GetClock().MonotonicSeconds();
    l.BriefReadUnanswered = answered ? 0 : query;
    return answered;
}

void WaitForResponseLetter(const std::string& letter) {
    if (!LinkOpenInMachineMode()) return;
    // A stream of other replies ends after a bounded number of reads.
    for (int reads = 0; reads < kMaxLetterReads; ++reads) {
        if (gLink.CommandResponse.empty() || StartsWith(gLink.CommandResponse, letter)) return;
        DriverGet("", letter, false, true);
    }
}

void CollectCounterResponse() {
    if (!LinkOpenInMachineMode()) return;
    const std::string letter = ReplyLetter(kCounterQuery);
    if (gLink.CommandResponse.empty()) DriverGet("", letter, false, false);
    std::string lastE;
    bool found = false;
    for (int i = 0; i < 6 && !gLink.CommandResponse.empty(); ++i) {
        if (StartsWith(gLink.CommandResponse, letter)) {
            lastE = gLink.CommandResponse;
            found = true;
        }
        DriverGet("", "", false, false);
    }
    if (found) gLink.CommandResponse = lastE;
}

void FlushContourBuffer() {
    if (!gLink.ContinuousContour || !gDisplay.MachineMode || !gLink.QB710InUse) return;
    // The query that ends the buffer reads the counters, and its reply is
    // taken as any counter read's: after a board was lost it may be the
    // first that tells where the board stands.
    ReadCounters();
}

}  // namespace qv
