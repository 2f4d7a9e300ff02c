// Bytes through an open port: reading without waiting, the pushed-back byte,
// writing, and the queues.
#include "tests/siolink/siolink_pty.h"

namespace siolink::test {
namespace {

class SiolinkOpen : public SiolinkPty {
protected:
    void SetUp() override {
        SiolinkPty::SetUp();
        ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    }
};

TEST_F(SiolinkOpen, GetcGivesEachByteThenMinus100WithoutWaiting) {
    EXPECT_EQ(SioGetc(kPort), -100);
    DeviceSends(std::string("A\xff\x00", 3));
    EXPECT_EQ(SioRxQue(kPort), 3);
    EXPECT_EQ(SioGetc(kPort), 'A');
    EXPECT_EQ(SioGetc(kPort), 0xFF);
    EXPECT_EQ(SioGetc(kPort), 0);
    EXPECT_EQ(SioGetc(kPort), -100);
}

TEST_F(SiolinkOpen, APushedBackByteComesFirstAndIsNotCountedAsWaiting) {
    DeviceSends("B");
    EXPECT_EQ(SioUnGetc(kPort, 0x41), 0);
    EXPECT_EQ(SioRxQue(kPort), 1);
    EXPECT_EQ(SioGetc(kPort), 0x41);
    EXPECT_EQ(SioGetc(kPort), 'B');

    // Only the last of two is kept; a pushed-back 0 is none.
    DeviceSends("C");
    SioUnGetc(kPort, 'x');
    SioUnGetc(kPort, 0x100 + 'y');  // the low byte counts
    EXPECT_EQ(SioGetc(kPort), 'y');
    SioUnGetc(kPort, 0);
    EXPECT_EQ(SioGetc(kPort), 'C');
}

TEST_F(SiolinkOpen, GetsTakesAPushedBackByteAloneElseWhatHasArrived) {
    DeviceSends("hello");
    SioUnGetc(kPort, '>');
    char buffer[10] = {};
    EXPECT_EQ(SioGets(kPort, buffer, 10), 1);
    EXPECT_EQ(std::string(buffer, 2), std::string(">\0", 2));
    EXPECT_EQ(SioGets(kPort, buffer, 3), 3);
    EXPECT_EQ(std::string(buffer, 3), "hel");
    EXPECT_EQ(SioGets(kPort, buffer, 10), 2);
    EXPECT_EQ(std::string(buffer, 2), "lo");
    EXPECT_EQ(SioGets(kPort, buffer, 10), 0);
}

TEST_F(SiolinkOpen, NoCountOrNoBufferTouchesNothing) {
    DeviceSends("z");
    SioUnGetc(kPort, 'p');
    EXPECT_EQ(SioGets(kPort, nullptr, 0), 0);
    EXPECT_EQ(SioGets(kPort, nullptr, -5), 0);
    EXPECT_EQ(SioGets(kPort, nullptr, 4), -100);
    EXPECT_EQ(SioPuts(kPort, nullptr, 0), 0);
    EXPECT_EQ(SioPuts(kPort, nullptr, 3), -100);
    EXPECT_EQ(SioPuts(kPort, "abc", -1), 0);
    // Nothing was consumed or sent.
    EXPECT_EQ(SioGetc(kPort), 'p');
    EXPECT_EQ(SioGetc(kPort), 'z');
    EXPECT_EQ(SioTxQue(kPort), 0);
}

TEST_F(SiolinkOpen, RxClearDiscardsThePushedBackByteAndEverythingWaiting) {
    DeviceSends("abcdef");
    SioUnGetc(kPort, 'q');
    EXPECT_EQ(SioRxClear(kPort), 0);
    EXPECT_EQ(SioRxQue(kPort), 0);
    EXPECT_EQ(SioGetc(kPort), -100);
}

TEST_F(SiolinkOpen, PutcAndPutsWriteEveryByteValue) {
    EXPECT_EQ(SioPutc(kPort, 0x181), 0);  // the low byte
    std::string all;
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<char>(b));
    EXPECT_EQ(SioPuts(kPort, all.data(), 256), 256);
    EXPECT_EQ(DeviceReceives(257), "\x81" + all);
}

// A pseudo-terminal hands written bytes straight to the other side, so its
// output queue is always empty; what is checked here is that clearing the
// output leaves the input alone.
TEST_F(SiolinkOpen, TxClearLeavesTheReceivedBytes) {
    DeviceSends("in");
    ASSERT_EQ(SioPuts(kPort, "out", 3), 3);
    EXPECT_EQ(SioTxClear(kPort), 0);
    EXPECT_EQ(SioTxQue(kPort), 0);
    EXPECT_EQ(SioRxQue(kPort), 2);
}

}  // namespace
}  // namespace siolink::test
