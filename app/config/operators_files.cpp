#include "app/config/operators_files.h"

#include "app/config/confirm_overwrite.h"
#include "app/config/state.h"
#include "app/config/work_files.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"

namespace qv {

bool IsOperatorsFile(const std::string& path, const std::string& opening) {
    if (SameFile(path, opening)) return true;
    // The program names its own working copy and untitled.tmp as the program
    // in memory while it writes them; an operator's file of such a name came
    // through the recent list.
    for (const std::string& program : {gInterp.CncFilePath, gInterp.RunOwnPath})
        if (!IsWorkFilePath(program) && SameFile(path, program)) return true;
    for (const std::string& recent : gMainWin.MruPaths)
        if (SameFile(path, recent)) return true;
    return false;
}

WriteOutcome WriteOperatorsFile(const std::string& path, std::string_view bytes, Consent consent, FileError* error) {
    if (consent == Consent::Ask && ConfirmOverwrite(path) != 1) return WriteOutcome::Declined;
    const std::string file = ResolvePath(path);
    if (AtomicWriteFile(file, bytes, error)) return WriteOutcome::Written;
    gConfig.FilePathBuf = file;
    return WriteOutcome::Failed;
}

}  // namespace qv
