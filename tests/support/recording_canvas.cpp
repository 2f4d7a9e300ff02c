/*
 * Turns canvas calls into text lines and keeps enough state to answer the queries a real canvas
 * would. Nearly every changing call goes through Record, which appends to the full log and, for
 * drawing verbs, also to the current picture. Pen position, scale and styles are held apart from
 * both lists, so erasing or restoring the picture leaves the log intact. Conversions from pixels
 * depend on the last Scale unless a test fixes the ratio.
 */
#include "tests/support/recording_canvas.h"

#include <cmath>
#include <cstdio>

namespace qv::test {

std::string CanvasNumber(double v) {
    if (!std::isfinite(v)) return std::isnan(v) ? "nan" : v > 0 ? "inf" : "-inf";
    // Without this, -0.0000001 would print as "-0.000000" and end up as "-0", so equal drawings
    // could differ in text.
    if (std::fabs(v) < 5e-7) v = 0;
    // The largest double has 309 digits before the point; with sign, point, six decimals and
    // terminator it still fits.
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void RecordingCanvas::Record(const std::string& verb, std::initializer_list<double> args, const std::string& tail) {
    std::string line = verb;
    for (double a : args) {
        // A non-finite value is counted but still logged, as "nan", "inf" or "-inf".
        if (!std::isfinite(a)) ++nonFinite;
        line += " " + CanvasNumber(a);
    }
    if (!tail.empty()) line += " " + tail;
    calls_.push_back(line);
    // Verbs must match in full: "Picture" joins the drawing, while "LoadPicture" and "Band" stay
    // in the log only.
    static const char* const kDrawing[] = {"Line", "Box", "BoxFilled", "Circle", "PSet", "Print", "Picture"};
    for (const char* drawing : kDrawing)
        if (verb == drawing) drawing_.push_back(line);
}

UserScale RecordingCanvas::Mapping() const { return {left_, top_, width_, height_, pixelWidth, pixelHeight}; }

void RecordingCanvas::Scale(double x1, double y1, double x2, double y2) {
    Record("Scale", {x1, y1, x2, y2});
    left_ = x1;
    top_ = y1;
    // Extents keep their sign: Scale(0, 10, 20, 0) stores a height of -10, an axis that runs
    // upwards.
    width_ = x2 - x1;
    height_ = y2 - y1;
}
void RecordingCanvas::SetCurrent(double x, double y) {
    x_ = x;
    y_ = y;
    Record("Current", {x, y});
}
void RecordingCanvas::SetDrawWidth(int pixels) {
    Record("DrawWidth", {double(pixels)});
    drawWidth_ = pixels;
}
void RecordingCanvas::SetDrawStyle(int style) {
    Record("DrawStyle", {double(style)});
    drawStyle_ = style;
}
void RecordingCanvas::SetFillStyle(int style) {
    Record("FillStyle", {double(style)});
    fillStyle_ = style;
}
void RecordingCanvas::SetFillColor(int32_t color) {
    Record("FillColor", {double(color)});
    fillColor_ = color;
}
void RecordingCanvas::SetForeColor(int32_t color) { Record("ForeColor", {double(color)}); }
void RecordingCanvas::SetFont(const std::string& name, double points, bool bold) {
    // The name comes last, after size and bold flag: "Font 8 1 Arial".
    Record("Font", {points, bold ? 1.0 : 0.0}, name);
}
void RecordingCanvas::Line(double x1, double y1, double x2, double y2, int32_t color) {
    Record("Line", {x1, y1, x2, y2, double(color)});
    x_ = x2;
    y_ = y2;
}
void RecordingCanvas::Box(double x1, double y1, double x2, double y2, int32_t color, bool filled) {
    Record(filled ? "BoxFilled" : "Box", {x1, y1, x2, y2, double(color)});
    x_ = x2;
    y_ = y2;
}
void RecordingCanvas::Circle(double x, double y, double radius, int32_t color) {
    Record("Circle", {x, y, radius, double(color)});
    x_ = x;
    y_ = y;
}
void RecordingCanvas::PSet(double x, double y, int32_t color) {
    Record("PSet", {x, y, double(color)});
    x_ = x;
    y_ = y;
}
void RecordingCanvas::Print(const std::string& text) {
    // Logged before the pen moves, so the line holds where the text starts. With charWidth 1,
    // "ABC" at x = 2 logs 2 and leaves x at 5.
    Record("Print", {x_, y_}, text);
    x_ += TextWidth(text);
}
double RecordingCanvas::TextWidth(const std::string& text) const { return charWidth * double(text.size()); }
double RecordingCanvas::TextHeight(const std::string&) const { return charHeight; }
double RecordingCanvas::PixelsToScaleX(double pixels) const {
    if (unitsPerPixel > 0) return pixels * unitsPerPixel;
    const UserScale s = Mapping();
    // An unusable scale yields 0 rather than a conversion through it.
    return s.Usable() ? pixels * s.UnitsPerPixelX() : 0;
}
double RecordingCanvas::PixelsToScaleY(double pixels) const {
    if (unitsPerPixel > 0) return pixels * unitsPerPixel;
    const UserScale s = Mapping();
    return s.Usable() ? pixels * s.UnitsPerPixelY() : 0;
}
void RecordingCanvas::Cls() {
    Record("Cls", {});
    // Only the picture is emptied; a kept drawing survives and can still be put back.
    drawing_.clear();
    x_ = y_ = 0;
}
void RecordingCanvas::KeepDrawing() {
    Record("KeepDrawing", {});
    kept_ = drawing_;
}
void RecordingCanvas::TakeBackDrawing() {
    Record("TakeBackDrawing", {});
    // The kept copy stays after use, so it can be restored repeatedly; with none kept, the drawing
    // is unchanged. The pen does not move back.
    if (kept_) drawing_ = *kept_;
}
void RecordingCanvas::ForgetKeptDrawing() {
    Record("ForgetKeptDrawing", {});
    kept_.reset();
}
void RecordingCanvas::PaintPicture(const std::string& path, double x, double y, double width, double height) {
    Record("Picture", {x, y, width, height}, path);
}
int RecordingCanvas::LoadPicture(const std::string& path) {
    Record("LoadPicture", {}, path);
    // The old drawing goes even when loadError reports a failure.
    drawing_.clear();
    return loadError;
}
void RecordingCanvas::ClearPicture() { Record("ClearPicture", {}); }
int RecordingCanvas::LoadImage(int image, const std::string& path) {
    Record("LoadImage", {double(image)}, path);
    return loadError;
}
void RecordingCanvas::ClearImage(int image) {
    Record("ClearImage", {double(image)});
}
int RecordingCanvas::ImagePixelWidth(int image) const {
    const auto it = imageSizes.find(image);
    // Sizes come solely from what the test put in imageSizes; LoadImage and ClearImage do not
    // alter them. An unlisted image measures 0.
    return it == imageSizes.end() ? 0 : it->second.first;
}
int RecordingCanvas::ImagePixelHeight(int image) const {
    const auto it = imageSizes.find(image);
    return it == imageSizes.end() ? 0 : it->second.second;
}
void RecordingCanvas::PlaceImage(int image, double left, double top, double width, double height) {
    Record("PlaceImage", {double(image), left, top, width, height});
}
void RecordingCanvas::ShowImage(int image, bool visible) { Record("ShowImage", {double(image), visible ? 1.0 : 0.0}); }
void RecordingCanvas::ShowBand(double x1, double y1, double x2, double y2) { Record("Band", {x1, y1, x2, y2}); }
void RecordingCanvas::HideBand() { Record("HideBand", {}); }
void RecordingCanvas::Refresh() { Record("Refresh", {}); }

std::vector<std::string> RecordingCanvas::CallsOf(const std::string& verb) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c == verb || c.rfind(verb + " ", 0) == 0) out.push_back(c);
    return out;
}

}  // namespace qv::test
