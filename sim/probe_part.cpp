/*
 * Decides whether a probe tip touches a simulated part, and builds that part from text.
 * ParseProbePart splits the text into entries, reads their values with Numbers and adds shapes
 * through the same builder methods that tests can call. Touching asks Touches about each shape
 * until one is hit, and TouchingAtSteps first converts motor steps into machine units. The
 * builders append to `shapes`, and Top changes the last one, so it has to follow the shape it
 * belongs to.
 */
#include "sim/probe_part.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace qv::sim {

namespace {

// `t` is the tip's radius. It widens the reach in X and Y only; Z is compared as it stands.
bool Touches(const ProbeShape& s, double x, double y, double z, double t) {
    if (z > s.top) return false;
    switch (s.kind) {
        case ProbeShape::kWall: {
            if (s.axis == 2) return s.side > 0 ? z >= s.at : z <= s.at;
            const double v = s.axis == 0 ? x : y;
            // The tip's edge counts, not its centre: with material from X 2.5 upwards and a radius
            // of 0.125, contact starts at X 2.375.
            return s.side > 0 ? v + t >= s.at : v - t <= s.at;
        }
        // The tip is clear only while its whole circle lies strictly inside the rectangle.
        case ProbeShape::kPocket: return x - t <= s.x0 || x + t >= s.x1 || y - t <= s.y0 || y + t >= s.y1;
        case ProbeShape::kBoss: {
            // dx and dy are the distances from the tool to the rectangle, 0 within its span, so
            // the reach is rounded at the corners. For a boss from (0, 0) to (1, 1) and the tool
            // at (4, 5) they are 3 and 4, and a radius of 5 just touches: 25 <= 25.
            const double dx = std::max({s.x0 - x, 0.0, x - s.x1});
            const double dy = std::max({s.y0 - y, 0.0, y - s.y1});
            return dx * dx + dy * dy <= t * t;
        }
        // A tip at least as wide as the hole touches even at its centre.
        case ProbeShape::kRoundPocket: return std::hypot(x - s.cx, y - s.cy) + t >= s.r;
        case ProbeShape::kRoundBoss: return std::hypot(x - s.cx, y - s.cy) <= s.r + t;
    }
    return false;
}

// Strict decimal numbers separated by ",".
bool Numbers(const std::string& text, std::vector<double>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        const size_t comma = text.find(',', start);
        const std::string f = text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // Empty fields fail, so "1,,2", a trailing comma and an empty text are all refused.
        if (f.empty()) return false;
        char* end = nullptr;
        const double v = std::strtod(f.c_str(), &end);
        // The whole field must be used up, which refuses "2.5in"; the finite test keeps out "inf"
        // and "nan", which strtod accepts.
        if (!end || *end || !std::isfinite(v)) return false;
        out.push_back(v);
        if (comma == std::string::npos) return true;
        start = comma + 1;
    }
}

}  // namespace

bool ProbePart::Touching(double x, double y, double z) const {
    const double t = tipDiameter / 2;
    return std::any_of(shapes.begin(), shapes.end(), [&](const ProbeShape& s) { return Touches(s, x, y, z, t); });
}

// The scale's sign carries the counting direction: -4000 steps at -8000 per unit is position 0.5.
// A scale must not be 0, which ParseProbePart refuses.
bool ProbePart::TouchingAtSteps(int64_t xSteps, int64_t ySteps, int64_t zSteps) const {
    return Touching(static_cast<double>(xSteps) / stepsPerUnit[0], static_cast<double>(ySteps) / stepsPerUnit[1],
                    static_cast<double>(zSteps) / stepsPerUnit[2]);
}

ProbePart& ProbePart::Wall(char axis, double at, int side) {
    ProbeShape s;
    s.kind = ProbeShape::kWall;
    // Letters other than X and Y give the Z axis, so the parser checks the letter before calling.
    s.axis = axis == 'X' || axis == 'x' ? 0 : axis == 'Y' || axis == 'y' ? 1 : 2;
    s.at = at;
    s.side = side >= 0 ? 1 : -1;
    shapes.push_back(s);
    return *this;
}

ProbePart& ProbePart::Pocket(double x0, double y0, double x1, double y1) {
    ProbeShape s;
    s.kind = ProbeShape::kPocket;
    // Opposite corners may come in either order; Touches needs x0 <= x1 and y0 <= y1.
    s.x0 = std::min(x0, x1), s.x1 = std::max(x0, x1), s.y0 = std::min(y0, y1), s.y1 = std::max(y0, y1);
    shapes.push_back(s);
    return *this;
}

ProbePart& ProbePart::Boss(double x0, double y0, double x1, double y1) {
    // Pocket sorts the corners and appends the shape, so only its kind is left to change.
    Pocket(x0, y0, x1, y1);
    shapes.back().kind = ProbeShape::kBoss;
    return *this;
}

ProbePart& ProbePart::RoundPocket(double cx, double cy, double r) {
    ProbeShape s;
    s.kind = ProbeShape::kRoundPocket;
    s.cx = cx, s.cy = cy, s.r = std::fabs(r);
    shapes.push_back(s);
    return *this;
}

ProbePart& ProbePart::RoundBoss(double cx, double cy, double r) {
    RoundPocket(cx, cy, r);
    shapes.back().kind = ProbeShape::kRoundBoss;
    return *this;
}

ProbePart& ProbePart::Top(double z) {
    if (!shapes.empty()) shapes.back().top = z;
    return *this;
}

bool ParseProbePart(const std::string& text, ProbePart& part, std::string& error) {
    // Settings start from their defaults on each call. On failure the part keeps whatever was read
    // before the bad entry.
    part = ProbePart{};
    size_t start = 0;
    while (start <= text.size()) {
        const size_t semi = text.find(';', start);
        const std::string entry = text.substr(start, semi == std::string::npos ? std::string::npos : semi - start);
        // After the last entry `start` goes one past the text's size, which ends the loop. Empty
        // entries are skipped, so a trailing ";" is fine.
        start = semi == std::string::npos ? text.size() + 1 : semi + 1;
        if (entry.empty()) continue;
        const size_t eq = entry.find('=');
        const std::string key = entry.substr(0, eq);
        const std::string value = eq == std::string::npos ? "" : entry.substr(eq + 1);
        std::vector<double> n;
        bool ok = false;
        if (key == "input") {
            ok = Numbers(value, n) && n.size() == 1 && n[0] >= 1 && n[0] <= 8 && n[0] == std::floor(n[0]);
            if (ok) part.probeInput = static_cast<int>(n[0]);
        } else if (key == "scale") {
            ok = Numbers(value, n) && (n.size() == 1 || n.size() == 3) &&
                 std::none_of(n.begin(), n.end(), [](double v) { return v == 0; });
            // One number serves all three axes. A repeated setting replaces the earlier one, while
            // shapes add up.
            if (ok)
                for (int i = 0; i < 3; ++i) part.stepsPerUnit[i] = n[n.size() == 1 ? 0 : static_cast<size_t>(i)];
        } else if (key == "tip") {
            ok = Numbers(value, n) && n.size() == 1 && n[0] >= 0;
            if (ok) part.tipDiameter = n[0];
        } else if (key == "wall") {
            const char axis = value.empty() ? ' ' : value[0];
            const char side = value.size() > 1 ? value[1] : ' ';
            // The side test has to precede substr(2), which would throw on a value shorter than
            // two characters.
            ok = (axis == 'X' || axis == 'Y' || axis == 'Z' || axis == 'x' || axis == 'y' || axis == 'z') &&
                 (side == '>' || side == '<') && Numbers(value.substr(2), n) && (n.size() == 1 || n.size() == 2);
            if (ok) {
                part.Wall(axis, n[0], side == '>' ? 1 : -1);
                if (n.size() == 2) part.Top(n[1]);
            }
        } else if (key == "pocket" || key == "boss") {
            ok = Numbers(value, n) && (n.size() == 4 || n.size() == 5);
            if (ok) {
                if (key == "pocket") part.Pocket(n[0], n[1], n[2], n[3]);
                else part.Boss(n[0], n[1], n[2], n[3]);
                if (n.size() == 5) part.Top(n[4]);
            }
        } else if (key == "roundpocket" || key == "roundboss") {
            ok = Numbers(value, n) && (n.size() == 3 || n.size() == 4) && n[2] > 0;
            if (ok) {
                if (key == "roundpocket") part.RoundPocket(n[0], n[1], n[2]);
                else part.RoundBoss(n[0], n[1], n[2]);
                if (n.size() == 4) part.Top(n[3]);
            }
        }
        // An unknown key matches no branch and leaves `ok` false, so it is reported here too.
        if (!ok) {
            error = "bad entry \"" + entry + "\"";
            return false;
        }
    }
    return true;
}

}  // namespace qv::sim
