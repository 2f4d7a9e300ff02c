/*
 * Computes the holes of a bolt circle and turns them into list entries and drilling lines.
 * HoleOnCircle goes through the diagram position to get the rounded coordinates, which the caller
 * passes to BoltHoleEntry and to BoltHoleLines::Next. ValueAfterLetter reads a coordinate back out
 * of such an entry, so the entry's layout and that reading depend on each other. A BoltHoleLines
 * object carries the previous hole and the feed state, so one object serves one G-code text, with
 * its holes in drilling order.
 */
#include "app/wizards/bolt_circle_gcode.h"

#include <cmath>
#include <utility>

#include "app/vb/vb.h"
#include "app/wizards/wizard_number_text.h"

namespace qv {
namespace {

constexpr double kPi = 3.14159265358979;

float Rounded(double v, int places) { return static_cast<float>(vb::Round(v, places)); }

// Whether a parameter's word is written: the number the text begins with
// must be above 0 (the word itself carries the text as typed).
bool Positive(const std::string& text) { return vb::Val(text) > 0; }

}  // namespace

void PointOnCircle(float cx, float cy, float angleDegrees, float radius, float& x, float& y) {
    // The angle and the products are held as double and narrowed to single only when stored.
    const double a = static_cast<double>(angleDegrees) * kPi / 180.0;
    x = static_cast<float>(radius * std::cos(a) + cx);
    y = static_cast<float>(radius * std::sin(a) + cy);
}

BoltHole HoleOnCircle(int32_t i, int32_t count, float diameter, float offsetDegrees, float cx, float cy) {
    const float step = 360.0f / static_cast<float>(count);
    // Hole 1 lies at the offset itself: with 4 holes and offset 45 the step is 90 and hole 3 lies
    // at 225. The count must not be 0, as the step divides by it.
    const float angle = static_cast<float>(static_cast<double>(i - 1) * step + offsetDegrees);
    BoltHole hole;
    PointOnCircle(0, 0, angle, kBoltDiagramRadius, hole.dx, hole.dy);
    // From the single-precision diagram position, not from the angle.
    const float x = static_cast<float>(hole.dx / 1800.0 * (diameter / 2.0) + cx);
    // Scales the diagram back to real size: dy 900 with diameter 2 gives 900 / 1800 * 1 = 0.5
    // above cy.
    const float y = static_cast<float>(hole.dy / 1800.0 * (diameter / 2.0) + cy);
    hole.x = Rounded(x, 4);
    hole.y = Rounded(y, 4);
    return hole;
}

std::string BoltHoleEntry(int32_t number, float x, float y) {
    return std::to_string(number) + " - X=" + PlainDigits(x) + ", Y=" + PlainDigits(y);
}

float ValueAfterLetter(const std::string& key, const std::string& text) {
    if (key.empty() || text.empty()) return 0;
    const size_t at = text.find(key[0]);
    if (at == std::string::npos) return 0;
    const size_t blank = text.find(' ', at);
    // In "3 - X=-0.7321, Y=1" the piece for X is "X=-0.7321,". TextToNumber passes over the
    // letter, the equals sign and the comma, which leaves -0.7321.
    const std::string piece = text.substr(at, blank == std::string::npos ? std::string::npos : blank - at);
    return static_cast<float>(vb::TextToNumber(piece));
}

std::string BoltCircleHeader(BoltDistanceMode mode) {
    switch (mode) {
        case BoltDistanceMode::Incremental: return "G91    /-- Set Incremental Programming\r\n";
        case BoltDistanceMode::Absolute: return "G90    /-- Set Absolute Programming\r\n";
        case BoltDistanceMode::None: break;
    }
    return "";
}

BoltHoleLines::BoltHoleLines(BoltDistanceMode mode, BoltCycleWords words) : mode_(mode), words_(std::move(words)) {}

std::string BoltHoleLines::Next(float x, float y) {
    std::string line;
    // Only the code is taken: "G81 - Drill Hole" gives "G81 ". A blank cycle text leaves the line
    // starting with X.
    if (!vb::Trim(words_.cycleText).empty()) line = words_.cycleText.substr(0, 3) + " ";
    if (mode_ == BoltDistanceMode::Incremental) {
        const float stepX = x - prevX_;
        const float stepY = y - prevY_;
        line += "X" + PlainDigits(stepX) + " Y" + PlainDigits(stepY);
    } else {
        line += "X" + PlainDigits(x) + " Y" + PlainDigits(y);
    }
    // The next incremental step starts here: holes at X 1 and then X 0 give X1 and X-1.
    prevX_ = x;
    prevY_ = y;
    if (Positive(words_.finalDepth)) line += " Z" + words_.finalDepth;
    // K and D need both a cycle that uses them and a positive value.
    if (words_.incrDepthInUse && Positive(words_.incrDepth)) line += " K" + words_.incrDepth;
    if (words_.dwellInUse && Positive(words_.dwell)) line += " D" + words_.dwell;
    // The flag is set only when the word is really written.
    if (!feedWritten_ && Positive(words_.feedRate)) {
        line += " F" + words_.feedRate;
        feedWritten_ = true;
    }
    return line + "\r\n";
}

BoltHoleDistances HoleDistances(int32_t count, float x1, float y1, float x2, float y2, float holeDiameter) {
    if (count <= 1) return {"0", "0"};
    const double ddx = static_cast<double>(x1) - x2;
    const double ddy = static_cast<double>(y1) - y2;
    const float d = static_cast<float>(std::sqrt(ddx * ddx + ddy * ddy));
    // Each hole takes up one radius of the gap, together one diameter: centres 1.5 apart with 0.5
    // holes leave 1. Overlapping holes give a negative value.
    const float edges = d - holeDiameter;
    return {PlainDigits(Rounded(d, 6)), PlainDigits(Rounded(edges, 6))};
}

}  // namespace qv
