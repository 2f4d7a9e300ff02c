// Arbitrary bytes as a TECO 7300CV reply: a value comes only from a whole read
// reply of slave 1 with a good CRC, and an exception text only from a reply
// of at least five bytes whose function byte carries the exception bit.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/machine/teco_frames.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace qv;
    const std::string reply(reinterpret_cast<const char*>(data), size);
    if (const auto v = TecoReadValue(reply)) {
        if (size < 7 || data[0] != 1 || data[1] != 3 || data[2] != 2) std::abort();
        if (Teco7300_CRC16(reply.substr(0, 5)) != reply.substr(5, 2)) std::abort();
        if (*v != (data[3] << 8 | data[4])) std::abort();
    }
    const std::string text = TecoExceptionText(reply);
    if (!text.empty() && (size < 5 || data[1] <= 0x80)) std::abort();
    if (text.empty() && size >= 5 && data[1] > 0x80) std::abort();
    return 0;
}
