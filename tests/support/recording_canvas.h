#pragma once
// A canvas that records every primitive as a line of text, e.g.
// "Line 0 0 1 1 255", so tests compare drawings as plain text. It counts the
// non-finite numbers it is handed (none may ever reach a picture box).
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/canvas.h"

namespace qv::test {

class RecordingCanvas : public Canvas {
public:
    void Scale(double x1, double y1, double x2, double y2) override;
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrent(double x, double y) override;
    void SetDrawWidth(int pixels) override;
    void SetDrawStyle(int style) override;
    void SetFillStyle(int style) override;
    void SetFillColor(int32_t color) override;
    void SetForeColor(int32_t color) override;
    int DrawWidth() const override { return drawWidth_; }
    int DrawStyle() const override { return drawStyle_; }
    int FillStyle() const override { return fillStyle_; }
    int32_t FillColor() const override { return fillColor_; }
    void SetFont(const std::string& name, double points, bool bold) override;
    void Line(double x1, double y1, double x2, double y2, int32_t color) override;
    void Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) override;
    void Circle(double x, double y, double radius, int32_t color) override;
    void PSet(double x, double y, int32_t color) override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    double PixelsToScaleX(double pixels) const override;
    double PixelsToScaleY(double pixels) const override;
    int PixelWidth() const override { return pixelWidth; }
    int PixelHeight() const override { return pixelHeight; }
    void Cls() override;
    void KeepDrawing() override;
    void TakeBackDrawing() override;
    void ForgetKeptDrawing() override;
    void PaintPicture(const std::string& path, double x, double y, double width, double height) override;
    int LoadPicture(const std::string& path) override;
    void ClearPicture() override;
    int LoadImage(int image, const std::string& path) override;
    void ClearImage(int image) override;
    int ImagePixelWidth(int image) const override;
    int ImagePixelHeight(int image) const override;
    void PlaceImage(int image, double left, double top, double width, double height) override;
    void ShowImage(int image, bool visible) override;
    void ShowBand(double x1, double y1, double x2, double y2) override;
    void HideBand() override;
    void Refresh() override;

    const std::vector<std::string>& Calls() const { return calls_; }
    // What the picture shows: the calls that draw (lines, boxes, circles,
    // points, text, pictures) since it was last erased, less those a kept
    // drawing put back took away.
    const std::vector<std::string>& Drawing() const { return drawing_; }
    // Only the calls that start with `verb` ("Line", "Circle" ...).
    std::vector<std::string> CallsOf(const std::string& verb) const;
    void ClearCalls() { calls_.clear(); }
    // Width of one character in world units for TextWidth.
    double charWidth = 1.0;
    double charHeight = 1.0;
    // World units per pixel for PixelsToScaleX/Y; 0 takes them from the
    // scale and the pixel size.
    double unitsPerPixel = 0;
    // The picture box's size in pixels.
    int pixelWidth = 600, pixelHeight = 400;
    // What LoadPicture and LoadImage answer, and the size of each image's
    // picture once loaded (by image number).
    int loadError = 0;
    std::map<int, std::pair<int, int>> imageSizes;
    // Numbers handed over that were not finite.
    int nonFinite = 0;
    // The last scale set and its mapping.
    UserScale Mapping() const;

private:
    void Record(const std::string& verb, std::initializer_list<double> args, const std::string& tail = "");
    double x_ = 0, y_ = 0;
    int drawWidth_ = 1, drawStyle_ = 0, fillStyle_ = 1;
    int32_t fillColor_ = 0;
    double left_ = 0, top_ = 0, width_ = 1, height_ = 1;
    std::vector<std::string> calls_;
    std::vector<std::string> drawing_;
    std::optional<std::vector<std::string>> kept_;
};

// Formats a number for the call log: up to 6 decimals, trailing zeros dropped.
std::string CanvasNumber(double v);

}  // namespace qv::test
