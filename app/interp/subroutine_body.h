#pragma once
// Which lines of the program in the store a subroutine of it may run: from
// its label line, every line its flow can reach, whatever order its lines
// stand in and however many exits it has. A branch goes both ways (G26) or
// to its label (G27); a call comes back after its block; an M17 leaves the
// subroutine, and so do M02, M99 and G95, after which nothing of it runs.
#include <cstdint>
#include <optional>

namespace qv {

// Whether the subroutine that the G25 block at store line `callLine` calls
// (a label of the store) may run store line `line`; nullopt when that line
// calls no label of the store.
std::optional<bool> CalledSubroutineHolds(int32_t callLine, int32_t line);

}  // namespace qv
