#include "app/program/operators_files.h"

#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "platform/paths.h"

namespace qv {

bool IsOperatorsFile(const std::string& path, const std::string& opening) {
    for (const std::string& program : {opening, gInterp.CncFilePath, gInterp.RunOwnPath})
        if (SameFile(path, program)) return true;
    for (const std::string& recent : gMainWin.MruPaths)
        if (SameFile(path, recent)) return true;
    return false;
}

}  // namespace qv
