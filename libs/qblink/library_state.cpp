#include "libs/qblink/library_state.h"

namespace qblink {

namespace {
LibraryState g_state;
}

LibraryState& State() { return g_state; }
void ResetLibraryState() { g_state = LibraryState{}; }

}  // namespace qblink
