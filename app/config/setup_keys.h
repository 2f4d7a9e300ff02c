#pragma once
// The setup file's keys: which field each one carries, how its value is read
// and in which form it is written. The writer produces the written keys in
// table order; the records of the outputs and tools follow them.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "app/config/state.h"

namespace qv {

using SetupField = std::variant<std::monostate, int16_t MachineParameterSet::*, int32_t MachineParameterSet::*,
                                float MachineParameterSet::*, double MachineParameterSet::*,
                                std::string MachineParameterSet::*>;

enum class SetupRead {
    Number,        // lenient number into the field's kind
    Lower,         // text, lower case
    AsIs,          // text unchanged
    Boolean,       // "True"/"False" or a number; other text is a type error
    Flag,          // 1 only for exactly "1"
    XOrigin, YOrigin, ZOrigin,
    Axis4,         // name and kind of the fourth axis
    StepsPerDeg,   // 0 becomes 80
    Ignored,       // "version"
};

enum class SetupForm {
    Signed,        // " 1", "-.25", " 1E-05"
    Plain,         // "1", "-0.25"
    Boolean,       // "True" / "False"
    Text,
    FirstLetter,   // the comm settings keep only their parity letter
    Word,          // origins: " Left", " Front", " Top" ...
    Zero,          // "version": always "0"
    NotWritten,    // read only
};

struct SetupKey {
    const char* key;
    SetupField field;
    SetupRead read;
    SetupForm form;
};

// Keys 1..130 in the writer's order, then the read-only keys.
const std::vector<SetupKey>& SetupKeyTable();

// The row for a lower-case key, the first when two rows share it; null for a
// key the table does not hold.
const SetupKey* FindSetupKey(const std::string& key);

// "measured jog move" followed by the digit 1..6.
constexpr const char* kMeasuredJogMoveKey = "measured jog move";

}  // namespace qv
