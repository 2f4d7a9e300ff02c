/*
 * Gives every caller the same in-process clipboard, made on first use.
 */
#include "platform/clipboard.h"

namespace qv {

Clipboard& SilentClipboard() {
    static MemoryClipboard silent;
    return silent;
}

}  // namespace qv
