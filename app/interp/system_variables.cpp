// The "QV_" names that part programs use to read the machine set-up, and the
// lookup of table variables.
#include <cmath>
#include <functional>
#include <map>

#include "app/config/state.h"
#include "app/interp/cnc_variables.h"
#include "app/interp/state.h"
#include "app/machine/state.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

float Flag(int16_t value) { return value != 0 ? 1.0f : 0.0f; }

float NamedKind(const std::string& text, std::initializer_list<const char*> names) {
    std::string upper = vb::UCase(text);
    float code = 1;
    for (const char* name : names) {
        if (upper == name) return code;
        ++code;
    }
    return 0;
}

using Reader = std::function<float()>;

const std::map<std::string, Reader>& SystemNames() {
    static const std::map<std::string, Reader> names = {
        {"QV_PARTLENGTH", [] { return gParams.PartDimX; }},
        {"QV_PARTWIDTH", [] { return gParams.PartDimY; }},
        {"QV_PARTHEIGHT", [] { return gParams.PartDimZ; }},
        {"QV_CONTROLLER", [] { return NamedKind(gParams.ControllerType, {"QB710", "MARIVO PLUS", "KORVELD"}); }},
        {"QV_UNITS", [] { return NamedKind(gParams.Units, {"I", "M"}); }},
        {"QV_MACHINETYPE", [] { return NamedKind(gParams.MachineType, {"MILL", "TORCH"}); }},
        {"QV_TRACKJOG", [] { return Flag(gParams.TrackExternalControls); }},
        {"QV_CONTCONTOURING", [] { return Flag(gParams.UseContinuousContouring); }},
        {"QV_MACHININGSCALE", [] { return gParams.MachiningScale; }},
        {"QV_MAXUNRAMPEDSPEED", [] { return static_cast<float>(gParams.maxspeed); }},
        {"QV_MAXRAMPEDSPEED", [] { return static_cast<float>(gParams.maxrampedspeed); }},
        {"QV_ACCELERATION", [] { return static_cast<float>(gParams.RampRate); }},
        {"QV_XSCREWPITCH", [] { return gParams.XScrewPitch; }},
        {"QV_YSCREWPITCH", [] { return gParams.YScrewPitch; }},
        {"QV_ZSCREWPITCH", [] { return gParams.ZScrewPitch; }},
        {"QV_XSTEPXINREV", [] { return gParams.XStepsPerRev; }},
        {"QV_YSTEPXINREV", [] { return gParams.YStepsPerRev; }},
        {"QV_ZSTEPXINREV", [] { return gParams.ZStepsPerRev; }},
        {"QV_XPOLARITY", [] { return static_cast<float>(gParams.XPolarity); }},
        {"QV_YPOLARITY", [] { return static_cast<float>(gParams.YPolarity); }},
        {"QV_ZPOLARITY", [] { return static_cast<float>(gParams.ZPolarity); }},
        {"QV_XORIGINZERO", [] { return static_cast<float>(gParams.XOrigin); }},
        {"QV_YORIGINZERO", [] { return static_cast<float>(gParams.YOrigin); }},
        {"QV_ZORIGINZERO", [] { return static_cast<float>(gParams.ZOrigin); }},
        {"QV_XBACKLASH", [] { return gParams.XBacklash; }},
        {"QV_YBACKLASH", [] { return gParams.YBacklash; }},
        {"QV_ZBACKLASH", [] { return gParams.ZBacklash; }},
        {"QV_ABACKLASH", [] { return gParams.ABacklash; }},
        {"QV_XBACKLASHDIR", [] { return static_cast<float>(gParams.XBacklashDir); }},
        {"QV_YBACKLASHDIR", [] { return static_cast<float>(gParams.YBacklashDir); }},
        {"QV_ZBACKLASHDIR", [] { return static_cast<float>(gParams.ZBacklashDir); }},
        {"QV_ABACKLASHDIR", [] { return static_cast<float>(gParams.ABacklashDir); }},
        {"QV_SERIALSPINDLE", [] { return gParams.TecoSelected != 0 ? 1.0f : (gParams.BrisanoSelected != 0 ? 2.0f : 0.0f); }},
        {"QV_SPINDLECOMPORT", [] { return static_cast<float>(gParams.SpindleComPort); }},
        {"QV_SPINDLEACCDECTIME", [] { return static_cast<float>(gParams.AccelDecelTime); }},
        {"QV_SPINDLEGEARRPM", [] { return static_cast<float>(gParams.GearRPM); }},
        {"QV_SPINDLERESETSTEPS", [] { return static_cast<float>(gParams.HomeSpeedPotSteps); }},
        {"QV_SPINDLEBAUD", [] { return static_cast<float>(vb::Val(gParams.SpindleBaud)); }},
        {"QV_AXIS4TYPE", [] { return static_cast<float>(gParams.Axis4Type); }},
        {"QV_FEEDHOLD", [] { return static_cast<float>(gParams.FeedHoldMode); }},
        {"QV_PULSEMODE", [] { return static_cast<float>(gParams.SpindlePulseMode); }},
        {"QV_TOOLCHANGEPAUSE", [] { return static_cast<float>(gParams.ToolChangePause); }},
        {"QV_SPINDLESPEEDPAUSE", [] { return static_cast<float>(gParams.SpindleSpeedPause); }},
        {"QV_USECHORDS", [] { return Flag(gParams.UseChords); }},
        {"QV_CHORDSPERCIRCLE", [] { return static_cast<float>(gParams.ChordsPerCircle); }},
        {"QV_DASHEDLINEWHENTOOLUP", [] { return Flag(gParams.DashedLineToolUp); }},
        {"QV_MULTIPLEXRESOLUTION", [] { return static_cast<float>(gParams.Multiplex); }},
        {"QV_AXIS4RPM", [] { return gParams.StepsPerDegRPM; }},
        {"QV_TOOLCHGUSEABSOLUTEZ", [] { return Flag(gParams.ToolChgUseZ); }},
        {"QV_TOOLCHGCLEARANCE", [] { return -gParams.ToolChgClearance; }},
        {"QV_EXTRACOMMDELAY", [] { return gParams.ExtraCommDelay; }},
        {"QV_TOOLNUM", [] { return static_cast<float>(gMachine.CurrentTool); }},
    };
    return names;
}

// The tool-table families, followed by a tool number; matched as written.
bool ToolValue(const std::string& name, float& value) {
    static const struct {
        const char* prefix;
        const float* column;
    } families[] = {
        {"QV_TOOLDIAMETER", gParams.ToolDiameter},
        {"QV_TOOLLENGTH", gParams.ToolLength},
        {"QV_TOOLXOFFSET", gParams.ToolXOffset},
        {"QV_TOOLYOFFSET", gParams.ToolYOffset},
    };
    for (const auto& family : families) {
        std::string prefix = family.prefix;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        double number = vb::RoundHalfEven(vb::Val(name.substr(prefix.size())));
        // A missing number, or one outside the table, means the tool in the spindle.
        int tool = (number >= 1 && number <= 99) ? static_cast<int>(number) : gMachine.CurrentTool;
        value = (tool >= 0 && tool <= 99) ? family.column[tool] : 0.0f;
        return true;
    }
    return false;
}

}  // namespace

float GetSystemVariable(const std::string& Name, int16_t Silent, int16_t& NotFound) {
    NotFound = 0;
    const auto& names = SystemNames();
    auto it = names.find(vb::UCase(Name));
    if (it != names.end()) return it->second();
    float value = 0;
    if (ToolValue(Name, value)) return value;
    std::string upper = vb::UCase(Name);
    for (int i = 1; i <= kCncVarSlots; ++i)
        if (vb::UCase(gInterp.CncVarNames[i]) == upper) return gInterp.CncVarValues[i];
    NotFound = -1;
    if (Silent == 0) MsgBox("Variable not defined:  " + Name, vbExclamation, kSystemMessage);
    return 0;
}

}  // namespace qv
