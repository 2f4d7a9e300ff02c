#pragma once
// Storing into the table of named variables (gInterp.CncVarNames and
// CncVarValues). The table is filled by G28 (NAME)=value, by the meta-command
// reader's variable definitions and by homing; reading and substitution are
// in app/interp/cnc_variables.h.
#include <string>

namespace qv {

// Stores into the slot of that exact name or the first free one; a full table
// stores nothing and says nothing.
void StoreCncVar(const std::string& Name, float Value);

}  // namespace qv
