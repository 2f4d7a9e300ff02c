/*
 * Ties each control of the machine-parameter dialog to one member of the parameter set and moves
 * values between the two. The table is built once, and each row carries a function that finds its
 * member in a given set, so the member's own type decides how text is converted. Loading a row may
 * first correct the value in gParams, then shows it and marks the control filled. Accepting a row
 * reads back only a filled control, so loading must come first. The rows carry load and accept
 * step numbers, but the functions here handle one row at a time and leave the order of steps to
 * their caller.
 */
#include "app/params/param_fields.h"

#include <cmath>

#include "app/link/qb710_startup.h"
#include "app/params/param_dialog.h"
#include "app/vb/vb.h"

namespace qv {

namespace {

using P = MachineParameterSet;
using K = FieldKind;
using R = Repair;

// A lambda without captures converts to the plain function pointer a row holds. The row therefore
// keeps no address into a particular set; the member is looked up afresh at each load or accept.
// The return type is spelled out so that the member's pointer becomes the variant.
#define PARAM(member) [](P& p) -> ParamPtr { return &p.member; }

// The initialisers follow the field order of FieldRow: control, tab, kind, member, load step,
// accept step, repair, options, leaveWhenNone, fallback. An option group either sets leaveWhenNone
// or names one of its own options as fallback, because LoadField selects the fallback by that
// name.
std::vector<FieldRow> BuildTable() {
    std::vector<FieldRow> t = {
        // Machine
        {"Units", 1, K::Options, PARAM(Units), 7, 0, R::None,
         {{"optUnitsInch", "I"}, {"optUnitsMetric", "M"}}, false, "optUnitsMetric"},
        {"MachineType", 1, K::Options, PARAM(MachineType), 7, 4, R::None,
         {{"optMill", "MILL"}, {"optTorch", "TORCH"}}, true},
        {"txtMachiningScale", 1, K::Text, PARAM(MachiningScale), 4, 15, R::SignForm},
        {"XOrigin", 1, K::Options, PARAM(XOrigin), 7, 3, R::None,
         {{"optOriginLeft", "1"}, {"optOriginLRCenter", "2"}, {"optOriginRight", "-1"}}, false, "optOriginLeft"},
        {"YOrigin", 1, K::Options, PARAM(YOrigin), 7, 3, R::None,
         {{"optOriginFront", "1"}, {"optOriginFBCenter", "2"}, {"optOriginBack", "-1"}}, false, "optOriginFront"},
        {"ZOrigin", 1, K::Options, PARAM(ZOrigin), 7, 3, R::None,
         {{"optOriginTop", "1"}, {"optOriginBottom", "-1"}}, false, "optOriginBottom"},
        // Controller
        {"ControllerType", 2, K::Options, PARAM(ControllerType), 2, 8, R::ToStepRate,
         {{"optQB710", "QB710"}, {"optMARV", "MARIVO PLUS"}, {"optKORV", "KORVELD"}}, true},
        {"txtBaseAddress", 2, K::Text, PARAM(CardAddress), 1, 5},
        {"chkUseContinuousContouring", 2, K::FlagBool, PARAM(UseContinuousContouring), 4, 5},
        {"chkTrack", 2, K::FlagBool, PARAM(TrackExternalControls), 4, 5},
        // Speeds
        {"txtMU", 3, K::Text, PARAM(maxspeed), 4, 16},
        {"txtRM", 3, K::Text, PARAM(maxrampedspeed), 4, 16},
        {"txtRS", 3, K::Text, PARAM(RampRate), 4, 16},
        {"txtFastJS", 3, K::Text, PARAM(FastJogSpeed), 4, 16},
        {"txtSlowJS", 3, K::Text, PARAM(SlowJogSpeed), 4, 16},
        {"CutSpeedSource", 3, K::Options, PARAM(CutSpeedSource), 4, 16, R::ToFallback,
         {{"optUcutspd", "0"}, {"optXcutspd", "1"}}, false, "optUcutspd"},
    };
    // Axis
    const auto axis = [&](const std::string& a, ParamPtr (*pitch)(P&), ParamPtr (*steps)(P&),
                          ParamPtr (*polarity)(P&), ParamPtr (*moving)(P&)) {
        // The control names are put together from the axis letter: "X" gives txtXLSP and txtXLSPR
        // here and the options optXAPnorm and optXAPrev below. A renamed control must keep to this
        // pattern on X, Y and Z alike.
        t.push_back({"txt" + a + "LSP", 4, K::Text, pitch, 5, 17});
        t.push_back({"txt" + a + "LSPR", 4, K::Text, steps, 5, 17});
        // A polarity that is neither 1 nor -1, such as 0, selects the "rev" option on load.
        t.push_back({a + "Polarity", 4, K::Options, polarity, 5, 17, R::None,
                     {{"opt" + a + "APnorm", "1"}, {"opt" + a + "APrev", "-1"}}, false, "opt" + a + "APrev"});
        t.push_back({a + "MovingElement", 4, K::Options, moving, 5, 17, R::None,
                     {{"opt" + a + "Tool", "1"}, {"opt" + a + "Mat", "0"}}, false, "opt" + a + "Mat"});
    };
    axis("X", PARAM(XScrewPitch), PARAM(XStepsPerRev), PARAM(XPolarity), PARAM(XMovingElement));
    axis("Y", PARAM(YScrewPitch), PARAM(YStepsPerRev), PARAM(YPolarity), PARAM(YMovingElement));
    axis("Z", PARAM(ZScrewPitch), PARAM(ZStepsPerRev), PARAM(ZPolarity), PARAM(ZMovingElement));
    // Limits
    const auto limit = [&](const std::string& a, ParamPtr (*pos)(P&), ParamPtr (*dir)(P&)) {
        // After a units switch Accept skips this position, while the direction in the next row is
        // still read back.
        t.push_back({"txt" + a + "limit", 5, K::Text, pos, 8, 18, R::LimitPos});
        // Zero is a code of its own here, so the group needs no fallback; a direction outside 1,
        // -1 and 0 leaves the options as they stand.
        t.push_back({a + "LimitDir", 5, K::Options, dir, 8, 18, R::None,
                     {{"opt" + a + "plus", "1"}, {"opt" + a + "minus", "-1"}, {"opt" + a + "none", "0"}}, true});
    };
    limit("X", PARAM(XLimitPos), PARAM(XLimitDir));
    limit("Y", PARAM(YLimitPos), PARAM(YLimitDir));
    limit("Z", PARAM(ZLimitPos), PARAM(ZLimitDir));
    limit("A", PARAM(ALimitPos), PARAM(ALimitDir));
    // Jog keys
    t.insert(t.end(), {
        {"txtJKXleft", 6, K::Text, PARAM(XPlusKey), 6, 19},
        {"txtJKXright", 6, K::Text, PARAM(XMinusKey), 6, 19},
        {"txtJKYout", 6, K::Text, PARAM(YPlusKey), 6, 19},
        {"txtJKYin", 6, K::Text, PARAM(YMinusKey), 6, 19},
        {"txtJKZup", 6, K::Text, PARAM(ZPlusKey), 6, 19},
        {"txtJKZdown", 6, K::Text, PARAM(ZMinusKey), 6, 19},
        {"txtJKAplus", 6, K::Text, PARAM(APlusKey), 6, 19},
        {"txtJKAminus", 6, K::Text, PARAM(AMinusKey), 6, 19},
        {"txtJogTapSteps", 6, K::Text, PARAM(JogTapSteps), 6, 20},
        {"txtjogres1", 6, K::Text, PARAM(JogResolution1), 6, 10, R::JogRes},
        {"txtjogres2", 6, K::Text, PARAM(JogResolution2), 6, 10, R::JogRes},
        {"txtjogres3", 6, K::Text, PARAM(JogResolution3), 6, 10, R::JogRes},
        {"txtjogres4", 6, K::Text, PARAM(JogResolution4), 6, 10, R::JogRes},
    });
    // Backlash: the values and directions are stored after the restart check.
    const auto backlash = [&](const std::string& a, ParamPtr (*value)(P&), ParamPtr (*dir)(P&)) {
        t.push_back({"txt" + a + "backlash", 7, K::Text, value, 9, 21});
        // Zero is no code in this group: a direction of 0 shows as the "backNeg" option, and
        // Accept then stores -1.
        t.push_back({a + "BacklashDir", 7, K::Options, dir, 9, 21, R::None,
                     {{"opt" + a + "backPlus", "1"}, {"opt" + a + "backNeg", "-1"}}, false, "opt" + a + "backNeg"});
    };
    backlash("X", PARAM(XBacklash), PARAM(XBacklashDir));
    backlash("Y", PARAM(YBacklash), PARAM(YBacklashDir));
    backlash("Z", PARAM(ZBacklash), PARAM(ZBacklashDir));
    backlash("A", PARAM(ABacklash), PARAM(ABacklashDir));
    // Advanced
    t.insert(t.end(), {
        {"Axis4Type", 8, K::Options, PARAM(Axis4Type), 11, 20, R::ToAxis4Name,
         {{"optAxis4none", "0"}, {"optAxis4rotary", "1"}, {"optAxis4spindle", "2"}}, true},
        {"chkFeedHoldMode", 8, K::Flag10, PARAM(FeedHoldMode), 11, 10},
        {"chkSpindlePulseMode", 8, K::Flag10, PARAM(SpindlePulseMode), 11, 20},
        {"chkToolChangePause", 8, K::Flag10, PARAM(ToolChangePause), 11, 20},
        {"chkSpindleSpeedPause", 8, K::Flag10, PARAM(SpindleSpeedPause), 11, 20},
        {"chkUseChords", 8, K::FlagBool, PARAM(UseChords), 11, 20},
        {"txtChordsPerCircle", 8, K::Text, PARAM(ChordsPerCircle), 11, 20, R::Chords},
        {"chkDashedLines", 8, K::FlagBool, PARAM(DashedLineToolUp), 11, 20},
        {"txtMultiplexRes", 8, K::Text, PARAM(Multiplex), 11, 20},
        {"txtHomeSpeedpotSteps", 8, K::Text, PARAM(HomeSpeedPotSteps), 11, 20},
        {"txtStepsPerDegRPM", 8, K::Text, PARAM(StepsPerDegRPM), 11, 20, R::StepsPerDeg},
        {"chkPromptReturnToStart", 8, K::FlagBool, PARAM(ReturnToStartPrompt), 11, 5},
        {"txtToolChgClearance", 8, K::Text, PARAM(ToolChgClearance), 11, 20, R::NonNegative},
        {"ChkToolChgUseZ", 8, K::FlagBool, PARAM(ToolChgUseZ), 11, 20},
        {"txtExtraCommDelay", 8, K::Text, PARAM(ExtraCommDelay), 13, 22, R::ExtraDelay},
        // Serial spindle
        {"txtAcc", 9, K::Text, PARAM(AccelDecelTime), 10, 5, R::AccelTime},
        {"txtGear", 9, K::Text, PARAM(GearRPM), 10, 5, R::GearRpm},
    });
    // Outputs: the names, then the on-delays, then the off-delays.
    static ParamPtr (*const names[8])(P&) = {PARAM(OutputName[1]), PARAM(OutputName[2]), PARAM(OutputName[3]),
                                             PARAM(OutputName[4]), PARAM(OutputName[5]), PARAM(OutputName[6]),
                                             PARAM(OutputName[7]), PARAM(OutputName[8])};
    // The set's elements are used from 1 and these tables from 0, so ons[0] reaches DelayOn[1] and
    // ons[7] reaches DelayOn[8]. Each entry is written out because a lambda without captures
    // cannot take its index from a loop variable.
    static ParamPtr (*const ons[8])(P&) = {PARAM(DelayOn[1]), PARAM(DelayOn[2]), PARAM(DelayOn[3]),
                                           PARAM(DelayOn[4]), PARAM(DelayOn[5]), PARAM(DelayOn[6]),
                                           PARAM(DelayOn[7]), PARAM(DelayOn[8])};
    static ParamPtr (*const offs[8])(P&) = {PARAM(DelayOff[1]), PARAM(DelayOff[2]), PARAM(DelayOff[3]),
                                            PARAM(DelayOff[4]), PARAM(DelayOff[5]), PARAM(DelayOff[6]),
                                            PARAM(DelayOff[7]), PARAM(DelayOff[8])};
    // With i = 0 this pairs txtOutputName1 with OutputName[1]. The three loops are separate
    // because all 24 rows share the same step numbers: only their place in the table puts the
    // names before the on-delays and those before the off-delays.
    for (int i = 0; i < 8; ++i) t.push_back({"txtOutputName" + std::to_string(i + 1), 10, K::Text, names[i], 14, 23});
    for (int i = 0; i < 8; ++i)
        t.push_back({"txtDelayOn" + std::to_string(i + 1), 10, K::Text, ons[i], 14, 23, R::OneDecimal});
    for (int i = 0; i < 8; ++i)
        t.push_back({"txtDelayOff" + std::to_string(i + 1), 10, K::Text, offs[i], 14, 23, R::OneDecimal});
    return t;
}

#undef PARAM

// Lets the range checks work on one type whatever the member is. A text member gives the number
// vb::Val reads from it.
double NumberOf(const ParamPtr& param) {
    return std::visit(
        [](auto* v) -> double {
            if constexpr (std::is_same_v<std::remove_pointer_t<decltype(v)>, std::string>) return vb::Val(*v);
            else return static_cast<double>(*v);
        },
        param);
}

// The code an option group compares: the number's plain text, a text upper-cased.
std::string CodeOf(const ParamPtr& param) {
    // Upper-casing lets a stored "mill" match the code "MILL". Codes of text parameters must
    // therefore be in capitals in the table, or they would never match.
    if (auto* s = std::get_if<std::string*>(&param)) return vb::UCase(**s);
    return ShownText(param);
}

// Goes through text so that StoreText does the conversion to the member's type. Its result is
// dropped: a number that does not fit leaves the member as it was.
void SetNumber(const ParamPtr& param, double v) { StoreText(param, vb::PlainNumber(v)); }

}  // namespace

// Built at the first call and never changed afterwards, so references to the table and the row
// pointers FindField returns stay valid for the rest of the run.
const std::vector<FieldRow>& FieldTable() {
    static const std::vector<FieldRow> table = BuildTable();
    return table;
}

// Accepts a group's name as well as the name of one of its options: "MachineType" and "optMill"
// both lead to the same row. Returns null when no row knows the name, so the caller has to check.
const FieldRow* FindField(const std::string& control) {
    for (const FieldRow& row : FieldTable()) {
        if (row.control == control) return &row;
        for (const FieldOption& o : row.options)
            if (o.control == control) return &row;
    }
    return nullptr;
}

// Integers and floating-point numbers come out without the leading space of the SignForm rows.
// CodeOf relies on this form, since it compares the result with codes such as "1" and "-1".
std::string ShownText(const ParamPtr& param) {
    return std::visit(
        [](auto* v) -> std::string {
            using T = std::remove_pointer_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>) return *v;
            else if constexpr (std::is_same_v<T, float>) return vb::PlainNumber(*v);
            else if constexpr (std::is_same_v<T, double>) return vb::PlainNumber(*v);
            else return std::to_string(*v);
        },
        param);
}

bool StoreText(const ParamPtr& param, const std::string& text) {
    return std::visit(
        [&](auto* v) -> bool {
            using T = std::remove_pointer_t<decltype(v)>;
            // A text member takes the string as it is, without trimming or a change of case, and
            // cannot fail.
            if constexpr (std::is_same_v<T, std::string>) {
                *v = text;
                return true;
            } else {
                // The converter is chosen by the member's type, so the same text can fit one
                // parameter and not another: "40000" is too large for an int16_t, which ends at
                // 32767, but fits an int32_t.
                vb::Checked<T> r;
                if constexpr (std::is_same_v<T, int16_t>) r = vb::ValInt16(text);
                else if constexpr (std::is_same_v<T, int32_t>) r = vb::ValInt32(text);
                else if constexpr (std::is_same_v<T, float>) r = vb::ValSingle(text);
                else r = vb::ValDouble(text);
                // The member is written only after this check, so a failed conversion keeps the
                // former value.
                if (!r.ok()) return false;
                *v = r.value;
                return true;
            }
        },
        param);
}

// Loading is not read-only: some repairs write the corrected value into gParams before it is
// shown. SetCheck and Select can run a control's handler, and on a first load that happens before
// the control is marked filled.
void LoadField(MachParamDialog& dialog, const FieldRow& row) {
    const ParamPtr param = row.param(gParams);
    switch (row.kind) {
        case K::Text: {
            // Taken before any repair. The SignForm and JogRes branches below may still use it,
            // because a row has only one repair and those two do not change the member here.
            const double v = NumberOf(param);
            switch (row.repair) {
                case R::Chords:
                    // Both ends are allowed: 4 and 7200 stay, while 3 and 7201 become 360.
                    if (v < 4 || v > 7200) SetNumber(param, 360);
                    break;
                case R::StepsPerDeg:
                    if (v == 0) SetNumber(param, 80);
                    break;
                case R::AccelTime:
                    if (v == 0) SetNumber(param, 1);
                    break;
                case R::GearRpm:
                    if (v == 0) SetNumber(param, 120);
                    break;
                default:
                    break;
            }
            // Read again from the member, so the box shows the repaired value and not the one that
            // was found.
            std::string shown = ShownText(param);
            // VB's Str keeps a place for the sign, so 1 is shown as " 1". Accept trims the space
            // off again.
            if (row.repair == R::SignForm) shown = vb::Str(static_cast<float>(v));
            if (row.repair == R::JogRes) {
                // Without X steps per unit there is nothing to snap to: the
                // value is shown as it is.
                const double snapped = gParams.XStepsPerRev * gParams.XScrewPitch != 0 ? SnapToXSteps(v) : v;
                // A snap that gives infinity or NaN falls back to the plain value. Only the box
                // gets the snapped number; the parameter keeps its own until Accept.
                shown = vb::PlainNumber(std::isfinite(snapped) ? snapped : v);
            }
            dialog.SetText(row.control, shown);
            dialog.c(row.control).filled = true;
            return;
        }
        case K::Flag10: {
            const double v = NumberOf(param);
            // Only 0 and 1 are carried over. With another value the box keeps its state, and since
            // it is marked filled all the same, Accept stores that state.
            if (v == 0 || v == 1) dialog.SetCheck(row.control, static_cast<int16_t>(v));
            dialog.c(row.control).filled = true;
            return;
        }
        case K::FlagBool:
            // The stored Boolean is -1 for true while a check box uses 1, so any non-zero value is
            // turned into 1 here and AcceptField turns it back.
            dialog.SetCheck(row.control, NumberOf(param) != 0 ? 1 : 0);
            dialog.c(row.control).filled = true;
            return;
        case K::Options: {
            // A copy of the value as text, so a handler run by Select below cannot change what is
            // being compared.
            const std::string code = CodeOf(param);
            const FieldOption* match = nullptr;
            for (const FieldOption& o : row.options)
                if (o.code == code) match = &o;
            // An XOrigin of 5, for example, matches no code and selects optOriginLeft, while the
            // set keeps 5 until Accept stores the 1 of that option. A group with leaveWhenNone
            // skips this and keeps its selection.
            if (match) dialog.Select(match->control);
            else if (!row.leaveWhenNone) {
                dialog.Select(row.fallback);
                // Here the set is corrected at once instead of at Accept: an unknown
                // CutSpeedSource becomes "0", the code of optUcutspd.
                if (row.repair == R::ToFallback)
                    for (const FieldOption& o : row.options)
                        if (o.control == row.fallback) StoreText(param, o.code);
            }
            // The whole group is marked, whichever option was chosen, because AcceptField tests
            // just the first one.
            for (const FieldOption& o : row.options) dialog.c(o.control).filled = true;
            return;
        }
    }
}

// Writes one row back into gParams. Text that does not convert leaves the parameter as it was,
// without a message. The unitsSwitched flag matters only to the LimitPos rows.
void AcceptField(MachParamDialog& dialog, const FieldRow& row, bool unitsSwitched) {
    MachineParameterSet& p = gParams;
    const ParamPtr param = row.param(p);
    // A group's name is not a control, so its first option stands for it. An Options row must
    // therefore have at least one option.
    const std::string first = row.kind == K::Options ? row.options.front().control : row.control;
    // A control the load never reached holds no value of the set.
    if (!dialog.c(first).filled) return;
    switch (row.kind) {
        case K::Text: {
            DialogControl& box = dialog.c(row.control);
            switch (row.repair) {
                case R::LimitPos:
                    // After a switch the box is ignored and the parameter keeps what it holds at
                    // that moment.
                    if (!unitsSwitched) StoreText(param, box.text);
                    return;
                case R::ExtraDelay: {
                    const vb::Checked<float> v = vb::CSng(vb::TextToNumber(box.text));
                    if (!v.ok()) return;
                    // Compared before the range check, so that only a real difference marks the
                    // setup as changed.
                    if (v.value != p.ExtraCommDelay) {
                        p.SetupChanged = -1;
                        p.ExtraCommDelay = v.value;
                    }
                    // Applied after storing: typing 2 where 0.5 was stored marks the setup changed
                    // and ends as 0. Both 0 and 1 themselves are kept.
                    if (p.ExtraCommDelay < 0 || p.ExtraCommDelay > 1) p.ExtraCommDelay = 0;
                    return;
                }
                case R::OneDecimal: {
                    const vb::Checked<double> v = vb::ValDouble(box.text);
                    // An entry of 0.26 is stored as 0.3; the box itself is not rewritten.
                    if (v.ok()) StoreText(param, vb::PlainNumber(vb::Round(v.value, 1)));
                    return;
                }
                case R::NonNegative: {
                    const vb::Checked<double> v = vb::ValDouble(box.text);
                    // The sign is dropped and not refused: -2.5 is stored as 2.5.
                    if (v.ok()) StoreText(param, vb::PlainNumber(std::fabs(v.value)));
                    return;
                }
                case R::SignForm:
                    StoreText(param, vb::Trim(box.text));
                    return;
                case R::JogRes: {
                    // The box may hold more digits than a text of the value shows.
                    const vb::Checked<double> v = vb::ValDouble(box.text);
                    // Written straight to the member, past StoreText and its text form. std::get
                    // throws if the member is not a double, so a JogRes row must point to one.
                    if (v.ok()) *std::get<double*>(param) = v.value;
                    return;
                }
                default:
                    break;
            }
            // An entry that does not fit ends here, before the repairs, and the old value stays.
            if (!StoreText(param, box.text)) return;
            if (row.repair == R::Chords) {
                const double v = NumberOf(param);
                // The same limits as on load, but the box is corrected too, so dialog and set
                // agree afterwards.
                if (v > 7200 || v < 4) {
                    SetNumber(param, 360);
                    dialog.SetText(row.control, "360");
                }
            } else if (row.repair == R::StepsPerDeg && NumberOf(param) == 0) {
                SetNumber(param, 80);
            }
            return;
        }
        case K::Flag10:
            SetNumber(param, dialog.c(row.control).value);
            return;
        case K::FlagBool:
            SetNumber(param, dialog.c(row.control).value != 0 ? -1 : 0);
            return;
        case K::Options:
            // The first selected option decides. If none is selected, which leaveWhenNone makes
            // possible, the parameter keeps its value.
            for (const FieldOption& o : row.options) {
                if (!dialog.Selected(o.control)) continue;
                StoreText(param, o.code);
                // The step-rate cap follows from the controller, so it is set together with it:
                // "QB710" gives 150000, the other two codes give 32760.
                if (row.repair == R::ToStepRate) p.MaxStepRate = o.code == "QB710" ? 150000 : 32760;
                // Keeps the type's name in step with its number: "1" gives "rotary", "2" gives
                // "spindle", and "0" gives an empty name.
                if (row.repair == R::ToAxis4Name)
                    p.Axis4TypeName = o.code == "1" ? "rotary" : o.code == "2" ? "spindle" : "";
                return;
            }
            return;
    }
}

}  // namespace qv
