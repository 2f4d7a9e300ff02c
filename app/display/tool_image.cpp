/*
 * Finds the picture file for a tool and loads it into a main window picture. The loader repeats
 * the range test, so that a bad number gives an error code rather than an empty path.
 */
#include "app/display/tool_image.h"

#include "app/config/state.h"
#include "app/display/program_pictures.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

std::string ToolImagePath(int16_t tool) {
    // Leaves before FilePathBuf is written, so the buffer keeps its earlier path.
    if (tool < 0 || tool > 99) return std::string();
    const std::string& picture = gParams.ToolPicture[tool];
    std::string path = ResolvePath(picture);
    if (picture.empty() || !FileExists(path)) {
        bool isFile = false;
        path = FindInProgramFolder(BaseName(picture), &isFile);
        if (picture.empty() || !isFile) path = ProgramPicture("default.gif");
    }
    gConfig.FilePathBuf = path;
    return path;
}

int LoadToolImage(int16_t tool, MainPicture target) {
    if (tool < 0 || tool > 99) return vb::kErrSubscript;
    return LoadMainPicture(target, ToolImagePath(tool));
}

}  // namespace qv
