/*
 * Puts the overwrite question only for an existing path and turns any answer but Yes into 2.
 */
#include "app/config/confirm_overwrite.h"

#include "app/config/product.h"
#include "app/screen.h"
#include "platform/paths.h"

namespace qv {

int16_t ConfirmOverwrite(const std::string& path) {
    if (!FileExists(path)) return 1;
    return MsgBox("File already exists! Overwrite?", vbYesNo + vbExclamation, kAppTitle) == vbYes ? 1 : 2;
}

}  // namespace qv
