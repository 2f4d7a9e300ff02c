#include "app/interp/block_decoder.h"

#include <algorithm>
#include <string>

#include "app/config/error_handler.h"
#include "app/config/state.h"
#include "app/config/unit_conversion.h"
#include "app/display/modal_status.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/block_tokenizer.h"
#include "app/interp/branches.h"
#include "app/interp/canned_cycles.h"
#include "app/interp/cnc_variables.h"
#include "app/interp/cycle_moves.h"
#include "app/interp/dwell.h"
#include "app/interp/mcode_executor.h"
#include "app/interp/motion_path.h"
#include "app/interp/spindle_word.h"
#include "app/interp/state.h"
#include "app/interp/subroutines.h"
#include "app/link/contour_buffer.h"
#include "app/link/counter_reads.h"
#include "app/link/cycle_codes.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/probe/probe_geometry.h"
#include "app/program/block_text.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/clock.h"

namespace qv {

namespace {

// Blanks trimmed and letters upper-cased, copying the block only when it
// changes.
void TrimAndUpperCase(std::string& block) {
    if (!block.empty() && (block.front() == ' ' || block.back() == ' ')) block = vb::Trim(block);
    if (std::any_of(block.begin(), block.end(), [](char c) { return c != vb::UCaseChar(c); })) block = vb::UCase(block);
}

// Whether the block has a word with this letter: outside every "( )" and
// "[ ]" group (variable names and expressions may hold any letter) and
// outside a label.
bool HasWordLetter(const std::string& block, char letter) {
    int depth = 0;
    bool inLabel = false;
    for (char c : block) {
        if (c == '(' || c == '[') ++depth;
        if ((c == ')' || c == ']') && depth > 0) --depth;
        if (c == '#') inLabel = true;
        if (c == ' ') inLabel = false;
        if (c == letter && depth == 0 && !inLabel) return true;
    }
    return false;
}

// Whether the block's variables and expressions are worked out before it
// runs (the pre-pass). Returns a run-time error, 0 when none.
int NeedsPrePass(const std::string& block, bool& prePass, int16_t& g) {
    g = -1;
    prePass = false;
    // A block with neither a G nor an M word (a modal continuation such as
    // «X2 Y[1+1]») is worked out like any other: its expressions must not
    // read as 0. A label line stays as written.
    if (!HasWordLetter(block, 'G') && !HasWordLetter(block, 'M')) {
        prePass = block.empty() || block[0] != '#';
        return 0;
    }
    const vb::Checked<int16_t> gNumber = LetterNumber("G", block);
    if (!gNumber.ok()) return gNumber.error;
    const vb::Checked<int16_t> mNumber = LetterNumber("M", block);
    if (!mNumber.ok()) return mNumber.error;
    g = gNumber.value;
    const int16_t m = mNumber.value;
    // M00 keeps its groups (its comment is already worked out) and M29's
    // group names the axis to seek.
    prePass = !((g >= 96 || g < 0) && (m == 29 || m <= 0));
    return 0;
}

void PrePass(int16_t g) {
    InterpState& s = gInterp;
    PreDecodeVariables(s.CurrentBlock, "=");
    if (g == 28) SetCNCVar();
    DecodeVariables();
    s.CurrentBlock = NormalizeBlock(s.CurrentBlock);
    MultiplyInBlock(s.CurrentBlock);
}

// The value of the L word (read up to the next letter), when the block has one.
int RepeatWord(const std::string& block, const BlockLetters& letters) {
    InterpState& s = gInterp;
    if (s.BlockRepeatCount != 0) return 0;
    const int16_t p = letters.Find('L');
    const int16_t e = NextLetterPos(p, block);
    if (p < 1 || e <= p) return 0;
    const vb::Checked<int32_t> l = vb::CLng(vb::Val(std::string_view(block).substr(p, e - p)));
    if (!l.ok()) return l.error;
    if (l.value > 0) {
        s.BlockRepeatCount = s.BlockRepeatTotal = l.value;
        gDisplay.lblLoopStat = "1";
    }
    return 0;
}

// A G or M number: the two characters after the letter.
int16_t CodeNumber(const std::string& block, int16_t p) {
    // Two characters cannot overflow 16 bits.
    return vb::CInt(vb::Val(std::string_view(block).substr(p, 2))).value;
}

void Dwell() {
    EndContourForBlock();
    if (gDisplay.MachineMode == 1) {
        ReadCounters();
        UpdateDRO(1);
    }
    Clock& clock = GetClock();
    const double start = clock.MonotonicSeconds();
    DwellCommand(gInterp.CurrentBlock);
    gInterp.WaitForUserTime += static_cast<float>(clock.MonotonicSeconds() - start);
}

// Blocks that work from where the tool stands outside the cycles (which
// read it through ProgramPosition and MachineZ): G92 takes its offsets from
// it, the probe's trace starts there (and names its file by its depth).
bool ReadsToolPosition(int16_t g) { return g == 92 || g == 68 || g == 69; }

// The action of the G number. Returns a run-time error, 0 when none.
int Dispatch(int16_t g) {
    InterpState& s = gInterp;
    switch (g) {
        case 0: case 1: case 2: case 3: case 92: MotionPath(g); return 0;
        case 4: Dwell(); return 0;
        case 17: case 18: case 19:
            s.Plane = static_cast<int16_t>(g - 16);
            UpdateModeDisplay();
            return 0;
        case 25: dosubcall(); return 0;
        case 26: return ConditionalBranch();
        case 27: DoBranch(); return 0;
        case 60:
            EndContourForBlock();
            gLink.ContinuousContour = 0;
            return 0;
        case 64: gLink.ContinuousContour = -1; return 0;
        case 68: case 69: ProbeGeometryCommand(g); return 0;
        case 70: SetUnits("I"); return 0;
        case 71: SetUnits("M"); return 0;
        case 72: RotaryScaling(); return 0;
        case 74: s.ArcCenterMode = 0; return 0;
        case 75: s.ArcCenterMode = 1; return 0;
        case 90: case 91:
            s.IncrementalMode = static_cast<int16_t>(g - 90);
            UpdateModeDisplay();
            return 0;
        case 95: ChainFile(); return 0;
        default:
            if (IsCycleCode(g)) {
                s.ModalMotionCode = g;
                DoCycle();
            }
            // Any other number (G28 included: the pre-pass assigned) has no action.
            return 0;
    }
}

int Decode() {
    InterpState& s = gInterp;
    s.BlockGivenUp = 0;
    s.ToolChangeText.clear();
    const size_t slash = s.CurrentBlock.find('/');
    if (slash == 0) return 0;
    if (slash != std::string::npos) {
        s.ToolChangeText = s.CurrentBlock.substr(slash + 1);
        s.CurrentBlock.erase(slash);
        const vb::Checked<int16_t> m = LetterNumber("M", s.CurrentBlock);
        if (!m.ok()) return m.error;
        // The message of an M00 or M01 shows the values of its comment's groups.
        if ((m.value == 0 || m.value == 1) && !s.ToolChangeText.empty())
            PreDecodeVariables(s.ToolChangeText, s.ToolChangeText.substr(0, 1));
    }
    TrimAndUpperCase(s.CurrentBlock);

    bool prePass = false;
    int16_t g = -1;
    if (int error = NeedsPrePass(s.CurrentBlock, prePass, g)) return error;
    if (prePass) PrePass(g);

    const std::string& block = s.CurrentBlock;
    const BlockLetters letters = LettersOf(block);
    if (int error = RepeatWord(block, letters)) return error;
    const RunEndCheck run;
    if (int error = SpindleWord(block, letters)) return error;
    // A serial drive's speed waits for the open contour, whose watch may
    // have ended the run: the block's code (an M03 among them) is not done.
    if (run.Ended()) return 0;

    if (const int16_t m = letters.Find('M')) {
        // «M» or «MX» names no code; read as a number it would stop the run
        // as M00 does.
        if (const std::string bad = MWordError(block); !bad.empty()) {
            MsgBox(bad, vbOKOnly + vbExclamation, kSystemMessage);
            StopRun();
            return 0;
        }
        s.MCode = CodeNumber(block, m);
        if (letters.Find('O')) ShowLetterOWarning();
        ExecuteMCode();
        return 0;
    }
    if (const int16_t p = letters.Find('G')) {
        s.GCode = CodeNumber(block, p);
        PumpEvents();
    } else {
        if (!block.empty() && block[0] == '#') return 0;  // a label line
        s.GCode = s.ModalMotionCode;
    }
    if (letters.Find('O')) ShowLetterOWarning();
    if (!RunInProgress()) {
        // Stopped as it was read: nothing of the block is done, unless its
        // reading did all of it (a G28's assignment).
        if (g != 28) s.BlockGivenUp = -1;
        return 0;
    }
    // The contour's watch may end the run: the tool never got to this
    // block, and nothing of it is done.
    if (ReadsToolPosition(s.GCode) && !EndContourToRead()) return 0;
    return Dispatch(s.GCode);
}

}  // namespace

void EndContourForBlock() {
    // With no buffer open there is nothing to end: the counter read that
    // would end one costs a run with contouring on a question to the board
    // at every such block that a run without it never asks.
    if (gLink.mContinuousContour.OpenParenIssued == 0) return;
    if (gDisplay.MachineMode == 1 && gLink.QB710InUse != 0 && gLink.ContinuousContour != 0) {
        FlushContourBuffer();
        ResetContourRecord();
    }
}

void EndOpenContour() { EndContourForBlock(); }

void SetUnits(const char* units) {
    gParams.PrevUnits = gParams.Units;
    gParams.Units = units;
    ConvertAll();
    UpdateModeDisplay();
}

void DecodeNC() {
    const int error = Decode();
    if (error != 0) ErrorHandler(static_cast<int16_t>(error), "DecodeNC ( )", vb::ErrorDescription(error));
}

}  // namespace qv
