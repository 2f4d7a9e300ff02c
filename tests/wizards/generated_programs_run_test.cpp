// Every text the wizards write runs through the program's own decoder in
// graphic mode and leaves the tool where the geometry says.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/dxf/dxf_conversion.h"
#include "app/wizards/engrave_generator.h"
#include "app/wizards/pocket_generator.h"
#include "platform/text_file.h"
#include "tests/interp/cycle_fixture.h"

namespace qv::test {
namespace {

using TextLines = std::vector<std::string>;

class NoPreview : public PocketPreview {
public:
    void ClearPreview() override {}
    void DrawRectangleOutline(float, float) override {}
    void DrawPathLine(float, float, float, float, float, float) override {}
    void DrawPathCircle(float, float, float, float, float) override {}
};

struct Spot {
    double x = 0, y = 0, z = 0;
};

double DistanceToSegment(const Spot& p, const Spot& a, const Spot& b) {
    const double dx = b.x - a.x, dy = b.y - a.y, length = dx * dx + dy * dy;
    const double t = length > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length, 0.0, 1.0) : 0;
    return std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y);
}

// An entity of a test drawing as ezdxf places it in world coordinates:
// points along it, from dxf/<name>.path (written by dxf/drawings.py).
struct DrawnEntity {
    std::string type;
    std::vector<Spot> points;
    double Distance(const Spot& p) const {
        double nearest = points.empty() ? 1e9 : std::hypot(points[0].x - p.x, points[0].y - p.y);
        for (size_t i = 1; i < points.size(); ++i)
            nearest = std::min(nearest, DistanceToSegment(p, points[i - 1], points[i]));
        return nearest;
    }
};

std::vector<DrawnEntity> DrawnEntities(const std::string& name) {
    std::string text;
    ReadTextFile(std::string(QV_TEST_DATA_DIR) + "/wizards/dxf/" + name + ".path", text);
    std::vector<DrawnEntity> out;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        DrawnEntity e;
        words >> e.type;
        for (std::string xy; words >> xy;) e.points.push_back({std::stod(xy), std::stod(xy.substr(xy.find(',') + 1))});
        out.push_back(e);
    }
    return out;
}

std::string Where(const Spot& p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

class GeneratedProgramRun : public CycleRunTest {
protected:
    // Runs `start` and then the generated text, as an inserted block leaves
    // it in the program (its line end added), and stops the program after it.
    void RunText(const TextLines& start, const std::string& text) {
        std::string program;
        for (const std::string& line : start) program += line + "\r\n";
        program += text;
        if (program.back() != '\n') program += "\r\n";
        program += "M02\r\n";
        screen_.editor.SetText(program);
        Run();
    }
    // Messages other than the end-of-run report.
    TextLines Refusals() const {
        TextLines out;
        for (const std::string& t : Texts())
            if (t.rfind("End of Program.", 0) != 0) out.push_back(t);
        return out;
    }
    std::string Position() const {
        return "X" + Number(gLink.XTarget) + " Y" + Number(gLink.YTarget) + " Z" + Number(gLink.ZTarget);
    }
    // The deepest Z of the moves, as text.
    std::string Deepest() const {
        float deepest = 1e9f;
        for (const std::string& m : Moves()) deepest = std::min(deepest, std::stof(m.substr(m.find(" Z") + 2)));
        return Number(deepest);
    }
    // Where the moves took the tool, from `start` on.
    std::vector<Spot> Path(const Spot& start) const {
        std::vector<Spot> out{start};
        for (const std::string& m : Moves()) {
            Spot s;
            std::sscanf(m.c_str() + m.find(" X"), " X%lf Y%lf Z%lf", &s.x, &s.y, &s.z);
            out.push_back(s);
        }
        return out;
    }
    // The drawing is cut, and only the drawing: every move that cuts (the
    // one to path[i] when cutting[i]) runs along a drawn entity, and every
    // point of every entity (points are never cut) lies on such a move. An
    // entity that is a dot (an arc of a sliver) has nothing to cut: the tool
    // goes into the work on it, at one of the `lowered` spots.
    void ExpectCutAsDrawn(const std::vector<Spot>& path, const std::vector<bool>& cutting,
                          const std::vector<DrawnEntity>& drawing, const std::vector<Spot>& lowered) {
        constexpr double kTolerance = 0.002;
        auto inWork = [&](size_t i) { return cutting[i]; };
        auto onDrawing = [&](const Spot& p) {
            for (const DrawnEntity& e : drawing)
                if (e.type != "POINT" && e.Distance(p) <= kTolerance) return true;
            return false;
        };
        for (size_t i = 1; i < path.size(); ++i) {
            if (!inWork(i)) continue;
            for (double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
                const Spot p{path[i - 1].x + t * (path[i].x - path[i - 1].x),
                             path[i - 1].y + t * (path[i].y - path[i - 1].y)};
                if (!onDrawing(p)) {
                    ADD_FAILURE() << "the tool goes through the work from " << Where(path[i - 1]) << " to "
                                  << Where(path[i]) << ", where nothing is drawn at " << Where(p);
                    return;
                }
            }
        }
        for (const DrawnEntity& e : drawing) {
            if (e.type == "POINT") continue;
            const Spot& first = e.points[0];
            const bool dot = std::all_of(e.points.begin(), e.points.end(), [&](const Spot& p) {
                return std::hypot(p.x - first.x, p.y - first.y) <= kTolerance;
            });
            if (dot && std::any_of(lowered.begin(), lowered.end(), [&](const Spot& p) {
                    return std::hypot(p.x - first.x, p.y - first.y) <= kTolerance;
                }))
                continue;
            for (const Spot& p : e.points) {
                bool cut = false;
                for (size_t i = 1; i < path.size() && !cut; ++i)
                    cut = inWork(i) && DistanceToSegment(p, path[i - 1], path[i]) <= kTolerance;
                if (!cut) {
                    ADD_FAILURE() << e.type << " through " << Where(e.points[0]) << " is not cut at " << Where(p);
                    break;
                }
            }
        }
    }
    // Every straight cut moves the tool or carries the feed or a Z, as the
    // block reader takes its words (single); an arc block that ended where
    // the tool stands would be a whole turn, which the cut of the drawing
    // shows. And no word reads "-0".
    static void ExpectEveryStraightCutMoves(const std::string& program) {
        float x = 0, y = 0;
        std::istringstream lines(program);
        for (std::string line; std::getline(lines, line);) {
            line = line.substr(0, line.find_first_of("/\r"));  // no comment
            std::map<char, std::string> words;
            for (size_t i = 0; i < line.size(); ++i) {
                if (!std::isupper(static_cast<unsigned char>(line[i]))) continue;
                size_t at = i + 1;
                while (at < line.size() && line[at] == ' ') ++at;
                const size_t end = line.find_first_not_of("+-.0123456789", at);
                words[line[i]] = line.substr(at, end == std::string::npos ? end : end - at);
                if (!words[line[i]].empty()) i = (end == std::string::npos ? line.size() : end) - 1;
            }
            for (const auto& [letter, value] : words)
                if (!value.empty() && value[0] == '-' && std::stod(value) == 0) {
                    ADD_FAILURE() << "minus zero in " << line;
                }
            const float toX = words.count('X') ? std::stof(words['X']) : x;
            const float toY = words.count('Y') ? std::stof(words['Y']) : y;
            if (line.rfind("G01", 0) == 0 && !words.count('Z') && !words.count('F') && toX == x && toY == y) {
                ADD_FAILURE() << "a block that moves nothing: " << line << "\n" << program;
            }
            x = toX;
            y = toY;
        }
    }
    // The X and Y of the moves that go down into the work ("G1 ... Z<0").
    TextLines Bottoms() const {
        TextLines out;
        for (const std::string& m : Moves())
            if (m.rfind("G1 ", 0) == 0 && m.find(" Z-") != std::string::npos) out.push_back(m.substr(3, m.find(" Z") - 3));
        return out;
    }
};

TEST_F(GeneratedProgramRun, BoltCircleHolesAreDrilledWhereTheListPutsThem) {
    struct Case {
        const char* reason;
        bool incremental;
        int removed;  // entry removed before the run, -1 none
        TextLines bottoms;
    } cases[] = {
        {"absolute", false, -1, {"X1 Y0", "X0 Y1", "X-1 Y0", "X0 Y-1"}},
        {"incremental", true, -1, {"X1 Y0", "X0 Y1", "X-1 Y0", "X0 Y-1"}},
        {"incremental, entry 2 removed", true, 1, {"X1 Y0", "X-1 Y0", "X0 Y-1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Restart();
        BoltCircleWindow window;
        window.Form_Load();
        window.txtNumberOfHoles = "4";
        window.optIncremental = c.incremental;
        window.optAbsolute = !c.incremental;
        window.cmdCompute_Click();
        if (c.removed >= 0) {
            window.lstBoltHoleResultsIndex = c.removed;
            window.lstBoltHoleResults_KeyUp(46);
        }
        RunText({"G00 X0 Y0 Z0.1"}, window.txtGCode);
        EXPECT_TRUE(Refusals().empty()) << Refusals()[0];
        EXPECT_EQ(Bottoms(), c.bottoms);
        EXPECT_EQ(Position(), c.bottoms.back() + " Z0.1");
        EXPECT_EQ(Deepest(), "-0.05");  // Z0.1 deep from 0.1, and the clearance
    }
}

TEST_F(GeneratedProgramRun, BoltCircleG82AndG83LinesRun) {
    BoltCircleWindow window;
    window.Form_Load();
    window.txtNumberOfHoles = "6";
    window.txtBoltCircleDiameter = "3.5";
    window.txtDegreesOffset = "15";
    window.txtOrigX = "2";
    window.txtOrigY = "-1";
    window.lstCycleTypeText = "G83 - Deep Hole";
    window.lstCycleType_Click();
    window.optIncremental = true;
    window.optAbsolute = false;
    window.cmdCompute_Click();
    RunText({"G00 X0 Y0 Z0.1"}, window.txtGCode);
    EXPECT_TRUE(Refusals().empty());
    // The last hole: X=3.2374, Y=-2.2374, reached by adding the steps.
    EXPECT_EQ(Position(), "X3.2374 Y-2.2374 Z0.1");
}

TEST_F(GeneratedProgramRun, PocketsAreCutToTheirFinalDepthAndEndAboveTheStart) {
    struct Case {
        const char* reason;
        bool circle, incremental, comments;
        const char* end;
    } cases[] = {
        {"rectangle, absolute, comments", false, false, true, "X0.25 Y1.75 Z0.05"},
        {"rectangle, incremental", false, true, false, "X0.25 Y1.75 Z0.05"},
        {"circle, absolute, comments", true, false, true, "X0.25 Y0 Z0.05"},
        {"circle, incremental", true, true, false, "X0.25 Y0 Z0.05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        Restart();
        PocketRequest r;
        r.T = 0.5f;
        r.Step = 0.2f;
        r.FinishWall = 0.003f;
        r.FinishDepth = 0.002f;
        r.DepthStep = 0.05f;
        r.L = 3;
        r.W = 2;
        r.D = 1;
        r.Zf = -0.1f;
        r.PlungeFeed = 1;
        r.CutFeed = 8;
        r.Comments = c.comments;
        r.Incremental = c.incremental;
        NoPreview preview;
        const PocketText out = c.circle ? GenerateCirclePocket(r, preview) : GenerateRectanglePocket(r, preview);
        RunText({"G00 X0 Y0 Z0"}, out.text);
        EXPECT_TRUE(Refusals().empty()) << Refusals()[0];
        EXPECT_EQ(Position(), c.end);
        EXPECT_EQ(Deepest(), "-0.1");
    }
}

// The engraving text calls the glyphs of the CHRSET.CNC we ship: every
// glyph runs, cuts DEPTH deep and ends at the next letter's corner.
TEST_F(GeneratedProgramRun, EngravingCallsEveryGlyphOfTheShippedCharacterSet) {
    std::filesystem::create_directories(folder_.File("cnc"));
    std::filesystem::copy_file(std::string(QV_TEST_DATA_DIR) + "/../examples/CHRSET.CNC",
                               folder_.File("cnc/CHRSET.CNC"));
    struct Case {
        std::string text;
        const char* end;  // n letters of 0.6 x 0.5 and 0.25 spacing each
    } cases[] = {
        {"Ab 1", "X2.2 Y0 Z0"},
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "X14.3 Y0 Z0"},
        {"abcdefghijklmnopqrstuvwxyz", "X14.3 Y0 Z0"},
        {"0123456789 .-+/&", "X8.8 Y0 Z0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Restart();
        RunText({"G00 X0 Y0 Z0", "G01 F100"}, Engrave(c.text, 0.5f, 0.25f, 0.125f));
        EXPECT_TRUE(Refusals().empty()) << Refusals()[0];
        EXPECT_EQ(Position(), c.end);
        if (c.text != " ") { EXPECT_EQ(Deepest(), "-0.125"); }
    }
}

// Each drawing of the conversion tests, converted for a mill, for a torch
// and with neither box, and run from away from where the conversion
// believes the tool stands: every entity is cut where ezdxf places it and
// nowhere else, and the first cut starts from a rapid to it, at the typed
// feed.
class DrawingRun : public GeneratedProgramRun {
protected:
    void ExpectEveryDrawingCutAsDrawn(const DxfConversionSettings& settings) {
        struct Case {
            const char* name;
            const char* why;
        } cases[] = {
            {"line", "one line"},
            {"chained_lines", "lines going on from the one before, an end only near the tool among them"},
            {"arc", "an arc first, away from the origin"},
            {"arc_from_origin", "an arc first, from the origin"},
            {"arc_reach", "an arch of lines and an arc"},
            {"circle_from_0_5", "a circle after a line"},
            {"circle_from_origin", "a circle first, reached from the origin"},
            {"exponent", "a circle whose start lies 0.00005 beside its centre"},
            {"points", "points only: nothing is cut"},
            {"point_first", "a point first, then a line from it"},
            {"points_after_cuts", "points after a line and after a circle"},
            {"torch_mix", "circles first, points after circles and arcs, a circle around a point"},
            {"layers", "tool changes between lines"},
            {"tool_changes", "a polyline, a line and an arc each after a tool change, where the last one ended"},
            {"bulges", "polylines with bulges, also on the closing segment"},
            {"mirrored", "arcs, circles and polylines in a plane that faces down"},
            {"near_starts", "an arc, a circle and a bulge that start only near where the line before ends"},
            {"sliver_arc", "an arc of a sliver, and one of nearly a whole turn"},
            {"sliver_on_axis", "arcs of a sliver that start on an axis, after the lines they go on from"},
            {"hundreds", "an arc, a bulge, a circle and a sliver going on from the entity before, in the hundreds"},
        };
        struct Seen {
            bool torch;
            float feed;
        };
        std::vector<Seen> seen;  // as each move is drawn, the first one's too
        std::vector<Spot> lowered;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ": " + c.why);
            Restart();
            gParams.ZStartPos = 1;
            gParams.ToolNumberKey = 9;  // the layers' tools 1 to 9
            // The moves are seen when the run lets events in, every eighth
            // chord of an arc: eight chords of a degree stay within the tolerance.
            gParams.ChordsPerCircle = 8 * 360;
            // Check Syntax ticked, as the menu comes: an arc block whose
            // centre is not as far from its end as from its start is asked about.
            gDisplay.mnuRunCheckSyntax = -1;
            seen.clear();
            OnEachMove([&] { seen.push_back({gMachine.CoolantState != 0, gInterp.FeedRate}); });
            // Where the tool stands in the work between blocks: below Z 0,
            // with the torch on, or (with neither box) wherever it goes.
            lowered.clear();
            OnEachPump([&] {
                const bool inWork = settings.zAxis ? gLink.ZTarget < 0 : !settings.torch || gMachine.CoolantState != 0;
                if (inWork) lowered.push_back({gLink.XTarget, gLink.YTarget, gLink.ZTarget});
            });
            DxfDrawing drawing;
            FileError error;
            ASSERT_TRUE(drawing.Load(std::string(QV_TEST_DATA_DIR) + "/wizards/dxf/" + c.name + ".dxf", &error))
                << error.description;
            DxfConversion conversion;
            conversion.ComputeDrawingExtents(drawing);
            ASSERT_TRUE(conversion.ConvertDrawing(drawing, folder_.File("DRAWING.CNC"), settings, c.name, &error))
                << error.description;
            const std::string program = folder_.Read("DRAWING.CNC");
            ExpectEveryStraightCutMoves(program);
            RunText({"G00 X-3 Y-2 Z1 F 5"}, program);
            EXPECT_TRUE(Refusals().empty()) << Refusals()[0] << "\n" << program;
            const std::vector<Spot> path = Path({-3, -2, 1});
            const TextLines moves = Moves();
            ASSERT_EQ(seen.size(), path.size());
            // The tool is in the work below Z 0, with the torch on, or (with
            // neither box) on any move but a rapid.
            std::vector<bool> cutting(path.size(), false);
            size_t first = 0;  // the move that starts the first cut: the plunge, or the first cut itself
            for (size_t i = 1; i < path.size(); ++i) {
                if (settings.zAxis) cutting[i] = path[i - 1].z < 0 && path[i].z < 0;
                else if (settings.torch) cutting[i] = seen[i].torch;
                else cutting[i] = moves[i - 1].rfind("G0 ", 0) != 0;
                const bool starts = settings.zAxis ? path[i].z < 0 : cutting[i];
                if (starts && first == 0) first = i;
            }
            ExpectCutAsDrawn(path, cutting, DrawnEntities(c.name), lowered);
            if (first == 0) continue;  // nothing is cut
            // F 5 before the program, F 100 (the 10 typed) in it.
            EXPECT_FLOAT_EQ(seen[first].feed, 20 * seen[0].feed) << "the typed feed is not in force\n" << program;
            if (first < 2 || moves[first - 2].rfind("G0 ", 0) != 0) {
                ADD_FAILURE() << "no rapid to the first cut\n" << program;
            }
        }
    }
};

TEST_F(DrawingRun, DrawingsConvertedForAMillAreCutAsDrawn) { ExpectEveryDrawingCutAsDrawn({".03", "10", true, false}); }

TEST_F(DrawingRun, DrawingsConvertedForATorchAreCutAsDrawn) { ExpectEveryDrawingCutAsDrawn({".03", "10", false, true}); }

TEST_F(DrawingRun, DrawingsConvertedWithNeitherBoxAreCutAsDrawn) {
    ExpectEveryDrawingCutAsDrawn({".03", "10", false, false});
}

}  // namespace
}  // namespace qv::test
