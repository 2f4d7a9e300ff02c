// Plot files nobody here wrote: the HP-GL test plots of Debian's hp2xx
// package. Every one goes through hpgl2dxf without a crash; for the plots
// that keep to hpgl2dxf's subset, its drawing follows the pen paths hp2xx
// itself draws from them (hp2xx's vector output is the peer); one goes on
// through the preprocessing and the DXF import to a part program whose
// cuts follow the same paths.
#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_conversion.h"
#include "app/wizards/dxf/dxf_drawing.h"
#include "app/wizards/hpgl/preprocess_plt.h"
#include "platform/text_file.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/run_program.h"

namespace qv::test {
namespace {

// Where Debian's hp2xx package puts them (scripts/install_packages.sh
// installs it with the other test dependencies).
const std::string kPlots = "/usr/share/doc/hp2xx/hp-tests";
const std::string kHp2xx = "/usr/bin/hp2xx";

struct Segment {
    double x0, y0, x1, y1;
    int pen;
};

double Distance(double px, double py, const Segment& s) {
    const double dx = s.x1 - s.x0, dy = s.y1 - s.y0, len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((px - s.x0) * dx + (py - s.y0) * dy) / len2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(px - (s.x0 + t * dx), py - (s.y0 + t * dy));
}

// The segments scaled into the unit square by their own extent (hp2xx fits
// the plot to its page; only the shape and the pens are compared).
void Normalize(std::vector<Segment>& segments) {
    double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
    for (const Segment& s : segments) {
        minX = std::min({minX, s.x0, s.x1});
        minY = std::min({minY, s.y0, s.y1});
        maxX = std::max({maxX, s.x0, s.x1});
        maxY = std::max({maxY, s.y0, s.y1});
    }
    const double extent = std::max({maxX - minX, maxY - minY, 1e-12});
    for (Segment& s : segments) {
        s.x0 = (s.x0 - minX) / extent, s.x1 = (s.x1 - minX) / extent;
        s.y0 = (s.y0 - minY) / extent, s.y1 = (s.y1 - minY) / extent;
    }
}

// The segments filed by the cells of a grid over the unit square that their
// box, widened by the tolerance, covers: a point is then measured only
// against the segments of its own cell, not against every segment of a
// plot of thousands.
class SegmentGrid {
public:
    SegmentGrid(const std::vector<Segment>& segments, double tolerance) : segments_(segments) {
        for (size_t i = 0; i < segments.size(); ++i) {
            const Segment& s = segments[i];
            const int x0 = Cell(std::min(s.x0, s.x1) - tolerance), x1 = Cell(std::max(s.x0, s.x1) + tolerance);
            const int y0 = Cell(std::min(s.y0, s.y1) - tolerance), y1 = Cell(std::max(s.y0, s.y1) + tolerance);
            for (int cy = y0; cy <= y1; ++cy)
                for (int cx = x0; cx <= x1; ++cx) cells_[cy * kCells + cx].push_back(i);
        }
    }
    // Every segment that may lie within the tolerance of (x, y), and others.
    template <typename Visit>
    bool Any(double x, double y, Visit visit) const {
        for (size_t i : cells_[Cell(y) * kCells + Cell(x)])
            if (visit(segments_[i])) return true;
        return false;
    }

private:
    static constexpr int kCells = 64;
    // Points off the square share its edge cells, as do the boxes that reach them.
    static int Cell(double v) { return static_cast<int>(std::clamp(std::floor(v * kCells), 0.0, kCells - 1.0)); }

    const std::vector<Segment>& segments_;
    std::vector<std::vector<size_t>> cells_ = std::vector<std::vector<size_t>>(kCells * kCells);
};

// How many of `a`'s ends and middles lie off every segment of `b` drawn
// with the same pen (pen 0 matches any).
int PointsOff(const std::vector<Segment>& a, const std::vector<Segment>& b, double tolerance) {
    const SegmentGrid grid(b, tolerance);
    int off = 0;
    for (const Segment& s : a) {
        const double points[3][2] = {{s.x0, s.y0}, {s.x1, s.y1}, {(s.x0 + s.x1) / 2, (s.y0 + s.y1) / 2}};
        for (const auto& p : points) {
            off += !grid.Any(p[0], p[1], [&](const Segment& t) {
                return (!s.pen || !t.pen || s.pen == t.pen) && Distance(p[0], p[1], t) <= tolerance;
            });
        }
    }
    return off;
}

// hp2xx's own pen paths: its HP-GL output of absolute PU and PD moves.
std::vector<Segment> Hp2xxPaths(const std::string& plot, const std::string& folder) {
    std::vector<Segment> out;
    if (RunProgram(kHp2xx, {"-q", "-m", "hpgl", "-f", "peer.hpgl", plot}, folder) != 0) return out;
    std::string text;
    ReadTextFile(folder + "/peer.hpgl", text);
    int pen = 1;
    double x = 0, y = 0;
    size_t at = 0;
    while (at < text.size()) {
        size_t end = text.find(';', at);
        if (end == std::string::npos) end = text.size();
        const std::string command = vb::Trim(text.substr(at, end - at));
        at = end + 1;
        if (command.size() < 2) continue;
        const std::string m = command.substr(0, 2);
        if (m == "SP") pen = std::atoi(command.c_str() + 2);
        if (m != "PU" && m != "PD") continue;
        const size_t comma = command.find(',');
        if (comma == std::string::npos) continue;
        const double nx = std::atof(command.c_str() + 2), ny = std::atof(command.c_str() + comma + 1);
        if (m == "PD" && pen > 0) out.push_back({x, y, nx, ny, pen});
        x = nx, y = ny;
    }
    return out;
}

// Our drawing's entities as segments (arcs and circles as short chords).
std::vector<Segment> OurPaths(const DxfDrawing& drawing) {
    std::vector<Segment> out;
    for (const DxfEntity& e : drawing.Entities()) {
        const int pen = static_cast<int>(vb::Val(e.LayerName)) + 1;
        if (e.EntityType == "LINE") {
            out.push_back({e.x0, e.Y0, e.x1, e.y1, pen});
            continue;
        }
        double a0 = 0, sweep = 360;
        if (e.EntityType == "ARC") {
            a0 = e.g50;
            sweep = std::fmod(e.g51 - e.g50 + 360, 360);
        }
        constexpr int kChords = 64;
        for (int i = 0; i < kChords; ++i) {
            const double u = (a0 + sweep * i / kChords) * M_PI / 180, v = (a0 + sweep * (i + 1) / kChords) * M_PI / 180;
            out.push_back({e.x0 + e.g40 * std::cos(u), e.Y0 + e.g40 * std::sin(u), e.x0 + e.g40 * std::cos(v),
                           e.Y0 + e.g40 * std::sin(v), pen});
        }
    }
    return out;
}

// A plot file of the package, unpacked when it is compressed, in `folder`.
std::string PlotIn(const std::string& name, const TempFolder& folder) {
    std::string plain = name;
    if (name.size() > 3 && name.substr(name.size() - 3) == ".gz") {
        plain = name.substr(0, name.size() - 3);
        std::string bytes;
        RunProgram("/bin/gzip", {"-dc", kPlots + "/" + name}, folder.Path(), {}, &bytes);
        folder.Write(plain, bytes);
    } else {
        std::string bytes;
        ReadTextFile(kPlots + "/" + name, bytes);
        folder.Write(plain, bytes);
    }
    return plain;
}

// The peer is a dependency of the tests: without it they fail, never pass
// unchecked.
class Hp2xxPlots : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(::access(kHp2xx.c_str(), X_OK), 0)
            << kHp2xx << " is missing: install the hp2xx package (scripts/install_packages.sh does)";
        ASSERT_TRUE(FileExists(kPlots + "/colors.hp"))
            << "hp2xx's test plots are missing from " << kPlots
            << ": install the hp2xx package with its documentation (scripts/install_packages.sh does)";
    }
    TempFolder folder_{false};
};

TEST_F(Hp2xxPlots, EveryPlotGoesThroughWithoutACrash) {
    DIR* dir = opendir(kPlots.c_str());
    ASSERT_NE(dir, nullptr);
    std::vector<std::string> names;
    while (dirent* e = readdir(dir)) {
        const std::string n = e->d_name;
        if (n[0] != '.' && n != "readme" && n.find("eps") == std::string::npos) names.push_back(n);
    }
    closedir(dir);
    std::sort(names.begin(), names.end());
    ASSERT_GT(names.size(), 20u);
    int converted = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string plot = PlotIn(name, folder_);
        RemoveFile(folder_.File("out.dxf"));
        const int status = RunProgram(QV_HPGL2DXF, {plot, "out.dxf"}, folder_.Path());
        // 0 written, 1 refused as bad, 2 refused (scaled): never a signal.
        EXPECT_TRUE(status == 0 || status == 1 || status == 2) << "status " << status;
        EXPECT_EQ(status == 0, FileExists(folder_.File("out.dxf")));
        if (status != 0) continue;
        ++converted;
        DxfDrawing drawing;
        FileError error;
        EXPECT_TRUE(drawing.Load(folder_.File("out.dxf"), &error)) << error.description;
    }
    EXPECT_GT(converted, 10);
}

TEST_F(Hp2xxPlots, PlotsOfTheSubsetDrawWhatHp2xxDraws) {
    // Besides the subset these use only commands that change no path (line
    // attributes and types, pen widths and colours, the character set).
    for (const char* name : {"colors.hp", "miter.hp", "mycolors.hp", "inter.hp.gz"}) {
        SCOPED_TRACE(name);
        const std::string plot = PlotIn(name, folder_);
        ASSERT_EQ(RunProgram(QV_HPGL2DXF, {plot, "out.dxf"}, folder_.Path()), 0);
        DxfDrawing drawing;
        ASSERT_TRUE(drawing.Load(folder_.File("out.dxf")));
        // Line types are no paths: hp2xx would leave the gaps of a dashed
        // line that a cutter cuts through. Its copy draws them solid.
        std::string text = folder_.Read(plot);
        for (size_t lt = text.find("LT"); lt != std::string::npos; lt = text.find("LT", lt)) {
            const size_t end = text.find(';', lt);
            text.erase(lt, end == std::string::npos ? std::string::npos : end + 1 - lt);
        }
        folder_.Write("solid-" + plot, text);
        std::vector<Segment> ours = OurPaths(drawing), theirs = Hp2xxPaths("solid-" + plot, folder_.Path());
        ASSERT_FALSE(theirs.empty());
        ASSERT_FALSE(ours.empty());
        Normalize(ours);
        Normalize(theirs);
        EXPECT_EQ(PointsOff(theirs, ours, 0.002), 0) << "hp2xx draws where we do not";
        EXPECT_EQ(PointsOff(ours, theirs, 0.002), 0) << "we draw where hp2xx does not";
    }
}

// The G01 cuts of a part program below Z 0, followed from block to block.
std::vector<Segment> Cuts(const std::string& program) {
    std::vector<Segment> out;
    double x = 0, y = 0, z = 1;
    for (const std::string& line : SplitLines(program)) {
        if (line.empty() || line[0] == '/' || line[0] == 'M') continue;
        double nx = x, ny = y;
        const size_t xAt = line.find('X'), yAt = line.find('Y'), zAt = line.find('Z');
        if (xAt != std::string::npos) nx = vb::Val(line.substr(xAt + 1));
        if (yAt != std::string::npos) ny = vb::Val(line.substr(yAt + 1));
        if (zAt != std::string::npos) z = vb::Val(line.substr(zAt + 1));
        if (line.rfind("G01", 0) == 0 && z < 0 && (nx != x || ny != y)) out.push_back({x, y, nx, ny, 0});
        x = nx, y = ny;
    }
    return out;
}

TEST_F(Hp2xxPlots, APlotBecomesAPartProgramThatCutsAsHp2xxDraws) {
    ResetProgramState();
    gParams.ZStartPos = 1;
    RecordingScreen screen;
    const std::string plot = PlotIn("colors.hp", folder_);
    ASSERT_EQ(PreprocessPlt(folder_.File(plot), folder_.File("~Temp.PLT")), -1);
    ASSERT_EQ(RunProgram(QV_HPGL2DXF, {"~Temp.PLT", "COLORS.DXF"}, folder_.Path()), 0);
    DxfDrawing drawing;
    DxfConversion conversion;
    ASSERT_TRUE(drawing.Load(folder_.File("COLORS.DXF")));
    conversion.ComputeDrawingExtents(drawing);
    ASSERT_TRUE(conversion.ConvertDrawing(drawing, folder_.File("COLORS.CNC"), {".03", "10", true, false},
                                          "COLORS.DXF"));
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    std::vector<Segment> cuts = Cuts(folder_.Read("COLORS.CNC")), theirs = Hp2xxPaths(plot, folder_.Path());
    for (Segment& s : theirs) s.pen = 0;
    ASSERT_FALSE(cuts.empty());
    Normalize(cuts);
    Normalize(theirs);
    EXPECT_EQ(PointsOff(theirs, cuts, 0.002), 0);
    EXPECT_EQ(PointsOff(cuts, theirs, 0.002), 0);
}

}  // namespace
}  // namespace qv::test
