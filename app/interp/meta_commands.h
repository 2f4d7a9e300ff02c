#pragma once
// Meta-command lines ("/*  {KEY}:  value") of a part program, read at load.
#include <cstdint>
#include <string>

namespace qv {

// Acts on the meta command of an upper-cased line beginning with "/"; true
// when the line held one. `ToolMetaAsked` records that the tool question of
// this program has been asked.
bool ReadCncMetaCommands(const std::string& line, int16_t& ToolMetaAsked);

}  // namespace qv
