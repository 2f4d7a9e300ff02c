#include "app/interp/meta_commands.h"

namespace qv {

// The meta commands come with their reader; until then such a line is a
// comment and nothing more.
bool ReadCncMetaCommands(const std::string&, int16_t&) { return false; }

}  // namespace qv
