#include "app/link/link_tap.h"

#include "app/config/text_filters.h"
#include "app/config/trace.h"
#include "app/link/comm_log.h"
#include "app/manual/state.h"

namespace qv {

const LinkTap kBoardTap{"QB", &gManual.CommLogBoard};
const LinkTap kCardTap{"MV", &gManual.CommLogDriver};

// The texts are put together only while the trace is on: the tap sits on every
// command's road.
void TapSent(const LinkTap& tap, const std::string& text) {
    if (gConfig.TraceOn) TraceTextRecord(tap.tag + std::string(".") + text);
    if (*tap.logSwitch != 0) Txd(text);
}

void TapReceived(const LinkTap& tap, const std::string& text) {
    if (gConfig.TraceOn) TraceTextRecord(tap.tag + std::string(">") + text);
    if (*tap.logSwitch != 0) Rxd(StripAtNull(text));
}

}  // namespace qv
