#include "app/program/variable_table.h"

#include "app/interp/state.h"

namespace qv {

namespace {

// One pass: the first slot that holds the name or is free takes it. The
// table fills in order and no slot is ever freed, so this is the slot the
// name already has whenever it has one.
void PutCncVarFirstFit(const std::string& name, float value) {
    for (int i = 1; i <= kCncVarSlots; ++i) {
        if (gInterp.CncVarNames[i] == name || gInterp.CncVarNames[i].empty()) {
            gInterp.CncVarNames[i] = name;
            gInterp.CncVarValues[i] = value;
            return;
        }
    }
}

}  // namespace

void StoreCncVar(const std::string& Name, float Value) { PutCncVarFirstFit(Name, Value); }

}  // namespace qv
