/*
 * Loads a tool's picture into a display target, trying the stored path first, then the same file
 * name in the program folder, then default.gif there.
 */
#include "app/machine/tool_image.h"

#include "app/config/state.h"
#include "app/screen.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

int LoadToolImage(int16_t tool, MainPicture target) {
    if (tool < 0 || tool > 99) return vb::kErrSubscript;
    const std::string& picture = gParams.ToolPicture[tool];
    std::string path = ResolvePath(picture);
    if (picture.empty() || !FileExists(path)) {
        // An empty name fails both tests and ends at default.gif.
        path = ResolvePath(JoinPath(ProgramFolder(), BaseName(picture)));
        if (picture.empty() || !FileExists(path)) path = ResolvePath(JoinPath(ProgramFolder(), "default.gif"));
    }
    return gScreen.display->LoadPicture(target, path);
}

}  // namespace qv
