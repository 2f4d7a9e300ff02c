#pragma once
// The TECO 7300CV drive's Modbus RTU frames: slave 1, read holding registers
// (function 3) and write single register (function 6), CRC-16/MODBUS sent low
// byte first; and the reading of its replies.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace qv {

constexpr uint8_t kTecoSlave = 1;
constexpr uint8_t kTecoRead = 3;
constexpr uint8_t kTecoWrite = 6;

// CRC-16/MODBUS of the bytes: initial 0xFFFF, reflected polynomial 0xA001.
uint16_t Teco7300_CRC16Value(const std::string& bytes);
// The two CRC characters, low byte first.
std::string Teco7300_CRC16(const std::string& frame);
// Slave, function, data and the CRC.
std::string TecoFrame(uint8_t function, const std::string& data);
// The data of a read (register, quantity) or write (register, value), high
// bytes first.
std::string TecoRegisterData(uint16_t reg, uint16_t second);

// The register value of a read reply: slave 1, function 3, byte count 2 and
// a good CRC; anything else carries no data.
std::optional<uint16_t> TecoReadValue(const std::string& reply);

// The length of the whole reply the bytes begin with: 5 for an exception,
// 8 for a write's, 5 and its byte count for a read's; 0 while it has not all
// come, or for a function that is none of these.
size_t TecoReplyLength(const std::string& bytes);

// The text of an exception reply (second byte above 0x80, at least 5 bytes):
// the function's line and a blank line when it has one, then the code's text.
// Empty for any other reply.
std::string TecoExceptionText(const std::string& reply);

}  // namespace qv
