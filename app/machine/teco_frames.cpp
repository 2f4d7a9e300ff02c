#include "app/machine/teco_frames.h"

namespace qv {

namespace {

struct ExceptionFunction {
    uint8_t code;
    const char* line;
};
constexpr ExceptionFunction kExceptionFunctions[] = {
    {0x83, "Function: Read"},
    {0x86, "Function: Write"},
    {0x88, "Function: Loop Test"},
    {0x8A, "Function: Complex Write"},
};

struct ExceptionCode {
    uint8_t code;
    const char* text;
};
constexpr ExceptionCode kExceptionCodes[] = {
    {0x51, "Function Code Error"},
    {0x52, "Register Encoding Error"},
    {0x53, "Data Quantity Error"},
    {0x54, "Data Setting Error"},
    {0x55, "Write Mode Error"},
};

uint8_t Byte(const std::string& s, size_t i) { return static_cast<uint8_t>(s[i]); }

}  // namespace

uint16_t Teco7300_CRC16Value(const std::string& bytes) {
    uint16_t crc = 0xFFFF;
    for (unsigned char c : bytes) {
        crc ^= c;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? static_cast<uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
    }
    return crc;
}

std::string Teco7300_CRC16(const std::string& frame) {
    const uint16_t crc = Teco7300_CRC16Value(frame);
    return {static_cast<char>(crc & 0xFF), static_cast<char>(crc >> 8)};
}

std::string TecoFrame(uint8_t function, const std::string& data) {
    std::string frame{static_cast<char>(kTecoSlave), static_cast<char>(function)};
    frame += data;
    return frame + Teco7300_CRC16(frame);
}

std::string TecoRegisterData(uint16_t reg, uint16_t second) {
    return {static_cast<char>(reg >> 8), static_cast<char>(reg & 0xFF), static_cast<char>(second >> 8),
            static_cast<char>(second & 0xFF)};
}

std::optional<uint16_t> TecoReadValue(const std::string& reply) {
    constexpr size_t kLength = 7;  // slave, function, count, two value bytes, CRC
    if (reply.size() < kLength) return std::nullopt;
    if (Byte(reply, 0) != kTecoSlave || Byte(reply, 1) != kTecoRead || Byte(reply, 2) != 2) return std::nullopt;
    if (Teco7300_CRC16(reply.substr(0, 5)) != reply.substr(5, 2)) return std::nullopt;
    return static_cast<uint16_t>(Byte(reply, 3) << 8 | Byte(reply, 4));
}

size_t TecoReplyLength(const std::string& bytes) {
    if (bytes.size() < 3) return 0;
    const uint8_t function = Byte(bytes, 1);
    size_t length = 0;
    if (function > 0x80) length = 5;  // slave, function, code, CRC
    else if (function == kTecoWrite) length = 8;  // the request's own frame
    else if (function == kTecoRead) length = 5 + Byte(bytes, 2);  // slave, function, count, data, CRC
    return length != 0 && bytes.size() >= length ? length : 0;
}

std::string TecoExceptionText(const std::string& reply) {
    if (reply.size() < 5 || Byte(reply, 1) <= 0x80) return "";
    std::string text;
    for (const auto& f : kExceptionFunctions)
        if (f.code == Byte(reply, 1)) text = std::string(f.line) + "\r\n\r\n";
    const uint8_t code = Byte(reply, 2);
    for (const auto& c : kExceptionCodes)
        if (c.code == code) return text + c.text;
    return text + "Unknown Error #" + std::to_string(code);
}

}  // namespace qv
