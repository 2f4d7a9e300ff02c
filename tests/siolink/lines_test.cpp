// The line-state bits, the modem lines, break and the error flags. A
// pseudo-terminal has no modem lines and keeps no error counters.
#include "tests/siolink/siolink_pty.h"

namespace siolink::test {
namespace {

class SiolinkLines : public SiolinkPty {
protected:
    void SetUp() override {
        SiolinkPty::SetUp();
        ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    }
};

TEST_F(SiolinkLines, ReadBackGivesWhatSioDTRAndSioRTSRaisedNotTheLine) {
    // Both lines are up after the open, but the library did not raise them.
    EXPECT_EQ(SioDTR(kPort, 'R'), 0);
    EXPECT_EQ(SioRTS(kPort, 'R'), 0);
    EXPECT_EQ(SioDTR(kPort, 'S'), 1);
    EXPECT_EQ(SioRTS(kPort, 'S'), 1);
    EXPECT_EQ(SioDTR(kPort, 'R'), 1);
    EXPECT_EQ(SioRTS(kPort, 'R'), 2);
    EXPECT_EQ(SioDTR(kPort, 'C'), 1);
    EXPECT_EQ(SioDTR(kPort, 'R'), 0);
    EXPECT_EQ(SioRTS(kPort, 'R'), 2);

    // The bits belong to the record: a close and a new open keep them.
    ASSERT_EQ(SioDone(kPort), 1);
    ASSERT_EQ(SioReset(kPort, 1024, 1024), 0);
    EXPECT_EQ(SioRTS(kPort, 'R'), 2);
}

TEST_F(SiolinkLines, UnknownLettersAreMinus101) {
    EXPECT_EQ(SioDTR(kPort, 'X'), -101);
    EXPECT_EQ(SioRTS(kPort, 's'), -101);
    EXPECT_EQ(SioBrkSig(kPort, 'Z'), -101);
    EXPECT_EQ(SioBrkSig(kPort, 'D'), 0);
}

TEST_F(SiolinkLines, LinesThatCannotBeAskedReadOff) {
    EXPECT_EQ(SioCTS(kPort), 0);
    EXPECT_EQ(SioDSR(kPort), 0);
    EXPECT_EQ(SioRI(kPort), 0);
    EXPECT_EQ(SioDCD(kPort), 0);
    EXPECT_EQ(SioStatus(kPort, -1), 0);
}

}  // namespace
}  // namespace siolink::test
