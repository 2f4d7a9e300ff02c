/*
 * Opens the About box from the Help menu and checks its controller line for a QB710 and for a
 * card. The recording screen keeps each box shown, while the card channel supplies queued replies
 * and records what was written to it.
 */
#include "app/mainwin/about.h"

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "tests/link/recording_card_channel.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

class About : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    test::RecordingScreen screen;
    test::RecordingCardChannel card;
};

// The firmware line appears only once gLink holds a version, and the card channel stays unused
// throughout.
TEST_F(About, QB710ShowsItsLibraryAndTheFirmwareOnceKnown) {
    gParams.ControllerType = "qb710";
    mnuHelpAbout_Click();
    ASSERT_EQ(screen.about.shown.size(), 1u);
    EXPECT_EQ(screen.about.shown[0].lblVersion, "Version 6.0.006");
    EXPECT_EQ(screen.about.shown[0].lblVXKENRev, "QB710 Dynamic Link Library v1.0");
    gLink.FirmwareVersion = "QB710 2.14";
    mnuHelpAbout_Click();
    EXPECT_EQ(screen.about.shown[1].lblVXKENRev, "QB710 Dynamic Link Library v1.0\r\nFirmware: QB710 2.14");
    EXPECT_TRUE(card.written.empty());
}

TEST_F(About, ACardIsAskedOnlyWhenConnected) {
    gParams.ControllerType = "korveld";
    mnuHelpAbout_Click();
    EXPECT_TRUE(card.written.empty());
    EXPECT_EQ(screen.about.shown[0].lblVXKENRev, "");

    gLink.ControllerStatus = 1;
    // The reply must be queued before the click, which sends the query and reads the answer while
    // building the box.
    card.replies.push_back("?1,32");
    mnuHelpAbout_Click();
    EXPECT_EQ(card.written, std::vector<std::string>{"?"});
    // The number after the comma is ten times the version: 32 gives 3.2, and 30 gives 3 without a
    // decimal.
    EXPECT_EQ(screen.about.shown[1].lblVXKENRev, "Vexlin Library v3.2");
    card.replies.push_back("?1,30");
    mnuHelpAbout_Click();
    EXPECT_EQ(screen.about.shown[2].lblVXKENRev, "Vexlin Library v3");
}

}  // namespace
}  // namespace qv
