#pragma once
// The Bolt Hole Circle window (BoltCircle): a modeless wizard that lays out a
// circle of holes, draws them on its diagram, lists them and writes their
// drilling G-code. This is the window's model: the view shows its controls
// and calls its handlers; every drawing goes to the view's diagram.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/wizards/bolt_circle_gcode.h"
#include "platform/canvas.h"

namespace qv {

inline constexpr const char* kBoltCircleCaption = "Bolt Hole Circle";
// The diagram's centre in the drawing area, in twips (y pointing down).
inline constexpr float kBoltDiagramCentre = 2066.0f;
inline constexpr int kBoltCoordinateLabels = 100;
inline constexpr int32_t kBoltHighlightColor = RGB(255, 0, 0);
// The drawing area's background: drawing in it erases.
inline constexpr int32_t kBoltDiagramBackColor = RGB(255, 255, 255);

// What the window remembers between openings for the program's run.
struct BoltCircleSettings {
    float centreX = 0, centreY = 0;
    float highlightX = 0, highlightY = 0;  // HighlightPoint; (0, 0) none
    float circleDiameter = 0, holeDiameter = 0;
    int16_t remembered = 0;
    int16_t holeCount = 0;
    float degreesOffset = 0;
    int16_t displayCoordinates = 0;
    int16_t cycleIndex = 0;
    float finalDepth = 0, incrDepth = 0, dwell = 0, feedRate = 0;
};
extern BoltCircleSettings gBoltCircleSettings;

// One of the labels lblCoordinates inside the diagram.
struct BoltCoordinateLabel {
    bool visible = false;
    std::string caption;
    float left = 0, top = 0;  // twips in the drawing area
};

class BoltCircleWindow;

class BoltCircleView {
public:
    virtual ~BoltCircleView() = default;
    // Shows the window beside the main window (brings it forward when it is
    // shown already). The view calls Form_Activate whenever it becomes the
    // active window and Form_Unload when it closes.
    virtual void Show(BoltCircleWindow& window) = 0;
    // The model's controls changed: the view shows them again.
    virtual void Changed() = 0;
    // Closes the window (Exit); the view then calls Form_Unload.
    virtual void Close() = 0;
    // Picture1, drawn in twips from its top-left corner, y pointing down.
    virtual Canvas& Diagram() = 0;
};

BoltCircleView& SilentBoltCircleView();

class BoltCircleWindow {
public:
    BoltCircleWindow();

    void Form_Load();
    void Form_Activate();
    void Form_Unload();
    void cmdCompute_Click();
    void cmdClear_Click() { ClearResults(); }
    void cmdCopyGCode_Click();
    void cmdPasteGCode_Click();
    void cmdCancel_Click();
    // The list's selection was set to lstBoltHoleResultsIndex.
    void lstBoltHoleResults_Click();
    void lstBoltHoleResults_KeyUp(int keyCode);
    // The cycle box's selection was set to lstCycleTypeIndex (its text too).
    void lstCycleType_Click();

    void ClearResults();
    void RebuildGCode();

    // The controls.
    std::string txtNumberOfHoles = "9", txtBoltCircleDiameter = "2", txtBoltHoleDiameter = "0.375";
    std::string txtDegreesOffset = "0", txtOrigX = "0", txtOrigY = "0";
    bool chkDisplayCoordinates = false;
    bool optAbsolute = true, optIncremental = false;
    std::vector<std::string> lstCycleTypeItems;
    int lstCycleTypeIndex = -1;
    std::string lstCycleTypeText;  // the editable box's text
    std::string txtcyclefinaldepth = "0.1", txtcycleincrdepth = "0.02", txtcycledwell = "0.5",
                txtcyclefeedrate = "20";
    bool incrDepthEnabled = false;  // lblIncrDepth and txtcycleincrdepth
    bool dwellEnabled = false;      // lblDwell and txtcycledwell
    std::string lblOrigin = "(0, 0)";
    std::array<BoltCoordinateLabel, kBoltCoordinateLabels> lblCoordinates{};
    std::vector<std::string> lstBoltHoleResults;
    int lstBoltHoleResultsIndex = -1;
    std::string lblDistanceBetweenHoleCenters, lblDistanceBetweenHoleEdges;
    std::string txtGCode;  // lines ended by CR LF

    bool loaded = false;
    // FirstHolePoints: holes 1 and 2 of the last computation.
    float firstHoleX[2] = {}, firstHoleY[2] = {};

private:
    void ComputeBoltCircle(int16_t holeCount, float circleDiameter, float degreesOffset, float holeDiameter);
    void ShowHoleDistances(int16_t holeCount, float holeDiameter);
    void DrawDiagramCircle(float x, float y, float radius, int32_t color);
    // The radius of a hole on the diagram; 0 draws nothing.
    float HoleRadius() const;
    // The diagram position of the selected entry; false when the centre or
    // the circle's diameter text holds no usable number.
    bool SelectedPosition(float& x, float& y) const;
    BoltDistanceMode Mode() const;
    BoltCycleWords Words() const;
    void Changed();
};

// The program's one Bolt Hole Circle window.
BoltCircleWindow& TheBoltCircleWindow();

}  // namespace qv
