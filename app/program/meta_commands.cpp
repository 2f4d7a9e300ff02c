#include "app/program/meta_commands.h"

#include <string_view>

#include "app/config/product.h"
#include "app/config/proper_case.h"
#include "app/config/state.h"
#include "app/config/unit_conversion.h"
#include "app/display/work_area_setup.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/program/variable_table.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

constexpr const char* kToolQuestion =
    "There are Tool Diameter Meta Commands present.  Do you want to override your current Tool Settings with the "
    "values in the .CNC file ?\r\n\r\nNote:  If you answer yes, the Tool Settings will be changed but not saved.  "
    "If you visit the Tool Chest screen, press <Accept> to save the changes to your Tool Chest.  Otherwise press "
    "<Cancel> to avoid saving these changes.";

// The text after `key` in `line`; false when the line does not hold the key.
bool ValueOf(const std::string& line, const char* key, std::string& value) {
    const size_t p = line.find(key);
    if (p == std::string::npos) return false;
    value = line.substr(p + std::string_view(key).size());
    return true;
}

// A single-precision setting from the value; true when it changed. A number
// beyond single range leaves it as it was.
bool SetNumber(float& setting, const std::string& value) {
    const vb::Checked<float> v = vb::CSng(vb::Val(value));
    if (!v.ok()) return false;
    const bool changed = v.value != setting;
    setting = v.value;
    return changed;
}

// An origin corner: one of two names for 1 and -1, "center" for 2, else a
// whole number. True when the code changed.
bool SetOrigin(int16_t& setting, const std::string& value, const char* one, const char* minusOne,
               bool hasCenter) {
    const std::string name = vb::LCase(vb::Trim(value));
    int16_t code = 0;
    if (name == one) {
        code = 1;
    } else if (name == minusOne) {
        code = -1;
    } else if (hasCenter && name == "center") {
        code = 2;
    } else {
        const vb::Checked<int16_t> v = vb::CInt(vb::Val(value));
        if (!v.ok()) return false;
        code = v.value;
    }
    const bool changed = code != setting;
    setting = code;
    return changed;
}

bool SetUnits(const std::string& value) {
    MachineParameterSet& p = gParams;
    std::string units = vb::UCase(p.Units);
    if (value.find("INCH") != std::string::npos) units = "I";
    if (value.find("MM") != std::string::npos) units = "M";
    // The setup file keeps the letter in lower case: the same units are no change.
    if (units == vb::UCase(p.Units)) return false;
    p.PrevUnits = p.Units;
    p.Units = units;
    ConvertAll();
    return true;
}

void DefineVariable(const std::string& value) {
    const size_t comma = value.find(',');
    if (comma == std::string::npos) return;
    const std::string name = vb::Trim(value.substr(0, comma));
    if (name.empty() || name[0] < 'A' || name[0] > 'Z') return;
    const vb::Checked<float> v = vb::CSng(vb::Val(value.substr(comma + 1)));
    if (v.ok()) StoreCncVar(name, v.value);
}

void ToolEntry(const std::string& value, int16_t& asked) {
    if (asked == 0) {
        gInterp.ToolMetaAnswer = static_cast<int16_t>(MsgBox(kToolQuestion, vbYesNo + vbQuestion, kAppTitle));
        asked = -1;
    }
    if (gInterp.ToolMetaAnswer != vbYes) return;
    const size_t comma = value.find(", ");
    int32_t n = 0;
    if (comma != std::string::npos) {
        const vb::Checked<int16_t> v = vb::CInt(vb::Val(value.substr(0, comma)));
        if (!v.ok()) return;
        n = v.value;
    }
    if (n < 1 || n > 99) return;
    gMachine.ToolUsed[n] = -1;
    std::string name;
    float diameter = 0;
    const std::string rest = value.substr(comma + 2);
    const size_t d = rest.find(", DIAMETER = ");
    if (d != std::string::npos) {
        name = ProperCase(rest.substr(0, d));
        const vb::Checked<float> v = vb::CSng(vb::TextToNumber(rest.substr(d + 13)));
        if (!v.ok()) return;
        diameter = v.value;
    }
    gParams.ToolDiameter[n] = diameter;
    gParams.ToolName[n] = name;
}

}  // namespace

bool ReadCncMetaCommands(const std::string& line, int16_t& ToolMetaAsked) {
    MachineParameterSet& p = gParams;
    bool changed = false;
    std::string v;
    // {MATERIAL} names the material only; nothing here depends on it.
    if (ValueOf(line, kMetaUnits, v)) changed = SetUnits(v) || changed;
    if (ValueOf(line, kMetaLength, v)) changed = SetNumber(p.PartDimX, v) || changed;
    if (ValueOf(line, kMetaWidth, v)) changed = SetNumber(p.PartDimY, v) || changed;
    // A new height redraws the Z ruler at once, as the work-area set-up
    // would: the operator may keep the drawing ("Restore Graphics ?" No),
    // and the ruler's labels and band, and what is drawn on it from then
    // on, go by the new height.
    if (ValueOf(line, kMetaHeight, v) && SetNumber(p.PartDimZ, v)) {
        changed = true;
        RedrawZRuler();
    }
    if (ValueOf(line, kMetaShape, v)) {
        const std::string shape = vb::Trim(v);
        if (shape == "ROUND") p.CircularPart = -1;
        if (shape == "RECTANGULAR" || shape == "RECTANGLE") p.CircularPart = 0;
    }
    if (ValueOf(line, kMetaDiameter, v)) {
        const vb::Checked<float> d = vb::CSng(vb::Val(v));
        if (d.ok() && d.value > 0) p.PartDimX = p.PartDimY = d.value;
    }
    if (ValueOf(line, kMetaXStart, v)) changed = SetNumber(p.XStartPos, v) || changed;
    if (ValueOf(line, kMetaYStart, v)) changed = SetNumber(p.YStartPos, v) || changed;
    if (ValueOf(line, kMetaZStart, v)) changed = SetNumber(p.ZStartPos, v) || changed;
    if (ValueOf(line, kMetaAStart, v)) changed = SetNumber(p.AStartPos, v) || changed;
    if (ValueOf(line, kMetaXOrigin, v)) changed = SetOrigin(p.XOrigin, v, "left", "right", true) || changed;
    if (ValueOf(line, kMetaYOrigin, v)) changed = SetOrigin(p.YOrigin, v, "front", "back", true) || changed;
    if (ValueOf(line, kMetaZOrigin, v)) changed = SetOrigin(p.ZOrigin, v, "top", "bottom", false) || changed;
    if (ValueOf(line, kMetaTested, v)) gInterp.ProgramTested = vb::Trim(v) == "YES" ? 1 : 0;
    if (ValueOf(line, kMetaDefVar, v)) DefineVariable(v);
    if (ValueOf(line, kMetaTool, v)) ToolEntry(v, ToolMetaAsked);
    return changed;
}

}  // namespace qv
