// The Pelorin encoder board beside a card: loading its counters from the
// card's, and the board library loaded from the program folder.
#include "app/link/encoder_sync.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/link/position_setting.h"
#include "app/link/state.h"
#include "app/mainwin/state.h"
#include "platform/encoder_board.h"
#include "sim/card_sim.h"
#include "sim/qb710_machine.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Ends in the address that SetUp puts in PelorinAddress, so the two must change together.
constexpr const char* kNotFound768 = "Pelorin encoder board not found at address 768";

// Writes each call down as one line of text, so a test can compare the calls, their arguments and
// their order in a single check.
class FakeEncoderBoard : public EncoderBoard {
public:
    bool Check(int16_t address, int16_t& found) override {
        calls.push_back("odlChk " + std::to_string(address));
        // Presence is told through `found` alone: the call itself succeeds even when the board is
        // absent.
        found = present ? 1 : 0;
        return true;
    }
    bool SetPos(int32_t axis, int32_t value) override {
        calls.push_back("odlSetPos " + std::to_string(axis) + " " + std::to_string(value));
        return true;
    }
    bool ClrPos(int32_t axis) override {
        calls.push_back("odlClrPos " + std::to_string(axis));
        return true;
    }
    bool present = true;
    std::vector<std::string> calls;
};

class EncoderSync : public ::testing::Test {
protected:
    void SetUp() override {
        ResetProgramState();
        // Controller, system and address together let SyncPelorin reach the board; the table of
        // cases below breaks one of them at a time.
        gParams.ControllerType = "marivo plus";
        gParams.PelorinAddress = 768;
        gMainWin.OSVersion = "win98";
        // Four different values, one of them negative, so that a swapped axis or a lost sign shows
        // in the recorded calls.
        card.SetCounter(sim::kX, 100);
        card.SetCounter(sim::kZ, -20);
        card.SetCounter(sim::kY, 300);
        card.SetCounter(sim::kA, 4);
    }
    void TearDown() override { ResetProgramState(); }

    RecordingScreen screen;
    sim::CardSim card;
    // Declared after the card it points to, so it is destroyed before it; the board's pair below
    // keeps the same order.
    Installed<DeviceChannel> installedCard{gDevices.deviceChannel, card};
    FakeEncoderBoard board;
    Installed<EncoderBoard> installedBoard{gDevices.encoderBoard, board};
};

TEST_F(EncoderSync, LoadsTheBoardWithTheCardsCountersAxisByAxis) {
    SyncPelorin();
    // The board numbers its axes X, Z, Y, A: Z's -20 goes to axis 2 and Y's 300 to axis 3. The
    // presence check comes before any load.
    EXPECT_EQ(board.calls, (std::vector<std::string>{"odlChk 768", "odlSetPos 1 100", "odlSetPos 2 -20",
                                                     "odlSetPos 3 300", "odlSetPos 4 4"}));
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

TEST_F(EncoderSync, WithoutABoardOrItsConditionsNothingIsAsked) {
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"QB710", [] { gParams.ControllerType = "QB710"; }},
        {"another system", [] { gMainWin.OSVersion = "WINVISTA"; }},
        {"no address", [] { gParams.PelorinAddress = 0; }},
    };
    for (const auto& [name, arrange] : cases) {
        SCOPED_TRACE(name);
        // Undoes the case before: with QB710 still set, the later cases would pass without testing
        // their own condition. The recorded calls and messages are not cleared, so they must stay
        // empty through the whole table.
        SetUp();
        arrange();
        SyncPelorin();
        EXPECT_TRUE(board.calls.empty());
        EXPECT_TRUE(screen.dialogs.Messages().empty());
        EXPECT_TRUE(card.Commands().empty());
    }
}

TEST_F(EncoderSync, ABoardThatDoesNotAnswerIsReportedOnceAndNotUsedAgain) {
    board.present = false;
    SyncPelorin();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, kNotFound768);
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbCritical);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, kSystemMessage);
    // The card's counters are not even read when no board answers.
    EXPECT_TRUE(card.Commands().empty());

    // The board would answer from here on, yet no second odlChk goes out: the failed check is
    // remembered, and the zeroing heeds it too.
    board.present = true;
    board.calls.clear();
    SyncPelorin();
    std::string y = "Y";
    ZeroAxis(y);  // zeroing an axis on the card clears the board's too, while it is there
    EXPECT_TRUE(board.calls.empty());
    EXPECT_EQ(screen.dialogs.Messages().size(), 1u);
}

TEST_F(EncoderSync, ZeroingAnAxisOnTheCardClearsTheBoardsCounter) {
    std::string y = "Y";
    ZeroAxis(y);
    // Y is the board's axis 3, as in the loading. No SyncPelorin ran first, and the clear goes out
    // without a check.
    EXPECT_EQ(board.calls, std::vector<std::string>{"odlClrPos 3"});
}

// The program's own library, loaded from the program folder.
class OdolinkFromTheProgramFolder : public EncoderSync {
protected:
    void SetUp() override {
        EncoderSync::SetUp();
        ::setenv("QVKWN_ODOLINK_LOG", folder.File("odolink.log").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QVKWN_ODOLINK_ADDRESS");
        ::unsetenv("QVKWN_ODOLINK_LOG");
        EncoderSync::TearDown();
    }
    TempFolder folder;
    // Built after the base class's members, so the library takes the place of the fake board
    // installed there.
    Installed<EncoderBoard> library{gDevices.encoderBoard, OdolinkLibrary()};
};

// The folder holds no library file here, and the operator gets the same message as for a board
// that does not answer.
TEST_F(OdolinkFromTheProgramFolder, AMissingLibraryFindsNoBoard) {
    SyncPelorin();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, kNotFound768);
}

TEST_F(OdolinkFromTheProgramFolder, TheBoardsCountersAreSetThroughTheLibrary) {
    // The file has to be in the folder, and the simulated board's address set to match
    // PelorinAddress, before SyncPelorin looks for them.
    std::filesystem::copy_file(QV_ODOLINK_SIM, folder.File("libodolink.so"));
    ::setenv("QVKWN_ODOLINK_ADDRESS", "768", 1);
    SyncPelorin();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    EXPECT_EQ(folder.Read("odolink.log"),
              "odlSetPos 1 100\nodlSetPos 2 -20\nodlSetPos 3 300\nodlSetPos 4 4\n");
}

}  // namespace
}  // namespace qv::test
