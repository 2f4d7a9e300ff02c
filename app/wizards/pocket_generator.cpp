/*
 * Writes the G-code that clears a rectangular or circular pocket and draws the same path in a
 * preview. Both generators first work out the depth passes and refuse a job that is too large,
 * then feed a PocketWriter, which collects the lines and remembers the last X, Y and Z for
 * incremental output. At each depth the tool plunges and widens the cleared area up to the
 * finishing allowance. The finishing cut along the wall follows at every depth for the rectangle,
 * but once, after the last pass, for the circle. PocketWriter::Finish must come last: it adds the
 * lift and decides between the text and a refusal.
 */
#include "app/wizards/pocket_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "app/vb/vb.h"
#include "app/wizards/wizard_number_text.h"

namespace qv {
namespace {

// Sums are formed in double and narrowed once here, so float rounding enters at the end and not at
// each term.
float Single(double v) { return static_cast<float>(v); }
float Rounded(double v, int places) { return static_cast<float>(vb::Round(v, places)); }
// A coordinate word's value: rounded to 5 places.
std::string Word(double v) { return PlainDigits(Rounded(v, 5)); }
// A feed word carries ten times the feed, whole.
std::string FeedWord(float feed) { return PlainDigits(Rounded(static_cast<double>(feed) * 10, 0)); }

const char* const kTooManyPasses =
    "The pocket needs more than 32767 depth passes. Use a larger Cut Depth Per Pass.";
const char* const kStepTooSmall = "The Cut Depth Per Pass is too small to lower the tool at this depth.";
const char* const kTooManyLines =
    "The pocket needs more than 1,000,000 lines of G-code. Use a larger Cut Width Per Pass or Cut Depth Per Pass.";

// The depth of the pass after one at `z`, or `z` itself when the step no
// longer lowers the tool.
float NextDepth(const PocketRequest& r, float z) {
    // The level that leaves FinishDepth for the last pass. A step that would pass it stops there,
    // and the next one is held at the floor: from 0 to -1 with a step of 0.4 and a finish of 0.1
    // the passes are -0.4, -0.8, -0.9 and -1.
    const float finish = Single(static_cast<double>(r.FinishDepth) + r.Zf);
    const float stepped = z - r.DepthStep;
    float next = (finish >= z || finish <= stepped) ? stepped : finish;
    if (next < r.Zf) next = r.Zf;
    return next;
}

// The depth passes, or the reason there are too many of them to write.
std::string DepthPasses(const PocketRequest& r, std::vector<float>& depths) {
    // A start depth not above the final depth gives no passes and no refusal.
    float z = r.Zs;
    while (z > r.Zf) {
        const float next = NextDepth(r, z);
        // Near -1 a float cannot show a step of 0.00000001, so the depth would stay put and the
        // loop would never reach the floor.
        if (!(next < z)) return kStepTooSmall;
        if (depths.size() >= static_cast<size_t>(kMaxPocketPasses)) return kTooManyPasses;
        depths.push_back(next);
        z = next;
    }
    return "";
}

// The text as it grows, line by line, with the working state both shapes share.
class PocketWriter {
public:
    // The tool is taken to stand at the start depth Zs, so the first incremental plunge is
    // measured from there. The request is held by reference and must outlive the writer.
    PocketWriter(const PocketRequest& r, float refX, float refY) : r_(r), refX_(refX), refY_(refY), zPrev_(r.Zs) {}

    // Past the limit a line is dropped and `full_` stays set; the generators' loops watch Full()
    // to stop early. The line break goes before each line but the first, so the text does not end
    // in one.
    void Line(const std::string& line) {
        if (++lines_ > kMaxPocketLines) {
            full_ = true;
            return;
        }
        if (lines_ > 1) text_ += "\r\n";
        text_ += line;
    }
    void Comment(std::string& line, const char* comment) const {
        if (r_.Comments) line += comment;
    }
    bool Full() const { return full_; }

    // An X or Y word's value: absolute, or the step from the last one written.
    std::string X(float x) {
        // Asking for the word also moves the reference, so call this once per word written and in
        // the order of the lines. In incremental mode, 2 followed by 3.5 gives 1.5 for the second.
        const float v = r_.Incremental ? x - refX_ : x;
        refX_ = x;
        return Word(v);
    }
    std::string Y(float y) {
        const float v = r_.Incremental ? y - refY_ : y;
        refY_ = y;
        return Word(v);
    }

    void Header(bool circle) {
        std::string line = r_.Incremental ? "G91" : "G90";
        Comment(line, r_.Incremental ? "  /Incremental Positioning" : "  /Absolute Positioning");
        Line(line);
        if (circle) {
            std::string g75 = "G75";
            Comment(g75, "  /Full Circle Mode");
            Line(g75);
        }
    }

    // The comment line of a pass, the rapid move to its start and the plunge.
    void Preamble(int pass, float depth, float x, float y, bool emptyLineFirst, const char* rapidComment) {
        if (r_.Comments) {
            if (emptyLineFirst) Line("");
            Line("/*** Cutting Pass #" + std::to_string(pass) + ", Cut Depth = " + PlainDigits(depth));
        }
        // The rapid has no Z word: from the second pass on it crosses the pocket at the previous
        // pass's depth, and the plunge must come after it.
        std::string rapid = "G00 X" + X(x) + " Y" + Y(y);
        Comment(rapid, rapidComment);
        Line(rapid);
        std::string plunge = "G01 Z" + Word(r_.Incremental ? depth - zPrev_ : depth);
        // A feed of zero leaves the F word out, so the feed already in force stays.
        if (r_.PlungeFeed > 0) plunge += " F" + FeedWord(r_.PlungeFeed);
        if (r_.Comments) plunge += "  /Drill down to " + PlainDigits(depth);
        Line(plunge);
        zPrev_ = depth;
    }

    PocketText Finish() {
        // In incremental mode the lift is counted from the last plunge: with a start at 0 and the
        // tool at -1 it is 1.05, against 0.05 in absolute mode.
        const double lift = r_.Incremental ? static_cast<double>(r_.Zs) - zPrev_ + 0.05 : r_.Zs + 0.05;
        std::string line = "G00 Z" + PlainDigits(Rounded(lift, 5));
        Comment(line, "  /Z-pos .05 above start depth");
        Line(line);
        // Tested after the lift is written, since that line may be the one that passes the limit.
        if (full_) return {"", kTooManyLines};
        return {text_, ""};
    }

private:
    const PocketRequest& r_;
    float refX_, refY_;
    float zPrev_;
    std::string text_;
    long lines_ = 0;
    bool full_ = false;
};

// Refuses, before anything is written, a request whose rings alone (at
// least `linesPerRing` lines each, at every level) pass the line limit.
std::string TooManyRings(const PocketRequest& r, float size, size_t levels, double linesPerRing) {
    // Targets are rounded to 5 places: a smaller step moves nothing (the
    // loops end at once) or moves by one place.
    if (r.Step < 0.000005f) return "";
    const double step = std::max(static_cast<double>(r.Step), 0.00001);
    // The distance the tool centre travels outward, divided by the step. A size of 4 with a 0.5
    // tool, no allowance and a step of 0.25 gives (2 - 0.25) / 0.25 = 7 rings. This is a rough
    // early test; PocketWriter::Line keeps the exact count.
    const double rings = (static_cast<double>(size) / 2 - r.T / 2.0 - r.FinishWall) / step;
    if (rings > 0 && rings * linesPerRing * static_cast<double>(levels) > static_cast<double>(kMaxPocketLines))
        return kTooManyLines;
    return "";
}

// Rounded to 4 places, as the rectangle's coverage test compares.
double R4(double v) { return vb::Round(v, 4); }

}  // namespace

// Clears the pocket in a clockwise, squared spiral. The start lies half the shorter side in from
// the corner, so a 4 by 2 pocket at 0, 0 begins at 1, 1, and a first cut along the longer side
// makes the cleared area similar in shape to the pocket. `px`, `py` is the tool centre; ER, EL, ET
// and EB are the right, left, top and bottom edges cleared so far.
PocketText GenerateRectanglePocket(const PocketRequest& r, PocketPreview& preview) {
    std::vector<float> depths;
    if (std::string refusal = DepthPasses(r, depths); !refusal.empty()) return {"", refusal};
    if (std::string refusal = TooManyRings(r, std::min(r.L, r.W), depths.size(), 1); !refusal.empty())
        return {"", refusal};
    preview.ClearPreview();
    preview.DrawRectangleOutline(r.L, r.W);
    const float h = r.T / 2;
    const float X0 = r.X0, Y0 = r.Y0, L = r.L, W = r.W, fw = r.FinishWall;
    PocketWriter out(r, 0, 0);
    out.Header(false);
    // The four limits for roughing, held back from the walls by the finishing allowance. They
    // apply to the tool's edge, not to its centre.
    const float right = Single(static_cast<double>(X0) + L - fw);
    const float left = Single(static_cast<double>(X0) + fw);
    const float top = Single(static_cast<double>(Y0) + W - fw);
    const float bottom = Single(static_cast<double>(Y0) + fw);
    float px = 0, py = 0;
    // Sides are numbered 1 right, 2 bottom, 3 left, 4 top. The last side cut decides where the
    // finishing cut begins.
    int lastSide = 0;
    // A cut to (x, y): its line, and the path drawn from where the tool stood.
    const auto cut = [&](float x, float y, const std::string& line) {
        // The line arrives finished, with its X or Y word already taken from the writer. The old
        // position is replaced after the drawing, which starts from it.
        out.Line(line);
        preview.DrawPathLine(px - X0, py - Y0, x - X0, y - Y0, L, W);
        preview.DrawPathCircle(L, W, x - X0, y - Y0, r.T);
        px = x;
        py = y;
    };
    int pass = 1;
    for (const float z : depths) {
        const bool wide = L >= W;
        const float m = wide ? W : L;
        const float startX = X0 + m / 2, startY = Y0 + m / 2;
        out.Preamble(pass, z, startX, startY, pass > 1, "  /Move to initial drill");
        px = startX;
        py = startY;
        preview.DrawPathCircle(L, W, startX - X0, startY - Y0, r.T);
        // The edges start again at every depth with the tool's own width, because the plunge has
        // cleared no more than that at the new level.
        float ER = startX + h, EL = startX - h, ET = startY + h, EB = startY - h;
        int side;
        if (wide) {
            // The start point mirrored to the far end, plus one step. For the 4 by 2 pocket with a
            // step of 0.25 that is 4 - 1 + 0.25 = 3.25. If the tool's edge would pass the roughing
            // limit, the next line pulls the target back to it.
            float x = Single(static_cast<double>(X0) + L - startX + r.Step + X0);
            if (right < Single(static_cast<double>(x) + h)) x = Single(static_cast<double>(X0) + L - h - fw);
            x = Rounded(x, 5);
            if (x > px) {
                std::string line = "G01 X" + out.X(x);
                if (r.CutFeed > 0) line += " F" + FeedWord(r.CutFeed);
                out.Comment(line, "  /Initial cut to the Right");
                cut(x, py, line);
                ER = x + h;
                lastSide = 1;
            }
            // The spiral turns clockwise: after the cut to the right comes the one downward, and
            // after the upward cut of a tall pocket the one to the right.
            side = 2;
        } else {
            float y = Single(static_cast<double>(Y0) + W - startY + r.Step + Y0);
            if (top < Single(static_cast<double>(y) + h)) y = Single(static_cast<double>(Y0) + W - h - fw);
            y = Rounded(y, 5);
            if (y > py) {
                std::string line = "G01 Y" + out.Y(y);
                if (r.CutFeed > 0) line += " F" + FeedWord(r.CutFeed);
                out.Comment(line, "  /Initial cut Upward");
                cut(px, y, line);
                ET = y + h;
                lastSide = 4;
            }
            side = 1;
        }
        const auto covered = [&] {
            // Compared at 4 places because the targets are rounded to 5; a difference in the last
            // place must not count as uncleared.
            return R4(ER) >= R4(right) && R4(EL) <= R4(left) && R4(ET) >= R4(top) && R4(EB) <= R4(bottom);
        };
        // All four edges can be reached when a cut upward ends at the left, with the strip along
        // the top still standing. One more side after full coverage runs along that strip.
        bool oneMore = true;
        // Once a full round of sides leaves the cleared area as it was, every
        // later round repeats it: the coverage can no longer change.
        int sidesWithoutGrowth = 0;
        while ((!covered() || oneMore) && sidesWithoutGrowth < 4 && !out.Full()) {
            const float before[] = {ER, EL, ET, EB};
            if (covered()) oneMore = false;
            bool made = false;
            switch (side) {
                case 1: {
                    // The centre one step beyond the furthest reached on this side: with an edge
                    // at 3.5, a radius of 0.25 and a step of 0.25 it is 3.5, which moves the edge
                    // to 3.75. The other three sides work alike, with signs turned for the left
                    // and bottom.
                    float t = ER - h + r.Step;
                    if (right < Single(static_cast<double>(t) + h)) t = Single(static_cast<double>(X0) + L - h - fw);
                    t = Rounded(t, 5);
                    // The target is compared with where the tool stands, not with the edge, so a
                    // cut across to an edge already reached is still made. A move of no length or
                    // backwards is left out.
                    if (t > px) {
                        std::string line = "G01 X" + out.X(t);
                        out.Comment(line, "  /Cut to the right");
                        cut(t, py, line);
                        ER = t + h;
                        lastSide = 1;
                        made = true;
                    }
                    break;
                }
                case 2: {
                    float t = EB + h - r.Step;
                    if (bottom > Single(static_cast<double>(t) - h)) t = Single(static_cast<double>(Y0) + h + fw);
                    t = Rounded(t, 5);
                    if (t < py) {
                        std::string line = "G01 Y" + out.Y(t);
                        out.Comment(line, "  /Cut downward");
                        cut(px, t, line);
                        EB = t - h;
                        lastSide = 2;
                        made = true;
                    }
                    break;
                }
                case 3: {
                    float t = EL + h - r.Step;
                    if (left > Single(static_cast<double>(t) - h)) t = Single(static_cast<double>(X0) + h + fw);
                    t = Rounded(t, 5);
                    if (t < px) {
                        std::string line = "G01 X" + out.X(t);
                        out.Comment(line, "  /Cut to the left");
                        cut(t, py, line);
                        EL = t - h;
                        lastSide = 3;
                        made = true;
                    }
                    break;
                }
                default: {
                    float t = ET - h + r.Step;
                    if (top < Single(static_cast<double>(t) + h)) t = Single(static_cast<double>(Y0) + W - h - fw);
                    t = Rounded(t, 5);
                    if (t > py) {
                        std::string line = "G01 Y" + out.Y(t);
                        out.Comment(line, "  /Cut upward");
                        cut(px, t, line);
                        ET = t + h;
                        lastSide = 4;
                        made = true;
                    }
                    break;
                }
            }
            // A cut to an edge already at its limit removes material along the way but moves no
            // edge, so it counts as a side without growth.
            const bool grew = made && (ER != before[0] || EL != before[1] || ET != before[2] || EB != before[3]);
            sidesWithoutGrowth = grew ? 0 : sidesWithoutGrowth + 1;
            side = side % 4 + 1;
        }
        if (r.Comments) {
            out.Line("");
            out.Line("/*** Counter-Clockwise finishing cut");
        }
        // The finishing cut starts at the side opposite the last one cut: 1 leads to 3, and 4
        // leads to 6, wrapped to 2.
        int first = lastSide + 2;
        if (first > 4) first -= 4;
        // Five moves for four walls: the first reaches a wall from the roughing position, and the
        // other four follow the outline back to it.
        for (int k = 0; k <= 4; ++k) {
            // Counting the sides down reverses the direction to counter-clockwise: from 3 the
            // order is 3, 2, 1, 4, 3. Adding 4 keeps the remainder from going negative when the
            // count passes below 1.
            const int wall = ((first - k - 1) % 4 + 4) % 4 + 1;
            if (wall == 1 || wall == 3) {
                // The allowance is not subtracted here, so the tool's edge comes to the full size
                // of the pocket.
                const float x = Rounded(wall == 1 ? static_cast<double>(X0) + L - h : static_cast<double>(X0) + h, 5);
                cut(x, py, "G01 X" + out.X(x));
            } else {
                const float y = Rounded(wall == 2 ? static_cast<double>(Y0) + h : static_cast<double>(Y0) + W - h, 5);
                cut(px, y, "G01 Y" + out.Y(y));
            }
        }
        if (out.Full()) break;
        ++pass;
    }
    return out.Finish();
}

// Clears the pocket in growing clockwise circles around the centre, each begun to the right of it.
// `radius` is the edge cleared so far and `off` the tool centre's distance from the middle. With a
// diameter of 4, a 0.5 tool, a step of 0.25 and an allowance of 0.1, `off` runs 0.25, 0.5 and on
// to 1.5, then is held at 1.65, and the finishing circle takes 1.75.
PocketText GenerateCirclePocket(const PocketRequest& r, PocketPreview& preview) {
    std::vector<float> depths;
    if (std::string refusal = DepthPasses(r, depths); !refusal.empty()) return {"", refusal};
    if (std::string refusal = TooManyRings(r, r.D, depths.size(), 2); !refusal.empty()) return {"", refusal};
    const float h = r.T / 2;
    const float Xc = r.X0, Yc = r.Y0, D = r.D;
    const float half = D / 2;
    preview.ClearPreview();
    preview.DrawPathCircle(1, 1, 0.5f, 0.5f, 1);
    preview.DrawPathCircle(D, D, half, half, r.T);
    // The reference starts at the centre, so in incremental mode the first rapid is a step of
    // zero; the rectangle counts its first one from 0, 0.
    PocketWriter out(r, Xc, Yc);
    out.Header(true);
    const float wall = Single(static_cast<double>(half) - r.FinishWall);
    float px = Xc;
    // One full circle of the tool centre at `off` from the centre: the line
    // out to its start (with `tail` after the X word) and the circle itself.
    const auto ring = [&](float off, const std::string& tail, const std::string& circle) {
        const float x = Xc + off;
        out.Line("G01 X" + out.X(x) + tail);
        preview.DrawPathLine(px - Xc + half, half, half + off, half, D, D);
        preview.DrawPathCircle(D, D, half + off, half, r.T);
        preview.DrawPathCircle(D, D, half, half, 2 * off);
        px = x;
        out.Line(circle);
    };
    int pass = 1;
    for (const float z : depths) {
        out.Preamble(pass, z, Xc, Yc, true, "  /Move to center of circle");
        // The preamble has brought the tool back to the centre, so the last ring's position no
        // longer holds.
        px = Xc;
        float radius = h;
        bool feedWritten = false;
        // Rounding both sides keeps float noise from asking for another ring when the allowance
        // has been reached.
        while (vb::Round(radius, 6) < vb::Round(wall, 6) && !out.Full()) {
            float off = radius - h + r.Step;
            if (wall < Single(static_cast<double>(h) + off)) off = Single(static_cast<double>(half) - h - r.FinishWall);
            off = Rounded(off, 5);
            // A ring that does not reach past the last one clears nothing new.
            if (!(Xc + off > px)) break;
            std::string tail;
            if (!feedWritten && r.CutFeed > 0) {
                // The plunge may have set its own feed, so the first ring of each depth gives the
                // cutting feed again; later rings keep it.
                tail = " F" + FeedWord(r.CutFeed);
                feedWritten = true;
            }
            if (r.Comments) tail += "  /Cut to the Right";
            std::string circle = "G02 I" + PlainDigits(-off);
            out.Comment(circle, "  /Clockwise Circle");
            ring(off, tail, circle);
            radius = h + off;
        }
        if (out.Full()) break;
        ++pass;
    }
    // The finishing circle touches the wall itself, without the allowance, and is cut
    // counter-clockwise at the depth of the last pass.
    const float off = Rounded(static_cast<double>(half) - h, 5);
    // A tool as large as the pocket has no wall left to finish: a circle of
    // no radius is not a move.
    if (off != 0 && !out.Full()) {
        if (r.Comments) {
            out.Line("");
            out.Line("/*** Counter-Clockwise finishing cut");
        }
        ring(off, "", "G03 I" + PlainDigits(-off));
    }
    return out.Finish();
}

}  // namespace qv
