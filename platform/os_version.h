#pragma once
// The operating system's version as the Windows version query reports it:
// the query's result (1 answered) and the major version number. Here the
// running kernel's release answers.

namespace qv {

struct OsVersionInfo {
    int result = 0;
    int major = 0;
};

OsVersionInfo QueryOsVersion();

}  // namespace qv
