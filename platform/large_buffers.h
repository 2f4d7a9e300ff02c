#pragma once
// Buffers the size of a whole part program (the file read at a load or at a
// run's end, the editor's text: tens of megabytes) come from the system and
// go back to it when freed. By default the C library raises its threshold for
// that once the first such buffer is freed and serves later ones from its
// heap, which keeps them: after a run the process would hold a program's size
// more than after the load.
#include <cstddef>

namespace qv {

// Called once at start, before such buffers are taken.
void ReturnLargeBuffersWhenFreed();

// Asks for the system's large pages behind a buffer about to be filled for
// the first time: a program's file in 4 KiB pages is thousands of page
// faults, each a trip into the kernel (dear on a virtual machine). Only the
// whole large pages inside the buffer are concerned; smaller buffers and
// systems without large pages are left as they are.
void UseLargePages(void* buffer, size_t bytes);

}  // namespace qv
