/*
 * Keeps the splash window's state in gMainWin.Splash and tells the splash view after each change,
 * so the functions here draw nothing themselves.
 */
#include "app/mainwin/splash.h"

#include "app/mainwin/state.h"
#include "app/mainwin/version.h"
#include "app/mainwin/view.h"
#include "app/screen.h"

namespace qv {

namespace {
void Changed() { gScreen.splash->SplashChanged(); }
}  // namespace

void ShowSplash() {
    SplashForm& s = gMainWin.Splash;
    s = SplashForm{};
    s.lblVersion = VersionLabel();
    s.tmrLoadTimerInterval = 125;
    s.tmrLoadTimerEnabled = -1;
    s.Loaded = -1;
    Changed();
}

// TickCount starts at 0, so the first round grows to six dots; the seventh tick resets it to 1,
// and later rounds reach five.
void SplashTimerTick() {
    SplashForm& s = gMainWin.Splash;
    if (!s.Loaded) return;
    ++s.TickCount;
    s.lblLoading += ".";
    if (s.TickCount == 7) {
        s.TickCount = 1;
        s.lblLoading = "Loading";
    }
    Changed();
}

void SplashPleaseWait() {
    SplashForm& s = gMainWin.Splash;
    s.lblLoadingFontSize = 11;
    s.lblLoading = "Please Wait!";
    s.tmrLoadTimerEnabled = 0;
    Changed();
}

void UnloadSplash() {
    gMainWin.Splash.Loaded = 0;
    gMainWin.Splash.tmrLoadTimerEnabled = 0;
    Changed();
}

}  // namespace qv
