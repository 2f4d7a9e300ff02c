#include "app/machine/tool_change_steps.h"

#include <cmath>

#include "app/config/state.h"
#include "app/link/state.h"

namespace qv {

bool ToolChangeSteps(const float* p, int16_t oldTool, const float* d, float d3, std::vector<ToolChangeStep>& steps) {
    using Step = ToolChangeStep;
    const MachineParameterSet& par = gParams;
    if (par.MachiningScale == 0) return false;
    // The clearance as the machine moves it.
    const float c = std::fabs(par.ToolChgClearance) / par.MachiningScale;
    const auto move = [&steps](bool zAlone, float x, float y, float z, bool offset) {
        Step step;
        step.to[0] = x;
        step.to[1] = y;
        step.to[2] = z;
        step.zAlone = zAlone;
        step.offset = offset;
        steps.push_back(step);
    };
    const auto mark = [&steps](Step::Kind kind, bool offset) {
        Step step;
        step.kind = kind;
        step.offset = offset;
        steps.push_back(step);
    };
    const float x = p[0], y = p[1], z = p[2];
    const bool xy = d[0] != 0 || d[1] != 0;
    if (par.ToolChgUseZ != 0) {
        const float height = par.ToolChgClearance - par.ToolLength[oldTool] - gLink.ZOffset;
        move(true, x, y, height, false);
        mark(Step::Kind::Prompt, false);
        mark(Step::Kind::Load, false);
        // Back down only where the change position lies on the Z-limit side
        // of where the block began; X and Y never move in this form.
        const float side = height - d[2] - z;
        const int16_t sign = side > 0 ? 1 : side < 0 ? -1 : 0;
        if (sign == par.ZLimitDir) move(true, x, y, z + d[2], false);
        mark(Step::Kind::Fitted, false);
    } else if (d3 > 0) {
        // The longer tool's offset move before the prompt, its raise the
        // clearance and the extra length.
        mark(Step::Kind::Load, true);
        move(true, x, y, z + c + d[2], true);
        if (xy) move(false, x + d[0], y + d[1], z + c + d[2], true);
        mark(Step::Kind::SpindleOff, false);
        mark(Step::Kind::Prompt, false);
        if (c > 0) move(true, x + d[0], y + d[1], z + d[2], false);
        mark(Step::Kind::Fitted, false);
    } else {
        // A tool of the same length with another X/Y offset stays at the
        // change height after the prompt, its spindle starts there, and it
        // comes down only once it has moved across: the new tool never
        // enters the work beside the cut with its spindle still, and no
        // move goes back over the one before it (a stop on the way would
        // leave the tool where either could have left it).
        const bool across = d3 == 0 && xy && c > 0;
        if (c > 0) move(true, x, y, z + c, false);
        mark(Step::Kind::Prompt, false);
        if (c > 0 && !across) move(true, x, y, z, false);
        mark(Step::Kind::Fitted, false);
        if (d3 < 0 || (d3 == 0 && xy)) {
            mark(Step::Kind::Load, true);
            if (d3 >= 0) {
                // Back down by the clearance after the X/Y move: the new
                // tool's tip ends where the old one's stood, so the next cut
                // starts at its depth rather than descending on a slant.
                move(false, x + d[0], y + d[1], z + c, true);
                if (c > 0) move(true, x + d[0], y + d[1], z, true);
            } else {
                if (xy) move(false, x + d[0], y + d[1], z, true);
                move(true, x + d[0], y + d[1], z + d[2], true);
            }
        }
    }
    return true;
}


}  // namespace qv
