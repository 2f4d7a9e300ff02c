#include "app/display/torch_picture.h"

#include "app/config/state.h"
#include "app/display/program_pictures.h"
#include "app/display/state.h"
#include "app/screen.h"
#include "platform/paths.h"

namespace qv {

const char* TorchPictureFile(bool torchOn) { return torchOn ? "torchon.gif" : "torchoff.gif"; }

int ShowTorchPicture(bool torchOn) {
    const char* file = TorchPictureFile(torchOn);
    if (gDisplay.TorchPicture == file) return 0;
    Canvas& ruler = *gScreen.ruler;
    ruler.ClearPicture();
    gConfig.FilePathBuf = ProgramPicture(file);
    // Shown or not, the state is the one the ruler stands for now: a missing
    // picture is not looked for again on every move.
    gDisplay.TorchPicture = file;
    return ruler.LoadPicture(gConfig.FilePathBuf);
}

}  // namespace qv
