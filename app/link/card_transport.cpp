/*
 * Passes lines to and from the device channel, tapping a command before its write and a reply only
 * after a successful read.
 */
#include "app/link/card_transport.h"

#include "app/link/link_tap.h"
#include "platform/device_channel.h"

namespace qv {

void CardWriteLine(const std::string& command) {
    TapSent(kCardTap, command);
    GetDeviceChannel().WriteLine(command);
}

int CardReadLine(std::string& line) {
    const int rc = GetDeviceChannel().ReadLine(line);
    if (rc != 0) return rc;
    TapReceived(kCardTap, line);
    return 0;
}

}  // namespace qv
