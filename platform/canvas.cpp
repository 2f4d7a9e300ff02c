/*
 * Works out the size of a pixel in world units and supplies canvases that draw nothing. Such a
 * canvas still answers questions about its state: drawing calls move the current point, setters
 * keep their values, and Scale changes the extents from which pixel lengths are converted.
 * SilentCanvas hands out shared instances, so what one caller sets stays in force for the next
 * caller using the same box number.
 */
#include "platform/canvas.h"

#include <cmath>

namespace qv {

// The magnitude hides the direction of the axis: a height of -800 over 400 pixels gives 2 units
// per pixel.
double UserScale::UnitsPerPixelX() const { return std::fabs(width / pixelWidth); }
double UserScale::UnitsPerPixelY() const { return std::fabs(height / pixelHeight); }

bool UserScale::Usable() const {
    // The pixel counts are tested before the divisions that use them. The quotients are tested
    // too, since a tiny non-zero width divided by many pixels can underflow to 0.
    return std::isfinite(left) && std::isfinite(top) && std::isfinite(width) && std::isfinite(height) &&
           width != 0 && height != 0 && pixelWidth > 0 && pixelHeight > 0 &&
           std::isfinite(UnitsPerPixelX()) && std::isfinite(UnitsPerPixelY()) && UnitsPerPixelX() > 0 &&
           UnitsPerPixelY() > 0;
}

namespace {

// Draws nothing; only the current point and the scale are kept, as on a
// picture box nobody sees. It has a size, so that the work area's geometry
// works out the same whether anybody looks or not.
class NoWindowCanvas : public Canvas {
public:
    // The extents keep their sign: (0, 100)-(200, 0) gives top 100 and height -100, so Y grows
    // upward. The pixel size stays as it was.
    void Scale(double x1, double y1, double x2, double y2) override {
        scale_.left = x1;
        scale_.top = y1;
        scale_.width = x2 - x1;
        scale_.height = y2 - y1;
    }
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrent(double x, double y) override {
        x_ = x;
        y_ = y;
    }
    void SetDrawWidth(int pixels) override { drawWidth_ = pixels; }
    void SetDrawStyle(int style) override { drawStyle_ = style; }
    void SetFillStyle(int style) override { fillStyle_ = style; }
    void SetFillColor(int32_t color) override { fillColor_ = color; }
    int DrawWidth() const override { return drawWidth_; }
    int DrawStyle() const override { return drawStyle_; }
    int FillStyle() const override { return fillStyle_; }
    int32_t FillColor() const override { return fillColor_; }
    void SetForeColor(int32_t) override {}
    void SetFont(const std::string&, double, bool) override {}
    // The start point is ignored, as only the end point affects later calls.
    void Line(double, double, double x2, double y2, int32_t) override { SetCurrent(x2, y2); }
    void Box(double, double, double x2, double y2, int32_t, bool) override { SetCurrent(x2, y2); }
    void Circle(double x, double y, double, int32_t) override { SetCurrent(x, y); }
    void PSet(double x, double y, int32_t) override { SetCurrent(x, y); }
    void Print(const std::string&) override {}
    double TextWidth(const std::string&) const override { return 0; }
    double TextHeight(const std::string&) const override { return 0; }
    double PixelsToScaleX(double pixels) const override {
        // With a width of 1200 over 600 pixels, 10 pixels make 20 units. An unusable scale answers
        // 0 instead of an infinity or NaN.
        return scale_.Usable() ? pixels * scale_.UnitsPerPixelX() : 0;
    }
    double PixelsToScaleY(double pixels) const override {
        return scale_.Usable() ? pixels * scale_.UnitsPerPixelY() : 0;
    }
    int PixelWidth() const override { return scale_.pixelWidth; }
    int PixelHeight() const override { return scale_.pixelHeight; }
    // Back to world (0, 0), wherever the scale's corner lies; the scale and the draw settings
    // survive.
    void Cls() override { SetCurrent(0, 0); }
    void KeepDrawing() override {}
    void TakeBackDrawing() override {}
    void ForgetKeptDrawing() override {}
    void PaintPicture(const std::string&, double, double, double, double) override {}
    int LoadPicture(const std::string&) override { return 0; }
    void ClearPicture() override {}
    int LoadImage(int, const std::string&) override { return 0; }
    void ClearImage(int) override {}
    int ImagePixelWidth(int) const override { return 0; }
    int ImagePixelHeight(int) const override { return 0; }
    void PlaceImage(int, double, double, double, double) override {}
    void ShowImage(int, bool) override {}
    void ShowBand(double, double, double, double) override {}
    void HideBand() override {}
    void Refresh() override {}

private:
    double x_ = 0, y_ = 0;
    int drawWidth_ = 1, drawStyle_ = 0, fillStyle_ = 1;
    int32_t fillColor_ = 0;
    // Usable before any call to Scale: one unit each way over 600 by 400 pixels.
    UserScale scale_{0, 0, 1, 1, 600, 400};
};

}  // namespace

Canvas& SilentCanvas(int box) {
    static NoWindowCanvas silent[kSilentCanvases];
    // A number out of range, such as -1 or 4, shares box 0 and its scale.
    return silent[box >= 0 && box < kSilentCanvases ? box : 0];
}

}  // namespace qv
