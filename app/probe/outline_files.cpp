#include "app/probe/outline_files.h"

#include <cmath>

#include "app/config/confirm_overwrite.h"
#include "app/config/error_handler.h"
#include "app/config/geometry.h"
#include "app/config/state.h"
#include "app/machine/state.h"
#include "app/probe/probe_dxf.h"
#include "app/probe/probe_search.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/name_limits.h"
#include "platform/paths.h"
#include "platform/text_file.h"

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

// A file of the outline, written whole under a temporary name beside it and
// then put in its place; the writers' messages name the file itself. The
// temporary is a file of a name of its own, made afresh: never a file that
// was there before (an operator's "NAME.tmp" in any letter case).
struct OutlineFile {
    explicit OutlineFile(const std::string& file) : name(file) {}
    std::string name, temp;
};

bool MakeTemporary(OutlineFile& file) {
    FileError error;
    file.temp = NewFileBeside(ProbeDxfPath(file.name), &error);
    if (!file.temp.empty()) return true;
    ReportFileError(error, vb::kErrPathFileAccess, "WriteDXFHeader (\"" + file.name + "\")");
    return false;
}

bool WriteEntities(const OutlineFile& pointFile, const OutlineFile& lineFile, const std::vector<ProbePoint>& points,
                   int32_t pointCount) {
    const int16_t tool = gMachine.CurrentTool;
    const float diameter = tool >= 0 && tool < 100 ? gParams.ToolDiameter[tool] : 0;
    WallPoint previous;
    for (int32_t i = 1; i <= pointCount - 2 && static_cast<size_t>(i) + 1 < points.size(); ++i) {
        const WallPoint wall = WallPointAt(points, static_cast<size_t>(i), diameter);
        if (!WriteDXFPointEntity(pointFile.temp, wall.x, wall.y, pointFile.name)) return false;
        if (i >= 2 && !WriteDXFLineEntity(lineFile.temp, previous.x, previous.y, wall.x, wall.y, lineFile.name))
            return false;
        previous = wall;
    }
    return true;
}

// A finished temporary put in place; a failure is shown as the footer's.
bool PutInPlace(const OutlineFile& file) {
    FileError error;
    if (MoveFileOver(ProbeDxfPath(file.temp), ProbeDxfPath(file.name), &error)) return true;
    ReportFileError(error, vb::kErrPathFileAccess, "WriteDXFFooter (\"" + file.name + "\")");
    return false;
}

// Both files whole under their temporary names, then put in place: the line
// file first, so that a point file never stands without its line file.
bool WriteBoth(OutlineFile& pointFile, OutlineFile& lineFile, const std::vector<ProbePoint>& points,
               int32_t pointCount) {
    if (!MakeTemporary(pointFile) || !MakeTemporary(lineFile)) return false;
    if (!WriteDXFHeader(pointFile.temp, pointFile.name) || !WriteDXFHeader(lineFile.temp, lineFile.name)) return false;
    if (!WriteEntities(pointFile, lineFile, points, pointCount)) return false;
    if (!WriteDXFFooter(pointFile.temp, pointFile.name) || !WriteDXFFooter(lineFile.temp, lineFile.name))
        return false;
    // The old line file's text, to put back should the point file not go in
    // its place: the pair is replaced together or not at all.
    const std::string line = ProbeDxfPath(lineFile.name);
    std::string oldLine;
    const bool hadLine = FileExists(line) && ReadTextFile(line, oldLine);
    if (!PutInPlace(lineFile)) return false;
    if (!PutInPlace(pointFile)) {
        if (hadLine) AtomicWriteFile(line, oldLine);
        else RemoveFile(line);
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

bool OutlineFilesMayBeReplaced(const std::string& pointFile) {
    const std::string names[] = {pointFile, LineFileNameFor(pointFile)};
    // A trace whose files cannot be written is not run at all; the message
    // names the file as the writer's would.
    const auto allMay = [&names](bool (*may)(const std::string&, FileError*)) {
        for (const std::string& name : names) {
            FileError error;
            if (may(ProbeDxfPath(name), &error)) continue;
            ReportFileError(error, vb::kErrPathFileAccess, "WriteDXFHeader (\"" + name + "\")");
            return false;
        }
        return true;
    };
    // A name too long is told from a file that is not there before the
    // question, which it would otherwise pass.
    if (!allMay(NameFits)) return false;
    const std::string point = ProbeDxfPath(names[0]), line = ProbeDxfPath(names[1]);
    if (ConfirmOverwrite(FileExists(point) ? point : line) != 1) return false;
    return allMay(MayReplaceFile);
}

std::string OutlineFileShownAs(const std::string& pointFile) {
    const std::string name = BaseName(pointFile);
    return pointFile.substr(0, pointFile.size() - name.size()) + BaseName(ResolvePath(ProbeDxfPath(pointFile)));
}

bool WriteOutlineFiles(const std::string& pointFileName, const std::vector<ProbePoint>& points, int32_t pointCount) {
    OutlineFile pointFile(pointFileName), lineFile(LineFileNameFor(pointFileName));
    if (WriteBoth(pointFile, lineFile, points, pointCount)) return true;
    for (const OutlineFile* file : {&pointFile, &lineFile})
        if (!file->temp.empty()) RemoveFile(file->temp, NameCase::Exact);
    return false;
}

}  // namespace qv
