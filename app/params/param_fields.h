#pragma once
// The machine-parameter dialog's field table: one row per control or option
// group that shows one parameter, with its page, how loading shows it and
// how Accept reads it back, and the step of each walk it belongs to.
// LoadSetupParams and Accept walk the rows in their own orders of steps; the
// few controls that are more than one parameter's mirror (the port lists,
// the drive selection, the backlash check) are steps of their own.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/config/state.h"

namespace qv {

class MachParamDialog;

using ParamPtr = std::variant<int16_t*, int32_t*, float*, double*, std::string*>;

enum class FieldKind {
    Text,      // a box showing the value as text; Accept reads its number (or text)
    Flag10,    // a check box of a 1/0 flag: 0 clears, 1 ticks, others leave it
    FlagBool,  // a check box of a -1/0 Boolean: ticked when non-zero
    Options,   // an option group: the option whose code is the value
};

enum class Repair {
    None,
    SignForm,     // shown as VB Str shows it (" 1")
    Chords,       // outside 4..7200 becomes 360
    StepsPerDeg,  // 0 becomes 80 (load and Accept)
    AccelTime,    // 0 becomes 1 (load only)
    GearRpm,      // 0 becomes 120 (load only)
    JogRes,       // shown snapped to whole X steps
    ExtraDelay,   // read leniently; a change marks the setup changed; outside 0..1 becomes 0
    OneDecimal,   // stored rounded to one decimal
    NonNegative,  // stored as its absolute value
    LimitPos,     // not read back after a units switch
    ToAxis4Name,  // the option also names the axis-4 type
    ToStepRate,   // the controller option also sets the step-rate cap
    ToFallback,   // a value matching no option is stored as the fallback's code
};

struct FieldOption {
    std::string control;
    std::string code;  // the parameter's value as text (upper case for texts)
};

struct FieldRow {
    std::string control;  // the box, the check box, or the option group's name
    int tab;              // 1..11
    FieldKind kind;
    ParamPtr (*param)(MachineParameterSet&);
    int loadStep;         // of LoadSetupParams, 1..15
    int acceptStep;       // of Accept, 1..28; 0 never read back here
    Repair repair = Repair::None;
    std::vector<FieldOption> options = {};
    // Options: a value matching no code leaves the group as it was, or
    // selects `fallback`.
    bool leaveWhenNone = false;
    std::string fallback = {};
};

const std::vector<FieldRow>& FieldTable();
const FieldRow* FindField(const std::string& control);

// The parameter as the table shows it in a box ("shown as text").
std::string ShownText(const ParamPtr& param);
// Stores the leading number of `text` (or the text itself) in the parameter,
// rounded to its type; false (and the parameter untouched) when the number
// does not fit.
bool StoreText(const ParamPtr& param, const std::string& text);

// One row into the dialog, and back.
void LoadField(MachParamDialog& dialog, const FieldRow& row);
void AcceptField(MachParamDialog& dialog, const FieldRow& row, bool unitsSwitched);

}  // namespace qv
