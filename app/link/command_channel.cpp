#include "app/link/command_channel.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/config/text_filters.h"
#include "app/config/trace.h"
#include "app/interp/state.h"
#include "app/link/card_transport.h"
#include "app/link/command_set.h"
#include "app/link/contour_buffer.h"
#include "app/link/off_line.h"
#include "app/link/packet_link.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/link/stopping_keys.h"
#include "app/mainwin/state.h"
#include "app/prompts/wait_time.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr int32_t kBoardAddress = 1;
// The receive mode whose time limits are the short ones.
constexpr int32_t kShortLimitsMode = 1;
// A reply field beyond this ends the split, as the reply array holds 0..6.
constexpr int kMaxReplyFields = 6;

bool SameLetter(const std::string& a, const std::string& b) { return vb::UCase(a) == vb::UCase(b); }

void CardGet() {
    std::string line;
    const int rc = CardReadLine(line);
    if (rc != 0) {
        ErrorHandler(static_cast<int16_t>(rc), "DriverGet", vb::ErrorDescription(rc));
        return;
    }
    gLink.CommandResponse = line;
    SplitReplyFields(gLink.CommandResponse, true);
}

// The read waited for an answer that did not come in time: not a read with
// nothing outstanding, nor the board's parameter error.
bool AnswerTimedOut(int32_t status, bool awaited, const std::string& received) {
    return status == kLinkTimeout && awaited && !(received.size() >= 2 && received[1] == '\x0E');
}

// After its stop the board holds no move. Whatever else acts on the motion
// may give it one again (the hold "{" keeps the move it holds); what asks
// it, ends its jogging or switches an output off does not.
void NoteWhatTheBoardHolds(const CommandLookup& command) {
    if (DropsTheMove(command.text)) gLink.BoardHoldsNoMove = -1;
    else if (StopsTheMachine(command) || !MayGoOutWhileEnding(command, true, false)) gLink.BoardHoldsNoMove = 0;
}

// Once the program is ending (a termination signal), nothing that moves the
// machine or sets its rates reaches the controller, whichever loop sends it:
// only what asks, stops, ends jogging or switches an output off
// (MayGoOutWhileEnding). A signal that has come but waits for the program
// is taken first: its stop goes out before the command is refused, not
// after a move the loop would make before it next lets events in. A
// refused command is left out as a command the board will not answer
// (CommandNotSent): its read returns at once with nothing, and the loop
// that sent it, told to give up (QuitRequested), ends as at a stop.
bool RefusedWhileEnding(const CommandLookup& command, bool qb710) {
    const auto passes = [&] { return MayGoOutWhileEnding(command, qb710, gLink.BoardHoldsNoMove != 0); };
    if (passes()) return false;
    TakeWaitingEndSignal();
    // The signal's own stop may have dropped the move a release of the hold
    // would have let go on: the release then goes out, and the board is not
    // left holding.
    if (!gMainWin.SignalEndRequested || passes()) return false;
    if (gConfig.TraceOn) DebugLog("DriverSend refused, the program is ending: " + command.text);
    gLink.CommandNotSent = -1;
    return true;
}

// DriverSend's work on a command looked up once.
void Send(const CommandLookup& found, bool traceFlag) {
    const std::string& command = found.text;
    if (gConfig.TraceOn) DebugLog(std::string("DriverSend ") + (traceFlag ? "True" : "False") + ": " + command);
    gLink.mContinuousContour.BufferingMoves = 0;
    gLink.CommandNotSent = 0;
    const bool qb710 = ControllerIsQB710();
    if (RefusedWhileEnding(found, qb710)) return;
    if (!qb710) {
        if (StopsTheMachine(found)) StopWentOut();
        else if (SetsTheMachineGoing(found, false)) MotionWentOut();
        CardWriteLine(command);
        return;
    }
    // WriteToBoard drops what would reach a link off line; this earlier
    // check keeps such a command from the contour policy too, whose
    // bookkeeping (a buffer closed and watched, a move noted as sent) would
    // otherwise record moves the board never got.
    if (!gLink.QB710InUse) return;
    if (ContourPolicyTakes(found)) return;
    // Left out here, the command gets no answer: its sender's read must not
    // wait for one, nor take the silence for a lost board.
    if (command.empty() || (gInterp.gProgramCancelled && (command[0] == 'M' || command[0] == 'm'))) {
        gLink.CommandNotSent = -1;
        return;
    }
    WriteToBoard(found);
}

}  // namespace

bool ControllerIsQB710() {
    // Letter by letter, without a copy: every command and every time estimate
    // asks. Only ASCII letters upper-case to ASCII letters, so this is the
    // same as comparing the upper-cased type.
    const std::string& type = gParams.ControllerType;
    static constexpr char kQB710[] = "QB710";
    if (type.size() != sizeof kQB710 - 1) return false;
    for (size_t i = 0; i < type.size(); ++i) {
        const char c = type[i] >= 'a' && type[i] <= 'z' ? static_cast<char>(type[i] - 'a' + 'A') : type[i];
        if (c != kQB710[i]) return false;
    }
    return true;
}

std::string CommErrorText(const std::string& response, int status, const std::string& message) {
    const std::string q = "\"";
    return "QB710 Communication Error. \r\n\r\n     Response = " + q + response + q + "\r\n     Status = " +
           std::to_string(status) + "\r\n     Message = " + q + message + q +
           "     \r\n\r\nCheck power, cables and re-start software!\r\n\r\nContinue QB710 communications?";
}

void SplitReplyFields(const std::string& reply, bool clearFirst) {
    if (clearFirst)
        for (auto& field : gLink.ISParam) field = 0;
    std::string text;
    for (char c : reply)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) text.push_back(c);
    size_t start = 0;
    for (int k = 1;; ++k) {
        size_t comma = text.find(',', start);
        std::string field = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (comma == std::string::npos && field.empty()) return;
        if (k > kMaxReplyFields) return;
        auto v = vb::CLng(vb::Val(field));
        if (!v.ok()) return;
        gLink.ISParam[k] = v.value;
        if (comma == std::string::npos) return;
        if (comma + 1 > 32767) return;
        gInterp.ParsePos = static_cast<int16_t>(comma + 1);
        start = comma + 1;
    }
}

void DriverSend(const std::string& command, bool traceFlag) { Send(LookUpCommand(command), traceFlag); }

void WriteToBoard(const std::string& command) { WriteToBoard(LookUpCommand(command)); }

void WriteToBoard(const CommandLookup& command) {
    // An exchange on the way here may have taken the link off line (No to
    // the communication question, whose own stop has gone out by then): the
    // command it was made for, and whatever its sender goes on with, stay
    // here.
    if (!gLink.QB710InUse) return;
    // The contour buffer writes here what it held or closes with.
    if (RefusedWhileEnding(command, true)) return;
    if (StopsTheMachine(command)) StopWentOut();
    else if (SetsTheMachineGoing(command, true)) MotionWentOut();
    NoteWhatTheBoardHolds(command);
    qbXmitPacket(command.text, kBoardAddress, gLink.qbport);
}

void DriverGet(const std::string& waitFlag, const std::string& expect, bool vDoEvents, bool showErrors) {
    gLink.CommandResponse.clear();
    if (gConfig.TraceOn) DebugLog("DriverGet expecting \"" + expect + "\", wait " + waitFlag);
    if (!ControllerIsQB710()) {
        // A card answers only what it was sent: a command left out has no
        // reply line to take, and no earlier field may pass for its result.
        if (gLink.CommandNotSent) {
            SplitReplyFields("", true);
            if (gConfig.TraceOn) DebugLog("DriverGet done: the command was not sent");
            return;
        }
        CardGet();
        if (gConfig.TraceOn) DebugLog("DriverGet done: " + gLink.CommandResponse);
        return;
    }
    if (!gLink.QB710InUse) return;
    if (gLink.CommandNotSent) {
        if (gConfig.TraceOn) DebugLog("DriverGet done: the command was not sent");
        return;
    }

    std::string received(1024, '\0');
    std::string message(1024, '\0');
    int retries = 0;
    // A board being stopped that may not hear it, or a program that is
    // ending: nothing is asked, and the board is waited for only briefly.
    const bool unheard = gLink.GoingOffLine || gMainWin.QuitRequested;
    for (;;) {
        if (gLink.BoardSilent) {
            // Stopping a board that does not answer: the command was
            // written for it to read if it can; no answer is awaited.
            gLink.ResponseOutstanding = 0;
            break;
        }
        if (gConfig.TraceOn) DebugLog("DriverGet read " + std::to_string(retries + 1));
        const bool awaited = gLink.ResponseOutstanding != 0;
        const int32_t mode = unheard ? kShortLimitsMode : 0;
        int32_t status = qbProcessChar(received, gLink.qbport, kBoardAddress, message, mode);
        if (gConfig.TraceOn)
            DebugLog("DriverGet status " + std::to_string(status) + ": " + StripAtNull(received) + " " +
                     StripAtNull(message));
        if (waitFlag == "Y") WaitTime(0.05f, vDoEvents ? -1 : 0);
        gLink.CommandResponse = vb::Trim(StripAtNull(received));
        const bool timedOut = AnswerTimedOut(status, awaited, received);
        if (unheard) {
            if (timedOut) gLink.BoardSilent = -1;
            if (status == kLinkTimeout) break;
        }
        bool waitAgain = false;
        if (status == kLinkTimeout && showErrors && !unheard) {
            const MachineAsks link;
            int answer = MsgBox(CommErrorText(gLink.CommandResponse, status, StripAtNull(message)),
                                vbYesNo + vbCritical, kSystemMessage);
            if (answer == vbNo) {
                TakeLinkOffLine();
                gLink.CommandResponse = vb::Trim(StripAtNull(received));
            } else if (timedOut && retries < 5) {
                // Yes: the command is still unanswered and its answer may yet
                // come (a board that was silent for a while answers what it
                // was sent once it listens again): the next read waits for
                // it, instead of finding nothing outstanding.
                gLink.ResponseOutstanding = -1;
                waitAgain = true;
            }
        }
        if (gLink.mContinuousContour.OpenParenIssued && (SameLetter(expect, "M") || SameLetter(expect, "V")))
            gLink.CommandResponse = expect;
        if (waitAgain) {
            ++retries;
            continue;
        }
        const bool wrongLetter = !SameLetter(received.substr(0, 1), expect);
        if (wrongLetter && !received.empty() && !expect.empty() && retries < 5) {
            ++retries;
            if (gLink.QB710InUse == 1) continue;
        }
        break;
    }
    if (SameLetter(expect, "E")) SplitReplyFields(gLink.CommandResponse, false);
    if (gConfig.TraceOn) DebugLog("DriverGet done: " + gLink.CommandResponse);
}

void SendAndGet(const std::string& command, bool traceFlag) {
    const CommandLookup found = LookUpCommand(command);
    Send(found, traceFlag);
    if (gLink.mContinuousContour.BufferingMoves != 0) return;
    DriverGet("", ReplyLetter(found), false, true);
}

std::string DrainReply(int32_t mode) {
    std::string received(1024, '\0'), message;
    qbProcessChar(received, gLink.qbport, kBoardAddress, message, mode);
    return vb::Trim(StripAtNull(received));
}

}  // namespace qv
