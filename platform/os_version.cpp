/*
 * Keeps the leading number of uname's release ("6.8.0" gives 6); failure yields zeros.
 */
#include "platform/os_version.h"

#include <sys/utsname.h>

#include <cstdlib>

namespace qv {

OsVersionInfo QueryOsVersion() {
    utsname name{};
    if (::uname(&name) != 0) return {};
    return {1, std::atoi(name.release)};
}

}  // namespace qv
