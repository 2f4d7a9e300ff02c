/*
 * Shows the stored blank in the dialog and, on acceptance, checks the typed values before writing
 * any of them to gParams. Load turns origin codes into choices and keeps the raw codes, so
 * cmdApply_Click can tell whether an origin moved. Each difference found sets changed_, which
 * decides whether the work area is laid out again at the end. Saving and the meta-command lines
 * come after the store because both work from gParams.
 */
#include "app/mainwin/material_size.h"

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_setup.h"
#include "app/machine/meta_command.h"
#include "app/params/setup_commands.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kProcName = "frmBlankSize.cmdApply_Click ( )";

// Rounding to four decimals comes first, so 1.23456 is written as 1.2346.
std::string Dimension(float v) { return vb::PlainNumber(vb::Round(v, 4)); }

}  // namespace

void MaterialSizeDialog::Load() {
    const MachineParameterSet& p = gParams;
    txtLengthX = vb::Str(p.PartDimX);
    txtWidthY = vb::Str(p.PartDimY);
    txtHeightZ = vb::Str(p.PartDimZ);
    optCircle = p.CircularPart != 0;
    if (optCircle) optCircle_Click();
    else optRectangle_Click();
    // The raw codes are kept, not the choices shown: a stored X code of 0 is displayed as Left,
    // which Accept writes as 1, and that counts as a change.
    loadedX_ = p.XOrigin;
    loadedY_ = p.YOrigin;
    loadedZ_ = p.ZOrigin;
    xOrigin = p.XOrigin == -1 ? Right : p.XOrigin == 2 ? LRCenter : Left;
    yOrigin = p.YOrigin == -1 ? Back : p.YOrigin == 2 ? FBCenter : Front;
    zOrigin = p.ZOrigin == 1 ? Top : Bottom;
}

void MaterialSizeDialog::Activate() {
    focus = "txtLengthX";
    changed_ = false;
}

void MaterialSizeDialog::optCircle_Click() {
    if (!optCircle) return;
    Label1 = kDiameterCaption;
    widthRowVisible = false;
    heightRow = 1;
}

void MaterialSizeDialog::optRectangle_Click() {
    if (optCircle) return;
    Label1 = kLengthCaption;
    widthRowVisible = true;
    heightRow = 2;
}

std::vector<std::string> MaterialSizeDialog::MetaLines() const {
    const MachineParameterSet& p = gParams;
    const char* x = xOrigin == Left ? "Left" : xOrigin == Right ? "Right" : "Center";
    const char* y = yOrigin == Front ? "Front" : yOrigin == Back ? "Back" : "Center";
    return {
        std::string("{UNITS}:  ") + (vb::UCase(p.Units) == "M" ? "MM" : "INCH"),
        "{SLENGTH}:  " + Dimension(p.PartDimX),
        "{SWIDTH}:  " + Dimension(p.PartDimY),
        "{SHEIGHT}:  " + Dimension(p.PartDimZ),
        std::string("     {X ORIGIN ZERO}:  ") + x,
        std::string("     {Y ORIGIN ZERO}:  ") + y,
        std::string("     {Z ORIGIN ZERO}:  ") + (zOrigin == Top ? "Top" : "Bottom"),
        std::string("{Material Shape}:  ") + (optCircle ? "ROUND" : "RECTANGLE"),
    };
}

bool MaterialSizeDialog::cmdApply_Click() {
    MachineParameterSet& p = gParams;
    const double length = vb::Val(txtLengthX), width = vb::Val(txtWidthY), height = vb::Val(txtHeightZ);
    // The width must be positive even for a circle, where its row is hidden.
    if (length <= 0 || width <= 0 || height <= 0) {
        MsgBox(std::string("           Invalid Part Dimension Detected!") + "\r" +
                   "ALL Part Dimensions must be Positive Numbers!",
               vbCritical, kSystemMessage);
        return false;
    }
    // A text such as 1E39 passes the positive check but exceeds a single, so all three are
    // converted before the first store.
    const auto x = vb::CSng(length), y = vb::CSng(width), z = vb::CSng(height);
    if (!x.ok() || !y.ok() || !z.ok()) {
        ErrorHandler(vb::kErrOverflow, kProcName, vb::ErrorDescription(vb::kErrOverflow));
        return false;
    }
    const auto changed = [&] {
        p.SetupChanged = -1;
        changed_ = true;
    };
    if (x.value != p.PartDimX || y.value != p.PartDimY || z.value != p.PartDimZ) changed();
    const int16_t xCode = xOrigin == Left ? 1 : xOrigin == LRCenter ? 2 : -1;
    const int16_t yCode = yOrigin == Front ? 1 : yOrigin == FBCenter ? 2 : -1;
    const int16_t zCode = zOrigin == Top ? 1 : -1;
    if (xCode != loadedX_ || yCode != loadedY_ || zCode != loadedZ_) changed();
    p.XOrigin = xCode;
    p.YOrigin = yCode;
    p.ZOrigin = zCode;
    // Has to precede the store below, which would make the two heights equal.
    if (z.value != p.PartDimZ) gDisplay.GridDirty = -1;
    p.PartDimX = x.value;
    p.PartDimY = y.value;
    p.PartDimZ = z.value;
    const int16_t shape = optCircle ? -1 : 0;
    if (shape != p.CircularPart) changed();
    p.CircularPart = shape;
    // A circle has one diameter, so the width typed or left in the hidden box is replaced;
    // MetaLines then reports the same length and width.
    if (optCircle) p.PartDimY = p.PartDimX;
    if (chkSaveValues) SaveSetupInUse();
    if (chkWriteValues)
        for (const std::string& line : MetaLines()) WriteMetaCommand(line);
    if (changed_) {
        MillSetupScreen();
        ShowToolPosition();
    }
    return true;
}

}  // namespace qv
