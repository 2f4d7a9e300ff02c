/*
 * Pins the exact G-code of the pocket generators and the preview drawing that goes with it. Each
 * test starts from Defaults, changes a few fields, generates a rectangle or circle pocket, and
 * compares the text line by line through Split and Joined. Both shapes go down by the same depth
 * passes and clear outward from the middle, but the rectangle gets its finishing cut on each level
 * and the circle once at the end. RecordingPreview keeps the drawing calls as text, and
 * SilentPreview drops them where just the G-code matters.
 */
#include "app/wizards/pocket_generator.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

using Lines = std::vector<std::string>;

// The preview calls as text: "Clear", "Outline 3 2", "Line x1 y1 x2 y2 Ex Ey",
// "Circle Ex Ey cx cy d".
class RecordingPreview : public PocketPreview {
public:
    void ClearPreview() override { calls.push_back("Clear"); }
    void DrawRectangleOutline(float Ex, float Ey) override { calls.push_back("Outline " + N({Ex, Ey})); }
    void DrawPathLine(float x1, float y1, float x2, float y2, float Ex, float Ey) override {
        calls.push_back("Line " + N({x1, y1, x2, y2, Ex, Ey}));
    }
    void DrawPathCircle(float Ex, float Ey, float cx, float cy, float d) override {
        calls.push_back("Circle " + N({Ex, Ey, cx, cy, d}));
    }
    // In call order, so tests can check the sequence as well as the count.
    Lines calls;

private:
    static std::string N(std::initializer_list<float> values) {
        // A stream writes six significant digits by default, so a float such as 0.7 reads "0.7"
        // and the expected calls can be written by hand.
        std::ostringstream out;
        bool first = true;
        for (float v : values) {
            if (!first) out << ' ';
            out << v;
            first = false;
        }
        return out.str();
    }
};

class SilentPreview : public PocketPreview {
public:
    void ClearPreview() override {}
    void DrawRectangleOutline(float, float) override {}
    void DrawPathLine(float, float, float, float, float, float) override {}
    void DrawPathCircle(float, float, float, float, float) override {}
};

// Cuts at CR LF and keeps empty pieces. A text that ended with a line end would give an extra
// empty last line, and an empty text gives one empty line.
Lines Split(const std::string& text) {
    Lines lines;
    size_t start = 0;
    for (;;) {
        const size_t end = text.find("\r\n", start);
        lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) return lines;
        start = end + 2;
    }
}

// The reverse of Split. No line end follows the last line, so comparing with it also checks that
// the generated text stops without one.
std::string Joined(const Lines& lines) {
    std::string text;
    for (size_t i = 0; i < lines.size(); ++i) text += (i ? "\r\n" : "") + lines[i];
    return text;
}

void Append(Lines& to, const Lines& more) { to.insert(to.end(), more.begin(), more.end()); }

// The window's defaults: tool 0.5, step 0.2, clearances 0.003 and 0.002,
// depth step 0.05 from 0 to -0.1, feeds 1 and 8.
PocketRequest Defaults() {
    // X0, Y0 and Incremental are not set here; the tests count on their defaults meaning no offset
    // and absolute positions.
    PocketRequest r;
    r.T = 0.5f;
    r.Step = 0.2f;
    r.FinishWall = 0.003f;
    r.FinishDepth = 0.002f;
    r.DepthStep = 0.05f;
    r.L = 3;
    r.W = 2;
    r.D = 1;
    r.Zs = 0;
    r.Zf = -0.1f;
    r.PlungeFeed = 1;
    r.CutFeed = 8;
    r.Comments = true;
    return r;
}

TEST(PocketGenerator, ACircleCutsGrowingRingsAndFinishesOnTheWallAtTheFinalDepth) {
    RecordingPreview preview;
    const PocketText out = GenerateCirclePocket(Defaults(), preview);
    EXPECT_EQ(out.refusal, "");
    Lines expected{"G90  /Absolute Positioning", "G75  /Full Circle Mode"};
    int pass = 1;
    // The second step would reach -0.1 but is held at -0.098, the final depth plus the clearance
    // of 0.002; the last pass takes off the rest.
    for (const char* depth : {"-0.05", "-0.098", "-0.1"}) {
        const std::string d = depth;
        // Feeds are written tenfold, so 1 gives F10 and 8 gives F80, and F is left out while it
        // stays the same. The tool centre can go (1 - 0.5) / 2 = 0.25 from the middle. Less the
        // wall clearance that is 0.247, which cuts short the second ring that would otherwise be
        // at 0.4.
        Append(expected, {"", "/*** Cutting Pass #" + std::to_string(pass++) + ", Cut Depth = " + d,
                          "G00 X0 Y0  /Move to center of circle", "G01 Z" + d + " F10  /Drill down to " + d,
                          "G01 X0.2 F80  /Cut to the Right", "G02 I-0.2  /Clockwise Circle",
                          "G01 X0.247  /Cut to the Right", "G02 I-0.247  /Clockwise Circle"});
    }
    // Comes once, after the deepest pass, and takes the 0.003 left on the wall in one go over the
    // full depth.
    Append(expected, {"", "/*** Counter-Clockwise finishing cut", "G01 X0.25", "G03 I-0.25",
                      "G00 Z0.05  /Z-pos .05 above start depth"});
    EXPECT_EQ(out.text, Joined(expected));
    // The outline and the tool at the centre once; per ring the line out,
    // the tool at the ring start and the ring of the tool centre.
    const Lines start(preview.calls.begin(), preview.calls.begin() + 3);
    // The preview measures from the corner of the pocket's square, not from its centre, so the
    // centre of a circle of diameter 1 is at 0.5 0.5.
    EXPECT_EQ(start, (Lines{"Clear", "Circle 1 1 0.5 0.5 1", "Circle 1 1 0.5 0.5 0.5"}));
    const Lines firstRing(preview.calls.begin() + 3, preview.calls.begin() + 6);
    // The ring at radius 0.2 puts the tool at 0.5 + 0.2 = 0.7, and the path of its centre is a
    // circle of diameter 0.4.
    EXPECT_EQ(firstRing, (Lines{"Line 0.5 0.5 0.7 0.5 1 1", "Circle 1 1 0.7 0.5 0.5", "Circle 1 1 0.5 0.5 0.4"}));
    // Seven rings of three calls: two on each of the three depths and the finishing one.
    EXPECT_EQ(preview.calls.size(), 3u + 7u * 3u);
}

TEST(PocketGenerator, ARectangleSpiralsOutFromItsSlotAndFinishesEveryLevel) {
    RecordingPreview preview;
    PocketRequest r = Defaults();
    const PocketText out = GenerateRectanglePocket(r, preview);
    EXPECT_EQ(out.refusal, "");
    Lines expected{"G90  /Absolute Positioning"};
    int pass = 1;
    for (const char* depth : {"-0.05", "-0.098", "-0.1"}) {
        const std::string d = depth;
        if (pass > 1) expected.push_back("");
        // The drill point is half the width from the near sides, X1 Y1. The slot would end at X 3
        // - 1 = 2, and the first cut goes one step further, to X2.2.
        Append(expected, {"/*** Cutting Pass #" + std::to_string(pass++) + ", Cut Depth = " + d,
                          "G00 X1 Y1  /Move to initial drill", "G01 Z" + d + " F10  /Drill down to " + d,
                          "G01 X2.2 F80  /Initial cut to the Right"});
        const char* const sides[] = {"  /Cut to the right", "  /Cut downward", "  /Cut to the left", "  /Cut upward"};
        // Each side moves out by one step per turn: X2.2, X2.4, X2.6, then 2.747 and not 2.8,
        // because 3 - 0.25 - 0.003 is the limit. The last X2.747 closes the final turn along the
        // top.
        const char* const targets[] = {"Y0.8", "X0.8", "Y1.2",   "X2.4",   "Y0.6",   "X0.6",   "Y1.4",  "X2.6",
                                       "Y0.4", "X0.4", "Y1.6",   "X2.747", "Y0.253", "X0.253", "Y1.747", "X2.747"};
        // The slot was the cut to the right, so the spiral goes on downward and turns clockwise
        // from there.
        int side = 1;  // down first
        for (const char* t : targets) {
            expected.push_back(std::string("G01 ") + t + sides[side]);
            side = (side + 1) % 4;
        }
        // The first cut still runs at Y1.747, where the spiral ended, so the top wall is finished
        // by the fifth cut at Y1.75. The finishing cut is repeated on each level, before the tool
        // goes back to the drill point.
        Append(expected, {"", "/*** Counter-Clockwise finishing cut", "G01 X0.25", "G01 Y0.25", "G01 X2.75",
                          "G01 Y1.75", "G01 X0.25"});
    }
    // The tool is raised once, at the very end; between levels it returns to X1 Y1 without a Z
    // move.
    expected.push_back("G00 Z0.05  /Z-pos .05 above start depth");
    EXPECT_EQ(out.text, Joined(expected));
    const Lines start(preview.calls.begin(), preview.calls.begin() + 5);
    EXPECT_EQ(start, (Lines{"Clear", "Outline 3 2", "Circle 3 2 1 1 0.5", "Line 1 1 2.2 1 3 2",
                            "Circle 3 2 2.2 1 0.5"}));
    // Per level: the tool after the plunge, then a line and a tool circle
    // for each of the 1 + 16 + 5 cuts.
    EXPECT_EQ(preview.calls.size(), 2u + 3u * (1 + 2 * 22));
}

// The depths of the passes as the comment lines tell them.
Lines Depths(const std::string& text) {
    // Needs Comments on, because the depth is read from the pass headings, where it is the last
    // thing on the line. The 12 is the length of "Cut Depth = ".
    Lines depths;
    for (const std::string& line : Split(text)) {
        const size_t at = line.find("Cut Depth = ");
        if (at != std::string::npos) depths.push_back(line.substr(at + 12));
    }
    return depths;
}

// The finish level is the final depth plus the clearance, and a step that would pass it stops
// there. From 0.5 to 0.3 by 0.1 with 0.01 to spare gives 0.4, then 0.31 in place of 0.3, then 0.3.
// Without a clearance the two levels are the same and are cut once.
TEST(PocketGenerator, DepthPassesStepDownStopOnceAtTheFinishLevelAndEndAtTheFinalLevel) {
    struct Case {
        const char* reason;
        float zs, zf, step, finish;
        Lines depths;
    } cases[] = {
        {"steps, the finish level, then the final level", 0, -0.1f, 0.05f, 0.002f, {"-0.05", "-0.098", "-0.1"}},
        {"no finish clearance", 0, -0.1f, 0.05f, 0, {"-0.05", "-0.1"}},
        {"shallower than one step, with a finish clearance", 0, -0.03f, 0.05f, 0.002f, {"-0.028", "-0.03"}},
        {"shallower than one step", 0, -0.03f, 0.05f, 0, {"-0.03"}},
        {"from above zero", 0.5f, 0.3f, 0.1f, 0.01f, {"0.4", "0.31", "0.3"}},
    };
    // Both shapes are held to the same list, so a change to the passes of one alone fails here.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        PocketRequest r = Defaults();
        r.Zs = c.zs;
        r.Zf = c.zf;
        r.DepthStep = c.step;
        r.FinishDepth = c.finish;
        SilentPreview preview;
        EXPECT_EQ(Depths(GenerateRectanglePocket(r, preview).text), c.depths);
        EXPECT_EQ(Depths(GenerateCirclePocket(r, preview).text), c.depths);
    }
}

TEST(PocketGenerator, PocketsOfTheToolsSizeCutNothingSideways) {
    SilentPreview preview;
    PocketRequest r = Defaults();
    r.Comments = false;
    r.Zf = -0.05f;
    r.FinishDepth = 0;
    // With the pocket as wide as the tool, the centre has one place to be, 0.25 from each side.
    // The rectangle's five finishing blocks therefore all name that point.
    r.L = r.W = r.D = 0.5f;
    EXPECT_EQ(GenerateRectanglePocket(r, preview).text,
              Joined({"G90", "G00 X0.25 Y0.25", "G01 Z-0.05 F10", "G01 Y0.25", "G01 X0.25", "G01 Y0.25",
                      "G01 X0.25", "G01 Y0.25", "G00 Z0.05"}));
    // No ring, and no finishing circle of no radius ("G03 I0").
    EXPECT_EQ(GenerateCirclePocket(r, preview).text,
              Joined({"G90", "G75", "G00 X0 Y0", "G01 Z-0.05 F10", "G00 Z0.05"}));
}

TEST(PocketGenerator, ATallRectangleStartsUpwardAndItsSpiralTurnsRight) {
    SilentPreview preview;
    PocketRequest r = Defaults();
    r.Comments = false;
    r.Zf = -0.05f;
    r.FinishDepth = 0;
    // Width and length are swapped against the defaults, so the slot runs along Y: from Y1 to 3 -
    // 1 = 2 and one step more, Y2.2. The next cuts, right and then down, still turn clockwise.
    r.L = 2;
    r.W = 3;
    const Lines lines = Split(GenerateRectanglePocket(r, preview).text);
    // Has to stop the test on failure, since the next lines take an iterator six places in.
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(Lines(lines.begin(), lines.begin() + 6),
              (Lines{"G90", "G00 X1 Y1", "G01 Z-0.05 F10", "G01 Y2.2 F80", "G01 X1.2", "G01 Y0.8"}));
    // A square pocket starts to the right.
    r.W = 2;
    EXPECT_EQ(Split(GenerateRectanglePocket(r, preview).text)[3], "G01 X1.2 F80");
}

TEST(PocketGenerator, IncrementalWordsStepFromTheLastPosition) {
    SilentPreview preview;
    PocketRequest r = Defaults();
    r.Comments = false;
    r.Incremental = true;
    r.X0 = 1;
    r.Y0 = 2;
    // The first move carries the offset: 1 + 1 and 2 + 1 give X2 Y3. Later words are differences,
    // so the cut down from Y1 to Y0.8 reads Y-0.2.
    const Lines rect = Split(GenerateRectanglePocket(r, preview).text);
    EXPECT_EQ(Lines(rect.begin(), rect.begin() + 5),
              (Lines{"G91", "G00 X2 Y3", "G01 Z-0.05 F10", "G01 X1.2 F80", "G01 Y-0.2"}));
    // Pass 2 goes back to the start from the last finishing wall (X1.25).
    EXPECT_EQ(rect[25], "G00 X0.75 Y-0.75");
    // Z steps as well: from -0.05 to -0.098 is -0.048, and the last rise from -0.1 to 0.05 is
    // 0.15.
    EXPECT_EQ(rect[26], "G01 Z-0.048 F10");
    EXPECT_EQ(rect.back(), "G00 Z0.15");
    const Lines circle = Split(GenerateCirclePocket(r, preview).text);
    EXPECT_EQ(Lines(circle.begin(), circle.begin() + 8),
              (Lines{"G91", "G75", "G00 X0 Y0", "G01 Z-0.05 F10", "G01 X0.2 F80", "G02 I-0.2", "G01 X0.047",
                     "G02 I-0.247"}));
    // A full circle ends where it began, so the way back to the centre is the radius of the last
    // ring.
    EXPECT_EQ(circle[8], "G00 X-0.247 Y0");
}

TEST(PocketGenerator, WithoutCommentsThereIsNoCommentAndNoEmptyLine) {
    SilentPreview preview;
    PocketRequest r = Defaults();
    r.Comments = false;
    for (const std::string& text : {GenerateRectanglePocket(r, preview).text, GenerateCirclePocket(r, preview).text})
        for (const std::string& line : Split(text)) {
            // Split would give an empty last line for a text ending in a line end, so that is
            // ruled out here too.
            EXPECT_FALSE(line.empty());
            EXPECT_EQ(line.find('/'), std::string::npos) << line;
        }
}

// Steps too small to clear anything end the loops at once; a request beyond
// what one text can hold is refused whole.
TEST(PocketGenerator, TinyStepsEndAndOversizedRequestsAreRefused) {
    SilentPreview preview;
    PocketRequest r = Defaults();
    r.Comments = false;
    r.Step = 1e-7f;
    r.Zf = -0.05f;
    r.FinishDepth = 0;
    EXPECT_EQ(GenerateRectanglePocket(r, preview).refusal, "");
    // In single precision 2 + 1e-7 is 2 again, so the slot cut stays at X2. What remains is one
    // way back and forth along the slot, then the finishing cut.
    EXPECT_EQ(GenerateRectanglePocket(r, preview).text,
              Joined({"G90", "G00 X1 Y1", "G01 Z-0.05 F10", "G01 X2 F80", "G01 X1", "G01 X2", "G01 X0.25",
                      "G01 Y0.25", "G01 X2.75", "G01 Y1.75", "G01 X0.25", "G00 Z0.05"}));
    // No ring is cut; the plunge is followed directly by the finishing circle at 0.25.
    EXPECT_EQ(GenerateCirclePocket(r, preview).text,
              Joined({"G90", "G75", "G00 X0 Y0", "G01 Z-0.05 F10", "G01 X0.25", "G03 I-0.25", "G00 Z0.05"}));

    // 100 deep by 0.001 would take 100000 passes. Near 1000 neighbouring floats lie about 0.00006
    // apart, so taking off 0.00001 changes nothing, and that message has to come before the one
    // about too many passes. A size of 400 with a step of 0.0001 needs nearly two million rings on
    // a single level.
    struct Case {
        const char* reason;
        float zs, zf, depthStep, step, size;
        const char* refusal;
    } cases[] = {
        {"more than 32767 passes", 0, -100, 0.001f, 0.2f, 3,
         "The pocket needs more than 32767 depth passes. Use a larger Cut Depth Per Pass."},
        {"a step that no longer lowers Z", 1000, 0, 0.00001f, 0.2f, 3,
         "The Cut Depth Per Pass is too small to lower the tool at this depth."},
        {"more than 1,000,000 lines", 0, -0.05f, 0.05f, 0.0001f, 400,
         "The pocket needs more than 1,000,000 lines of G-code. Use a larger Cut Width Per Pass or Cut Depth Per "
         "Pass."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        PocketRequest big = Defaults();
        big.Zs = c.zs;
        big.Zf = c.zf;
        big.DepthStep = c.depthStep;
        big.FinishDepth = 0;
        big.Step = c.step;
        big.L = big.W = big.D = c.size;
        for (const PocketText& out : {GenerateRectanglePocket(big, preview), GenerateCirclePocket(big, preview)}) {
            EXPECT_EQ(out.refusal, c.refusal);
            // A refused request gives no partial program, just the message.
            EXPECT_EQ(out.text, "");
        }
    }
}

TEST(PocketGenerator, NoWordIsWrittenInExponentForm) {
    SilentPreview preview;
    PocketRequest r = Defaults();
    r.Comments = false;
    // Values this small would turn into forms like 2e-05 with default stream output. The words
    // have to keep plain decimals down to the fifth place.
    r.X0 = 0.00002f;
    r.Y0 = -0.00003f;
    r.L = r.W = 0.5f;
    r.D = 0.50004f;
    r.Zs = 0.00001f;
    r.Zf = -0.00004f;
    const std::string circle = GenerateCirclePocket(r, preview).text;
    for (const std::string& text : {GenerateRectanglePocket(r, preview).text, circle}) {
        EXPECT_EQ(text.find('E'), std::string::npos) << text;
        EXPECT_NE(text.find("Z-0.00004"), std::string::npos) << text;
    }
    EXPECT_NE(circle.find("G00 X0.00002 Y-0.00003"), std::string::npos) << circle;
}

}  // namespace
}  // namespace qv::test
