#pragma once
// A picture box for Qt: draws into a persistent QImage (the drawing stays
// until Cls or a new picture; nothing else keeps it). Solid lines, filled
// boxes and discs, what a run draws by the million, go straight into the
// pixels; the rest through a painter kept open between primitives. Image controls and the rubber band are kept
// apart from the drawing and painted over it by the widget that shows it
// (PictureBoxWidget), which also decides when the screen sees the image.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPen>
#include <array>
#include <map>
#include <string>

#include "app/display/ui/raster.h"
#include "platform/canvas.h"

namespace qv {

class QtCanvas : public Canvas {
public:
    explicit QtCanvas(int width = 1, int height = 1, QColor back = Qt::white);
    ~QtCanvas() override;
    QtCanvas(const QtCanvas&) = delete;
    QtCanvas& operator=(const QtCanvas&) = delete;

    void Scale(double x1, double y1, double x2, double y2) override;
    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrent(double x, double y) override;
    void SetDrawWidth(int pixels) override;
    void SetDrawStyle(int style) override;
    void SetFillStyle(int style) override { fillStyle_ = style; }
    void SetFillColor(int32_t color) override { fillColor_ = color; }
    int DrawWidth() const override { return drawWidth_; }
    int DrawStyle() const override { return drawStyle_; }
    int FillStyle() const override { return fillStyle_; }
    int32_t FillColor() const override { return fillColor_; }
    void SetForeColor(int32_t color) override { foreColor_ = color; }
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
    int PixelWidth() const override { return image_.width(); }
    int PixelHeight() const override { return image_.height(); }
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
    void Refresh() override { changed_ = true; }

    // A picture of our own for an image control (no file).
    void SetImagePicture(int image, const QImage& picture);
    // A new size: the drawing so far is kept at the top-left corner.
    void Resize(int width, int height);
    const UserScale& Mapping() const { return scale_; }
    // True once after anything that shows changed.
    bool TakeChanged();
    // Paints the drawing, then the image controls and the band over it.
    void PaintOn(QPainter& screen);
    // The drawing alone (for tests and printing).
    QImage Snapshot();

private:
    struct ImageControl {
        QImage picture;
        bool visible = true;
        double left = 0, top = 0, width = 0, height = 0;
        bool placed = false;
    };
    bool Map(double x, double y, QPointF& out) const;
    // The mapping's factors, worked out once a scale or size is set.
    void ScaleChanged();
    ImageControl* Control(int image);
    const ImageControl* Control(int image) const;
    // The painter, opened on the image when it is not; the image's pixels,
    // with the painter closed.
    QPainter& Painter();
    void EndPainter();
    PixelTarget Pixels();
    void UsePen(int32_t color, bool styled);
    void Erase();
    int ReadPicture(const std::string& path, QImage& out);
    // The pixel rectangle between two world corners, brought within reach.
    bool WorldRect(double x1, double y1, double x2, double y2, QRectF& out) const;

    QImage image_;
    QPainter painter_;
    QColor back_;
    UserScale scale_;
    bool usable_ = false;
    double unitsPerPixelX_ = 0, unitsPerPixelY_ = 0, pixelsPerUnitX_ = 0, pixelsPerUnitY_ = 0;
    // The last wide line ended here (pixels) in this colour and width, and
    // nothing was drawn since: the next one from here need not paint its
    // start again.
    bool continued_ = false;
    QPointF lastEnd_;
    int32_t lastColor_ = 0;
    int lastWidth_ = 0;
    double x_ = 0, y_ = 0;
    int drawWidth_ = 1, drawStyle_ = 0, fillStyle_ = 1;
    int32_t fillColor_ = 0, foreColor_ = 0;
    QFont font_;
    // The pen on the painter, so that unchanged settings cost nothing.
    int32_t penColor_ = -1;
    int penWidth_ = -1, penStyle_ = -1;
    QImage picture_;
    // The drawing KeepDrawing copied; null when none is kept.
    QImage kept_;
    // Image controls by number (0 unused).
    static constexpr int kImageControls = 9;
    std::array<ImageControl, kImageControls> images_;
    std::map<std::string, QImage> pictureFiles_;
    bool band_ = false;
    double band_x1_ = 0, band_y1_ = 0, band_x2_ = 0, band_y2_ = 0;
    bool changed_ = true;
};

// VB RGB long to QColor.
QColor FromVbColor(int32_t color);

}  // namespace qv
