#pragma once
// The pocketing window (frmPocketing): a modeless wizard that validates a
// rectangular or circular pocket, runs the pocket generator, shows its text
// and draws its tool path. This is the window's model: the view shows its
// controls and calls its handlers; the preview goes to the view's drawing
// area, measured in twips.
#include <array>
#include <cstdint>
#include <string>

#include "app/wizards/pocket_generator.h"
#include "platform/canvas.h"

namespace qv {

inline constexpr const char* kPocketingCaption = "Pocketing Rectangles and Circles";

// What the window remembers between openings for the program's run.
struct PocketingSettings {
    bool remembered = false;
    int16_t shape = 1;  // 1 rectangle, 2 circle
    float widthPerPass = 0, wallClearance = 0, depthClearance = 0, depthPerPass = 0;
    float startLevel = 0, finalLevel = 0, x = 0, y = 0;
    float length = 0, width = 0, diameter = 0, plungeFeed = 0, cutFeed = 0;
};
extern PocketingSettings gPocketingSettings;

class PocketingWindow;

class PocketingView {
public:
    virtual ~PocketingView() = default;
    // Shows the window beside the main window (brings it forward when it is
    // shown already); the view calls Form_Unload when it closes.
    virtual void Show(PocketingWindow& window) = 0;
    // The model's controls changed: the view shows them again.
    virtual void Changed() = 0;
    // Closes the window (Exit); the view then calls Form_Unload.
    virtual void Close() = 0;
    // Picture1 in twips from its top-left corner, and its size now.
    virtual Canvas& Preview() = 0;
    virtual double PreviewWidth() const = 0;
    virtual double PreviewHeight() const = 0;
};

PocketingView& SilentPocketingView();

class PocketingWindow : public PocketPreview {
public:
    void Form_Load();
    void Form_Unload();
    void optRectangle_Click();
    void optCircle_Click();
    void cmdCompute_Click();
    void cmdCopyGCode_Click();
    void cmdPaste_Click();
    void cmdClearGCode_Click();
    void cmdClearGraphics_Click() { ClearPreview(); }
    void cmdExit_Click();

    // The preview drawing the generators call.
    void ClearPreview() override;
    void DrawRectangleOutline(float Ex, float Ey) override;
    void DrawPathLine(float x1, float y1, float x2, float y2, float Ex, float Ey) override;
    void DrawPathCircle(float Ex, float Ey, float cx, float cy, float d) override;

    // The controls.
    bool optRectangle = true, optCircle = false;
    std::string txtToolDiameter = ".5", txtWidthPerPass = ".2", txtFinishingClearance = ".003",
                txtFinishDepthClearance = ".002", txtDepthPerPass = "0.05", txtStartDepth = "0",
                txtFinalDepth = "-0.1", txtStartingX = "0", txtStartingY = "0", txtLength = "3", txtWidth = "2",
                txtDiameter = "2", txtPlungeFeedRate = "1", txtCutFeedRate = "8";
    // Label1(7) and Label1(8).
    std::string lblX = "Bottom Left Corner X", lblY = "Bottom Left Corner Y";
    bool rectangleFieldsEnabled = true;  // txtLength, txtWidth and their labels
    bool diameterEnabled = false;        // txtDiameter and its label
    bool optAbsolute = true, optIncremental = false;
    bool chkComments = false;
    std::string txtGCode;
    bool loaded = false;

private:
    struct Fit {
        double spanX, spanY, offX, offY, height;
    };
    Fit FitOf(float Ex, float Ey) const;
    void Changed();
};

PocketingWindow& ThePocketingWindow();

}  // namespace qv
