#pragma once
// Reading the controller's step counters, limit switches and registers, and
// draining replies from the QB710's reply stream.
#include <cstdint>
#include <string>

namespace qv {

// Reads the counters into the machine position (nothing while the QB710 link
// is closed or in graphic mode). A counter reply, the board's or a card's,
// makes the position the controller's again after a stop (PositionBeforeStop).
void ReadCounters();
// Parses a counter reply ("E" optional, then X, Z, Y, A and an optional fifth
// field) into fields 1..5 of `fields` and the machine position. Fewer than
// four fields change nothing; a counter reply confirms the machine position
// after a move given up on (PositionUnconfirmed) and ends a read-out of a
// lost board's last position (ReadoutReported).
void ParseCounterResponse(const std::string& reply, int32_t* fields);
// How a stable counter read ended.
enum class CounterCheck {
    Settled,     // two counter replies in a row agreed
    Unsettled,   // it gave up on a counter reply that did not repeat
    Unanswered,  // its last reply was none: the board did not answer (or garbled it)
};
// Reads the counters into ISParam2 until two successive readings agree;
// waitFlag "N" reads without the 0.05 s pause. A garbled reading changes
// nothing; two replies in a row that are no counter reply (a silent board's
// empty ones) end the read too. Gives up when the link goes off line or the
// program is to end, and after 1000 readings or kCounterSettleSeconds (the
// last good reading counts and the operator is told). However it ended, a
// read whose last reply was no counter reply has read nothing (Unanswered):
// ISParam2 and the machine position keep an earlier reading.
CounterCheck chkQB_Count(const std::string& waitFlag);
inline constexpr double kCounterSettleSeconds = 15.0;
// Asks the QB710 for its limit state ("/" or "["); a closed limit or an open
// shield leaves its move result code in ISParam field 2.
void QueryLimitStatus(const std::string& query);
// Bit 0 of the board's registers: selector 0 ">52" and ">50" five times each
// (1 only when all are set), 1 ">16327", 2 ">50", 3 ">190", 4 ">47"; else 0.
int16_t ReadRegisterBit(int16_t selector);
// Collects the pending QB710 reply into CommandResponse, in the receive
// mode `mode` (packet_link.h); a counter reply goes into ISParam and the
// machine position.
void ProcessQB_Buf(bool pumpEvents, int32_t mode = 0);
// The counters read for a window that must not wait on the board: "E" is
// sent (unless, on the serial link, the one an earlier brief read sent is
// still unanswered, no other command went out since and it is less than
// kBriefReaskSeconds old: its reply is taken instead), and its reply is
// awaited a tenth of a second at most (kBriefReplyMode) and taken as
// ProcessQB_Buf takes it, with window events let in afterwards when
// `pumpEvents`. Nothing is asked. True when the board answered.
bool ReadCountersBriefly(bool pumpEvents = false);
// A board that never got the query it was sent (it was reset, or the line
// was lost and came back) is asked again after this long.
inline constexpr double kBriefReaskSeconds = 10.0;
// Reads further replies until one begins with the letter (at most 20).
void WaitForResponseLetter(const std::string& letter);
// Drains the reply stream and keeps its last counter reply.
void CollectCounterResponse();
// Ends an open contour buffer with "E", a counter read (ReadCounters).
void FlushContourBuffer();

}  // namespace qv
