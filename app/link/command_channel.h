#pragma once
// The one command channel to the motion controller. The controller type picks
// the destination: the QB710 board over the packet link (or USB), every other
// type over the card device "VXKEN   ".
#include <cstdint>
#include <string>

namespace qv {

struct CommandLookup;  // app/link/command_set.h

// Sends one command. traceFlag only marks the command in the debug trace.
// An empty command, a move while the run is stopped (gProgramCancelled), and
// once the program is ending (a termination signal, taken here first when
// it waits) any command but one that asks, stops, ends jogging or switches
// an output off, or releases the QB710's hold after its stop
// (MayGoOutWhileEnding, on both controllers' roads), are not
// sent (CommandNotSent): the read after them returns at once with an empty
// reply, asking nothing (on the card road every reply field 0).
void DriverSend(const std::string& command, bool traceFlag = true);

// Reads the reply into CommandResponse (and, for card replies and QB710 "E"
// replies, into ISParam).
//   waitFlag   "Y" pauses 0.05 s after the read; "" or "N" does not
//   expect     the letter the reply should begin with ("" any), case-insensitive
//   vDoEvents  the pause pumps window events
//   showErrors a time-out asks whether to go on or take the program off line:
//              Yes waits again for the same answer, No stops the board as
//              far as it hears and goes off line (TakeLinkOffLine)
// Once the program is ending (QuitRequested) nothing is asked: the board is
// waited for briefly, and after one answer has not come what is still sent
// is only written, as for a board being taken off line.
void DriverGet(const std::string& waitFlag, const std::string& expect, bool vDoEvents, bool showErrors);

// The common exchange: sends the command, then reads its reply at once with
// the letter the command table gives it (ReplyLetter), asking the operator
// on a time-out. No read follows when the contour buffer took the command
// and no reply will come. traceFlag as for DriverSend.
void SendAndGet(const std::string& command, bool traceFlag = true);

// Frames and writes one command to the QB710 board as it is, past the
// contour policy and with no reply read: the one way onto the board's line
// for every command (DriverSend and the contour buffer come through here;
// only the packet link's own opening query and rate change, which bring the
// line up, write past it). Nothing is written once the link is off line,
// and once the program is ending only what DriverSend would send then.
void WriteToBoard(const std::string& command);
// The same for a command its sender has looked up already.
void WriteToBoard(const CommandLookup& command);

// The reply drain: takes up the next reply the QB710 has sent, without
// sending, and gives it up to its first NUL, trimmed. `mode` is the receive
// mode (packet_link.h): kBriefReplyMode for a read that must not wait long.
std::string DrainReply(int32_t mode = 0);

// True when the upper-cased controller type is "QB710".
bool ControllerIsQB710();

// Splits a reply into ISParam fields 1..6: letters dropped, cut at ",", each
// field read leniently and rounded half to even. On the card path the fields
// not present become 0 (clearFirst); on the QB710 path they keep their values.
void SplitReplyFields(const std::string& reply, bool clearFirst);

// The communication-error question for a read that ended with `status`.
std::string CommErrorText(const std::string& response, int status, const std::string& message);

}  // namespace qv
