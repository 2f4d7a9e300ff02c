/*
 * Turns status numbers into fixed texts and formats messages into a caller's buffer under one size
 * limit.
 */
#include "libs/qblink/status_texts.h"

#include <cstdarg>
#include <cstdio>

#include "libs/qblink/library_state.h"

namespace qblink {

namespace {

// The position is the status number, so an entry added or removed in the middle would shift the
// meaning of those after it; kPresent, 22, must stay on "PRESENT".
const char* const kStatusTexts[kStatusCount] = {
    "",
    "NEGATIVE LIMIT CONTACTED",
    "POSITIVE LIMIT CONTACTED",
    "START",
    "MOVE ABORTED",
    "DONE",
    "VALID DATA",
    "SLAVE CHECK SUM ERROR",
    "",
    "SPECIFIED PROGRAM LABEL NOT FOUND",
    "PROGRAM ABORTED",
    "PROGRAM IS RUNNING",
    "INVALID COMMAND",
    "",
    "PARAMETER ERROR",
    "NO COMMAND",
    "NO MOVE PENDING",
    "MOVE PENDING",
    "BAUD RATE CHANGE OK",
    "SLAVE TIMEOUT",
    "BUSY",
    "SLAVE BUFFER OVERFLOW",
    "PRESENT",
    "MASTER CHECK SUM ERROR",
    "MASTER BUFFER OVERFLOW",
    "SLAVE HARDWARE OVERFLOW",
    "INPUT INTERRUPT",
    "MASTER TIMEOUT",
    "ERROR - INVALID DATA",
    "PORT NOT AVAILABLE",
    "MEMORY FULL",
    "ADDRESS MISMATCH",
    "MOVE STOPPED",
};

}  // namespace

// kAmpersandReply (38) and kRegisterReply (82) lie beyond the table; the range check keeps them
// from indexing past its end.
const char* StatusText(int32_t status) { return status >= 0 && status < kStatusCount ? kStatusTexts[status] : ""; }

void WriteMessage(char* message, const char* format, ...) {
    va_list args;
    va_start(args, format);
    // A longer text is cut to kMessageSize - 1 characters and still terminated. The result is
    // dropped, so the caller is not told of the cut.
    std::vsnprintf(message, kMessageSize, format, args);
    va_end(args);
}

}  // namespace qblink
