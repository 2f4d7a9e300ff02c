#include "app/interp/smart_save.h"

#include "app/interp/program_store.h"
#include "app/interp/state.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/state.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

bool Untitled() {
    const std::string title = vb::UCase(vb::Trim(gInterp.ProgTitle));
    return gMainWin.lblGcodeFile.empty() || title.empty() || title == "<UNTITLED>" || title == "AUTORUN.TMP" ||
           title == "UNTITLED.TMP";
}

}  // namespace

bool SmartSave(int16_t mode) {
    if (mode == 0 && Untitled()) {
        const SaveAsResult result = mnuFileSaveAs_Click();
        return result != SaveAsResult::Cancelled;
    }
    if (!Save2(mode)) return false;
    // Reloading the saved file through Open comes with the file commands.
    gInterp.ProgSaved = -1;
    return true;
}

}  // namespace qv
