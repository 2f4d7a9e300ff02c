/*
 * Runs the bolt circle window: it checks the text boxes, computes the holes, draws them and keeps
 * the results list and G-code in step. Compute fills the list, and after a deletion the G-code is
 * rebuilt from the entries left in it. The diameters of the last computation and the highlighted
 * position live in gBoltCircleSettings, which outlasts the window's own fields and also refills
 * the boxes at the next load. Screen output goes through the view in gScreen.boltCircle, which
 * must be set before the handlers run.
 */
#include "app/wizards/bolt_circle_window.h"

#include <cmath>

#include "app/config/product.h"
#include "app/interp/state.h"
#include "app/program/editor_insert.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/wizard_number_text.h"

namespace qv {

// Shared by load, unload, compute and the drawing methods. Form_Load does not reset it.
BoltCircleSettings gBoltCircleSettings;

namespace {

constexpr int kDeleteKey = 46;

// The first three characters are read as the code by lstCycleType_Click and BoltHoleLines::Next.
// The position in the list is what cycleIndex remembers, so reordering the entries changes which
// cycle a remembered index selects.
const char* const kCycleTypes[] = {"G81 - Drill Hole",  "G82 - Spot Face",           "G83 - Deep Hole",
                                   "G85 - Boring Hole", "G87 - Deep Hole/Chip Break", "G89 - Boring w/Dwell"};

// A view that ignores notifications and hands out a silent canvas, so the window's logic can run
// with nothing on screen.
class SilentView : public BoltCircleView {
public:
    void Show(BoltCircleWindow&) override {}
    void Changed() override {}
    void Close() override {}
    Canvas& Diagram() override { return SilentCanvas(2); }
};

BoltCircleView& View() { return *gScreen.boltCircle; }

// A text box's number held as single, 0 when it holds none.
float SingleOf(const std::string& text) {
    double v = 0;
    // Text that is no number and a number outside the single range both end as 0, so a caller that
    // must tell them apart has to check first.
    if (!NumberFromText(text, v)) return 0;
    const vb::Checked<float> s = vb::CSng(v);
    return s.ok() ? s.value : 0;
}

// A remembered value written back into its box.
std::string Shown(float v) { return PlainDigits(v); }

// What a field closes with: its number when it holds one, else what was
// remembered before.
void Remember(const std::string& text, float& kept) {
    double v = 0;
    if (!NumberFromText(text, v)) return;
    const vb::Checked<float> s = vb::CSng(v);
    // A number too large for a single also leaves the old value in place.
    if (s.ok()) kept = s.value;
}

}  // namespace

BoltCircleView& SilentBoltCircleView() {
    static SilentView view;
    return view;
}

BoltCircleWindow& TheBoltCircleWindow() {
    static BoltCircleWindow window;
    return window;
}

BoltCircleWindow::BoltCircleWindow() = default;

void BoltCircleWindow::Changed() { View().Changed(); }

void BoltCircleWindow::Form_Load() {
    *this = BoltCircleWindow();
    // All fields have just been reset to their defaults, so whatever the window should start with
    // has to be assigned after that point.
    loaded = true;
    lstCycleTypeItems.assign(std::begin(kCycleTypes), std::end(kCycleTypes));
    lstCycleTypeIndex = 0;
    lstCycleTypeText = lstCycleTypeItems[0];
    // Called directly so that the depth and dwell flags match the G81 preselected here.
    lstCycleType_Click();
    // The distance mode follows the interpreter's current state at each load and is not among the
    // remembered settings.
    optIncremental = gInterp.IncrementalMode != 0;
    optAbsolute = !optIncremental;
    const BoltCircleSettings& s = gBoltCircleSettings;
    if (s.remembered) {
        txtBoltCircleDiameter = Shown(s.circleDiameter);
        txtBoltHoleDiameter = Shown(s.holeDiameter);
        txtOrigX = Shown(s.centreX);
        txtOrigY = Shown(s.centreY);
        txtDegreesOffset = Shown(s.degreesOffset);
        txtcyclefinaldepth = Shown(s.finalDepth);
        txtcycleincrdepth = Shown(s.incrDepth);
        txtcycledwell = Shown(s.dwell);
        txtcyclefeedrate = Shown(s.feedRate);
        txtNumberOfHoles = std::to_string(s.holeCount);
        chkDisplayCoordinates = s.displayCoordinates != 0;
        lstCycleTypeIndex = s.cycleIndex;
        // The index comes from stored settings and may be -1 or beyond the list. In that case
        // nothing is selected, the cycle text is empty, and the flags stay as G81 set them above.
        if (s.cycleIndex >= 0 && s.cycleIndex < static_cast<int>(lstCycleTypeItems.size())) {
            lstCycleTypeText = lstCycleTypeItems[static_cast<size_t>(s.cycleIndex)];
            lstCycleType_Click();
        } else {
            lstCycleTypeIndex = -1;
            lstCycleTypeText.clear();
        }
    }
    Changed();
}

// Results do not survive an activation: the list, the G-code and the diagram start empty each
// time, while the input boxes keep their text.
void BoltCircleWindow::Form_Activate() { ClearResults(); }

void BoltCircleWindow::Form_Unload() {
    // A second unload, or one without a load, must not overwrite the remembered settings with the
    // fields of a closed window.
    if (!loaded) return;
    BoltCircleSettings& s = gBoltCircleSettings;
    Remember(txtOrigX, s.centreX);
    Remember(txtOrigY, s.centreY);
    Remember(txtBoltCircleDiameter, s.circleDiameter);
    Remember(txtBoltHoleDiameter, s.holeDiameter);
    Remember(txtDegreesOffset, s.degreesOffset);
    Remember(txtcyclefinaldepth, s.finalDepth);
    Remember(txtcycleincrdepth, s.incrDepth);
    Remember(txtcycledwell, s.dwell);
    Remember(txtcyclefeedrate, s.feedRate);
    double count = 0;
    if (NumberFromText(txtNumberOfHoles, count)) {
        const vb::Checked<int16_t> n = vb::CInt(static_cast<float>(count));
        // A count that does not fit 16 bits leaves the earlier one remembered.
        if (n.ok()) s.holeCount = n.value;
    }
    // -1 is VB's True. Form_Load accepts any non-zero value.
    s.displayCoordinates = chkDisplayCoordinates ? -1 : 0;
    s.cycleIndex = static_cast<int16_t>(lstCycleTypeIndex);
    s.remembered = -1;
    loaded = false;
}

void BoltCircleWindow::cmdCompute_Click() {
    std::string messages;
    // Messages are collected so that the user sees every failed check in one box.
    const auto say = [&](const std::string& m) { messages += m + "\r\n"; };
    double holes = 0, offset = 0, circle = 0, hole = 0, x = 0, y = 0;
    if (!NumberFromText(txtNumberOfHoles, holes)) {
        say("Number of Bolt Holes is required and must be numeric.");
    } else if (const double n = vb::RoundHalfEven(holes); n > 999 || n < 1) {
        // The range is tested on the rounded number, the same rounding that later gives the count:
        // 999.4 passes as 999, while 0.5 rounds to the even 0 and is refused.
        say("Number of Bolt Holes must be between 1 and 999.");
    }
    if (!NumberFromText(txtDegreesOffset, offset)) {
        say("Degrees Offset must be numeric.");
    } else if (const double r = vb::RoundHalfEven(offset); r > 360 || r < 0) {
        // Only this check rounds. The computation gets the offset as typed, so 12.5 stays 12.5.
        say("Degrees Offset must be between 0 and 360.");
    }
    // Kept for the hole diameter check below, which needs a valid circle diameter to compare with.
    const bool circleNumeric = NumberFromText(txtBoltCircleDiameter, circle);
    if (!circleNumeric) {
        say("Bolt Circle Diameter is required and must be numeric.");
    } else if (circle <= 0) {
        say("Bolt Circle diameter must be between greater than 0.");
    }
    if (!NumberFromText(txtBoltHoleDiameter, hole)) {
        say("Bolt Hole Diameter is required and must be numeric.");
    } else if (circleNumeric && hole >= circle) {
        // Without a circle diameter there is nothing to compare with; its
        // own message stands in the list.
        say("Bolt Hole Diameter must be less than Bolt Circle Diameter.");
    }
    if (!NumberFromText(txtOrigX, x) || !NumberFromText(txtOrigY, y))
        say("Initial X and Y coordinates are required and must be numeric.");
    // Numbers beyond the single range cannot be computed.
    if (messages.empty() && (!vb::CSng(circle).ok() || !vb::CSng(hole).ok() || !vb::CSng(offset).ok() ||
                             !vb::CSng(x).ok() || !vb::CSng(y).ok()))
        say("The values are too large to compute.");
    // Leaving here, before ClearResults, keeps the previous results on screen when the input is
    // refused.
    if (!messages.empty()) {
        MsgBox(messages, vbOKCancel | vbExclamation, kAppTitle);
        return;
    }
    // Stored before any hole is drawn, because HoleRadius reads both diameters from the settings
    // and not from the boxes.
    gBoltCircleSettings.circleDiameter = static_cast<float>(circle);
    gBoltCircleSettings.holeDiameter = static_cast<float>(hole);
    // Must come before ComputeBoltCircle, which appends to the results list and draws over
    // whatever the diagram holds.
    ClearResults();
    // The range check above keeps the rounded count between 1 and 999, so it fits 16 bits.
    const auto count = static_cast<int16_t>(vb::RoundHalfEven(holes));
    ComputeBoltCircle(count, static_cast<float>(circle), static_cast<float>(offset), static_cast<float>(hole));
    // Uses the first two positions that ComputeBoltCircle has just stored, so the order of these
    // calls matters.
    ShowHoleDistances(count, static_cast<float>(hole));
    Changed();
}

BoltDistanceMode BoltCircleWindow::Mode() const {
    // Incremental wins if both options are set.
    if (optIncremental) return BoltDistanceMode::Incremental;
    if (optAbsolute) return BoltDistanceMode::Absolute;
    return BoltDistanceMode::None;
}

// Copies the boxes as they are now. A BoltHoleLines built from it does not see later edits, so a
// change reaches the G-code only through a new computation or rebuild.
BoltCycleWords BoltCircleWindow::Words() const {
    BoltCycleWords w;
    w.cycleText = lstCycleTypeText;
    w.finalDepth = txtcyclefinaldepth;
    w.incrDepth = txtcycleincrdepth;
    w.dwell = txtcycledwell;
    w.feedRate = txtcyclefeedrate;
    w.incrDepthInUse = incrDepthEnabled;
    w.dwellInUse = dwellEnabled;
    return w;
}

// One pass over the holes produces the diagram, the G-code, the results list and the labels, so
// they all show the same rounded coordinates. The caller has already validated the boxes and
// cleared the old results.
void BoltCircleWindow::ComputeBoltCircle(int16_t holeCount, float circleDiameter, float degreesOffset,
                                         float holeDiameter) {
    const float cx = SingleOf(txtOrigX);
    const float cy = SingleOf(txtOrigY);
    // The centre is remembered here as well as on unload, so the settings match the computed
    // circle while the window is still open.
    gBoltCircleSettings.centreX = cx;
    gBoltCircleSettings.centreY = cy;
    lblOrigin = "(" + txtOrigX + ", " + txtOrigY + ")";
    // Assigns the header, which drops any earlier text. The loop then appends one line per hole.
    txtGCode = BoltCircleHeader(Mode());
    BoltHoleLines lines(Mode(), Words());
    const float radius = HoleRadius();
    for (int32_t i = 1; i <= holeCount; ++i) {
        const BoltHole hole = HoleOnCircle(i, holeCount, circleDiameter, degreesOffset, cx, cy);
        DrawDiagramCircle(hole.dx, hole.dy, radius, 0);
        // A second circle of half the size inside hole 1 marks where the numbering starts.
        if (i == 1) DrawDiagramCircle(hole.dx, hole.dy, radius / 2, 0);
        // With a single hole the second pair keeps its old value. That does no harm, because
        // HoleDistances returns "0" for such a count without using the positions.
        if (i <= 2) {
            firstHoleX[i - 1] = hole.x;
            firstHoleY[i - 1] = hole.y;
        }
        txtGCode += lines.Next(hole.x, hole.y);
        lstBoltHoleResults.push_back(BoltHoleEntry(i, hole.x, hole.y));
        // Labels are indexed by hole number, so entry 0 stays unused and holes from
        // kBoltCoordinateLabels on have none.
        if (i < kBoltCoordinateLabels) {
            BoltCoordinateLabel& label = lblCoordinates[static_cast<size_t>(i)];
            // Captions appear only when every hole can have one; a larger circle shows none at
            // all.
            if (holeCount < kBoltCoordinateLabels && chkDisplayCoordinates) {
                label.caption = "(" + PlainDigits(hole.x) + ", " + PlainDigits(hole.y) + ")";
                label.left = kBoltDiagramCentre + hole.dx + 75;
                // Screen positions grow downwards, so dy is subtracted. The 75 moves the caption
                // right and down from the hole's centre.
                label.top = kBoltDiagramCentre - hole.dy + 75;
                label.visible = true;
            } else {
                label.visible = false;
            }
        }
    }
    (void)holeDiameter;
}

void BoltCircleWindow::ShowHoleDistances(int16_t holeCount, float holeDiameter) {
    const BoltHoleDistances d =
        HoleDistances(holeCount, firstHoleX[0], firstHoleY[0], firstHoleX[1], firstHoleY[1], holeDiameter);
    lblDistanceBetweenHoleCenters = d.centers;
    lblDistanceBetweenHoleEdges = d.edges;
}

// Writes the G-code anew from the entries still listed, reading the coordinates back from their
// text. A fresh BoltHoleLines puts the feed on the new first line and recomputes incremental
// steps: with holes at X 1, 0 and -1, deleting the second makes the next step -2. An empty list
// leaves only the header.
void BoltCircleWindow::RebuildGCode() {
    txtGCode = BoltCircleHeader(Mode());
    BoltHoleLines lines(Mode(), Words());
    for (const std::string& entry : lstBoltHoleResults)
        txtGCode += lines.Next(ValueAfterLetter("X", entry), ValueAfterLetter("Y", entry));
    Changed();
}

void BoltCircleWindow::ClearResults() {
    Canvas& picture = View().Diagram();
    // Wipes the drawing first; the centre mark and the bolt circle are drawn again below.
    picture.Cls();
    lblOrigin = "(0, 0)";
    for (size_t i = 1; i < lblCoordinates.size(); ++i) lblCoordinates[i].visible = false;
    DrawDiagramCircle(0, 0, 15, 0);
    DrawDiagramCircle(0, 0, kBoltDiagramRadius, 0);
    txtGCode.clear();
    lstBoltHoleResults.clear();
    lstBoltHoleResultsIndex = -1;
    // (0, 0) stands for no highlight. Left over, the old position would be redrawn as a circle on
    // the next click.
    gBoltCircleSettings.highlightX = 0;
    gBoltCircleSettings.highlightY = 0;
    lblDistanceBetweenHoleCenters = "0";
    lblDistanceBetweenHoleEdges = "0";
    Changed();
}

void BoltCircleWindow::DrawDiagramCircle(float x, float y, float radius, int32_t color) {
    // Written as a negated comparison so that a NaN radius is refused too. HoleRadius returns 0
    // when there is nothing to draw, and such calls end here.
    if (!(radius > 0) || !std::isfinite(x) || !std::isfinite(y) || !std::isfinite(radius)) return;
    // Moves the origin to the middle of the diagram and turns y round, since screen y grows
    // downwards.
    View().Diagram().Circle(kBoltDiagramCentre + x, kBoltDiagramCentre - y, radius, color);
}

// The hole's radius at diagram scale, from the last computed diameters: a 0.5 hole on a circle of
// 2 gives 0.25 * 1800 = 450.
float BoltCircleWindow::HoleRadius() const {
    const float d = gBoltCircleSettings.circleDiameter;
    const float h = gBoltCircleSettings.holeDiameter;
    // A hole of no size, or a circle of none, has nothing to draw.
    if (!(d > 0) || !(h > 0)) return 0;
    return h / d * kBoltDiagramRadius;
}

// Finds the diagram position of the selected entry. False when nothing is selected or when the
// boxes no longer give a centre and a positive diameter; x and y may be used only after true.
bool BoltCircleWindow::SelectedPosition(float& x, float& y) const {
    if (lstBoltHoleResultsIndex < 0 || lstBoltHoleResultsIndex >= static_cast<int>(lstBoltHoleResults.size()))
        return false;
    double cx = 0, cy = 0, d = 0;
    if (!NumberFromText(txtOrigX, cx) || !NumberFromText(txtOrigY, cy) || !NumberFromText(txtBoltCircleDiameter, d))
        return false;
    const auto dd = static_cast<float>(d);
    if (!(dd > 0)) return false;
    const std::string& entry = lstBoltHoleResults[static_cast<size_t>(lstBoltHoleResultsIndex)];
    // The reverse of the scaling in HoleOnCircle: X 1 about centre 0 with diameter 2 gives 1 *
    // 1800 * 2 / 2 = 1800. The centre and diameter come from the boxes as they stand now.
    x = (ValueAfterLetter("X", entry) - static_cast<float>(cx)) * kBoltDiagramRadius * 2 / dd;
    y = (ValueAfterLetter("Y", entry) - static_cast<float>(cy)) * kBoltDiagramRadius * 2 / dd;
    return std::isfinite(x) && std::isfinite(y);
}

void BoltCircleWindow::lstBoltHoleResults_Click() {
    BoltCircleSettings& s = gBoltCircleSettings;
    const float radius = HoleRadius();
    // Puts the previously highlighted hole back to the normal colour. This comes before the
    // selection is checked, so the old highlight goes even when there is no new one.
    if (s.highlightX != 0 || s.highlightY != 0) DrawDiagramCircle(s.highlightX, s.highlightY, radius, 0);
    float x = 0, y = 0;
    if (!SelectedPosition(x, y)) return;
    s.highlightX = x;
    s.highlightY = y;
    DrawDiagramCircle(x, y, radius, kBoltHighlightColor);
}

void BoltCircleWindow::lstBoltHoleResults_KeyUp(int keyCode) {
    if (keyCode != kDeleteKey) return;
    // Kept apart from SelectedPosition, so an entry can be deleted even when the boxes no longer
    // give a position to erase.
    const bool selected =
        lstBoltHoleResultsIndex >= 0 && lstBoltHoleResultsIndex < static_cast<int>(lstBoltHoleResults.size());
    float x = 0, y = 0;
    // Drawing the outline in the background colour removes the hole from the diagram.
    if (SelectedPosition(x, y)) DrawDiagramCircle(x, y, HoleRadius(), kBoltDiagramBackColor);
    gBoltCircleSettings.highlightX = 0;
    gBoltCircleSettings.highlightY = 0;
    if (selected) {
        const std::string entry = lstBoltHoleResults[static_cast<size_t>(lstBoltHoleResultsIndex)];
        // The entry begins with its hole number, which Val reads up to the dash: "3 - X=1, Y=0"
        // gives 3. Entries keep their numbers after earlier deletions, so the label is found by
        // this number and not by the list position.
        const double n = vb::Val(entry);
        if (n >= 1 && n <= 99) lblCoordinates[static_cast<size_t>(n)].visible = false;
        lstBoltHoleResults.erase(lstBoltHoleResults.begin() + lstBoltHoleResultsIndex);
        // The old index would now point at the following entry or past the end.
        lstBoltHoleResultsIndex = -1;
    }
    RebuildGCode();
}

// Decides which optional words the cycle takes. The flags reach the G-code through Words(): depth
// allows K, dwell allows D. A code outside these branches leaves both flags as they were.
void BoltCircleWindow::lstCycleType_Click() {
    const std::string code = lstCycleTypeText.substr(0, 3);
    if (code == "G81") {
        incrDepthEnabled = false;
        dwellEnabled = false;
    } else if (code == "G83" || code == "G87") {
        incrDepthEnabled = true;
        dwellEnabled = false;
    } else if (code == "G82" || code == "G85" || code == "G89") {
        incrDepthEnabled = false;
        dwellEnabled = true;
    }
    Changed();
}

void BoltCircleWindow::cmdCopyGCode_Click() {
    // Emptied first, so that no earlier content stays beside the new text.
    gScreen.clipboard->Clear();
    gScreen.clipboard->SetText(txtGCode);
}

void BoltCircleWindow::cmdPasteGCode_Click() { InsertBlockAtCaret(txtGCode); }

void BoltCircleWindow::cmdCancel_Click() { View().Close(); }

}  // namespace qv
