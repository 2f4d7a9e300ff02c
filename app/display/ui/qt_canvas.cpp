/*
 * Turns drawing calls in world units into pixels of one QImage, either by writing its memory or
 * through a QPainter. The two take turns on the same image: Painter() opens the painter when
 * needed, and Pixels() closes it before handing out the memory. What alters the picture sets
 * changed_, which TakeChanged reads and clears, and PaintOn then lays the image, the image
 * controls and the band on the screen. Wide lines also share continued_, which other drawing
 * resets because it may have covered the last line's end.
 */
#include "app/display/ui/qt_canvas.h"

#include <QFileInfo>
#include <QFontMetricsF>
#include <QImageReader>
#include <algorithm>
#include <cmath>

#include "app/display/ui/raster.h"
#include "app/ui/windows1252.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// Screens of the program's time: 96 dots per inch, so 9 points are 12 pixels.
constexpr int kDotsPerMeter = 3780;
// Points this far outside the picture are brought to its edge: the raster
// never sees a coordinate it cannot hold.
constexpr double kFar = 1e5;

// Sizes below 1 become 1, since an empty QImage is null and cannot be painted on.
QImage NewImage(int width, int height, const QColor& back) {
    QImage image(std::max(width, 1), std::max(height, 1), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.fill(back);
    return image;
}

// The part of the segment p-q inside the rectangle r (Liang-Barsky); false
// when none is.
bool Clip(QPointF& p, QPointF& q, const QRectF& r) {
    // t0 and t1 are the fractions of the segment where it enters and leaves r. From (-10, 5) to
    // (10, 5) with r spanning 0 to 5 across and 0 to 10 down, the left edge gives t0 = 0.5 and the
    // right edge t1 = 0.75, so (0, 5) to (5, 5) is left.
    double t0 = 0, t1 = 1;
    const double dx = q.x() - p.x(), dy = q.y() - p.y();
    const double edges[4][2] = {{-dx, p.x() - r.left()}, {dx, r.right() - p.x()},
                                {-dy, p.y() - r.top()}, {dy, r.bottom() - p.y()}};
    for (const auto& e : edges) {
        // The segment runs parallel to this edge: it is either wholly outside it or not cut by it.
        if (e[0] == 0) {
            if (e[1] < 0) return false;
            continue;
        }
        const double t = e[1] / e[0];
        if (e[0] < 0) {
            if (t > t1) return false;
            t0 = std::max(t0, t);
        } else {
            if (t < t0) return false;
            t1 = std::min(t1, t);
        }
    }
    // Both ends are worked out from the old p, which the next line overwrites.
    const QPointF start = p;
    p = QPointF(start.x() + t0 * dx, start.y() + t0 * dy);
    q = QPointF(start.x() + t1 * dx, start.y() + t1 * dy);
    return true;
}

double Bound(double v) { return std::clamp(v, -kFar, kFar); }

// A VB colour as the image's 32-bit pixel.
uint32_t Rgb(int32_t color) {
    // VB keeps red in the lowest byte and the image keeps blue there, so 255 becomes 0xffff0000.
    // The top byte of the VB value is dropped.
    const uint32_t c = static_cast<uint32_t>(color);
    return 0xff000000u | (c & 255) << 16 | (c & 0xff00) | (c >> 16 & 255);
}

}  // namespace

QColor FromVbColor(int32_t color) { return QColor(color & 255, (color >> 8) & 255, (color >> 16) & 255); }

QtCanvas::QtCanvas(int width, int height, QColor back) : image_(NewImage(width, height, back)), back_(back) {
    // Until Scale is called, one world unit is one pixel.
    scale_ = {0, 0, static_cast<double>(image_.width()), static_cast<double>(image_.height()), image_.width(),
              image_.height()};
    ScaleChanged();
}

QtCanvas::~QtCanvas() { EndPainter(); }

QPainter& QtCanvas::Painter() {
    if (!painter_.isActive()) {
        painter_.begin(&image_);
        // A newly opened painter has Qt's default pen. A width of -1 matches no draw width, so the
        // next UsePen sets the pen afresh.
        penColor_ = penWidth_ = penStyle_ = -1;
    }
    return painter_;
}

void QtCanvas::EndPainter() {
    if (painter_.isActive()) painter_.end();
}

PixelTarget QtCanvas::Pixels() {
    // Written straight into, with no painter open on the image.
    EndPainter();
    // The stride counts pixels, not bytes. The pointer holds only until image_ is replaced, so it
    // is fetched anew for each primitive.
    return {reinterpret_cast<uint32_t*>(image_.bits()), static_cast<int>(image_.bytesPerLine() / 4), image_.width(),
            image_.height()};
}

// Width and height may be negative, which turns an axis round. With Scale(0, 100, 200, 0) on a
// picture 50 pixels high, y = 75 maps to (75 - 100) * -0.5 = 12.5 pixels from the top. What is
// already drawn stays where it is.
void QtCanvas::Scale(double x1, double y1, double x2, double y2) {
    scale_.left = x1;
    scale_.top = y1;
    scale_.width = x2 - x1;
    scale_.height = y2 - y1;
    ScaleChanged();
}

void QtCanvas::ScaleChanged() {
    usable_ = scale_.Usable();
    // With an unusable scale the factors are 0, so nothing divides by an empty width or height and
    // text measures come out as 0.
    unitsPerPixelX_ = usable_ ? scale_.UnitsPerPixelX() : 0;
    unitsPerPixelY_ = usable_ ? scale_.UnitsPerPixelY() : 0;
    pixelsPerUnitX_ = usable_ ? scale_.pixelWidth / scale_.width : 0;
    pixelsPerUnitY_ = usable_ ? scale_.pixelHeight / scale_.height : 0;
    continued_ = false;
}

void QtCanvas::SetCurrent(double x, double y) {
    x_ = x;
    y_ = y;
}

void QtCanvas::SetDrawWidth(int pixels) { drawWidth_ = std::max(pixels, 1); }
void QtCanvas::SetDrawStyle(int style) { drawStyle_ = style; }

void QtCanvas::SetFont(const std::string& name, double points, bool bold) {
    QFont font(QString::fromStdString(name));
    font.setStyleHint(name == "Courier" ? QFont::TypeWriter : QFont::SansSerif);
    // A size of 0 or less leaves the font's default size.
    if (points > 0) font.setPointSizeF(points);
    font.setBold(bold);
    font_ = font;
}

// On false, out is left untouched and the caller draws nothing.
bool QtCanvas::Map(double x, double y, QPointF& out) const {
    if (!usable_) return false;
    const double px = (x - scale_.left) * pixelsPerUnitX_, py = (y - scale_.top) * pixelsPerUnitY_;
    if (!std::isfinite(px) || !std::isfinite(py)) return false;
    out = QPointF(px, py);
    return true;
}

bool QtCanvas::WorldRect(double x1, double y1, double x2, double y2, QRectF& out) const {
    QPointF a, b;
    if (!Map(x1, y1, a) || !Map(x2, y2, b)) return false;
    // The corners may come in either order; they are sorted before being brought within kFar.
    out = QRectF(QPointF(Bound(std::min(a.x(), b.x())), Bound(std::min(a.y(), b.y()))),
                 QPointF(Bound(std::max(a.x(), b.x())), Bound(std::max(a.y(), b.y()))));
    return true;
}

void QtCanvas::UsePen(int32_t color, bool styled) {
    // Patterned lines are one pixel wide, as wider ones are drawn solid.
    const int style = styled && drawWidth_ == 1 ? drawStyle_ : 0;
    QPainter& painter = Painter();
    if (color == penColor_ && drawWidth_ == penWidth_ && style == penStyle_) return;
    const Qt::PenStyle qtStyle = style == 1 ? Qt::DashLine : style == 2 ? Qt::DotLine : Qt::SolidLine;
    painter.setPen(QPen(FromVbColor(color), drawWidth_, qtStyle, Qt::RoundCap, Qt::RoundJoin));
    penColor_ = color;
    penWidth_ = drawWidth_;
    penStyle_ = style;
}

void QtCanvas::Line(double x1, double y1, double x2, double y2, int32_t color) {
    // The current point moves to the end even if nothing of the line can be drawn.
    x_ = x2;
    y_ = y2;
    QPointF p, q;
    if (!Map(x1, y1, p) || !Map(x2, y2, q)) return void(continued_ = false);
    const double endX = q.x(), endY = q.y();
    // The margin exceeds half the line's width, so a line running just outside still paints the
    // part that reaches in, and a cut end stays out of sight. Cutting also bounds ThinLine, which
    // steps through every pixel from end to end.
    const double margin = drawWidth_ + 2.0;
    const QRectF reach(-margin, -margin, image_.width() + 2 * margin, image_.height() + 2 * margin);
    if (!(reach.contains(p) && reach.contains(q)) && !Clip(p, q, reach)) return void(continued_ = false);
    changed_ = true;
    if (drawWidth_ == 1 && drawStyle_ != 0) {
        UsePen(color, true);
        painter_.drawLine(p, q);
    } else if (drawWidth_ == 1) {
        ThinLine(Pixels(), p.x(), p.y(), q.x(), q.y(), Rgb(color));
    } else {
        // A cut end is not where the line really ended, so the next line must paint its own start.
        const bool clipped = q.x() != endX || q.y() != endY;
        // The previous line's end disc already covers this start, so FillCapsule can leave the
        // start disc out.
        const bool startPainted = continued_ && p == lastEnd_ && color == lastColor_ && drawWidth_ == lastWidth_;
        FillCapsule(Pixels(), p.x(), p.y(), q.x(), q.y(), drawWidth_ / 2.0, Rgb(color), !startPainted);
        continued_ = !clipped;
        lastEnd_ = q;
        lastColor_ = color;
        lastWidth_ = drawWidth_;
        // Returns before the reset below, which is for the one-pixel lines.
        return;
    }
    continued_ = false;
}

void QtCanvas::Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
    continued_ = false;
    x_ = x2;
    y_ = y2;
    QRectF r;
    if (!WorldRect(x1, y1, x2, y2, r)) return;
    changed_ = true;
    if (filled) {
        FillRect(Pixels(), r.left(), r.top(), r.right(), r.bottom(), Rgb(color));
    } else {
        // An outlined box is filled as a circle is, while the fill style is solid.
        UsePen(color, true);
        painter_.setBrush(fillStyle_ == 0 ? QBrush(FromVbColor(fillColor_)) : QBrush(Qt::NoBrush));
        painter_.drawRect(r);
        // The painter stays open between calls, so the brush is put back for the next shape.
        painter_.setBrush(Qt::NoBrush);
    }
}

void QtCanvas::Circle(double x, double y, double radius, int32_t color) {
    continued_ = false;
    x_ = x;
    y_ = y;
    QPointF c;
    if (!Map(x, y, c) || !std::isfinite(radius)) return;
    // The radius is measured in X units and used both ways, so the circle stays round on the
    // screen even if the Y scale differs. At 0.5 units per pixel, a radius of 10 is 20 pixels.
    const double r = std::min(std::fabs(radius) / unitsPerPixelX_, kFar);
    // Circles that lie more than 10000 pixels beyond an edge are skipped.
    if (c.x() + r < -kFar / 10 || c.x() - r > image_.width() + kFar / 10 || c.y() + r < -kFar / 10 ||
        c.y() - r > image_.height() + kFar / 10)
        return;
    changed_ = true;
    if (fillStyle_ == 0 && fillColor_ == color && drawWidth_ == 1) {
        // A disc in one colour, as a plunge draws it.
        FillCapsule(Pixels(), Bound(c.x()), Bound(c.y()), Bound(c.x()), Bound(c.y()), r + 0.5, Rgb(color));
        return;
    }
    // The outline is solid whatever the draw style.
    UsePen(color, false);
    painter_.setBrush(fillStyle_ == 0 ? QBrush(FromVbColor(fillColor_)) : QBrush(Qt::NoBrush));
    painter_.drawEllipse(QPointF(Bound(c.x()), Bound(c.y())), r, r);
    painter_.setBrush(Qt::NoBrush);
}

void QtCanvas::PSet(double x, double y, int32_t color) {
    continued_ = false;
    x_ = x;
    y_ = y;
    QPointF p;
    // A far point is dropped, not brought to the edge, where it would show as a false dot.
    if (!Map(x, y, p) || std::fabs(p.x()) > kFar || std::fabs(p.y()) > kFar) return;
    changed_ = true;
    if (drawWidth_ == 1) ThinLine(Pixels(), p.x(), p.y(), p.x(), p.y(), Rgb(color));
    else FillCapsule(Pixels(), p.x(), p.y(), p.x(), p.y(), drawWidth_ / 2.0, Rgb(color));
}

void QtCanvas::Print(const std::string& text) {
    continued_ = false;
    QPointF p;
    if (Map(x_, y_, p) && std::fabs(p.x()) < kFar && std::fabs(p.y()) < kFar) {
        QPainter& painter = Painter();
        painter.setFont(font_);
        painter.setPen(FromVbColor(foreColor_));
        // The pen was changed behind UsePen's back, so its remembered colour no longer holds.
        penColor_ = -1;
        const QFontMetricsF metrics(font_, &image_);
        // The current point is the text's top left, but drawText wants the baseline, hence the
        // ascent.
        painter.drawText(QPointF(p.x(), p.y() + metrics.ascent()), FromWindows1252(text));
        changed_ = true;
    }
    // The current point moves on even if the text was not drawn, so a following Print continues
    // the row.
    x_ += TextWidth(text);
}

double QtCanvas::TextWidth(const std::string& text) const {
    // QFontMetricsF takes a non-const device but only reads its resolution.
    const QFontMetricsF metrics(font_, const_cast<QImage*>(&image_));
    return PixelsToScaleX(metrics.horizontalAdvance(FromWindows1252(text)));
}

// One line's height, whatever the text holds.
double QtCanvas::TextHeight(const std::string&) const {
    const QFontMetricsF metrics(font_, const_cast<QImage*>(&image_));
    return PixelsToScaleY(metrics.height());
}

double QtCanvas::PixelsToScaleX(double pixels) const {
    return pixels * unitsPerPixelX_;
}

double QtCanvas::PixelsToScaleY(double pixels) const {
    return pixels * unitsPerPixelY_;
}

// Leaves the current point alone; Cls is what also resets it.
void QtCanvas::Erase() {
    continued_ = false;
    EndPainter();
    image_.fill(back_);
    if (!picture_.isNull()) Painter().drawImage(0, 0, picture_);
    changed_ = true;
}

void QtCanvas::Cls() {
    Erase();
    // This is world 0, 0, which need not be the picture's corner.
    x_ = y_ = 0;
}

// Replaces any drawing kept before. Image controls and the band are not part of it.
void QtCanvas::KeepDrawing() { kept_ = Snapshot(); }

void QtCanvas::TakeBackDrawing() {
    if (kept_.isNull()) return;
    continued_ = false;
    EndPainter();
    if (kept_.size() == image_.size()) {
        // A copy, so the kept drawing can be taken back again after more drawing.
        image_ = kept_.copy();
    } else {
        // Resized since: the kept drawing at the top-left corner, as a
        // resize keeps it.
        image_.fill(back_);
        QPainter p(&image_);
        p.drawImage(0, 0, kept_);
    }
    changed_ = true;
}

void QtCanvas::ForgetKeptDrawing() { kept_ = QImage(); }

void QtCanvas::PaintPicture(const std::string& path, double x, double y, double width, double height) {
    continued_ = false;
    QImage picture;
    // A file that cannot be read leaves the drawing as it was, and the caller is not told.
    if (ReadPicture(path, picture) != 0) return;
    QRectF r;
    if (WorldRect(x, y, x + width, y + height, r) && !r.isEmpty()) Painter().drawImage(r, picture);
    changed_ = true;
}

int QtCanvas::ReadPicture(const std::string& path, QImage& out) {
    // A picture is read from disk once per path, so later changes to the file are not seen.
    // Failures are not remembered, and the next call tries again.
    const auto known = pictureFiles_.find(path);
    if (known != pictureFiles_.end()) {
        out = known->second;
        return 0;
    }
    const QString file = QString::fromStdString(path);
    if (!QFileInfo(file).isFile()) return vb::kErrFileNotFound;
    QImageReader reader(file);
    // The format is taken from the file's content, so a wrong extension does no harm.
    reader.setDecideFormatFromContent(true);
    QImage image = reader.read();
    if (image.isNull()) return vb::kErrInvalidPicture;
    pictureFiles_[path] = image;
    out = image;
    return 0;
}

int QtCanvas::LoadPicture(const std::string& path) {
    QImage picture;
    const int error = ReadPicture(path, picture);
    // On failure the old background picture goes too, and the drawing is erased either way.
    picture_ = error == 0 ? picture : QImage();
    Erase();
    return error;
}

void QtCanvas::ClearPicture() {
    picture_ = QImage();
    Erase();
}

int QtCanvas::LoadImage(int image, const std::string& path) {
    QImage picture;
    const int error = ReadPicture(path, picture);
    // A failed load empties the control. With a number outside the range the file is still read
    // and its error returned.
    if (ImageControl* c = Control(image)) c->picture = error == 0 ? picture : QImage();
    changed_ = true;
    return error;
}

void QtCanvas::ClearImage(int image) {
    if (ImageControl* c = Control(image)) c->picture = QImage();
    changed_ = true;
}

void QtCanvas::SetImagePicture(int image, const QImage& picture) {
    if (ImageControl* c = Control(image)) c->picture = picture;
    changed_ = true;
}

int QtCanvas::ImagePixelWidth(int image) const {
    const ImageControl* c = Control(image);
    return c ? c->picture.width() : 0;
}

int QtCanvas::ImagePixelHeight(int image) const {
    const ImageControl* c = Control(image);
    return c ? c->picture.height() : 0;
}

void QtCanvas::PlaceImage(int image, double left, double top, double width, double height) {
    ImageControl* c = Control(image);
    if (!c) return;
    c->left = left;
    c->top = top;
    c->width = width;
    c->height = height;
    // PaintOn skips a control until it has been placed once, even if it is visible.
    c->placed = true;
    changed_ = true;
}

void QtCanvas::ShowImage(int image, bool visible) {
    if (ImageControl* c = Control(image)) c->visible = visible;
    changed_ = true;
}

void QtCanvas::ShowBand(double x1, double y1, double x2, double y2) {
    // The corners are kept in world units and mapped when painted, so the band follows a change of
    // scale.
    band_ = true;
    band_x1_ = x1;
    band_y1_ = y1;
    band_x2_ = x2;
    band_y2_ = y2;
    changed_ = true;
}

void QtCanvas::HideBand() {
    // Hiding a band that is not shown asks for no repaint.
    if (band_) changed_ = true;
    band_ = false;
}

void QtCanvas::Resize(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (width == image_.width() && height == image_.height()) return;
    // The painter must let go of the old image before that is replaced.
    EndPainter();
    QImage resized = NewImage(width, height, back_);
    {
        QPainter p(&resized);
        p.drawImage(0, 0, image_);
    }
    image_ = resized;
    // The world range stays and only its pixel size changes, so later drawing is stretched to the
    // new size while the old pixels are not.
    scale_.pixelWidth = width;
    scale_.pixelHeight = height;
    ScaleChanged();
    changed_ = true;
}

QtCanvas::ImageControl* QtCanvas::Control(int image) {
    // Numbers outside 0 to 8 give null, which the callers ignore.
    return image >= 0 && image < kImageControls ? &images_[image] : nullptr;
}

const QtCanvas::ImageControl* QtCanvas::Control(int image) const {
    return image >= 0 && image < kImageControls ? &images_[image] : nullptr;
}

bool QtCanvas::TakeChanged() {
    // The answer is used up by asking, so only one caller can rely on it.
    const bool changed = changed_;
    changed_ = false;
    return changed;
}

QImage QtCanvas::Snapshot() {
    EndPainter();
    return image_.copy();
}

void QtCanvas::PaintOn(QPainter& screen) {
    // The image is read with no painter open on it.
    EndPainter();
    screen.drawImage(0, 0, image_);

    // A control's size reaches right and down on the screen whichever way the axes run. With Y
    // running up, top 80 and height 20 give a lower edge at 60.
    const double sx = scale_.width < 0 ? -1 : 1, sy = scale_.height < 0 ? -1 : 1;
    for (const ImageControl& c : images_) {
        if (!c.visible || !c.placed || c.picture.isNull()) continue;
        QRectF r;
        // A rectangle that touches the kFar limit was cut there, and the picture would be squeezed
        // into it, so the control is left out.
        if (!WorldRect(c.left, c.top, c.left + sx * c.width, c.top + sy * c.height, r) || r.isEmpty() || std::fabs(r.left()) >= kFar || std::fabs(r.right()) >= kFar || std::fabs(r.top()) >= kFar ||
            std::fabs(r.bottom()) >= kFar)
            continue;
        screen.drawImage(r, c.picture);
    }
    QRectF r;
    if (band_ && WorldRect(band_x1_, band_y1_, band_x2_, band_y2_, r)) {
        screen.setBrush(Qt::NoBrush);
        // Dashes in black over white show on every colour of the drawing.
        screen.setPen(QPen(Qt::white, 1));
        screen.drawRect(r);
        screen.setPen(QPen(Qt::black, 1, Qt::DashLine));
        screen.drawRect(r);
    }
}

}  // namespace qv
