/*
 * Runs the keyboard jog window. LoadCardJog resets the window, sends the card its jog keys and tap
 * steps, and fills the labels. CardJogKeyDown turns each later key into a scan code for JogWork,
 * which sends the jog, reads the counters and shows the result. The position format and starting
 * readouts set on loading are what JogWork relies on, so the window must be loaded first.
 */
#include "app/manual/card_jog_window.h"

#include <cctype>

#include "app/config/state.h"
#include "app/display/readout.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/command_channel.h"
#include "app/link/counter_reads.h"
#include "app/link/position_setting.h"
#include "app/link/state.h"
#include "app/manual/state.h"
#include "app/vb/vb.h"
#include "platform/keys.h"

namespace qv {

namespace {

CardJogWindow& W() { return gManual.frmJogTool2; }

std::string Upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Pictures are numbered by scan code from 1 to 94; any other code, such as 0 for an unassigned
// key, falls back to picture 1.
int16_t Picture(int16_t scanCode) { return scanCode >= 1 && scanCode <= 94 ? scanCode : 1; }

std::string Shown(float value) { return vb::Format(value, W().PositionFormat); }

// The scan code a key jogs with: the jog-key table at the key code's low
// seven bits. Keys beyond 127 are never looked up by their own code: the
// punctuation keys give what the table holds there, 0.
int16_t CardJogScanCode(int keyCode) { return ScanCodeOfKey(keyCode & 127); }

}  // namespace

std::string CardJogKeysCommand() {
    const MachineParameterSet& p = gParams;
    const auto pair = [](int16_t first, int16_t second) {
        return std::to_string(first) + "," + std::to_string(second);
    };
    // The polarity decides which key of a pair goes first, and X tests for 1 where Z and Y test
    // for -1. With X plus 77 and X minus 75, XPolarity 1 gives "77,75" and any other value
    // "75,77". The axes go out as X, Z, Y, A, so Z stands before Y.
    const std::string x = p.XPolarity == 1 ? pair(p.XPlusKey, p.XMinusKey) : pair(p.XMinusKey, p.XPlusKey);
    const std::string z = p.ZPolarity == -1 ? pair(p.ZPlusKey, p.ZMinusKey) : pair(p.ZMinusKey, p.ZPlusKey);
    const std::string y = p.YPolarity == -1 ? pair(p.YPlusKey, p.YMinusKey) : pair(p.YMinusKey, p.YPlusKey);
    return "o" + x + "," + z + "," + y + "," + vb::Str(p.AMinusKey) + "," + vb::Str(p.APlusKey);
}

void LoadCardJog() {
    CardJogWindow& w = W();
    w = CardJogWindow{};
    w.Loaded = true;
    const MachineParameterSet& p = gParams;
    DriverSend(CardJogKeysCommand());
    DriverSend("g" + std::to_string(p.JogTapSteps));
    if (p.StepsPerDegRPM != 0 && p.Axis4Type == 1) w.lblA = vb::Format(gLink.mapos, "0.000");
    w.ARowVisible = p.Axis4Type != 0;
    w.imgXM = Picture(p.XMinusKey), w.imgYM = Picture(p.YMinusKey), w.imgZM = Picture(p.ZMinusKey);
    w.imgAM = Picture(p.AMinusKey), w.imgXP = Picture(p.XPlusKey), w.imgYP = Picture(p.YPlusKey);
    w.imgZP = Picture(p.ZPlusKey), w.imgAP = Picture(p.APlusKey);
    // The readouts on opening are kept as numbers, taken from the main window's label texts, for
    // JogWork to subtract later.
    w.StartReadoutX = static_cast<float>(vb::Val(gDisplay.lblCounterX));
    w.StartReadoutY = static_cast<float>(vb::Val(gDisplay.lblCounterY));
    w.StartReadoutZ = static_cast<float>(vb::Val(gDisplay.lblCounterZ));
    const std::string units = Upper(p.Units);
    // The format must be chosen before the labels below are filled, because Shown reads it from
    // the window.
    w.PositionFormat = units == "I" ? "#0.0000" : units == "M" ? "##0.000" : "";
    w.lblX = Shown(gLink.mxpos);
    w.lblY = Shown(gLink.mypos);
    w.lblZ = Shown(gLink.mzpos);
}

void CardJogKeyDown(int keyCode) {
    if (keyCode == 13 || keyCode == 27) return UnloadCardJog();
    if (keyCode == 'X' || keyCode == 'Y' || keyCode == 'Z' || keyCode == 'A') {
        std::string axis(1, static_cast<char>(keyCode));
        ZeroAxis(axis);
    }
    // A letter that has just zeroed its axis goes on to here and jogs with its own scan code too.
    gManual.AssignedScanCode = CardJogScanCode(keyCode);
    JogWork(gManual.AssignedScanCode);
}

void JogWork(int16_t scanCode) {
    CardJogWindow& w = W();
    int16_t mode = scanCode;
    SendJogCommand(mode);
    // The counters are read after the jog command, so that the parameters and labels below take
    // the position the jog ended at.
    ReadCounters();
    gInterp.XParam = gLink.mxpos;
    gInterp.YParam = gLink.mypos;
    gInterp.ZParam = gLink.mzpos;
    gInterp.AParam = gLink.mapos;
    // Under M code 66 the X, Y and Z labels show the distance from the readout on opening: opened
    // at 1.5 and now at 2.25 shows 0.75. The A label stays absolute.
    const bool sinceOpening = gInterp.MCode == 66;
    w.lblX = Shown(sinceOpening ? gLink.mxpos - w.StartReadoutX : gLink.mxpos);
    w.lblY = Shown(sinceOpening ? gLink.mypos - w.StartReadoutY : gLink.mypos);
    w.lblZ = Shown(sinceOpening ? gLink.mzpos - w.StartReadoutZ : gLink.mzpos);
    w.lblA = vb::Format(gLink.mapos, "0.000");
    UpdateDRO(1);
}

void UnloadCardJog() {
    // A second close does nothing, so it cannot overwrite a later status text.
    if (!W().Loaded) return;
    W().Loaded = false;
    SetStatusText(2, "STATUS: Idle");
}

}  // namespace qv
