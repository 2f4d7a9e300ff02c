#include "app/display/machine_indications.h"

#include "app/config/state.h"
#include "app/display/program_pictures.h"
#include "app/display/state.h"
#include "app/display/tool_image.h"
#include "app/display/torch_picture.h"
#include "app/display/view.h"
#include "app/display/work_area_pictures.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/paths.h"

namespace qv {

int RefreshMachineIndications() {
    MachineParameterSet& p = gParams;
    DisplayView& view = *gScreen.display;
    ClearMainPicture(MainPicture::Image2);
    if (vb::UCase(p.MachineType) == "MILL") {
        p.CoolantOnIcon = "\\cool-on.ico";
        p.CoolantOffIcon = "\\cool-off.ico";
        p.CoolantOnText = "Coolant is ON";
        p.CoolantOffText = "Coolant is OFF";
        gDisplay.Image2Visible = -1;
        gDisplay.ZAndACountersEnabled = -1;
        gScreen.ruler->ShowImage(kImage2, true);
        LoadToolImage(p.DefaultTool, MainPicture::Image2);
    } else {
        p.CoolantOnIcon = "\\torchon.ico";
        p.CoolantOffIcon = "\\torchoff.ico";
        p.CoolantOnText = "Torch is ON";
        p.CoolantOffText = "Torch is OFF";
        gDisplay.Image2Visible = 0;
        gDisplay.ZAndACountersEnabled = 0;
        gScreen.ruler->ShowImage(kImage2, false);
        gConfig.FilePathBuf = ProgramPicture(TorchPictureFile(false));
        gDisplay.TorchPicture = "torchoff.gif";
        if (const int error = LoadMainPicture(MainPicture::Picture3, gConfig.FilePathBuf)) {
            view.DisplayChanged();
            return error;
        }
    }
    gDisplay.lblUnitStat = vb::UCase(p.Units) == "I" ? "IN" : "mm";
    view.DisplayChanged();
    return 0;
}

}  // namespace qv
