/*
 * Decides whether the program counts as unnamed, from its title and the file-name caption;
 * ProgramUntitled ignores letter case and outer blanks in the title.
 */
#include "app/program/program_title.h"

#include <string>

#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/vb/vb.h"

namespace qv {

bool ProgramUntitled() {
    const std::string name = vb::Trim(vb::UCase(gInterp.ProgTitle));
    return gMainWin.lblGcodeFile.empty() || name.empty() || name == "<UNTITLED>" || name == "AUTORUN.TMP" ||
           name == "UNTITLED.TMP";
}

bool ProgramHasNoTitleOrCaption() { return gInterp.ProgTitle.empty() || gMainWin.lblGcodeFile.empty(); }

}  // namespace qv
