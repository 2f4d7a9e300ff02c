#include "app/wizards/dxf/dxf_conversion.h"

#include <cmath>
#include <numbers>

#include "app/config/operators_files.h"
#include "app/config/state.h"
#include "app/screen.h"
#include "app/vb/plain_digits.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_arcs.h"
#include "platform/atomic_write.h"
#include "platform/clock.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

// VB's Format keeps the "-" of a negative value that rounds to zero: a word
// of ours never reads "-0", which is the place 0 is.
std::string NoMinusZero(std::string text) {
    if (!text.empty() && text[0] == '-' && text.find_first_not_of("-0.") == std::string::npos) text.erase(0, 1);
    return text;
}

std::string Position(double v) { return NoMinusZero(vb::Format(v, "##0.0####")); }
std::string ArcNumber(double v) { return NoMinusZero(vb::Format(v, "##0.#####")); }
// The block reader takes an "E" for a word of its own: no number of ours is
// ever written in exponent form.
std::string Signed(float v) { return SignedDigits(v); }
std::string General(double v) { return PlainDigits(static_cast<float>(v)); }

// The number a word carries, as the block reader takes it: single.
float Carried(const std::string& word) { return static_cast<float>(vb::Val(word)); }

// The point of the circle around (cx, cy) that lies in the direction of (px, py).
double DirectionAngle(double px, double py, double cx, double cy) {
    double theta = 0;
    if (px != cx) {
        theta = std::atan((py - cy) / (px - cx));
        if (px < cx) theta += std::numbers::pi;
    }
    if (theta < 0) theta += 2 * std::numbers::pi;
    return theta;
}

double Radians(double degrees) { return degrees / (360 / (2 * std::numbers::pi)); }

bool UsableRadius(double r) { return std::isfinite(r) && r > 0; }

}  // namespace

bool DxfConversion::Near(double x, double y, double tolerance) const {
    return std::fabs(currentX - x) <= tolerance && std::fabs(currentY - y) <= tolerance;
}

void DxfConversion::Widen(float x, float y) {
    if (x > greatestX) greatestX = x;
    if (x < leastX) leastX = x;
    if (y > greatestY) greatestY = y;
    if (y < leastY) leastY = y;
}

void DxfConversion::ComputeDrawingExtents(DxfDrawing& drawing) {
    currentX = currentY = 0;
    bool measured = false;
    auto measure = [&](double x, double y) {
        const float fx = static_cast<float>(x), fy = static_cast<float>(y);
        if (!measured) {
            greatestX = leastX = fx;
            greatestY = leastY = fy;
            measured = true;
            return;
        }
        Widen(fx, fy);
    };
    // An arc is measured by its ends and by how far it reaches between them:
    // its top may lie above both ends.
    auto measureBulge = [&](const DxfVertex& from, const DxfVertex& to) {
        const BulgeArc arc = ArcOfBulge(from.x0, from.Y0, to.x0, to.Y0, from.g42);
        if (arc.isArc) ForEachArcExtreme(arc.cx, arc.cy, arc.r, arc.fromDegrees, arc.toDegrees, measure);
    };
    for (const DxfEntity& e : drawing.Entities()) {
        const std::string type = vb::UCase(e.EntityType);
        if (type == "POLYLINE" || type == "LWPOLYLINE") {
            const std::vector<DxfVertex>& v = e.Vertexes;
            for (size_t i = 0; i < v.size(); ++i) {
                measure(v[i].x0, v[i].Y0);
                if (i > 0) measureBulge(v[i - 1], v[i]);
            }
            if (IsClosedPolyline(e) && !v.empty()) measureBulge(v.back(), v.front());
        } else if (type == "LINE") {
            measure(e.x0, e.Y0);
            measure(e.x1, e.y1);
        } else if (type == "ARC") {
            if (!UsableRadius(e.g40)) continue;
            measure(e.x0 + e.g40 * std::cos(Radians(e.g50)), e.Y0 + e.g40 * std::sin(Radians(e.g50)));
            measure(e.x0 + e.g40 * std::cos(Radians(e.g51)), e.Y0 + e.g40 * std::sin(Radians(e.g51)));
            ForEachArcExtreme(e.x0, e.Y0, e.g40, e.g50, e.g51, measure);
        } else if (type == "CIRCLE") {
            if (!UsableRadius(e.g40)) continue;
            measure(e.x0 - e.g40, e.Y0 - e.g40);
            measure(e.x0 + e.g40, e.Y0 + e.g40);
        } else if (type == "POINT") {
            measure(e.x0, e.Y0);
        }
    }
    if (measured && greatestX > leastX && greatestY > leastY) {
        drawing.maxx = greatestX;
        drawing.minx = leastX;
        drawing.maxy = greatestY;
        drawing.miny = leastY;
        drawing.Redraw();
    }
}

void DxfConversion::WroteTo(const std::string& x, const std::string& y) {
    wordX_ = Carried(x);
    wordY_ = Carried(y);
}

void DxfConversion::DXFGtoolup() {
    if (!toolDown) return;
    if (settings_.torch) lines.push_back("M9");
    const float lift = gParams.ZStartPos;
    if (settings_.zAxis && currentZ != lift) {
        lines.push_back("G00 Z" + Signed(lift));
        currentZ = lift;
    }
    toolDown = false;
}

void DxfConversion::DXFGtooldown() {
    if (toolDown) return;
    if (settings_.zAxis) {
        std::string line = "G01 Z" + Signed(depth_);
        if (feedPending) {
            line += " F" + vb::Str(feed_);
            feedPending = false;
        }
        lines.push_back(line);
        currentZ = depth_;
    }
    if (settings_.torch) lines.push_back("M8");
    toolDown = true;
}

void DxfConversion::DXFGposition(double X, double Y) {
    const std::string x = Position(X), y = Position(Y);
    lines.push_back("G00 X" + x + " Y" + y);
    placed_ = true;
    WroteTo(x, y);
    currentX = static_cast<float>(X);
    currentY = static_cast<float>(Y);
}

void DxfConversion::DXFGcut(double X, double Y) {
    Cut(X, Y, static_cast<float>(X) != currentX ? Position : nullptr,
        static_cast<float>(Y) != currentY ? Position : nullptr);
}

void DxfConversion::Cut(double X, double Y, NumberForm formX, NumberForm formY) {
    std::string line = "G01";
    if (formX) {
        const std::string x = formX(X);
        line += " X" + x;
        wordX_ = Carried(x);
    }
    if (formY) {
        const std::string y = formY(Y);
        line += " Y" + y;
        wordY_ = Carried(y);
    }
    if (feedPending) {
        line += " F" + vb::Str(feed_);
        feedPending = false;
    }
    lines.push_back(line);
    currentX = static_cast<float>(X);
    currentY = static_cast<float>(Y);
}

void DxfConversion::Polyline(const DxfEntity& e) {
    firstVertex = true;
    PumpEvents();
    const DxfVertex* previous = nullptr;
    for (const DxfVertex& v : e.Vertexes) {
        if (firstVertex) {
            firstVertexX = static_cast<float>(v.x0);
            firstVertexY = static_cast<float>(v.Y0);
            if (placed_ && Near(v.x0, v.Y0, 0.001)) {
                // The cut goes on from here, with the tool down again if it
                // was raised in between (for a tool change).
                DXFGtooldown();
            } else {
                DXFGtoolup();
                DXFGposition(v.x0, v.Y0);
                DXFGtooldown();
            }
            firstVertex = false;
        } else {
            Segment(*previous, v.x0, v.Y0);
        }
        previous = &v;
        PumpEvents();
    }
    // A polyline without vertices has no first vertex to close on. The
    // closing segment bends by the last vertex's bulge.
    if (IsClosedPolyline(e) && previous) {
        const DxfVertex& first = e.Vertexes.front();
        if (ArcOfBulge(previous->x0, previous->Y0, first.x0, first.Y0, previous->g42).isArc)
            Segment(*previous, first.x0, first.Y0);
        else
            DXFGcut(firstVertexX, firstVertexY);
    }
}

void DxfConversion::Segment(const DxfVertex& from, double toX, double toY) {
    const BulgeArc arc = ArcOfBulge(from.x0, from.Y0, toX, toY, from.g42);
    if (!arc.isArc) {
        DXFGcut(toX, toY);
        return;
    }
    CutToArcStart(from.x0, from.Y0, ArcNumber);
    FeedBeforeArc();
    // Written as an ARC is: the centre relative to the start, five decimals.
    const std::string x = ArcNumber(toX), y = ArcNumber(toY);
    lines.push_back(std::string(arc.counterClockwise ? "G03" : "G02") + " X" + x + " Y" + y + " I" +
                    ArcNumber(arc.cx - from.x0) + " J" + ArcNumber(arc.cy - from.Y0));
    WroteTo(x, y);
    currentX = static_cast<float>(toX);
    currentY = static_cast<float>(toY);
}

void DxfConversion::StartCurve(double sx, double sy, NumberForm form) {
    if (!placed_ || !Near(sx, sy)) {
        DXFGtoolup();
        const std::string x = form(sx), y = form(sy);
        lines.push_back("G00 X" + x + " Y" + y);
        placed_ = true;
        WroteTo(x, y);
        currentX = static_cast<float>(sx);
        currentY = static_cast<float>(sy);
        DXFGtooldown();
    } else {
        DXFGtooldown();
        CutToArcStart(sx, sy, form);
    }
    FeedBeforeArc();
}

void DxfConversion::CutToArcStart(double sx, double sy, NumberForm form) {
    // The cut's words are written as every straight cut's, unless the
    // curve's block writes its start with fewer digits (a circle's seven in
    // the thousands): then as the curve's block writes them.
    auto word = [&](double v, float tool) -> NumberForm {
        if (Carried(form(v)) == tool) return nullptr;
        return Carried(Position(v)) == Carried(form(v)) ? Position : form;
    };
    const NumberForm formX = word(sx, wordX_), formY = word(sy, wordY_);
    if (formX || formY) {
        Cut(sx, sy, formX, formY);
        return;
    }
    currentX = static_cast<float>(sx);
    currentY = static_cast<float>(sy);
}

void DxfConversion::FeedBeforeArc() {
    if (feedPending) DXFGcut(currentX, currentY);
}

void DxfConversion::Line(const DxfEntity& e) {
    double tx = e.x1, ty = e.y1;
    const bool startNear = Near(e.x0, e.Y0), endNear = Near(e.x1, e.y1);
    if (!placed_ || (!startNear && !endNear)) {
        DXFGtoolup();
        DXFGposition(e.x0, e.Y0);
        DXFGtooldown();
    } else {
        // The end at the tool is where the cut starts, and the line is cut
        // whole to its other end (with both ends at the tool, to the farther).
        auto distance = [&](double x, double y) { return std::hypot(x - currentX, y - currentY); };
        if (endNear && (!startNear || distance(e.x0, e.Y0) > distance(e.x1, e.y1))) {
            tx = e.x0;
            ty = e.Y0;
        }
        DXFGtooldown();
    }
    DXFGcut(tx, ty);
    PumpEvents();
}

void DxfConversion::Arc(const DxfEntity& e) {
    const double cx = e.x0, cy = e.Y0, r = e.g40;
    const double a0 = Radians(e.g50), a1 = Radians(e.g51);
    const double sx = cx + r * std::cos(a0), sy = cy + r * std::sin(a0);
    const double ex = cx + r * std::cos(a1), ey = cy + r * std::sin(a1);
    const double i = cx - sx, j = cy - sy;
    StartCurve(sx, sy, ArcNumber);
    // A block that ends where the tool stands is a whole turn: an arc that
    // turns so little that the numbers of its end are the tool's has nothing
    // left to cut, as a bulge that bends less than the last digit is straight.
    const std::string x = ArcNumber(ex), y = ArcNumber(ey);
    const bool sliver = Carried(x) == wordX_ && Carried(y) == wordY_ && SweepDegrees(e.g50, e.g51) < 180;
    if (!sliver) {
        lines.push_back("G03 X" + x + " Y" + y + " I" + ArcNumber(i) + " J" + ArcNumber(j));
        WroteTo(x, y);
    }
    currentX = static_cast<float>(ex);
    currentY = static_cast<float>(ey);
    currentZ = depth_;
    PumpEvents();
}

void DxfConversion::Circle(const DxfEntity& e) {
    const double cx = e.x0, cy = e.Y0, r = e.g40;
    const double theta = DirectionAngle(currentX, currentY, cx, cy);
    const double i = -r * std::cos(theta), j = -r * std::sin(theta);
    // Rounded as the position form writes them, and single from here on.
    auto rounded = [](double v) { return static_cast<float>(vb::Val(Position(v))); };
    const float sx = rounded(cx - i), sy = rounded(cy - j), ri = rounded(i), rj = rounded(j);
    StartCurve(sx, sy, General);
    const std::string x = General(sx), y = General(sy);
    lines.push_back("G02 X" + x + " Y" + y + " J" + General(rj) + " I" + General(ri));
    WroteTo(x, y);
    currentX = sx;
    currentY = sy;
    PumpEvents();
}

void DxfConversion::Point(const DxfEntity& e) {
    // Never dragged through the work at depth to a point, and never carried
    // there by the motion of an arc before it: a rapid of its own. Nothing
    // is cut here, so the feed stays pending for the first cut.
    if (!placed_ || !Near(e.x0, e.Y0)) {
        DXFGtoolup();
        DXFGposition(e.x0, e.Y0);
    }
    currentX = static_cast<float>(e.x0);
    currentY = static_cast<float>(e.Y0);
    PumpEvents();
}

bool DxfConversion::ConvertDrawing(DxfDrawing& drawing, const std::string& path, const DxfConversionSettings& settings,
                                   const std::string& dxfFileName, FileError* error) {
    settings_ = settings;
    feedPending = true;
    placed_ = false;
    currentX = currentY = 0;
    lines.clear();
    const auto feed = vb::CInt(vb::Val(settings.feedText) * 10);
    const auto depth = vb::CSng(vb::Val(settings.depthText));
    if (!feed.ok() || !depth.ok()) {
        if (error) *error = {vb::kErrOverflow, vb::ErrorDescription(vb::kErrOverflow)};
        return false;
    }
    feed_ = feed.value;
    depth_ = -std::fabs(depth.value);

    lines.push_back("G90   /-- Absolute Programming Mode");
    lines.push_back("G75   /-- Multiple Quadrant Arc Mode");
    lines.push_back("/G92 X" + NoMinusZero(vb::Format(drawing.minx, "##0.####")) + " Y" +
                    NoMinusZero(vb::Format(drawing.miny, "##0.####")) +
                    "   /-- Set current position.");
    toolDown = true;
    DXFGtoolup();

    int16_t lastTool = 0;
    std::string unconverted;
    for (const DxfEntity& e : drawing.Entities()) {
        // A layer number beyond the 16-bit range selects no tool.
        const auto tool = vb::CInt(vb::Val(vb::Trim(e.LayerName)) + 1);
        if (tool.ok() && tool.value >= 1 && tool.value <= 9 && tool.value != lastTool) {
            // The spindle never stops with the tool in the work.
            DXFGtoolup();
            if (settings_.zAxis) lines.push_back("M5   /-- Stop Spindle");
            lines.push_back("M06 T" + std::to_string(tool.value) + "   /-- Tool Change");
            if (settings_.zAxis) lines.push_back("M3   /-- Start Spindle");
            lastTool = tool.value;
        }
        const std::string type = vb::UCase(e.EntityType);
        const bool round = type == "ARC" || type == "CIRCLE";
        if (type == "POLYLINE" || type == "LWPOLYLINE") {
            Polyline(e);
        } else if (type == "LINE") {
            Line(e);
        } else if (round && UsableRadius(e.g40)) {
            type == "ARC" ? Arc(e) : Circle(e);
        } else if (type == "POINT") {
            Point(e);
        } else if (unconverted.find(e.EntityType) == std::string::npos) {
            // Also an arc or circle without a usable radius: nothing to cut.
            unconverted += e.EntityType + "\r\n";
        }
        Widen(currentX, currentY);
    }
    PumpEvents();
    if (drawing.maxx == 100 && drawing.maxy == 100 && drawing.minx == 0 && drawing.miny == 0 &&
        greatestX > leastX && greatestY > leastY) {
        drawing.maxx = greatestX;
        drawing.minx = leastX;
        drawing.maxy = greatestY;
        drawing.miny = leastY;
    }
    if (settings_.zAxis) lines.push_back("M5");
    if (settings_.torch) lines.push_back("M9");
    lines.push_back("M25");
    lines.push_back("M2");
    // The window has asked before the file is replaced.
    const bool written = WriteOperatorsFile(path, JoinLinesCrLf(lines), Consent::Given, error) == WriteOutcome::Written;
    currentX = currentY = 0;
    toolDown = false;
    feedPending = true;
    placed_ = false;
    if (!written) return false;
    if (!unconverted.empty()) {
        MsgBox("The following drawing entities were found in " + dxfFileName +
                   " but were not able to be converted.  The resulting .CNC file may not be complete.\r\n\r\n" +
                   unconverted + "\r\nTo insure that all drawing entities are converted, convert your drawing to "
                                 "only lines and arcs before saving it as a .DXF file.",
               vbOKOnly + vbExclamation, kDxfConversionErrorTitle);
    }
    return true;
}

}  // namespace qv
