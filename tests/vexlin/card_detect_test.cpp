// Finding the card at its base, at either layout, and no port touched before.
#include <gmock/gmock.h>

#include "driver/vexlin/card_ports.h"
#include "tests/vexlin/driver_fixture.h"

namespace qv::vexlin::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct DetectCase {
    const char* name;
    sim::CardConfig card;
    uint32_t result;
    uint8_t outputMode;
    uint16_t port2;  // where an auxiliary output lands afterwards
};

class DetectTest : public ::testing::TestWithParam<DetectCase> {};

TEST_P(DetectTest, AnswerModeAndLayoutInForce) {
    const DetectCase& c = GetParam();
    sim::SimPc pc(c.card);
    VexlinLoad(pc);
    CallResult r = Call(kDetectCard, {c.card.base});
    EXPECT_EQ(r.Field(1), c.result);
    EXPECT_EQ(r.Field(0), c.card.base);
    EXPECT_EQ(g.card.outputMode, c.outputMode);
    EXPECT_EQ(g.timing.stepMode, 0);
    pc.ClearRecords();
    Call(kSetAuxOutput, {1, 1});
    ASSERT_EQ(pc.writes.size(), 3u);  // mouse off, the output, mouse on
    EXPECT_EQ(pc.writes[1].port, c.port2);
    EXPECT_EQ(pc.writes[1].value, 0x04);
}

INSTANTIATE_TEST_SUITE_P(
    Cards, DetectTest,
    ::testing::Values(DetectCase{"LayoutA", {0x250, true, false, false}, 3, kModeCard, 0x252},
                      DetectCase{"BothLayouts", {0x250, true, true, false}, 4, kModeCard, 0x25E},
                      DetectCase{"OtherBase", {0x300, true, false, false}, 3, kModeCard, 0x302},
                      DetectCase{"OnlyLayoutB", {0x250, false, true, false}, 0, kModeNoCard, 0x252},
                      DetectCase{"NoCard", {0x250, false, false, false}, 0, kModeNoCard, 0x252},
                      DetectCase{"OutputAlreadyHigh", {0x250, true, true, true}, 0, kModeNoCard, 0x252}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DriverTest, CardTestFailsAtOnceWhenTheOutputIsHighAlready) {
    sim::SimPc stuck({0x250, true, false, true});
    VexlinLoad(stuck);
    Call(kDetectCard, {0x250});
    // Control words, the two counter loads and one load of counter 0, then one read.
    EXPECT_LT(stuck.reads, 10u);
    EXPECT_LT(stuck.Now(), 100'000);
}

TEST_F(DriverTest, BaseOutsideTheCardRangeIsRefusedWithoutProbing) {
    for (uint16_t base : {0x000, 0x0F0, 0x255, 0x3F8, 0x400, 0xFFF0}) {
        pc.ClearRecords();
        CallResult r = Call(kDetectCard, {base, 7});
        EXPECT_EQ(r.Field(1), 0u) << base;
        EXPECT_THAT(TouchedBesidesMouse(), IsEmpty()) << base;
        EXPECT_FALSE(CardReady());
    }
    // A refused base is a failed detection: the card found before is no
    // longer in force, and nothing drives its ports any more.
    ASSERT_EQ(Detect(0x250), 3u);
    CallResult r = Call(kDetectCard, {0x255});
    EXPECT_EQ(r.Field(1), 0u);
    EXPECT_FALSE(CardReady());
    EXPECT_EQ(g.card.outputMode, kModeNoCard);
    pc.ClearRecords();
    Call(kSetAuxOutput, {1, 1});
    Call(kLinearMove, {100, 0, 0, 0});
    EXPECT_THAT(TouchedBesidesMouse(), IsEmpty());
    EXPECT_EQ(pc.motor[0], 0);
}

// Sample fields for every function: plausible values that would move, switch
// or read something once a card is there.
std::vector<int64_t> SampleFields(uint16_t function) {
    switch (function) {
    case kArcMove: return {0, -100, 100, -100, 1, 0};
    case kSetAuxOutput: return {1, 1};
    case kKeyboardJog: return {400, 800, 0x4D, 0, 0, 0, 0};
    case kLinearMove: return {100, 50, 0, 0, 0};
    case kSelectPendantPort: return {1};
    case kSyncMove: return {10, 0, 0, 0, 20, 1, 0};
    case kSetMotorCurrent: return {3};
    case kSetOutputMode: return {2};
    case kPendantJog: return {400, 800, 0, 0, 0, 0, 0};
    default: return {1, 1, 1, 1, 1, 1, 1, 1};
    }
}

TEST_F(DriverTest, NoFunctionTouchesAPortBeforeTheCardIsFound) {
    for (uint16_t function = 0; function < kFunctionCount; ++function) {
        if (function == kDetectCard) continue;
        pc.ClearRecords();
        Call(function, SampleFields(function));
        EXPECT_THAT(TouchedBesidesMouse(), IsEmpty()) << "function " << function;
        EXPECT_THAT(WritesTo(0x64), ElementsAre(0xA7, 0xA8)) << function;
    }
    EXPECT_FALSE(CardReady());
}

}  // namespace
}  // namespace qv::vexlin::test
