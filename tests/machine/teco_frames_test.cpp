/*
 * Checks the Teco drive's serial frames without a port: building requests, taking the value out of
 * a read reply, and turning an exception reply into text. Frames follow the Modbus RTU pattern of
 * slave address, function, data and CRC. Expected requests are spelled out byte by byte, while
 * most replies are built with TecoFrame and then damaged where a case needs it.
 */
#include "app/machine/teco_frames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Builds the string from numbers because frames contain zero bytes, which would end a string made
// from a plain literal.
std::string Bytes(std::initializer_list<int> v) {
    std::string s;
    for (int b : v) s += static_cast<char>(b);
    return s;
}

TEST(TecoFrames, EveryRequestCarriesItsCrcLowByteFirst) {
    const struct {
        std::string frame;
        std::string golden;
        const char* why;
    } cases[] = {
        {TecoFrame(kTecoWrite, TecoRegisterData(0x0101, 9)), Bytes({1, 6, 1, 1, 0, 9, 0x19, 0xF0}), "run forward"},
        {TecoFrame(kTecoWrite, TecoRegisterData(0x0101, 8)), Bytes({1, 6, 1, 1, 0, 8, 0xD8, 0x30}), "stop"},
        {TecoFrame(kTecoWrite, TecoRegisterData(0x0101, 11)), Bytes({1, 6, 1, 1, 0, 0x0B, 0x98, 0x31}), "reverse"},
        {TecoFrame(kTecoRead, TecoRegisterData(0x0018, 1)), Bytes({1, 3, 0, 0x18, 0, 1, 0x04, 0x0D}), "limit read"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.frame, c.golden) << c.why;
}

TEST(TecoFrames, OnlyAWholeReadReplyCarriesData) {
    // The seven bytes are 1, 3, the count 2, 0x17, 0x70 and two CRC bytes; 0x1770 is 6000. Index 6
    // is therefore the last CRC byte, and cutting to five bytes removes the CRC alone.
    const std::string good = TecoFrame(kTecoRead, Bytes({2, 0x17, 0x70}));
    std::string badCrc = good;
    badCrc[6] ^= 0x01;
    const struct {
        std::string reply;
        std::optional<uint16_t> value;
        const char* why;
    } cases[] = {
        {good, 6000, "value from bytes 4 and 5"},
        {good + Bytes({0x55}), 6000, "a stray byte after the reply"},
        {badCrc, std::nullopt, "bad CRC"},
        {good.substr(0, 5), std::nullopt, "no CRC"},
        {TecoFrame(kTecoRead, TecoRegisterData(0x0018, 1)), std::nullopt, "the request echoed back: count 0"},
        {TecoFrame(0x83, Bytes({0x52, 0x17, 0x70})), std::nullopt, "exception"},
        {Bytes({2, 3, 2, 0x17, 0x70}) + Teco7300_CRC16(Bytes({2, 3, 2, 0x17, 0x70})), std::nullopt, "another slave"},
        {"", std::nullopt, "nothing"},
    };
    for (const auto& c : cases) EXPECT_EQ(TecoReadValue(c.reply), c.value) << c.why;
}

TEST(TecoFrames, ExceptionRepliesReadAsTheirTexts) {
    // An exception reply carries the request's function plus 0x80, so 0x83 answers a read (3) and
    // 0x86 a write (6). A code without a text of its own is shown by its number.
    const struct {
        int function, code;
        const char* text;
    } cases[] = {
        {0x83, 0x51, "Function: Read\r\n\r\nFunction Code Error"},
        {0x86, 0x52, "Function: Write\r\n\r\nRegister Encoding Error"},
        {0x88, 0x53, "Function: Loop Test\r\n\r\nData Quantity Error"},
        {0x8A, 0x54, "Function: Complex Write\r\n\r\nData Setting Error"},
        {0x90, 0x55, "Write Mode Error"},
        {0x86, 0x02, "Function: Write\r\n\r\nUnknown Error #2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TecoExceptionText(TecoFrame(static_cast<uint8_t>(c.function), Bytes({c.code}))), c.text);
    // An empty text means that no exception was found, as with the echo of a successful write
    // below.
    EXPECT_EQ(TecoExceptionText(Bytes({1, 0x86, 0x52, 0})), "") << "four bytes are not reported";
    EXPECT_EQ(TecoExceptionText(TecoFrame(kTecoWrite, TecoRegisterData(0x0101, 9))), "") << "a write's echo";
}

}  // namespace
}  // namespace qv
