#pragma once
// The controller-communication window QB710CommError ("QB710 Communication"):
// the operator retries the controller, continues off line, or stops checking
// for the rest of the session. The choice lands in the link's CommErrorAnswer.
// The window is gScreen.commError (app/mainwin/view.h).

namespace qv {

// The window's fixed texts.
inline constexpr const char* kQB710CommErrorCaption = "QB710 Communication";
inline constexpr const char* kQB710CommErrorLines[] = {
    "The QB710 does not appear to be online.", "Make sure your QB710 controller is turned on.",
    "Make sure the correct communications cable", "is plugged in."};
inline constexpr const char* kRetryControllerCaption = "&Retry Controller";
inline constexpr const char* kContinueOfflineCaption = "&Continue Offline";
inline constexpr const char* kSkipCheckingCaption = "Skip checking for a controller connection for this session.";

// Loads the window (CommErrorAnswer 2), shows it modally and leaves the answer:
// 1 retry, 2 continue off line (ControllerStatus 0), 99 skip checking.
void ShowQB710CommError();

}  // namespace qv
