#pragma once
// The one record of the traffic on a controller link: every text a link sends
// or receives goes to the procedure trace under the link's tag and, while the
// link's switch is on, to the communication log. The transports call it where
// the text crosses the line; a further link (a drive, a library) brings its
// own tag and switch.
#include <cstdint>
#include <string>

namespace qv {

struct LinkTap {
    const char* tag;           // trace prefix: tag + "." sent, tag + ">" received
    const int16_t* logSwitch;  // the communication log takes the traffic while it is not 0
};

// The QB710 board (serial frames and USB reports) and the cards' device.
extern const LinkTap kBoardTap;
extern const LinkTap kCardTap;

// A text sent: trace and the log's sent line.
void TapSent(const LinkTap& tap, const std::string& text);
// A text received: the trace takes it whole; the log takes it up to its first
// NUL (a receive buffer that nothing filled logs as an empty line, which the
// log leaves out).
void TapReceived(const LinkTap& tap, const std::string& text);

}  // namespace qv
