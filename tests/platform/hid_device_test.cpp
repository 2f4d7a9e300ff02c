/*
 * Checks the HID layer with no board attached: report lengths worked out from a descriptor, errno
 * values turned into the program's own error codes, and the behaviour of a device that failed to
 * open. The first three tests call free functions on fixed input. The last one drives a real
 * system device object, and its later checks rest on the open having failed.
 */
#include "platform/hid_device.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace qv {
namespace {

TEST(HidDeviceTest, ReportLengthsFromTheDescriptor) {
    struct Case {
        const char* name;
        std::vector<uint8_t> descriptor;
        HidReportLengths lengths;
    };
    // Each expected length is the longest report's bytes plus one for the report id, counted even
    // when the descriptor has no ids: 64 bytes give 65. Ids are measured apart, so inputs of 8 and
    // 32 bytes give 33, not 41. In the bit-field row the pop brings back size 1, so 3 + 5 bits
    // fill one byte and the length is 2. A kind with no report stays 0.
    const Case cases[] = {
        {"vendor page, 64 bytes each way, no report ids",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01,  // usage page, usage, collection
          0x15, 0x00, 0x26, 0xFF, 0x00, 0x75, 0x08,  // logical 0..255, size 8
          0x95, 0x40, 0x09, 0x01, 0x81, 0x02,        // count 64, input
          0x95, 0x40, 0x09, 0x01, 0x91, 0x02,        // count 64, output
          0xC0},
         {65, 65, false}},
        {"numbered reports: the longest of each kind",
         {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
          0x85, 0x01, 0x95, 0x08, 0x81, 0x02,        // id 1: 8 bytes in
          0x85, 0x02, 0x95, 0x20, 0x81, 0x02,        // id 2: 32 bytes in
          0x85, 0x03, 0x95, 0x07, 0x91, 0x02,        // id 3: 7 bytes out
          0xC0},
         {33, 8, true}},
        {"bit fields round up to bytes; push/pop restores the size",
         {0x75, 0x01, 0x95, 0x03, 0x81, 0x02,        // 3 bits
          0xA4, 0x75, 0x08, 0x95, 0x02, 0x91, 0x02, 0xB4,  // 2 bytes out
          0x95, 0x05, 0x81, 0x03,                    // 5 more bits in
          0xC0},
         {2, 3, false}},
        {"truncated item is ignored, not read past the end", {0x75, 0x08, 0x96, 0x40}, {0, 0, false}},
        {"empty", {}, {0, 0, false}},
    };
    for (const Case& c : cases) {
        HidReportLengths l = ParseReportDescriptor(c.descriptor);
        EXPECT_EQ(l.input, c.lengths.input) << c.name;
        EXPECT_EQ(l.output, c.lengths.output) << c.name;
        EXPECT_EQ(l.numbered, c.lengths.numbered) << c.name;
    }
}

TEST(HidDeviceTest, ErrorTextsOfTheCodesTheTransportWatches) {
    EXPECT_EQ(HidErrorText(kHidErrInvalidHandle), "The handle is invalid.");
    EXPECT_EQ(HidErrorText(kHidErrDeviceNotConnected), "The device is not connected.");
    EXPECT_EQ(HidErrorText(0), "The operation completed successfully.");
}

// An errno of 0 means a lost device here, not success, so the mapping only makes sense after a
// call has failed.
TEST(HidDeviceTest, FailuresOfAnUnpluggedBoardAreDeviceNotConnected) {
    struct Case {
        const char* how;
        int err;
        int code;
    } cases[] = {
        {"read wait hung up (no errno from hidapi)", 0, kHidErrDeviceNotConnected},
        {"read after the device went", EIO, kHidErrDeviceNotConnected},
        {"write after the device went", ENODEV, kHidErrDeviceNotConnected},
        {"USB transfer cut off", ESHUTDOWN, kHidErrDeviceNotConnected},
        {"closed handle", EBADF, kHidErrInvalidHandle},
        {"no permission", EACCES, kHidErrGeneralFailure},
        {"write timed out", ETIMEDOUT, kHidErrGeneralFailure},
    };
    for (const Case& c : cases) EXPECT_EQ(HidErrorFromErrno(c.err), c.code) << c.how;
}

TEST(HidDeviceTest, SystemDeviceWithoutTheBoardIsNotFoundAndRefusesReports) {
    std::unique_ptr<HidDevice> device = CreateSystemHidDevice();
    // A vendor/product pair no real device uses.
    EXPECT_FALSE(device->Open(0xFFFF, 0xFFFE));
    EXPECT_FALSE(device->IsOpen());
    EXPECT_EQ(device->OutputReportLength(), 0);
    EXPECT_FALSE(device->WriteReport(std::string(9, '\0')));
    // Asked before the read below, so the code is the one left by the refused write; ReadReport
    // returns its code directly.
    EXPECT_EQ(device->LastError(), kHidErrInvalidHandle);
    std::string report;
    EXPECT_EQ(device->ReadReport(report, 10), kHidErrInvalidHandle);
}

}  // namespace
}  // namespace qv
