#pragma once
// The question shown before each search of the find-part-edges window: what
// is about to be found and where the probe must stand first.
#include <string>

#include "app/probe/find_edges_window.h"

namespace qv {

struct FindEdgesInstruction {
    std::string title;
    std::string text;
};

// `xSide` is "left" or "right", `ySide` "front" or "back".
FindEdgesInstruction InstructionFor(FindEdgesMode mode, const std::string& xSide, const std::string& ySide,
                                    bool calibrating);

}  // namespace qv
