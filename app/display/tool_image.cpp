#include "app/display/tool_image.h"

#include "app/config/state.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/vb_errors.h"

namespace qv {

int LoadToolImage(int16_t tool, MainPicture target) {
    if (tool < 0 || tool > 99) return vb::kErrSubscript;
    const std::string& picture = gParams.ToolPicture[tool];
    std::string path = ResolvePath(picture);
    if (picture.empty() || !FileExists(path)) {
        bool isFile = false;
        path = FindInProgramFolder(BaseName(picture), &isFile);
        if (picture.empty() || !isFile) path = FindInProgramFolder("default.gif");
    }
    // The error routine names the file of a picture that cannot be loaded.
    gConfig.FilePathBuf = path;
    return LoadMainPicture(target, path);
}

}  // namespace qv
