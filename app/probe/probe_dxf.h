#pragma once
// The probe's drawings: minimal ASCII DXF files of POINT or LINE entities on
// layer "CAD", written a piece at a time. Each writer opens the file, writes
// its lines and closes it again, so a file is whole only after its footer.
// A failure is shown through the error routine and the writer returns 0 (-1
// when written); the caller decides what becomes of the file.
#include <cstdint>
#include <string>

namespace qv {

// Where a name goes: a bare name lands in the program folder's DXF folder
// (whatever its letter case; made when there is none), a name with a folder
// in it is used as it is.
std::string ProbeDxfPath(const std::string& fileName);

// `shownAs`, when given, is the name a failure's message gives the file: the
// operator's name for a file that is written under a temporary one.

// Starts the file afresh (creating it or replacing what was there).
int16_t WriteDXFHeader(const std::string& fileName, const std::string& shownAs = {});
// Appended; these never write a header of their own.
int16_t WriteDXFPointEntity(const std::string& fileName, float x, float y, const std::string& shownAs = {});
int16_t WriteDXFLineEntity(const std::string& fileName, float startX, float startY, float endX, float endY,
                           const std::string& shownAs = {});
int16_t WriteDXFFooter(const std::string& fileName, const std::string& shownAs = {});

}  // namespace qv
