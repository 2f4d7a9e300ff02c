#pragma once
// What the library shows goes through the hooks a program installed; with
// none installed nothing is shown.
#include <cstdint>

namespace qblink {

void ShowMessage(const char* text);
// The box for a failed Siolink call: -1 and -3 have one, other codes none.
void ShowSioError(int32_t code);

void DeviceWindowShow();
void DeviceWindowCount(const char* caption);
void DeviceWindowClose();

// Two-line texts are joined by a line feed and a carriage return, in that order.
#define QBLINK_NEWLINE "\n\r"

}  // namespace qblink
