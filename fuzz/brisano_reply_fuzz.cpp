// Arbitrary bytes as a Brisano 100 reply: the reader takes any of them apart
// without reading past the end; what it recognises is one of the four echoes
// with a value no longer than its field, or a fault with a two-character code
// whose text is found.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/machine/brisano_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    const std::string raw(reinterpret_cast<const char*>(data), size);
    const BrisanoReply r = ParseBrisanoReply(raw);
    if (r.text.size() > raw.size()) std::abort();
    switch (r.kind) {
        case BrisanoReply::Echo:
            if (r.echo != "SMR" && r.echo != "CLC" && r.echo != "FVR" && r.echo != "FVW") std::abort();
            if (r.value.size() > 6) std::abort();
            for (unsigned char c : r.text)
                if (c > 0x7F) std::abort();
            break;
        case BrisanoReply::Fault: {
            if (r.faultCode.size() != 2) std::abort();
            int32_t overload = 0;
            if (SpindleFaultText(r.faultCode, overload).empty()) std::abort();
            break;
        }
        case BrisanoReply::Unrecognised:
            break;
    }
    return 0;
}
