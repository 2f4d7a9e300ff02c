/*
 * Keeps the main window's place in the registry and brings it back, with lengths in twips worked
 * out from the screen's pixels. Reading and saving both pass through ClampPlacement, so a value
 * stored on a larger screen is corrected on reading and a stray one before it is stored. The size
 * is settled first, because the limits of the position depend on it.
 */
#include "app/mainwin/placement.h"

#include <algorithm>
#include <cmath>

#include "app/config/registry_settings.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// The smallest window the operator can drag to, in pixels.
constexpr double kMinWidthPx = 632, kMinHeightPx = 500;

// `low` wins when the limits cross: on a screen smaller than the minimum window, Clamp(5, 10, 3)
// gives 10.
double Clamp(double value, double low, double high) { return std::max(low, std::min(value, std::max(low, high))); }

// A stored number; text that is no number counts as missing.
double StoredNumber(const char* name, double defaultValue) {
    // The empty default makes a missing value look like empty text, which takes `defaultValue`
    // below.
    const RegSetting value = GetRegSetting(name, RegSetting(""));
    if (value.isNumber) return value.number;
    if (value.text.empty() || !vb::IsNumeric(value.text)) return defaultValue;
    return vb::Val(value.text);
}

double ScreenWidthTwips(const ScreenMetrics& s) { return double(s.WidthPx) * s.TwipsPerPixelX; }
double ScreenHeightTwips(const ScreenMetrics& s) { return double(s.HeightPx) * s.TwipsPerPixelY; }

}  // namespace

WindowPlacement ClampPlacement(const WindowPlacement& p, const ScreenMetrics& screen) {
    const double screenW = std::round(ScreenWidthTwips(screen)), screenH = std::round(ScreenHeightTwips(screen));
    WindowPlacement c = p;
    // At 1024 x 768 pixels and 15 twips a pixel, a height of 6000 is raised to 7500 (500 x 15), so
    // Top may be at most 11520 - 7500 = 4020.
    c.Height = static_cast<float>(Clamp(p.Height, std::round(kMinHeightPx * screen.TwipsPerPixelY), screenH));
    c.Width = static_cast<float>(Clamp(p.Width, std::round(kMinWidthPx * screen.TwipsPerPixelX), screenW));
    c.Top = static_cast<float>(Clamp(p.Top, 0, screenH - c.Height));
    c.Left = static_cast<float>(Clamp(p.Left, 0, screenW - c.Width));
    return c;
}

WindowPlacement ReadPlacement(const ScreenMetrics& screen) {
    const double screenW = ScreenWidthTwips(screen), screenH = ScreenHeightTwips(screen);
    WindowPlacement p;
    p.Height = static_cast<float>(StoredNumber("Height", screenH * 0.6));
    p.Width = static_cast<float>(StoredNumber("Width", screenW * 0.6));
    // Centred by the height just read: 16200 twips of screen and 9720 of window give 3240.
    p.Top = static_cast<float>(StoredNumber("Top", screenH / 2 - double(p.Height) / 2));
    p.Left = static_cast<float>(StoredNumber("Left", screenW / 2 - double(p.Width) / 2));
    const double state = StoredNumber("State", vbNormal);
    p.WindowState = state == vbMaximized ? vbMaximized : vbNormal;
    return ClampPlacement(p, screen);
}

void SavePlacement(const WindowPlacement& placement, const ScreenMetrics& screen) {
    const WindowPlacement p = ClampPlacement(placement, screen);
    const int32_t screenW = static_cast<int32_t>(std::round(ScreenWidthTwips(screen)));
    const int32_t screenH = static_cast<int32_t>(std::round(ScreenHeightTwips(screen)));
    const auto whole = [](float v) { return static_cast<int32_t>(std::lround(v)); };
    // The last two arguments repeat ClampPlacement's limits in whole twips.
    SaveRegSetting("Top", RegSetting(whole(p.Top)), 0, screenH - whole(p.Height));
    SaveRegSetting("Left", RegSetting(whole(p.Left)), 0, screenW - whole(p.Width));
    SaveRegSetting("Height", RegSetting(whole(p.Height)), whole(kMinHeightPx * screen.TwipsPerPixelY), screenH);
    SaveRegSetting("Width", RegSetting(whole(p.Width)), whole(kMinWidthPx * screen.TwipsPerPixelX), screenW);
    SaveRegSetting("State", RegSetting(int32_t(placement.WindowState)), 0, 0);
}

}  // namespace qv
