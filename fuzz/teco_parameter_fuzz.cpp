// Arbitrary bytes as the TECO parameter file "QZ Mill.CV7": every write it
// asks for goes to a register of the groups that are written, with a 16-bit
// value; a value that does not fit ends the list with an error, never wraps.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/machine/teco_parameter_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TecoParameterList list = ReadTecoParameterText(text);
    for (const TecoParameterWrite& w : list.writes)
        if (w.reg < 0 || w.reg > 99 + 99 + 129) std::abort();
    if (list.error != 0 && list.error != 6) std::abort();
    if (list.writes.size() > size) std::abort();
    return 0;
}
