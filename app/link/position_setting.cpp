#include "app/link/position_setting.h"

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/accumulated_errors.h"
#include "app/link/command_channel.h"
#include "app/link/command_set.h"
#include "app/link/controller_startup.h"
#include "app/link/encoder_board.h"
#include "app/link/speed_limits.h"
#include "app/link/state.h"
#include "app/link/tool_position.h"
#include "app/vb/vb.h"

namespace qv {

void SetPositionG92() {
    DisplayState& d = gDisplay;
    const bool machine = d.MachineMode != 0;
    d.XDisplayPos = machine ? gLink.mxpos : d.XGraphPos;
    d.YDisplayPos = machine ? gLink.mypos : d.YGraphPos;
    d.ZDisplayPos = machine ? gLink.mzpos : d.ZGraphPos;
    d.ADisplayPos = machine ? gLink.mapos : d.AGraphPos;
    const InterpState& i = gInterp;
    LinkState& l = gLink;
    // A target is a program coordinate: where the tool stands now reads as
    // the word, so a later move that keeps an axis's target (a cycle's rapid
    // to its hole keeps Z) holds that axis where it is.
    const auto set = [](int16_t given, float word, float shown, float& offset, float& target) {
        if (given == 0) return;
        offset = word - shown;
        target = word;
    };
    set(i.XParamGiven, i.XParam, d.XDisplayPos, l.XOffset, l.XTarget);
    set(i.YParamGiven, i.YParam, d.YDisplayPos, l.YOffset, l.YTarget);
    set(i.ZParamGiven, i.ZParam, d.ZDisplayPos, l.ZOffset, l.ZTarget);
    set(i.AParamGiven, i.AParam, d.ADisplayPos, l.AOffset, l.ATarget);
    UpdateDRO(1);
}

void ZeroAxis(std::string& axis) {
    // The other counters are written back as the board reads them: not by
    // a board that has not told where it stands since a move given up on.
    if (!ConfirmPositionBeforeMove()) return;
    SendAndGet("e");
    int32_t* f = gLink.ISParam;
    const std::string letter = vb::UCase(axis);
    const bool qb710 = ControllerIsQB710();
    // Motor order X, Z, Y, A: the QB710's counters stand in fields 1..4, a
    // card's after its acceptance field in 2..5.
    const int first = qb710 ? 1 : 2;
    const struct {
        const char* letter;
        float* word;
    } motors[] = {{"X", &gInterp.XParam}, {"Z", &gInterp.ZParam}, {"Y", &gInterp.YParam}, {"A", &gInterp.AParam}};
    for (int32_t k = 0; k < 4; ++k) {
        if (letter != motors[k].letter) continue;
        f[first + k] = 0;
        if (qb710) *motors[k].word = 0;
        else EncoderBoardClearAxis(k + 1);
    }
    SendAndGet(BuildCommand("l", {f[first], f[first + 1], f[first + 2], f[first + 3]}));
    ClearAccumulatedErrors();
}

void SendJogCommand(int16_t& mode) {
    SendUCommand(15);
    int16_t fastDivisor = 0, slowDivisor = 0;
    StepRateToDivisor(gParams.FastJogSpeed, fastDivisor, kCardStepClock);
    StepRateToDivisor(gParams.SlowJogSpeed, slowDivisor, kCardStepClock);
    SendAndGet(ControllerIsQB710() ? std::string("j1") : BuildCommand("j", {fastDivisor, slowDivisor, mode}));
    SendUCommand(10);
}

}  // namespace qv
