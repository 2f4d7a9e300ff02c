#include "app/probe/outline_files.h"

#include <cmath>

#include "app/config/error_handler.h"
#include "app/config/geometry.h"
#include "app/config/state.h"
#include "app/machine/state.h"
#include "app/probe/probe_dxf.h"
#include "app/probe/probe_search.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"

namespace qv {

namespace {

constexpr float kPi = 3.1415927f;

struct WallPoint {
    float x = 0, y = 0;
};

// The normal at point i points to the side of the wall: within 90 degrees of
// the seek direction that found the point. The first point was found seeking
// along +X.
float WallNormal(const std::vector<ProbePoint>& points, size_t i) {
    if (i == 1) return 0;
    const ProbePoint& before = points[i - 1];
    const ProbePoint& after = points[i + 1];
    float phi = GetAngle(after.X, after.Y, before.X, before.Y) - kPi / 2;
    const float turn = static_cast<float>(points[i].SeekAngle) - phi * 180 / kPi;
    const int16_t delta = NormalizeAngle(vb::CInt(turn).value);
    if (delta >= 90 && delta < 270) phi += kPi;
    return phi;
}

WallPoint WallPointAt(const std::vector<ProbePoint>& points, size_t i, float diameter) {
    const float phi = WallNormal(points, i);
    return {points[i].X + std::cos(phi) * diameter / 2, points[i].Y + std::sin(phi) * diameter / 2};
}

bool WriteEntities(const std::string& pointTemp, const std::string& lineTemp, const std::vector<ProbePoint>& points,
                   int32_t pointCount) {
    const int16_t tool = gMachine.CurrentTool;
    const float diameter = tool >= 0 && tool < 100 ? gParams.ToolDiameter[tool] : 0;
    WallPoint previous;
    for (int32_t i = 1; i <= pointCount - 2 && static_cast<size_t>(i) + 1 < points.size(); ++i) {
        const WallPoint wall = WallPointAt(points, static_cast<size_t>(i), diameter);
        if (!WriteDXFPointEntity(pointTemp, wall.x, wall.y)) return false;
        if (i >= 2 && !WriteDXFLineEntity(lineTemp, previous.x, previous.y, wall.x, wall.y)) return false;
        previous = wall;
    }
    return true;
}

// The temporaries go where their files go, under names that the writers'
// messages show as the operator gave them.
std::string TempName(const std::string& file) { return file + ".tmp"; }

// A finished temporary put in place; a failure is shown as the footer's.
bool PutInPlace(const std::string& file) {
    FileError error;
    if (MoveFileOver(ProbeDxfPath(TempName(file)), ProbeDxfPath(file), &error)) return true;
    ReportFileError(error, vb::kErrPathFileAccess, "WriteDXFFooter (\"" + file + "\")");
    return false;
}

// Both files whole under their temporary names, then put in place: the line
// file first, so that a point file never stands without its line file.
bool WriteBoth(const std::string& pointFile, const std::string& lineFile, const std::vector<ProbePoint>& points,
               int32_t pointCount) {
    const std::string pointTemp = TempName(pointFile), lineTemp = TempName(lineFile);
    if (!WriteDXFHeader(pointTemp) || !WriteDXFHeader(lineTemp)) return false;
    if (!WriteEntities(pointTemp, lineTemp, points, pointCount)) return false;
    if (!WriteDXFFooter(pointTemp) || !WriteDXFFooter(lineTemp)) return false;
    if (!PutInPlace(lineFile)) return false;
    if (!PutInPlace(pointFile)) {
        RemoveFile(ProbeDxfPath(lineFile));
        return false;
    }
    return true;
}

}  // namespace

std::string LineFileNameFor(const std::string& pointFile) {
    const size_t slash = pointFile.find_last_of("/\\");
    const size_t start = slash == std::string::npos ? 0 : slash + 1;
    const std::string folder = pointFile.substr(0, start);
    const std::string name = pointFile.substr(start);
    const int dxf = vb::InStr(vb::UCase(name), ".DXF");
    if (dxf > 0) return folder + name.substr(0, static_cast<size_t>(dxf - 1)) + "_LINE.DXF";
    const size_t dot = name.find_last_of('.');
    return folder + name.substr(0, dot) + "_LINE.DXF";
}

bool WriteOutlineFiles(const std::string& pointFile, const std::vector<ProbePoint>& points, int32_t pointCount) {
    const std::string lineFile = LineFileNameFor(pointFile);
    if (WriteBoth(pointFile, lineFile, points, pointCount)) return true;
    RemoveFile(ProbeDxfPath(TempName(pointFile)));
    RemoveFile(ProbeDxfPath(TempName(lineFile)));
    return false;
}

}  // namespace qv
