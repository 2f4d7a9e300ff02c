#pragma once
// The main window's layout as a pure function of the client area, the layout
// state, the screen's twips per pixel and the file-name captions.
//
// Controls placed directly on the window are measured in pixels of the client
// area; controls inside the frames (the file-name labels, the output-button
// viewport and scroll bar, the Z ruler) in twips. Positions and sizes are kept
// in single precision and a later step reads back the stored value; font sizes
// are in points, kept to four decimals. Sizes never go below 0 and fonts never
// below 1 point, so a window smaller than its minimum still lays out.
#include <cstdint>
#include <string>

namespace qv {

struct Box {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    bool operator==(const Box&) const = default;
};

struct LabelBox {
    float Left = 0, Top = 0, Width = 0, Height = 0;
    float FontSize = 8;
    bool operator==(const LabelBox&) const = default;
};

// Fixed geometry of the window's design, in pixels unless named twips.
inline constexpr float kToolbarLeft = 0, kToolbarTop = 0, kToolbarWidth = 497, kToolbarHeight = 24;
inline constexpr float kModeButtonTop = 8, kModeButtonHeight = 21;
inline constexpr float kModeButtonWidth[3] = {73, 73, 49};
inline constexpr float kStatusBarHeight = 18, kStatusPicturePanelWidth = 24;
inline constexpr float kProgressBarLeft = 4, kProgressBarWidth = 161;
inline constexpr float kPicture1Left = 8, kPicture1Top = 32;
inline constexpr float kFrame3Top = 24, kFrame3Width = 89;
inline constexpr float kPicture3Left = 8, kPicture3Top = 16, kPicture3Width = 73;  // pixels, placed in twips
inline constexpr float kFrame1Height = 87;
inline constexpr float kCncDispLeft = 8, kLineNumLeft = 8;
// Inside Frame1 (pixels, placed in twips).
inline constexpr float kLabel5Left = 8, kLabel5Top = 22, kLabel6Left = 16, kLabel6Top = 56;
inline constexpr float kGcodeFileLeft = 72, kGcodeFileTop = 16, kLabel8Left = 72, kLabel8Top = 50;
// Inside Frame2 (pixels, placed in twips): the clipping frame, the strip of
// eight buttons 49 x 57 every 56 pixels, the scroll bar.
inline constexpr float kButtonBlockerLeft = 8, kButtonBlockerTop = 16, kButtonBlockerHeight = 57;
inline constexpr float kButtonFrameWidth = 444, kOutputButtonWidth = 49, kOutputButtonHeight = 57,
                       kOutputButtonPitch = 56;
inline constexpr float kOutputsScrollLeft = 8, kOutputsScrollTop = 80, kOutputsScrollHeight = 17;
// Heights of a file-name label with one line and with two (twips).
inline constexpr float kOneLineLabelTwips = 345, kTwoLineLabelTwips = 450;

// The status rows: a caption label above a value label per column.
enum StatusColumn { kLineColumn, kModeColumn, kMoveColumn, kPlaneColumn, kUnitColumn, kSpindleColumn,
                    kFeedColumn, kLoopColumn, kStatusColumns };

struct MainLayout {
    // The client size the layout read last.
    double W = 0, H = 0;
    // lblCounterX .. lblCounterA and their letters Label1 .. Label4.
    LabelBox Counter[4];
    LabelBox Letter[4];
    // Left edges of optGraphicsMode, optMachineMode, optMachandGraphMode.
    float ModeButtonLeft[3] = {450.52f, 528.52f, 606.52f};
    Box Frame1{0, 0, 0, kFrame1Height};
    Box Frame2;
    // lblGcodeFile and Label8 (twips; their fonts follow the file-name label rule).
    LabelBox lblGcodeFile{kGcodeFileLeft * 15, kGcodeFileTop * 15, 0, kOneLineLabelTwips, 8};
    LabelBox Label8{kLabel8Left * 15, kLabel8Top * 15, 0, kOneLineLabelTwips, 8};
    // The output-button viewport (twips) and the scroll bar's position.
    float buttonblockerWidth = 0, buttonframeLeft = 0, hscrlOutputsWidth = 0;
    int16_t hscrlOutputsValue = 0;
    bool hscrlOutputsShown = true;
    Box Frame3{0, kFrame3Top, kFrame3Width, 0};
    Box Picture1{kPicture1Left, kPicture1Top, 0, 0};
    float Picture3Height = 0;  // twips
    Box CncDisp{kCncDispLeft, 0, 0, 121};
    Box cmdFullScreenEdit{0, 0, 20, 20};
    // Caption row (lblLineNum "Line #" .. lblLoopCtr "Loop") and value row
    // (lblLineStat .. lblLoopStat), by StatusColumn.
    LabelBox Caption[kStatusColumns];
    LabelBox Value[kStatusColumns];
    float ProgressBarTop = 0, ProgressBarHeight = kStatusBarHeight - 5;
    // The status bar's panels 1..4 (index 0 unused), left edge and width:
    // the two pictures (3, 4) at the right end, the tool line (1) and the
    // status text (2) sharing the rest two to three.
    struct Panel {
        float Left = 0, Width = 0;
        bool operator==(const Panel&) const = default;
    } StatusPanel[5];
    // Where a run puts the progress bar: its right edge on panel 2's, clear
    // of the tool line.
    float ProgressBarRunLeft = kProgressBarLeft;
    bool operator==(const MainLayout&) const = default;
};

struct LayoutInput {
    double ScaleWidth = 0, ScaleHeight = 0;  // client area, pixels
    float TwipsPerPixelX = 15, TwipsPerPixelY = 15;
    bool Minimized = false;
    bool FullScreenCounters = false;  // mnuFullScreenCount checked
    bool EditMode = false;            // CNC edit mode on
    std::string lblGcodeFileCaption, Label8Caption;
};

// size x percent / 100, at most cap.
double ScalePct(double size, double percent, double cap);

// The layout of the window for `input`; what a state does not move keeps its
// value from `previous`.
MainLayout ComputeLayout(const LayoutInput& input, const MainLayout& previous);

// The height (twips) the layout gives a file-name label of `widthTwips` for a
// caption of `length` characters: one line (345) at 92 twips a character or
// more, else two (450); an empty caption keeps `current`.
float FileLabelLayoutHeight(float widthTwips, size_t length, float current);

// The output frame's viewport for a frame `frameWidthPx` wide: as many
// 58-pixel slots as fit show their buttons; the scroll bar shows while 7 or
// fewer fit, and the frame is 105 pixels high with it, 82 without.
struct OutputViewport {
    float buttonblockerWidth = 0;  // twips
    float hscrlOutputsWidth = 0;   // twips
    bool hscrlOutputsShown = true;
    float frameHeight = 105;
};
OutputViewport OutputViewportFor(float frameWidthPx, float twipsPerPixelX);

// The file-name label rule: the font size and height (twips) a label of
// `widthTwips` gets for a caption of `length` characters; `tenPointAbove` is
// the label's own threshold for 10 points (170 for Label8, 150 for
// lblGcodeFile). False when the label is to stay as it is (empty caption, or
// less than one twip per character).
bool FileLabelFit(float widthTwips, size_t length, int tenPointAbove, float& fontSize, float& heightTwips);

// Left edge (twips) of the strip of output buttons at scroll position 0..2
// in an output frame `frameWidthPx` wide.
float OutputStripLeft(int16_t position, float frameWidthPx, float twipsPerPixelX);

}  // namespace qv
