#pragma once
// The board's continuous-contour buffer: for every command on its way to the
// QB710, the policy decides whether to open or close a buffer, leave the
// command out, or send it inside the open buffer.
#include <string>

namespace qv {

struct CommandLookup;  // app/link/command_set.h

// Runs the policy for one command, as DriverSend looked it up. True when the
// policy has dealt with the command (sent it inside the buffer or left it
// out); false when it is still to be sent normally.
bool ContourPolicyTakes(const CommandLookup& command);

// Clears the contour record; sends nothing.
void ResetContourRecord();

}  // namespace qv
