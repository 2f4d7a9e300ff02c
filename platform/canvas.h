#pragma once
// A picture box with a user scale and AutoRedraw. World units follow the scale
// set by Scale(); colours are VB RGB longs (0x00BBGGRR).
#include <cstdint>
#include <string>

namespace qv {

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
    virtual void SetForeColor(int32_t color) = 0;
    // Line from (x1,y1) to (x2,y2); leaves the current point at (x2,y2).
    virtual void Line(double x1, double y1, double x2, double y2, int32_t color) = 0;
    // Filled or outlined box (VB Line ... , B / BF).
    virtual void Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) = 0;
    virtual void Circle(double x, double y, double radius, int32_t color) = 0;
    virtual void PSet(double x, double y, int32_t color) = 0;
    // Prints at the current point and advances it.
    virtual void Print(const std::string& text) = 0;
    virtual double TextWidth(const std::string& text) const = 0;
    virtual double TextHeight(const std::string& text) const = 0;
    // VB ScaleX(pixels, vbPixels, vbUser): a horizontal length given in pixels
    // expressed in world units of the current scale.
    virtual double PixelsToScaleX(double pixels) const = 0;
    virtual void Cls() = 0;
    // Draws an image file scaled into the given world rectangle.
    virtual void PaintPicture(const std::string& path, double x, double y, double width,
                              double height) = 0;
    virtual void Refresh() = 0;
};

// A picture box nobody sees: it draws nothing and measures every text as 0.
Canvas& SilentCanvas();

constexpr int32_t RGB(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }

}  // namespace qv
