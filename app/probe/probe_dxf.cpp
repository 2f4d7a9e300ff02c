/*
 * Builds the pieces of a DXF drawing as group code and value lines and puts each piece in the file
 * with its own call. The header replaces the file and leaves the ENTITIES section open, the entity
 * writers append to it, and the footer closes it, so the calls must come in that order. No state
 * is held between calls, and nothing here checks that a header was written. Each writer resolves
 * the name through ProbeDxfPath and reports its outcome through Written.
 */
#include "app/probe/probe_dxf.h"

#include <vector>

#include "app/config/error_handler.h"
#include "app/probe/dxf_group_codes.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "platform/vb_errors.h"

namespace qv {

namespace {

using Lines = std::vector<std::string>;

// The writer's failure as the error routine shows it: «WriteDXFFooter ("name")».
int16_t Written(bool ok, const FileError& error, const char* writer, const std::string& fileName,
                const std::string& shownAs) {
    // -1 is Visual Basic's True, so callers can test the result directly.
    if (ok) return -1;
    const std::string& name = shownAs.empty() ? fileName : shownAs;
    ReportFileError(error, vb::kErrPathFileAccess, std::string(writer) + " (\"" + name + "\")");
    return 0;
}

// Shared by the entity and footer writers; `writer` is used only to name the caller in a failure
// message.
int16_t Append(const Lines& lines, const char* writer, const std::string& fileName, const std::string& shownAs) {
    FileError error;
    const bool ok = AppendTextLines(ProbeDxfPath(fileName), lines, &error);
    // Appending creates a missing file: what is missing is its folder.
    if (error.number == vb::kErrFileNotFound) error = FileError{vb::kErrPathNotFound, ""};
    return Written(ok, error, writer, fileName, shownAs);
}

// Every entity lies on layer "CAD" with Z the literal 0.
void AddXY(Lines& lines, int xCode, float x, float y) {
    // Y and Z codes follow from the X code: 10 gives 10, 20, 30 and 11 gives 11, 21, 31.
    AddDxfGroup(lines, xCode, DxfCoordinate(x));
    AddDxfGroup(lines, xCode + 10, DxfCoordinate(y));
    AddDxfGroup(lines, xCode + 20, "0");
}

Lines EntityStart(const char* type) {
    Lines lines;
    AddDxfGroup(lines, 0, type);
    AddDxfGroup(lines, 8, "CAD");
    return lines;
}

}  // namespace

// One slash of either kind is enough to leave the name untouched, so "sub/a.DXF" does not go under
// the DXF folder.
std::string ProbeDxfPath(const std::string& fileName) {
    if (fileName.find('\\') != std::string::npos || fileName.find('/') != std::string::npos) return fileName;
    return JoinPath(ProgramSubfolder("DXF"), fileName);
}

int16_t WriteDXFHeader(const std::string& fileName, const std::string& shownAs) {
    // An empty TABLES section, then the entities.
    Lines lines;
    AddDxfGroup(lines, 0, "SECTION");
    AddDxfGroup(lines, 2, "TABLES");
    AddDxfGroup(lines, 0, "ENDSEC");
    AddDxfGroup(lines, 0, "SECTION");
    AddDxfGroup(lines, 2, "ENTITIES");
    FileError error;
    const bool ok = AtomicWriteLines(ProbeDxfPath(fileName), lines, &error);
    return Written(ok, error, "WriteDXFHeader", fileName, shownAs);
}

int16_t WriteDXFPointEntity(const std::string& fileName, float x, float y, const std::string& shownAs) {
    Lines lines = EntityStart("POINT");
    AddXY(lines, 10, x, y);
    return Append(lines, "WriteDXFPointEntity", fileName, shownAs);
}

// Start and end go into one append, with codes 10, 20, 30 for the start and 11, 21, 31 for the
// end.
int16_t WriteDXFLineEntity(const std::string& fileName, float startX, float startY, float endX, float endY,
                           const std::string& shownAs) {
    Lines lines = EntityStart("LINE");
    AddXY(lines, 10, startX, startY);
    AddXY(lines, 11, endX, endY);
    return Append(lines, "WriteDXFLineEntity", fileName, shownAs);
}

// ENDSEC closes the section the header opened; an entity appended after EOF would lie outside the
// drawing.
int16_t WriteDXFFooter(const std::string& fileName, const std::string& shownAs) {
    Lines lines;
    AddDxfGroup(lines, 0, "ENDSEC");
    AddDxfGroup(lines, 0, "EOF");
    return Append(lines, "WriteDXFFooter", fileName, shownAs);
}

}  // namespace qv
