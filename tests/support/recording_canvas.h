#pragma once
// A canvas that records every primitive as a line of text, e.g.
// "Line 0 0 1 1 255", so tests compare drawings as plain text.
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
    void Line(double x1, double y1, double x2, double y2, int32_t color) override;
    void Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) override;
    void Circle(double x, double y, double radius, int32_t color) override;
    void PSet(double x, double y, int32_t color) override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    double PixelsToScaleX(double pixels) const override { return pixels * unitsPerPixel; }
    void Cls() override;
    void PaintPicture(const std::string& path, double x, double y, double width, double height) override;
    void Refresh() override;

    const std::vector<std::string>& Calls() const { return calls_; }
    // Only the calls that start with `verb` ("Line", "Circle" ...).
    std::vector<std::string> CallsOf(const std::string& verb) const;
    void ClearCalls() { calls_.clear(); }
    // Width of one character in world units for TextWidth.
    double charWidth = 1.0;
    double charHeight = 1.0;
    // World units per pixel for PixelsToScaleX.
    double unitsPerPixel = 1.0;

private:
    void Record(const std::string& verb, std::initializer_list<double> args, const std::string& tail = "");
    double x_ = 0, y_ = 0;
    std::vector<std::string> calls_;
};

// Formats a number for the call log: up to 6 decimals, trailing zeros dropped.
std::string CanvasNumber(double v);

}  // namespace qv::test
