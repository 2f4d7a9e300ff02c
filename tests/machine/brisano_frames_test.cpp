/*
 * Checks the drive's text protocol without any port: packets are built and turned into frames, raw
 * replies are split into a kind, an echo and a value, and fault codes become texts with an
 * overload flag. The tables use EXPECT inside their loops, so one failing row does not hide the
 * rows after it.
 */
#include "app/machine/brisano_frames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(BrisanoFrames, EveryCommandGoesOutAsTheDriveReadsIt) {
    BrisanoPacket fvr6, fvw25, fvw52;
    // These builders can refuse their arguments, so they return a bool and fill the last
    // parameter. A refusal ends the test here, before the table below copies the packets.
    ASSERT_TRUE(BuildFvrPacket(6, fvr6));
    ASSERT_TRUE(BuildFvwPacket(25, "6000", fvw25));
    ASSERT_TRUE(BuildFvwPacket(52, "2588.5", fvw52));
    // The two hex digits before the CR bring the sum of the characters after the colons to zero
    // modulo 256. For 01?1CLC01 the character codes add up to 516, which is 0x204, so the check is
    // 0x100 - 0x04 = FC.
    const struct {
        BrisanoPacket packet;
        const char* frame;
        const char* why;
    } cases[] = {
        {BuildClcPacket(0, 1), "::01?1CLC01FC\r", "connect"},
        {BuildClcPacket(1, 1), "::01?1CLC11FB\r", "stop"},
        {BuildClcPacket(1, 0), "::01?1CLC10FC\r", "run"},
        {BuildClcPacket(2, 0), "::01?1CLC20FB\r", "direction forward"},
        {BuildClcPacket(2, 1), "::01?1CLC21FA\r", "direction reverse"},
        {BuildClcPacket(3, 0), "::01?1CLC30FA\r", "fault reset"},
        {BuildClcPacket(0, 0), "::01?1CLC00FD\r", "disconnect"},
        {fvr6, "::01?1FVR006AB\r", "maximum frequency read: register zero-filled"},
        {BuildSmrPacket('1'), "::01?1SMR10C\r", "output frequency monitor"},
        {fvw25, "::01?1FVW025  60009F\r", "60.00 Hz: value right-justified in six blanks"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BrisanoFrame(c.packet), c.frame) << c.why;
    }
    // Eighteen characters are the prefix (6), the command (3), the register (3) and the value (6);
    // the cut leaves the check digits out.
    EXPECT_EQ(BrisanoFrame(fvw52).substr(0, 18), "::01?1FVW0522588.5") << "a six-character value fills the field";
}

TEST(BrisanoFrames, FieldsThatCannotBePlacedBuildNothing) {
    BrisanoPacket p;
    EXPECT_FALSE(BuildFvwPacket(25, "1234567", p)) << "seven-character value";
    EXPECT_FALSE(BuildFvwPacket(1000, "1", p)) << "four-digit register";
    EXPECT_FALSE(BuildFvrPacket(-1, p)) << "negative register";
    // The largest register and the longest value that fit, one step inside the two limits refused
    // above.
    EXPECT_TRUE(BuildFvwPacket(999, "123456", p));
}

TEST(BrisanoReplies, EachEchoGivesItsValueField) {
    // The echo is characters 7 to 9, and where the value starts depends on it: CLC at 10, SMR at
    // 11, FVR at 13. The rows ending in XX show that the check digits are not verified.
    const struct {
        std::string raw;
        BrisanoReply::Kind kind;
        const char* echo;
        const char* value;
        const char* why;
    } cases[] = {
        {"::01?1CLC01FC\r", BrisanoReply::Echo, "CLC", "01", "connect echo"},
        {"::01?1FVR006  9000XX\r", BrisanoReply::Echo, "FVR", "  9000", "register value, characters 13 to 18"},
        {"::01?1SMR1 60.00XX\r", BrisanoReply::Echo, "SMR", " 60.00", "monitor value, characters 11 to 16"},
        {"::01?1FVW025  6000XX\r", BrisanoReply::Echo, "FVW", "025", "echoed register"},
        {":::01?1CLC01FC\r", BrisanoReply::Echo, "CLC", "01", "a third colon is dropped"},
        {"\x05zz::01?1CLC01FC\r", BrisanoReply::Echo, "CLC", "01", "noise before the start is dropped"},
        {"::01?1CLC0", BrisanoReply::Echo, "CLC", "0", "a cut-off value is taken as far as it came"},
        {"::01?1CL", BrisanoReply::Unrecognised, "", "", "too short for the echo"},
        {"", BrisanoReply::Unrecognised, "", "", "no answer"},
        {"::01?1XYZ01FC\r", BrisanoReply::Unrecognised, "XYZ", "", "unknown echo"},
        {"::01?1CLC\xC1" "1FC\r", BrisanoReply::Unrecognised, "", "", "a byte above 0x7F"},
        {"::01%122\r", BrisanoReply::Fault, "", "", "fault reply"},
        {"::01%1", BrisanoReply::Unrecognised, "", "", "fault marker without its code"},
    };
    for (const auto& c : cases) {
        const BrisanoReply r = ParseBrisanoReply(c.raw);
        EXPECT_EQ(r.kind, c.kind) << c.why;
        // Echo and value are compared for echo rows only; what the other rows hold in those two
        // columns is not tested.
        if (c.kind == BrisanoReply::Echo) {
            EXPECT_EQ(r.echo, c.echo) << c.why;
            EXPECT_EQ(r.value, c.value) << c.why;
        }
    }
    EXPECT_EQ(ParseBrisanoReply("::01%122\r").faultCode, "22");
}

TEST(BrisanoReplies, FaultCodesGiveTheirTextsAndOverloadFlag) {
    const struct {
        const char* code;
        const char* text;
        // The flag goes by the code and not by the wording: over voltage is an overload in stop
        // mode (18) but not at constant speed (14).
        int overload;
    } cases[] = {
        {"00", "OK", 0},
        {"08", "baseblock", 0},
        {"09", "Over Current during Starting", 1},
        {"13", "Over Current during Blanking", 1},
        {"14", "Over Voltage during Constant speed", 0},
        {"17", "Over Current in stop mode", 1},
        {"18", "Over Voltage in stop mode", 1},
        {"19", "Low Voltage in stop mode", 0},
        {"22", "Motor overload", 1},
        {"24", "Over torque", 1},
        {"25", "Operation error", 0},
        {"26", "Setting error", 0},
        {"28", "Setting error", 0},
        {"29", "communication Setting error / Check sum", 0},
        {"30", "illegal communication command", 0},
        {"31", "Unknown Spindle Error.", 0},
        {"-1", "Unknown Spindle Error.", 0},
        {"A1", "Unknown Spindle Error.", 0},
    };
    for (const auto& c : cases) {
        // Starts at 0 for each row, so an overload found for one code cannot carry over to the
        // next.
        int32_t overload = 0;
        EXPECT_EQ(SpindleFaultText(c.code, overload), c.text) << c.code;
        EXPECT_EQ(overload, c.overload) << c.code;
    }
}

}  // namespace
}  // namespace qv
