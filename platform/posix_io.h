#pragma once
// File-descriptor helpers shared by the platform's file and device code.
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace qv {

// Writes every byte, resuming after signals. False at the first write that
// fails or makes no progress; errno then tells why.
bool WriteAll(int fd, std::string_view bytes);

// The run-time error of that number with its text.
FileError FileErrorOf(int number);

// The VB file error for an errno value; `notFound` is the error number a
// missing entry means to the caller (a missing file when reading, a missing
// folder when creating).
FileError FileErrorFromErrno(int err, int notFound);

}  // namespace qv
