/*
 * Places the tool's pictures from two sources: the canvas's current point for the work area, and a
 * Z value for the ruler. Callers move the current point first and then ask for the marker, because
 * the placing code reads the point back instead of taking coordinates. The computed places are
 * kept in gDisplay, so that an image can be placed again without working them out anew. Non-finite
 * places are dropped just before they would reach a canvas.
 */
#include "app/display/tool_marker.h"

#include <cmath>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/work_area_colors.h"
#include "app/display/work_area_pictures.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

// An image whose place is not finite keeps its last place: a picture box
// never gets a number it cannot show.
void Place(Canvas& picture, int image, const ImagePlace& at) {
    if (std::isfinite(at.Left) && std::isfinite(at.Top) && std::isfinite(at.Width) && std::isfinite(at.Height))
        picture.PlaceImage(image, at.Left, at.Top, at.Width, at.Height);
}

// Y grows upward on the work area, so Top is the larger Y. An image 0.5 by 0.5 centred on (1, 2)
// gets Left 0.75 and Top 2.25. Width and Height must be set beforehand.
void CentreOn(ImagePlace& image, double cx, double cy) {
    image.Left = static_cast<float>(cx - image.Width / 2.0);
    image.Top = static_cast<float>(cy + image.Height / 2.0);
}

}  // namespace

bool CurrentToolDiameter(float& diameter) {
    const int16_t tool = gMachine.CurrentTool;
    if (tool < 0 || tool > 99) return false;
    diameter = gParams.ToolDiameter[tool];
    return true;
}

void PlaceToolPicture() {
    Canvas& picture = *gScreen.canvas;
    CentreOn(gDisplay.Image1, picture.CurrentX(), picture.CurrentY());
    Place(picture, kImage1, gDisplay.Image1);
}

void PlaceToolMarker() {
    PlaceToolPicture();
    Canvas& picture = *gScreen.canvas;
    const double cx = picture.CurrentX(), cy = picture.CurrentY();
    // The marker keeps its picture's own size in pixels, whatever the zoom.
    ImagePlace& marker = gDisplay.imgOrigin;
    marker.Width = static_cast<float>(picture.PixelsToScaleX(picture.ImagePixelWidth(kImgOrigin)));
    marker.Height = static_cast<float>(picture.PixelsToScaleY(picture.ImagePixelHeight(kImgOrigin)));
    CentreOn(marker, cx, cy);
    Place(picture, kImgOrigin, marker);
}

void SizeToolImage() {
    float diameter = 0;
    // For a tool number outside the table Image1 keeps its last size and is only centred again.
    if (CurrentToolDiameter(diameter)) gDisplay.Image1.Height = gDisplay.Image1.Width = diameter;
    PlaceToolMarker();
}

void PlaceRulerMarker(float z, bool outOfRange) { PlaceRulerMarker(z, outOfRange, gParams.PartDimZ); }

void PlaceRulerMarker(float z, bool outOfRange, float height) {
    Canvas& ruler = *gScreen.ruler;
    gDisplay.Image2Height = static_cast<float>(ruler.PixelsToScaleY(ruler.ImagePixelHeight(kImage2)));
    // Y grows downward here, so the bottom edge lies at height - z. With height 2, z 0.5 and a
    // picture 0.3 high, Top is 1.2 and the bottom edge 1.5.
    gDisplay.Image2Top = height - z - gDisplay.Image2Height;
    gDisplay.Frame3Caption = outOfRange ? "Out of Range" : "Z-Axis";
    PlaceRulerImage();
}

void PlaceRulerImage() {
    Canvas& ruler = *gScreen.ruler;
    // Only the width is measured here; Top and Height come from the last PlaceRulerMarker.
    const float width = static_cast<float>(ruler.PixelsToScaleX(ruler.ImagePixelWidth(kImage2)));
    const float left = (gDisplay.WorkArea.ZRulerXMax - width) / 2;
    if (std::isfinite(gDisplay.Image2Top) && std::isfinite(left))
        ruler.PlaceImage(kImage2, left, gDisplay.Image2Top, width, gDisplay.Image2Height);
}

void DrawDepthBox(float z, int32_t color) {
    float d = 0;
    if (CurrentToolDiameter(d)) DrawDepthBox(z, color, d, vb::UCase(gParams.Units) == "M");
}

void DrawDepthBox(float z, int32_t color, float diameter, bool millimetres) {
    const float d = millimetres ? diameter / 25.4f : diameter;
    const WorkAreaGeometry& g = gDisplay.WorkArea;
    // A diameter of 12.7 mm is 0.5 inch, so the box runs from 0.25 to 0.75 of the ruler's width,
    // centred.
    const double x1 = g.ZRulerXMax * (1.0 - d) * 0.5, x2 = g.ZRulerXMax * (1.0 + d) * 0.5;
    const double top = g.ZRulerDepthMax / 2.0, bottom = g.ZRulerDepthMax / 2.0 - z;
    if (std::isfinite(x1) && std::isfinite(x2) && std::isfinite(bottom))
        gScreen.ruler->Box(x1, top, x2, bottom, color, true);
}

void ShowToolPosition() {
    const LinkState& l = gLink;
    // While the window shows the tool's block, the tool is drawn in that
    // block's units, as the run drew up to it: not in those of a change of
    // units read ahead of it, which the work area and the ruler are not
    // laid out in.
    gScreen.canvas->SetCurrent(InReadoutUnits(l.XTarget - l.XOffset), InReadoutUnits(l.YTarget - l.YOffset));
    // Needs the current point set just above, on which both pictures are centred.
    PlaceToolMarker();
    ShowToolOnRuler();
    // These stay in the target's own units, unlike the point drawn.
    gDisplay.XGraphPos = l.XTarget - l.XOffset;
    gDisplay.YGraphPos = l.YTarget - l.YOffset;
    gDisplay.ZGraphPos = l.ZTarget - l.ZOffset;
    gDisplay.AGraphPos = l.ATarget - l.AOffset;
}

void ShowToolOnRuler() {
    // The offset is not taken off here: depth is measured on the programmed Z.
    const float z = InReadoutUnits(gLink.ZTarget), height = InReadoutUnits(gParams.PartDimZ);
    PlaceRulerMarker(z, z > height, height);
    if (z < 0) DrawDepthBox(z, kSurfaceColor);
}

void PlaceTrackingMarker() {
    Canvas& picture = *gScreen.canvas;
    const DisplayState& d = gDisplay;
    // Visibility is passed on in either case, the place only while the marker shows.
    picture.ShowImage(kImage3, d.Image3Visible != 0);
    if (d.Image3Visible != 0) Place(picture, kImage3, {d.Image3Visible, d.Image3Left, d.Image3Top, d.Image3Width, d.Image3Height});
}

}  // namespace qv
