#include "app/interp/multi_pass_cycles.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/display/tool_path.h"
#include "app/interp/cycle_moves.h"
#include "app/interp/parameter_words.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// A pass count must fit the 16 bits it is counted in; a step so small that
// more passes would be needed is refused rather than run for hours.
constexpr double kMaxPasses = 32767;

std::string PassesTooMany(char letter) {
    return std::string("Cuts are too shallow. Increase ") + letter + " so that no more than 32767 cuts are needed.";
}

const char* kQTooLarge = "Q-Parameter too large. Use no more than 32767 cuts.";

std::string MissingStepAndQ(char letter, const char* lineEnd, const std::string& useText) {
    return std::string(" Q-Parameter missing or equal to zero and ") + letter + "-Parameter missing or equal to zero." +
           lineEnd + useText;
}

std::string BothGiven(char letter) {
    const std::string l(1, letter);
    return " Q-Parameter and " + l + "-Parameter are both specified.\r\n\r\n Use either 'Q' to specify number of " +
           "cuts, or use '" + l + "' to specify depth of each cut!\r\n\r\nDo not use both 'Q' and '" + l + "'.";
}

std::string ReduceStep(char letter, float maxDepth) {
    return std::string("Cuts are too deep. Reduce ") + letter + " to no more than " + vb::CStr(maxDepth);
}

std::string IncreaseQ(double count) {
    return "Cuts are too deep. Increase Q to at least " + vb::CStr(vb::Int(count));
}

// Where pass k of n ends: c, its own depth from the start, but never beyond
// the cycle's end point `end` (d: the direction of the passes). The last pass
// takes the rest to `end` only when that rest is no more than `slack`, what
// the pass count and depth leave from rounding: a count carried over from
// earlier blocks says nothing about the depth, and no pass may go deeper than
// its own depth.
float PassEnd(float c, float end, float d, int32_t k, int32_t n, float slack) {
    if (d * (c - end) >= 0) return end;
    if (k >= n && d * (end - c) <= slack) return end;
    return c;
}

// The rounding a pass count and depth may leave: a count rounds up from 0.999
// of a pass, a depth worked out from Q is rounded to 6 decimals on each of n
// passes, and single precision adds its own at the size of `end`.
float PassSlack(float passDepth, int32_t n, bool depthRounded, float end) {
    const float rounded = depthRounded ? static_cast<float>(n) * 5e-7f : 0.0f;
    return 0.001f * passDepth + rounded + 1e-6f * std::max(1.0f, std::fabs(end));
}

void ShowPass(int32_t k, int32_t n) {
    SetStatusText(2, "STATUS: Pass #" + std::to_string(k) + " of " + std::to_string(n));
    PumpEvents();
}

// The D word, when the block has one above 0, is the feed of a stepping move
// (when `applies`); the programmed feed comes back right after it.
class SteppingFeed {
public:
    explicit SteppingFeed(bool applies) : saved_(gInterp.FeedRate) {
        const InterpState& s = gInterp;
        if (applies && s.DParamGiven != 0 && s.DParam > 0)
            gInterp.FeedRate = vb::UCase(gParams.Units) == "M" ? s.DParam / 1524.0f : s.DParam / 600.0f;
    }
    void Restore() const { gInterp.FeedRate = saved_; }

private:
    float saved_;
};

// Zig-zag between the start point and the programmed point in two cross
// axes: from the start to the programmed point, from there back, from
// anywhere else to the programmed point.
void CrossMove(char a, float& aTarget, float aStart, float aWord, char b, float& bTarget, float bStart,
               float bWord) {
    const float aPos = ProgramPosition(a), bPos = ProgramPosition(b);
    if (AtPosition(b, bPos, bStart) && AtPosition(a, aPos, aStart)) {
        aTarget = aWord;
        bTarget = bWord;
    } else if (AtPosition(b, bPos, bWord) && AtPosition(a, aPos, aWord)) {
        aTarget = aStart;
        bTarget = bStart;
    } else {
        aTarget = aWord;
        bTarget = bWord;
    }
    CycleMove(1);
}

}  // namespace

void MultiDepthCycle_G77_G78(int16_t code) {
    InterpState& s = gInterp;
    LinkState& l = gLink;
    // The passes start where the tool stands.
    if (!EndContourToRead()) return;
    const float maxDepth = StartCycle();
    if (!ReadVars()) return;
    if (GraphicsOnly()) {
        l.mxpos = gDisplay.XGraphPos;
        l.mypos = gDisplay.YGraphPos;
        l.mzpos = gDisplay.ZGraphPos;
    }
    if (code != 77 && code != 78) return;
    const bool alongX = code == 77;
    const char axis = alongX ? 'X' : 'Y';
    const char letter = alongX ? 'I' : 'J';
    const float word = alongX ? s.XParam : s.YParam;
    const float offset = alongX ? l.XOffset : l.YOffset;
    // Positions and the target in machine terms; targets go out as program
    // coordinates (machine + offset) in either distance mode.
    const float p = alongX ? l.mxpos : l.mypos;
    const bool stepGiven = (alongX ? s.IParamGiven : s.JParamGiven) != 0;
    const float step = stepGiven ? (alongX ? s.IParam : s.JParam) : 0.0f;
    const float midX = (s.XParam + (l.mxpos + l.XOffset)) / 2;
    const float midY = (s.YParam + (l.mypos + l.YOffset)) / 2;

    float t = word - offset;
    if ((alongX ? s.XParamGiven : s.YParamGiven) == 0) {
        t = StoredCycleDepth(code);
        if (t == 0) {
            const std::string a(1, axis);
            CycleBlockError("  " + a + " Parameter missing or equal to zero.\r\n Use '" + a +
                            "' to specify depth of hole!  ");
            return;
        }
    }
    s.NewCycleDepth = t;
    const float d = t > p ? 1.0f : -1.0f;

    int32_t n = 0;
    if (s.QParamGiven != 0) {
        if (std::fabs(s.QParam) > kMaxPasses) {
            CycleBlockError(kQTooLarge);
            return;
        }
        n = static_cast<int32_t>(std::fabs(s.QParam));
    }
    s.PassDepth = std::fabs(step);

    if (s.PassDepth > maxDepth) {
        CycleBlockError(ReduceStep(letter, maxDepth));
        return;
    }
    if (step == 0 && n == 0) {
        CycleBlockError(MissingStepAndQ(letter, "\r\n",
                                        std::string(" Use 'Q' to specify number of cuts, or use '") + letter +
                                            "' to specify depth of each cut !"));
        return;
    }
    if (step != 0 && s.QParamGiven != 0 && s.QParam > 0) {
        CycleBlockError(BothGiven(letter));
        return;
    }

    const float clearance = s.CycleClearance;
    const float w = d > 0 ? t - (p + clearance) : p - clearance - t;
    if (s.PassDepth != 0) {
        const double passes = std::floor(std::fabs(static_cast<double>(w / s.PassDepth + 0.999f)));
        if (passes > kMaxPasses) {
            CycleBlockError(PassesTooMany(letter));
            return;
        }
        n = static_cast<int32_t>(passes);
        s.QParam = 0;
    } else {
        s.PassDepth = std::fabs(t - d * clearance - p) / static_cast<float>(n);
    }
    if (s.PassDepth > maxDepth) {
        // The suggestion counts the length the passes cut, not the target coordinate.
        CycleBlockError(IncreaseQ(std::fabs(w) / maxDepth + 0.999));
        return;
    }

    float& axisTarget = alongX ? l.XTarget : l.YTarget;
    const float slack = PassSlack(s.PassDepth, n, false, t);
    for (int32_t k = 1; k <= n; ++k) {
        ShowPass(k, n);
        const float c = p + d * (static_cast<float>(k) * s.PassDepth + clearance);
        axisTarget = PassEnd(c, t, d, k, n, slack) + offset;
        const SteppingFeed feed(true);
        CycleMove(1);
        CycleStepPause();
        feed.Restore();
        if (!CycleRunning()) return;
        if (CycleMoveStopped()) break;

        if (alongX)
            CrossMove('Y', l.YTarget, s.LastYParam, s.YParam, 'Z', l.ZTarget, s.LastZParam, s.ZParam);
        else
            CrossMove('X', l.XTarget, s.LastXParam, s.XParam, 'Z', l.ZTarget, s.LastZParam, s.ZParam);
        if (!CycleRunning()) return;
        if (CycleMoveStopped()) break;
        CycleStepPause();
    }

    SetStatusText(2, "STATUS: CNC Mode");
    l.ZTarget = s.LastZParam;
    CycleMove(0);
    s.XParam = s.LastXParam;
    s.YParam = s.LastYParam;
    if (ProgramPosition('X') != s.LastXParam || ProgramPosition('Y') != s.LastYParam) {
        CycleStepPause();
        if (n % 2 == 0) {
            l.XTarget = midX;
            l.YTarget = midY;
            CycleMove(0);
        }
        l.XTarget = s.LastXParam;
        l.YTarget = s.LastYParam;
        CycleMove(0);
    }
    if (!CycleRunning()) return;

    StoreCycleDepth(code);
    s.ZParam = s.LastZParam;
    ShowToolPosition();
}

void MultiDepthCycle() {
    InterpState& s = gInterp;
    LinkState& l = gLink;
    // The passes start where the tool stands.
    if (!EndContourToRead()) return;
    const float maxDepth = StartCycle();
    const float z = MachineZ();
    if (!ReadVars()) return;

    float depth = std::fabs(s.ZParam);
    if (std::fabs(s.QParam) > kMaxPasses) {
        CycleBlockError(kQTooLarge);
        return;
    }
    const int32_t nQ = static_cast<int32_t>(std::floor(s.QParam));
    s.PassDepth = std::fabs(s.KParam);

    if (s.PassDepth > maxDepth) {
        CycleBlockError(ReduceStep('K', maxDepth));
        return;
    }
    if (s.KParam == 0 && nQ == 0) {
        CycleBlockError(MissingStepAndQ('K', "\r", " Use 'Q' to specify number of cuts! Or use 'K' to specify "
                                                   "depth of each cut!"));
        return;
    }
    if (s.KParam != 0 && s.QParam > 0 && s.QParamGiven != 0 && s.KParamGiven != 0) {
        CycleBlockError(BothGiven('K'));
        return;
    }
    if (depth == 0 || s.ZParamGiven == 0) {
        depth = StoredCycleDepth(0);
        if (depth == 0) {
            CycleBlockError("  Z Parameter missing or equal to zero.\r Use 'Z' to specify depth of hole!  ");
            return;
        }
    }
    s.NewCycleDepth = depth;

    int32_t n = nQ;
    const auto passesFromStep = [&]() {
        const double passes = std::floor(static_cast<double>(depth / s.PassDepth + 0.999f));
        if (passes > kMaxPasses) return false;
        n = static_cast<int32_t>(passes);
        s.QParam = 0;
        return true;
    };
    bool countable = true;
    bool depthFromQ = false;
    if (s.KParamGiven != 0 && s.PassDepth != 0) {
        countable = passesFromStep();
    } else if (nQ > 0 && (s.PassDepth == 0 || s.QParamGiven != 0)) {
        s.PassDepth = static_cast<float>(vb::Round(depth / static_cast<float>(nQ), 6));
        s.KParam = 0;
        n = nQ;
        depthFromQ = true;
    } else if (s.PassDepth != 0 && nQ == 0) {
        countable = passesFromStep();
    }
    if (!countable) {
        CycleBlockError(PassesTooMany('K'));
        return;
    }
    if (s.PassDepth > maxDepth) {
        CycleBlockError(IncreaseQ(depth / maxDepth + 0.999));
        return;
    }

    const bool zigZag = s.ModalMotionCode == 79;
    if (s.CycleRapidToHole != 0) {
        l.XTarget = s.XParam;
        l.YTarget = s.YParam;
        CycleMove(0);
        if (!CycleRunning()) return;
        CycleStepPause();
    }

    const float bottom = static_cast<float>(vb::Round(s.LastZParam - depth - s.CycleClearance, 6));
    const float slack = PassSlack(s.PassDepth, n, depthFromQ, bottom);
    float h = z;
    for (int32_t k = 1; k <= n; ++k) {
        ShowPass(k, n);
        if (k >= 2) {
            // Read once the zig-zag's cross move, buffered, has been run.
            const float zNow = MachineZ();
            if (!CycleRunning()) return;
            if (h < zNow) {
                // Back down at rapid to the depth the last pass reached.
                l.ZTarget = h + l.ZOffset;
                CycleMove(0);
                CycleStepPause();
            }
        }
        const float target = s.LastZParam - s.CycleClearance - static_cast<float>(k) * s.PassDepth;
        l.ZTarget = PassEnd(target, bottom, -1.0f, k, n, slack);
        {
            const SteppingFeed feed(zigZag);
            CycleMove(1);
            CycleStepPause();
            feed.Restore();
        }
        h = MachineZ();
        if (!CycleRunning()) return;
        if (CycleMoveStopped()) break;

        if (zigZag) {
            CrossMove('X', l.XTarget, s.LastXParam, s.XParam, 'Y', l.YTarget, s.LastYParam, s.YParam);
            if (!CycleRunning()) return;
            if (CycleMoveStopped()) break;
            CycleStepPause();
        } else if (s.CycleRetractAtEnd == 0) {
            l.ZTarget = s.LastZParam;
            CycleMove(0);
            if (!CycleRunning()) return;
            CycleStepPause();
        } else {
            l.ZTarget = l.ZTarget + s.PassDepth;
            CycleMove(0);
            CycleStepPause();
            if (!CycleRunning()) return;
        }
        if (CycleMoveStopped()) break;
    }

    SetStatusText(2, "STATUS: CNC Mode");
    if (s.CycleRetractAtEnd != 0) {
        l.ZTarget = s.LastZParam;
        CycleMove(0);
        CycleStepPause();
        if (zigZag) {
            s.XParam = s.LastXParam;
            s.YParam = s.LastYParam;
            if (ProgramPosition('X') != s.LastXParam || ProgramPosition('Y') != s.LastYParam) {
                l.XTarget = s.LastXParam;
                l.YTarget = s.LastYParam;
                CycleMove(0);
                CycleStepPause();
            }
        }
        if (!CycleRunning()) return;
    }

    StoreCycleDepth(0);
    s.ZParam = s.LastZParam;
    ShowToolPosition();
}

}  // namespace qv
