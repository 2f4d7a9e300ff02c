// Reading the probe: the status reply of each controller, its one retry, and
// the replies that must not pass for an open probe.
#include <gtest/gtest.h>

#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

// Checks how ProbeIsClear turns a controller's status reply into -1 for an open probe or 0 for a
// touching one, and into a limit flag handed back through its second argument. Tests start on the
// simulated board and call UseCard to go over to the card, whose input bits have the opposite
// sense. Several aim a prepared reply or a silence at the next status request, so the value read
// comes from that reply and not from the part. Doubtful input has to end as touching, because a
// false open would let a move carry on into the part.
class ProbeStatus : public ProbeFixture {
protected:
    // A wall far away: the probe reads open unless a reply says otherwise.
    void SetUp() override {
        ProbeFixture::SetUp();
        PlacePart(Part().Wall('X', 100, 1));
    }
};

// Input n sits at bit n + 7, so input 1 is 256 and input 8 is 32768. The word 264 is 256 + 8: bit
// 8 gives open, and bit 3 sets the flag without changing that result.
TEST_F(ProbeStatus, BoardInputBitsReadOpenWhenSetAndLimitsSetLimitHit) {
    struct Case {
        int32_t word;
        int16_t input;
        int16_t clear, limit;
        const char* why;
    } cases[] = {
        {256, 1, -1, 0, "input 1 is bit 8: set reads open"},
        {0, 1, 0, 0, "bit 8 clear reads touching"},
        {264, 1, -1, -1, "bit 3 is a limit input: open, and LimitHit"},
        {1, 1, 0, -1, "touching with a limit closed"},
        {32768, 8, -1, 0, "input 8 is bit 15"},
        {32768, 7, 0, 0, "another input's bit says nothing of this one"},
        {65535, 1, -1, -1, "every bit set"},
    };
    for (const Case& c : cases) {
        board.Faults().Aim('S', "S" + std::to_string(c.word));
        // Neither outcome is 5, so the check below also proves that the flag is written when no
        // limit is closed.
        int16_t limit = 5;
        EXPECT_EQ(ProbeIsClear(c.input, limit), c.clear) << c.why;
        EXPECT_EQ(limit, c.limit) << c.why;
    }
}

TEST_F(ProbeStatus, CardFieldTwoReadsTouchingWhenSet) {
    UseCard();
    struct Case {
        const char* reply;
        int16_t input;
        int16_t clear;
        const char* why;
    } cases[] = {
        {"S1,256", 1, 0, "the card's bit reads 1 while touching"},
        {"S1,0", 1, -1, "and 0 while open"},
        {"S1,255", 1, -1, "bits 0-7 are no limits on the card"},
        {"S1,32768", 8, 0, "input 8 is bit 15"},
        {"S1,256,7", 2, -1, "a third field is ignored"},
    };
    // The status is the second comma-separated field: "S1,256" yields 256, which reads touching
    // here although the same number from the board reads open.
    for (const Case& c : cases) {
        card.Faults().Aim('s', c.reply);
        ClearSent();
        int16_t limit = 5;
        EXPECT_EQ(ProbeIsClear(c.input, limit), c.clear) << c.why;
        EXPECT_EQ(limit, 0) << c.why;
        EXPECT_EQ(Sent(), (std::vector<std::string>{"s"})) << c.why;
    }
}

TEST_F(ProbeStatus, TheSimulatedProbeReadsAsEachControllerWiresIt) {
    // The same part on both: the board's bit is set while open, the card's
    // while touching, and both read the probe the same.
    PlacePart(Part(3).Wall('X', 1, 1));
    // The board has to come first, since nothing in the loop switches back from the card.
    for (bool onCard : {false, true}) {
        if (onCard) UseCard();
        int16_t limit = 0;
        StandAt(0.5f, 0, 0);
        EXPECT_EQ(ProbeIsClear(3, limit), -1) << onCard;
        StandAt(1, 0, 0);
        EXPECT_EQ(ProbeIsClear(3, limit), 0) << onCard;
    }
}

TEST_F(ProbeStatus, AnEmptyReplyIsAskedAgainExactlyOnce) {
    // A lost board reply leaves the response empty (after the link's own
    // question about the lost reply).
    board.Faults().AimSilence('S');
    int16_t limit = 0;
    EXPECT_EQ(ProbeIsClear(1, limit), -1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"S", "S"}));

    ClearSent();
    // One silence is used up by each request, so two are needed to leave the retry empty as well.
    board.Faults().AimSilence('S');
    board.Faults().AimSilence('S');
    EXPECT_EQ(ProbeIsClear(1, limit), 0) << "still empty after the retry: touching";
    EXPECT_EQ(Sent(), (std::vector<std::string>{"S", "S"}));

    UseCard();
    ClearSent();
    card.Faults().Aim('s', "");
    EXPECT_EQ(ProbeIsClear(1, limit), -1);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"s", "s"}));

    ClearSent();
    // On the card a 0 bit means open, so an empty reply taken as the number 0 would wrongly report
    // a clear probe.
    card.Faults().Aim('s', "");
    card.Faults().Aim('s', "");
    EXPECT_EQ(ProbeIsClear(1, limit), 0) << "an empty card reply must not read as open";
    EXPECT_EQ(Sent(), (std::vector<std::string>{"s", "s"}));
}

TEST_F(ProbeStatus, NoInputOrNoMachineSendsNothingAndReadsTouching) {
    struct Case {
        int16_t input;
        int16_t machineMode;
        const char* type;
        bool sends;
        const char* why;
    } cases[] = {
        {0, 1, "QB710", false, "input 0 is no input"},
        {9, 1, "QB710", false, "input 9 is no input"},
        {-1, 1, "QB710", false, "a negative input"},
        {1, 0, "QB710", false, "graphic mode only"},
        {1, 1, "KORVELD", true, "a controller that does not report the probe"},
    };
    for (const Case& c : cases) {
        // Both settings are written for each case, so the graphic mode of the fourth does not leak
        // into the fifth.
        gDisplay.MachineMode = c.machineMode;
        gParams.ControllerType = c.type;
        ClearSent();
        card.Commands();
        const size_t cardBefore = card.Commands().size();
        Installed useCard(gDevices.deviceChannel, card);
        int16_t limit = 5;
        EXPECT_EQ(ProbeIsClear(c.input, limit), 0) << c.why;
        EXPECT_EQ(limit, 0) << c.why;
        // A request on either link counts. The last case does send one and must still read
        // touching.
        const bool sent = !Sent().empty() || card.Commands().size() != cardBefore;
        EXPECT_EQ(sent, c.sends) << c.why;
    }
}

TEST_F(ProbeStatus, UnreadableRepliesReadTouchingWithoutLimit) {
    struct Case {
        const char* reply;
        const char* why;
    } board_cases[] = {
        {"S", "the letter alone"},
        {"S-1", "a negative status"},
        {"S70000", "beyond 16 bits"},
        {"S12,3", "two fields"},
        {"S 256", "a blank inside"},
        {"S256x", "trailing letters"},
        {"S2.5", "a fraction"},
        {"Q264", "another command's reply"},
    };
    // Several of these would read open if parsed loosely: 70000 cut to 16 bits is 4464, which has
    // bit 8 set, and 264 after the right letter gives open with a limit.
    for (const Case& c : board_cases) {
        board.Faults().Aim('S', c.reply);
        int16_t limit = 5;
        EXPECT_EQ(ProbeIsClear(1, limit), 0) << c.why;
        EXPECT_EQ(limit, 0) << c.why;
    }

    Case card_cases[] = {
        {"S1", "no field 2"},
        {"S1,", "field 2 empty"},
        {"S1,abc", "field 2 not a number"},
        {"S1,0x", "field 2 with letters"},
        {"1,0", "no reply letter"},
        {"#*!", "noise"},
    };
    UseCard();
    // "1,0" has a valid second field that would mean open, so the missing letter alone must reject
    // it.
    for (const Case& c : card_cases) {
        card.Faults().Aim('s', c.reply);
        int16_t limit = 5;
        EXPECT_EQ(ProbeIsClear(1, limit), 0) << c.why;
        EXPECT_EQ(limit, 0) << c.why;
    }
}

TEST_F(ProbeStatus, ACardThatDoesNotAnswerReadsTouching) {
    // A stale field 2 of an earlier reply must not be taken for the status.
    UseCard();
    // Both leftovers would read as open for input 1, so a result of 0 shows that neither was used.
    gLink.ISParam[2] = 0;
    gLink.CommandResponse = "S1,0";
    // Two covers the first request and its retry.
    card.Faults().noAnswer = 2;
    int16_t limit = 0;
    EXPECT_EQ(ProbeIsClear(1, limit), 0);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"s", "s"}));
}

}  // namespace
}  // namespace qv::test
