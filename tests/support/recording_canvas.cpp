#include "tests/support/recording_canvas.h"

#include <cmath>
#include <cstdio>

namespace qv::test {

std::string CanvasNumber(double v) {
    if (std::fabs(v) < 5e-7) v = 0;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void RecordingCanvas::Record(const std::string& verb, std::initializer_list<double> args, const std::string& tail) {
    std::string line = verb;
    for (double a : args) line += " " + CanvasNumber(a);
    if (!tail.empty()) line += " " + tail;
    calls_.push_back(line);
}

void RecordingCanvas::Scale(double x1, double y1, double x2, double y2) { Record("Scale", {x1, y1, x2, y2}); }
void RecordingCanvas::SetCurrent(double x, double y) {
    x_ = x;
    y_ = y;
    Record("Current", {x, y});
}
void RecordingCanvas::SetDrawWidth(int pixels) { Record("DrawWidth", {double(pixels)}); }
void RecordingCanvas::SetDrawStyle(int style) { Record("DrawStyle", {double(style)}); }
void RecordingCanvas::SetFillStyle(int style) { Record("FillStyle", {double(style)}); }
void RecordingCanvas::SetFillColor(int32_t color) { Record("FillColor", {double(color)}); }
void RecordingCanvas::SetForeColor(int32_t color) { Record("ForeColor", {double(color)}); }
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
    Record("Print", {x_, y_}, text);
    x_ += TextWidth(text);
}
double RecordingCanvas::TextWidth(const std::string& text) const { return charWidth * double(text.size()); }
double RecordingCanvas::TextHeight(const std::string&) const { return charHeight; }
void RecordingCanvas::Cls() {
    Record("Cls", {});
    x_ = y_ = 0;
}
void RecordingCanvas::PaintPicture(const std::string& path, double x, double y, double width, double height) {
    Record("Picture", {x, y, width, height}, path);
}
void RecordingCanvas::Refresh() { Record("Refresh", {}); }

std::vector<std::string> RecordingCanvas::CallsOf(const std::string& verb) const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c == verb || c.rfind(verb + " ", 0) == 0) out.push_back(c);
    return out;
}

}  // namespace qv::test
