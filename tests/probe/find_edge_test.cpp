// Searching along an angle: the whole approach, back-off and creep against
// the simulated part, on the board and on the card.
#include <gtest/gtest.h>

#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

class FindEdge : public ProbeFixture {};

TEST_F(FindEdge, FindsAWallOnTheBoardAndOnTheCard) {
    PlacePart(Part().Wall('X', 1, 1));
    for (bool onCard : {false, true}) {
        if (onCard) UseCard();
        StandAt(0, 0, 0);
        float x = -7, y = -7;
        EXPECT_EQ(FindEdgeAtAngle(1, 2, 0, 5, x, y, 0, -1, 0), -1) << onCard;
        EXPECT_NEAR(x, 1, 1.0 / kStepsPerUnit) << onCard;
        EXPECT_FLOAT_EQ(y, 0) << onCard;
        EXPECT_TRUE(Touching()) << "the creep ends on the edge";
        EXPECT_TRUE(Texts().empty());

        ExpectStaysPut();
    }
}

}  // namespace
}  // namespace qv::test
