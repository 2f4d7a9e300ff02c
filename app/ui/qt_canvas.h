#pragma once
// The work area's drawing as the program paints it: a persistent QImage (the
// picture box's AutoRedraw) with a user scale from world units to pixels.
// The window that shows the work area draws Image() when told to refresh.
#include <QImage>
#include <QPainter>
#include <functional>
#include <memory>

#include "platform/canvas.h"

namespace qv {

class QtCanvas : public Canvas {
public:
    // An image of `width` x `height` pixels, white, scaled 1:1 until Scale.
    QtCanvas(int width, int height);
    ~QtCanvas() override;

    void Scale(double x1, double y1, double x2, double y2) override;
    double CurrentX() const override { return currentX_; }
    double CurrentY() const override { return currentY_; }
    void SetCurrent(double x, double y) override;
    void SetDrawWidth(int pixels) override;
    void SetDrawStyle(int style) override;
    void SetFillStyle(int style) override { fillStyle_ = style; }
    void SetFillColor(int32_t color) override { fillColor_ = color; }
    void SetForeColor(int32_t color) override { foreColor_ = color; }
    void Line(double x1, double y1, double x2, double y2, int32_t color) override;
    void Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) override;
    void Circle(double x, double y, double radius, int32_t color) override;
    void PSet(double x, double y, int32_t color) override;
    void Print(const std::string& text) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight(const std::string& text) const override;
    double PixelsToScaleX(double pixels) const override { return pixels * unitsPerPixelX_; }
    void Cls() override;
    void PaintPicture(const std::string& path, double x, double y, double width, double height) override;
    void Refresh() override;

    // The picture as painted so far.
    const QImage& Image() const { return image_; }
    // Called by Refresh: the window shows Image() again.
    std::function<void()> onRefresh;

private:
    QPointF ToPixels(double x, double y) const;
    QPen PenOf(int32_t color) const;

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    // World rectangle (x1, y1) top-left to (x2, y2) bottom-right.
    double x1_ = 0, y1_ = 0, unitsPerPixelX_ = 1, unitsPerPixelY_ = 1;
    double currentX_ = 0, currentY_ = 0;
    int drawWidth_ = 1, drawStyle_ = 0, fillStyle_ = 1;
    int32_t fillColor_ = 0, foreColor_ = 0;
};

}  // namespace qv
