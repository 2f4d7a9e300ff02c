/*
 * Paints primitives given in world units onto one image that outlives each call. Scale fixes the
 * origin and the signed units per pixel, and ToPixels applies them to the points passed in. The
 * drawing calls also move the current point, which Print uses as its start, while PaintPicture
 * leaves it alone. Nothing reaches the screen until Refresh calls onRefresh.
 */
#include "app/ui/qt_canvas.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

#include "app/ui/windows1252.h"

namespace qv {

namespace {

// Red sits in the low byte, then green, then blue: 0x0000FF is pure red and 0xFF0000 pure blue.
QColor ColorOf(int32_t rgb) { return QColor(rgb & 255, (rgb >> 8) & 255, (rgb >> 16) & 255); }

Qt::PenStyle PenStyleOf(int style) {
    switch (style) {
        case 1: return Qt::DashLine;
        case 2: return Qt::DotLine;
        case 3: return Qt::DashDotLine;
        case 4: return Qt::DashDotDotLine;
        case 5: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

}  // namespace

QtCanvas::QtCanvas(int width, int height)
    : image_(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32) {
    image_.fill(Qt::white);
    // One painter for the image's life: opening one per primitive would cost
    // more than the primitive.
    painter_ = std::make_unique<QPainter>(&image_);
}

// The painter has to finish before the image it paints on is destroyed.
QtCanvas::~QtCanvas() { painter_->end(); }

// The units keep their sign, so an axis may run upwards. On a 400 x 200 image, Scale(0, 100, 200,
// 0) gives 0.5 and -0.5, and the world point (100, 50) lands on pixel (200, 100). What is already
// painted stays as it is.
void QtCanvas::Scale(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    unitsPerPixelX_ = (x2 - x1) / image_.width();
    unitsPerPixelY_ = (y2 - y1) / image_.height();
    // An empty span would make ToPixels divide by zero.
    if (unitsPerPixelX_ == 0) unitsPerPixelX_ = 1;
    if (unitsPerPixelY_ == 0) unitsPerPixelY_ = 1;
}

QPointF QtCanvas::ToPixels(double x, double y) const {
    return QPointF((x - x1_) / unitsPerPixelX_, (y - y1_) / unitsPerPixelY_);
}

QPen QtCanvas::PenOf(int32_t color) const {
    QPen pen(ColorOf(color));
    pen.setWidth(drawWidth_);
    pen.setStyle(PenStyleOf(drawStyle_));
    return pen;
}

void QtCanvas::SetCurrent(double x, double y) {
    currentX_ = x;
    currentY_ = y;
}

void QtCanvas::SetDrawWidth(int pixels) { drawWidth_ = std::max(pixels, 1); }
void QtCanvas::SetDrawStyle(int style) { drawStyle_ = style; }

void QtCanvas::Line(double x1, double y1, double x2, double y2, int32_t color) {
    painter_->setPen(PenOf(color));
    painter_->drawLine(ToPixels(x1, y1), ToPixels(x2, y2));
    SetCurrent(x2, y2);
}

void QtCanvas::Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
    // With an axis that runs backwards the second corner may lie left of or above the first;
    // normalizing makes width and height positive again.
    const QRectF rect = QRectF(ToPixels(x1, y1), ToPixels(x2, y2)).normalized();
    if (filled) {
        painter_->fillRect(rect, ColorOf(color));
    } else {
        painter_->setPen(PenOf(color));
        // Only fill style 0 fills the inside, with the fill colour; any other value leaves it
        // hollow.
        painter_->setBrush(fillStyle_ == 0 ? QBrush(ColorOf(fillColor_)) : QBrush(Qt::NoBrush));
        painter_->drawRect(rect);
        painter_->setBrush(Qt::NoBrush);
    }
    SetCurrent(x2, y2);
}

void QtCanvas::Circle(double x, double y, double radius, int32_t color) {
    painter_->setPen(PenOf(color));
    painter_->setBrush(fillStyle_ == 0 ? QBrush(ColorOf(fillColor_)) : QBrush(Qt::NoBrush));
    const QPointF centre = ToPixels(x, y);
    // The horizontal scale serves both radii, so the shape stays round even where the two axes are
    // scaled differently.
    const double rx = radius / std::abs(unitsPerPixelX_);
    painter_->drawEllipse(centre, rx, rx);
    painter_->setBrush(Qt::NoBrush);
    SetCurrent(x, y);
}

void QtCanvas::PSet(double x, double y, int32_t color) {
    const QPointF p = ToPixels(x, y);
    // A point outside the image is skipped, yet the current point still moves there.
    if (image_.valid(static_cast<int>(p.x()), static_cast<int>(p.y())))
        image_.setPixel(static_cast<int>(p.x()), static_cast<int>(p.y()), ColorOf(color).rgb());
    SetCurrent(x, y);
}

void QtCanvas::Print(const std::string& text) {
    painter_->setPen(ColorOf(foreColor_));
    const QString s = FromWindows1252(text);
    const QPointF at = ToPixels(currentX_, currentY_);
    const QFontMetricsF metrics(painter_->font());
    // drawText wants the baseline, while the current point is the top of the line, hence the
    // ascent.
    painter_->drawText(QPointF(at.x(), at.y() + metrics.ascent()), s);
    // The signed unit moves the point down the image whichever way the y axis runs: a 16 pixel
    // line at -0.5 units per pixel takes 8 from currentY_. X stays, so the next Print starts right
    // below.
    currentY_ += metrics.height() * unitsPerPixelY_;
}

double QtCanvas::TextWidth(const std::string& text) const {
    return QFontMetricsF(painter_->font()).horizontalAdvance(FromWindows1252(text)) * std::abs(unitsPerPixelX_);
}

double QtCanvas::TextHeight(const std::string&) const {
    return QFontMetricsF(painter_->font()).height() * std::abs(unitsPerPixelY_);
}

void QtCanvas::Cls() {
    image_.fill(Qt::white);
    SetCurrent(x1_, y1_);
}

void QtCanvas::PaintPicture(const std::string& path, double x, double y, double width, double height) {
    const QImage picture(FromWindows1252(path));
    if (picture.isNull()) return;
    painter_->drawImage(QRectF(ToPixels(x, y), ToPixels(x + width, y + height)).normalized(), picture);
}

void QtCanvas::Refresh() {
    if (onRefresh) onRefresh();
}

}  // namespace qv
