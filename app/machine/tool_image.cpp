#include "app/machine/tool_image.h"

#include "app/config/state.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv {

int LoadToolImage(int16_t tool, MainPicture target) {
    if (tool < 0 || tool > 99) return 9;
    const std::string& picture = gParams.ToolPicture[tool];
    std::string path = ResolvePath(picture);
    if (picture.empty() || !FileExists(path)) {
        path = ResolvePath(JoinPath(ProgramFolder(), BaseName(picture)));
        if (picture.empty() || !FileExists(path)) path = ResolvePath(JoinPath(ProgramFolder(), "default.gif"));
    }
    return GetMachineIndicationsView().LoadPicture(target, path);
}

}  // namespace qv
