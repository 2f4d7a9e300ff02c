#include "app/interp/branches.h"

#include <cmath>
#include <string>

#include "app/config/state.h"
#include "app/interp/block_decoder.h"
#include "app/interp/label_search.h"
#include "app/interp/parameter_words.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/run_control.h"
#include "app/link/state.h"
#include "app/program/block_text.h"
#include "app/screen.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

void Refuse(const std::string& message, int style) {
    MsgBox(message, style, kSystemMessage);
    StopRun();
}

// Bit n + 7 of the input word: (v mod 2^(n+8)) at least half of 2^(n+8).
bool InputBitSet(int32_t v, int16_t n) {
    const int32_t modulus = static_cast<int32_t>(std::lround(std::pow(2.0, n + 8)));
    return static_cast<double>(v % modulus) >= modulus / 2.0;
}

int InputBranch() {
    const InterpState& s = gInterp;
    const std::string controller = vb::UCase(gParams.ControllerType);
    const bool marivo = controller == "MARIVO PLUS";
    if (!marivo && controller != "QB710") {
        Refuse("Marivo Plus or QB710 required to use G26 with an I Parameter.", vbExclamation);
        return 0;
    }
    const vb::Checked<int16_t> n = vb::CInt(s.IParam);
    if (!n.ok()) return n.error;
    // Below I-8 the bit's weight is no whole number: the test would divide by zero.
    if ((marivo && n.value > 6) || (!marivo && n.value > 8) || n.value < -8) {
        Refuse("Input number not valid!", vbOKOnly);
        return 0;
    }
    // On the QB710 "s" goes out upper-cased: its status word carries the input bits.
    DriverSend("s");
    DriverGet("", "s", false, true);
    if (marivo) {
        if (!InputBitSet(gLink.ISParam[2], n.value)) DoBranch();
        return 0;
    }
    const vb::Checked<int32_t> v = vb::CLng(vb::TextToNumber(gLink.CommandResponse));
    if (!v.ok()) return v.error;
    if (InputBitSet(v.value, n.value)) DoBranch();
    return 0;
}

}  // namespace

void DoBranch() {
    InterpState& s = gInterp;
    const std::string block = s.CurrentBlock;
    const int16_t hash = FindBlockLetter(block, "#");
    if (hash == 0) {
        Refuse("# operator not found in subroutine call", vbExclamation);
        return;
    }
    const size_t blank = block.find(' ', static_cast<size_t>(hash));
    s.JumpLabel = "#" + block.substr(hash, blank == std::string::npos ? std::string::npos : blank - hash);
    FindLabel();
    if (s.JumpLine <= s.ProgLineCount) {
        s.CurLine = s.JumpLine;
        return;
    }
    Refuse("Label " + s.JumpLabel + " not found!", vbExclamation);
}

int ConditionalBranch() {
    const InterpState& s = gInterp;
    ReadVars();
    if (s.IParamGiven != 0) {
        // The inputs are read as they are once the tool has got here: the
        // moves buffered ahead of this block run first.
        const RunEndCheck contour;
        EndOpenContour();
        // Their watch may have ended the run: nothing of this block is done.
        if (contour.Ended()) return 0;
        return InputBranch();
    }
    const std::string& block = s.CurrentBlock;
    const size_t g26 = block.find("G26");
    const size_t hash = block.find('#');
    if (g26 == std::string::npos || hash == std::string::npos || hash <= g26) {
        Refuse("I Parameter or Conditional Expression missing!", vbExclamation);
        return 0;
    }
    const std::string condition = block.substr(g26 + 3, hash - g26 - 3);
    if (static_cast<float>(vb::TextToNumber(condition)) != 0) DoBranch();
    return 0;
}

}  // namespace qv
