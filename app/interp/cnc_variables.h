#pragma once
// Named variables of part programs: G28 (NAME)=value assigns, a group (NAME)
// in a later block is replaced by the value, and names beginning "QV_" read
// machine parameters and tool data. The table holds 50 names and never
// empties while the program runs.
#include <cstdint>
#include <string>

#include "app/program/variable_table.h"

namespace qv {

// G28 (NAME)=value of gInterp.CurrentBlock into the table. Leaves ParsePos at
// the first blank after the "=".
void SetCNCVar();

// Value of a system variable or of a table variable (case ignored). An unknown
// name gives 0 and NotFound -1, with a message unless Silent is non-zero.
float GetSystemVariable(const std::string& Name, int16_t Silent, int16_t& NotFound);

// Replaces the "( )" groups after Marker ("" means "=") by their values, then
// normalises the text after an "=" or substitutes the "[ ]" groups from any
// other marker on.
void PreDecodeVariables(std::string& Block, const std::string& Marker);

// Replaces every "( )" group of gInterp.CurrentBlock by its value.
void DecodeVariables();

// Works out each "*" product inside a word: «X2*3 Y4» -> «X6Y4».
void MultiplyInBlock(std::string& Block);

// How a variable's value is written into a block: "0.0#########", negative
// values in "[ ]". `wholeAsPlain` writes a whole non-negative value without
// decimals.
std::string FormatVariableValue(float value, bool wholeAsPlain);

}  // namespace qv
