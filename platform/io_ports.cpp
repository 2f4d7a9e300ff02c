#include "platform/io_ports.h"

#if defined(__x86_64__) || defined(__i386__)
#include <sys/io.h>
#endif

namespace qv {

bool MayReachIoPorts() {
#if defined(__x86_64__) || defined(__i386__)
    // Asking for the printer port's three registers and giving them back at
    // once: the answer is the same for every port.
    constexpr unsigned long kPort = 0x378, kCount = 3;
    if (ioperm(kPort, kCount, 1) != 0) return false;
    ioperm(kPort, kCount, 0);
    return true;
#else
    return false;
#endif
}

}  // namespace qv
