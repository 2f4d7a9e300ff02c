#include "app/display/layout.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// A stored position or size: single precision.
float Stored(double value) { return static_cast<float>(value); }
// A stored size: single precision, never below 0.
float StoredSize(double value) { return value < 0 ? 0.0f : static_cast<float>(value); }
// A font size as the label keeps it: four decimals, at least 1 point.
float StoredFont(double points) {
    const double kept = std::nearbyint(points * 10000.0) / 10000.0;
    return static_cast<float>(kept < 1 ? 1 : kept);
}

struct CounterParameters {
    double widthPercent, widthCap, heightPercent, heightCap, rightMargin, gap, top;
};

CounterParameters ParametersFor(bool fullScreen, double w, double h) {
    if (fullScreen) return {72, w - 20, 18, h - 20, w * 0.1, 10, h * 0.12};
    return {32, 400, 10, 80, 8, 3, 32};
}

// The counters stacked at the right, each with its letter to its left.
void PlaceCounters(MainLayout& l, const CounterParameters& p) {
    for (int i = 0; i < 4; ++i) {
        LabelBox& c = l.Counter[i];
        c.Top = Stored(i == 0 ? p.top : double(l.Counter[i - 1].Top) + l.Counter[i - 1].Height + p.gap);
        c.Width = StoredSize(ScalePct(l.W, p.widthPercent, p.widthCap));
        c.Height = StoredSize(ScalePct(l.H, p.heightPercent, p.heightCap));
        c.Left = Stored(l.W - c.Width - p.rightMargin);
        if (i == 0) {
            const double byHeight = double(c.Height) * 0.7, byWidth = double(c.Width) * 0.15;
            c.FontSize = StoredFont(byHeight < byWidth ? byHeight : byWidth);
        } else {
            c.FontSize = l.Counter[0].FontSize;
        }
        LabelBox& letter = l.Letter[i];
        letter.Top = Stored(double(c.Top) + 3);
        letter.FontSize = StoredFont(double(c.FontSize) - 4);
        letter.Width = StoredSize(double(letter.FontSize) * 1);
        letter.Height = StoredSize(double(letter.FontSize) * 1.35);
        letter.Left = Stored(double(c.Left) - letter.Width - 10);
    }
}

// The mode option buttons side by side from `firstLeft`.
void PlaceModeButtons(MainLayout& l, double firstLeft) {
    l.ModeButtonLeft[0] = Stored(firstLeft);
    for (int i = 1; i < 3; ++i)
        l.ModeButtonLeft[i] = Stored(double(l.ModeButtonLeft[i - 1]) + kModeButtonWidth[i - 1] + 5);
}

// The file frame and the output frame below the counters.
void PlaceFrames(MainLayout& l, const LayoutInput& in) {
    const double tpx = in.TwipsPerPixelX;
    l.Frame1.Left = l.Letter[3].Left;
    l.Frame1.Top = Stored(double(l.Counter[3].Top) + l.Counter[3].Height + 4);
    l.Frame1.Width = StoredSize(l.W - l.Frame1.Left - 8);
    l.Frame1.Height = kFrame1Height;
    l.lblGcodeFile.Width = StoredSize((double(l.Frame1.Width) - 78) * tpx);
    l.Label8.Width = l.lblGcodeFile.Width;

    l.Frame2.Left = l.Frame1.Left;
    l.Frame2.Top = Stored(double(l.Frame1.Top) + l.Frame1.Height + 4);
    l.Frame2.Width = l.Frame1.Width;

    l.lblGcodeFile.Height =
        FileLabelLayoutHeight(l.lblGcodeFile.Width, in.lblGcodeFileCaption.size(), l.lblGcodeFile.Height);
    l.Label8.Height = FileLabelLayoutHeight(l.Label8.Width, in.Label8Caption.size(), l.Label8.Height);

    // Every resize scrolls the strip back to the first button.
    const OutputViewport viewport = OutputViewportFor(l.Frame2.Width, in.TwipsPerPixelX);
    l.buttonblockerWidth = viewport.buttonblockerWidth;
    l.hscrlOutputsWidth = viewport.hscrlOutputsWidth;
    l.hscrlOutputsShown = viewport.hscrlOutputsShown;
    l.Frame2.Height = viewport.frameHeight;
    l.buttonframeLeft = 0;
    l.hscrlOutputsValue = 0;
}

void PlaceEditLayout(MainLayout& l, const LayoutInput& in) {
    l.CncDisp.Left = kCncDispLeft;
    l.CncDisp.Top = Stored(480.0 / in.TwipsPerPixelY);
    l.CncDisp.Height = StoredSize(l.H - 58);
    l.CncDisp.Width = StoredSize(double(l.Frame2.Left) - 18);
    l.cmdFullScreenEdit.Width = 30;
    l.cmdFullScreenEdit.Height = 30;
    l.cmdFullScreenEdit.Left = Stored(double(l.CncDisp.Left) + l.CncDisp.Width);
    l.cmdFullScreenEdit.Top = Stored(double(l.CncDisp.Top) + l.CncDisp.Height - 30);
}

void PlaceNormalLayout(MainLayout& l, const LayoutInput& in) {
    l.CncDisp.Left = kCncDispLeft;
    l.CncDisp.Height = 121;
    l.CncDisp.Top = Stored(l.H - l.CncDisp.Height - 26);
    l.CncDisp.Width = StoredSize(double(l.Frame2.Left) - 18);

    const double a = ScalePct(l.W, 9, 90);
    const double f1 = ScalePct(l.H, 4, a * 0.26), f2 = a * 0.14;
    LabelBox& lineNum = l.Caption[kLineColumn];
    LabelBox& lineStat = l.Value[kLineColumn];
    lineNum.FontSize = StoredFont(f1 < f2 ? f1 : f2);
    lineStat.Height = StoredSize(double(lineNum.FontSize) + 10);
    lineStat.Top = Stored(double(l.CncDisp.Top) - lineStat.Height);
    lineNum.Height = StoredSize(double(lineStat.Height) - 2);
    lineNum.Top = Stored(double(lineStat.Top) - lineNum.Height);
    lineNum.Left = kLineNumLeft;
    lineNum.Width = StoredSize(ScalePct(l.W, 8, 90));
    lineStat.FontSize = lineNum.FontSize;
    lineStat.Left = lineNum.Left;
    lineStat.Width = lineNum.Width;

    static constexpr double kPercent[kStatusColumns] = {8, 7, 7, 7, 6, 8, 7, 6};
    for (int column = kModeColumn; column < kStatusColumns; ++column) {
        LabelBox& caption = l.Caption[column];
        LabelBox& value = l.Value[column];
        const LabelBox& before = l.Caption[column - 1];
        caption.Top = lineNum.Top;
        caption.Height = lineNum.Height;
        caption.Width = StoredSize(ScalePct(l.W, kPercent[column], 320));
        caption.Left = Stored(double(before.Left) + before.Width);
        caption.FontSize = lineNum.FontSize;
        value.Top = lineStat.Top;
        value.Height = lineStat.Height;
        value.Left = caption.Left;
        value.Width = caption.Width;
        value.FontSize = caption.FontSize;
    }

    const LabelBox& loopStat = l.Value[kLoopColumn];
    const LabelBox& feedStat = l.Value[kFeedColumn];
    l.cmdFullScreenEdit.Width = 20;
    l.cmdFullScreenEdit.Height = 20;
    l.cmdFullScreenEdit.Left = Stored(double(loopStat.Left) + loopStat.Width);
    l.cmdFullScreenEdit.Top = Stored(double(feedStat.Top) + feedStat.Height - 20);

    l.Picture1.Height = StoredSize(double(l.Caption[kFeedColumn].Top) - 35);
    l.Frame3.Height = StoredSize(double(l.Picture1.Height) + 8);
    l.Picture3Height = StoredSize((double(l.Frame3.Height) - 23) * in.TwipsPerPixelY);
}

}  // namespace

double ScalePct(double size, double percent, double cap) {
    const double value = size * (percent / 100);
    return value < cap ? value : cap;
}

// The status bar's panels along the client width, and the run's place for
// the progress bar at the end of panel 2.
void PlaceStatusPanels(MainLayout& l) {
    const double text = std::max(0.0, std::floor(l.W) - 2 * double(kStatusPicturePanelWidth));
    const double first = std::floor(text * 2 / 5);
    l.StatusPanel[1] = {0, Stored(first)};
    l.StatusPanel[2] = {Stored(first), Stored(text - first)};
    l.StatusPanel[3] = {Stored(text), kStatusPicturePanelWidth};
    l.StatusPanel[4] = {Stored(text + kStatusPicturePanelWidth), kStatusPicturePanelWidth};
    l.ProgressBarRunLeft = Stored(double(l.StatusPanel[1].Width) + l.StatusPanel[2].Width - kProgressBarWidth);
}

MainLayout ComputeLayout(const LayoutInput& in, const MainLayout& previous) {
    MainLayout l = previous;
    if (!in.Minimized) {
        l.W = in.ScaleWidth;
        l.H = in.ScaleHeight;
        if (in.FullScreenCounters) PlaceModeButtons(l, double(kToolbarLeft) + kToolbarWidth + 10);
        PlaceCounters(l, ParametersFor(in.FullScreenCounters, l.W, l.H));
        PlaceFrames(l, in);
        PlaceStatusPanels(l);
        if (!in.FullScreenCounters) {
            PlaceModeButtons(l, double(l.Counter[0].Left) - 10);
            l.Frame3.Left = Stored(double(l.Letter[0].Left) - l.Frame3.Width - 10);
            l.Picture1.Width = StoredSize(double(l.Frame3.Left) - 15);
            if (in.EditMode) PlaceEditLayout(l, in);
            else PlaceNormalLayout(l, in);
        }
    }
    // The progress bar lies over the status bar, 3 pixels below its top edge;
    // a client area shorter than that keeps it at the top.
    const double top = in.ScaleHeight - kStatusBarHeight + 3;
    l.ProgressBarTop = top < 0 ? 0.0f : Stored(top);
    l.ProgressBarHeight = kStatusBarHeight - 5;
    return l;
}

float FileLabelLayoutHeight(float widthTwips, size_t length, float current) {
    if (length == 0) return current;
    const double r = std::nearbyint(double(widthTwips) / double(length));
    return r < 92 ? kTwoLineLabelTwips : kOneLineLabelTwips;
}

OutputViewport OutputViewportFor(float frameWidthPx, float twipsPerPixelX) {
    const double fit = std::floor(double(frameWidthPx) / 58);
    OutputViewport v;
    v.buttonblockerWidth = StoredSize(fit * 55 * twipsPerPixelX);
    v.hscrlOutputsWidth = StoredSize((double(frameWidthPx) - 18) * twipsPerPixelX);
    v.hscrlOutputsShown = fit <= 7;
    v.frameHeight = fit > 7 ? 82 : 105;
    return v;
}

bool FileLabelFit(float widthTwips, size_t length, int tenPointAbove, float& fontSize, float& heightTwips) {
    if (length == 0) return false;
    const double r = std::nearbyint(double(widthTwips) / double(length));
    if (r < 1) return false;
    fontSize = r > 300 ? 12 : r > tenPointAbove ? 10 : 8;
    heightTwips = r >= 92 ? kOneLineLabelTwips : kTwoLineLabelTwips;
    return true;
}

float OutputStripLeft(int16_t position, float frameWidthPx, float twipsPerPixelX) {
    const double fit = std::floor(double(frameWidthPx) / 58);
    double pixels = 0;
    if (position == 1) pixels = -(7 - fit) * 55;
    else if (position == 2) pixels = -(8 - fit) * 55;
    return Stored(pixels * twipsPerPixelX);
}

}  // namespace qv
