#pragma once
// A picture box with a user scale and AutoRedraw. World units follow the scale
// set by Scale(); colours are VB RGB longs (0x00BBGGRR).
//
// What is drawn stays in the picture until Cls or a new picture. Image
// controls inside the picture box (numbered from 1) and the rubber band are
// shown over the drawing and never become part of it.
#include <cstdint>
#include <string>

namespace qv {

// VB ScaleLeft/ScaleTop/ScaleWidth/ScaleHeight over a picture of
// pixelWidth x pixelHeight pixels: the one mapping between a picture box's
// world units and its pixels. A negative ScaleHeight makes Y grow upward.
struct UserScale {
    double left = 0, top = 0, width = 1, height = 1;
    int pixelWidth = 0, pixelHeight = 0;

    // Pixel coordinates (0 at the left and top edges) of a world point.
    double ToPixelX(double x) const { return (x - left) * pixelWidth / width; }
    double ToPixelY(double y) const { return (y - top) * pixelHeight / height; }
    // World coordinates of a pixel position.
    double ToWorldX(double px) const { return left + px * width / pixelWidth; }
    double ToWorldY(double py) const { return top + py * height / pixelHeight; }
    // World units per pixel, as magnitudes.
    double UnitsPerPixelX() const;
    double UnitsPerPixelY() const;
    // True when every value is finite, both extents are non-zero and the
    // picture has pixels: only then do the conversions above mean anything.
    bool Usable() const;
};

class Canvas {
public:
    virtual ~Canvas() = default;
    // VB Scale (x1, y1)-(x2, y2): the top-left and bottom-right corners in world units.
    virtual void Scale(double x1, double y1, double x2, double y2) = 0;
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrent(double x, double y) = 0;
    virtual void SetDrawWidth(int pixels) = 0;
    virtual void SetDrawStyle(int style) = 0;   // 0 solid, 1 dash, 2 dot ...
    virtual void SetFillStyle(int style) = 0;   // 0 solid, 1 transparent
    virtual void SetFillColor(int32_t color) = 0;
    // What the four setters above set last (a new picture box: width 1, solid
    // lines, transparent fill, fill colour black).
    virtual int DrawWidth() const = 0;
    virtual int DrawStyle() const = 0;
    virtual int FillStyle() const = 0;
    virtual int32_t FillColor() const = 0;
    virtual void SetForeColor(int32_t color) = 0;
    // The font of Print and of the text measures.
    virtual void SetFont(const std::string& name, double points, bool bold) = 0;
    // Line from (x1,y1) to (x2,y2); leaves the current point at (x2,y2).
    virtual void Line(double x1, double y1, double x2, double y2, int32_t color) = 0;
    // Filled or outlined box (VB Line ... , B / BF).
    virtual void Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) = 0;
    // Outline in `color`, filled with the fill colour while the fill style is
    // solid; the current point moves to the centre.
    virtual void Circle(double x, double y, double radius, int32_t color) = 0;
    virtual void PSet(double x, double y, int32_t color) = 0;
    // Prints in the fore colour with the text's top-left corner at the current
    // point (the text reads downward on the screen whichever way Y grows) and
    // advances it.
    virtual void Print(const std::string& text) = 0;
    virtual double TextWidth(const std::string& text) const = 0;
    virtual double TextHeight(const std::string& text) const = 0;
    // VB ScaleX/ScaleY(pixels, vbPixels, vbUser): a length given in pixels
    // expressed in world units of the current scale (as a magnitude).
    virtual double PixelsToScaleX(double pixels) const = 0;
    virtual double PixelsToScaleY(double pixels) const = 0;
    // The picture box's size in pixels.
    virtual int PixelWidth() const = 0;
    virtual int PixelHeight() const = 0;
    // Erases the drawing down to the picture box's own picture.
    virtual void Cls() = 0;
    // A copy of the drawing as it stands (its pixels), in place of any kept
    // before; TakeBackDrawing puts the kept copy back in place of the
    // drawing (nothing when none is kept); ForgetKeptDrawing lets it go.
    virtual void KeepDrawing() = 0;
    virtual void TakeBackDrawing() = 0;
    virtual void ForgetKeptDrawing() = 0;
    // Draws an image file scaled into the given world rectangle.
    virtual void PaintPicture(const std::string& path, double x, double y, double width,
                              double height) = 0;
    // The picture box's own picture (VB Picture), shown at its top-left corner
    // under the drawing; loading it starts a new drawing on it. Returns 0, or
    // the VB error number (53 file not found, 481 invalid picture).
    virtual int LoadPicture(const std::string& path) = 0;
    virtual void ClearPicture() = 0;
    // Image controls inside the picture box. LoadImage returns like
    // LoadPicture. ImagePixelWidth/Height give the size of the image's picture
    // (0 when it has none).
    virtual int LoadImage(int image, const std::string& path) = 0;
    virtual void ClearImage(int image) = 0;
    virtual int ImagePixelWidth(int image) const = 0;
    virtual int ImagePixelHeight(int image) const = 0;
    // The image's top-left corner and size in world units; with Y growing
    // upward the top is the larger Y.
    virtual void PlaceImage(int image, double left, double top, double width, double height) = 0;
    virtual void ShowImage(int image, bool visible) = 0;
    // The rubber band: a dashed box outline between two world corners, shown
    // over the drawing; HideBand takes it away.
    virtual void ShowBand(double x1, double y1, double x2, double y2) = 0;
    virtual void HideBand() = 0;
    virtual void Refresh() = 0;
};

// Picture boxes nobody sees, one per number 0 .. kSilentCanvases - 1, so that
// two of them keep two scales: they draw nothing and measure every text as 0.
inline constexpr int kSilentCanvases = 4;
Canvas& SilentCanvas(int box = 0);

constexpr int32_t RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }

}  // namespace qv
