/*
 * Checks the simulated part that a touch probe meets, first as plain geometry, then through the
 * two simulators that carry it. A text is parsed into shapes and settings; Touching then judges a
 * point in part units and TouchingAtSteps one in motor steps. The board model reports contact in
 * its status word and lets the move run on, while the card model ends the move where contact
 * begins or ends.
 */
#include "sim/probe_part.h"

#include <gtest/gtest.h>

#include "sim/card_sim.h"
#include "sim/qb710_machine.h"

namespace qv::sim {
namespace {

// A point exactly on a surface touches, and the tip adds half its diameter: with tip=0.5 the
// pocket wall at X 4 is met from 3.75. At a corner the straight distance counts: for tip=1, (4.25,
// 2.25) is 0.35 from the corner (4, 2), within the radius of 0.5, while (4.4, 2.4) is 0.57 away.
TEST(ProbePart, ShapesTouchWhereTheirMaterialIs) {
    struct Case {
        const char* part;
        double x, y, z;
        bool touching;
        const char* why;
    } cases[] = {
        {"wall=X>2.5", 2.4, 0, 0, false, "short of the wall"},
        {"wall=X>2.5", 2.5, 0, 0, true, "on it"},
        {"wall=X>2.5", 9, 0, 0, true, "pushed through, the stylus still gives"},
        {"wall=Y<-1", 0, -0.9, 0, false, "material below Y -1"},
        {"wall=Y<-1", 0, -1, 0, true, "material below Y -1"},
        {"wall=Z<0", 5, 5, 0.001, false, "above a surface"},
        {"wall=Z<0", 5, 5, 0, true, "on the surface"},
        {"wall=X>1,0.5", 2, 0, 0.6, false, "above the wall's top"},
        {"pocket=0,0,4,2", 2, 1, 0, false, "inside the pocket"},
        {"pocket=0,0,4,2", 4, 1, 0, true, "its +X wall"},
        {"pocket=0,0,4,2", 2, 0, 0, true, "its -Y wall"},
        {"pocket=0,0,4,2;tip=0.5", 3.75, 1, 0, true, "the tip reaches the wall first"},
        {"pocket=0,0,4,2;tip=0.5", 3.7, 1, 0, false, "short of it"},
        {"boss=0,0,4,2", 5, 1, 0, false, "beside the boss"},
        {"boss=0,0,4,2", 4, 1, 0, true, "on its side"},
        {"boss=0,0,4,2;tip=1", 4.25, 2.25, 0, true, "a corner within the tip's radius"},
        {"boss=0,0,4,2;tip=1", 4.4, 2.4, 0, false, "a corner outside it"},
        {"boss=0,0,4,2,-1", 2, 1, 0, false, "above the boss's top"},
        {"roundpocket=1,1,2", 2.9, 1, 0, false, "inside the bore"},
        {"roundpocket=1,1,2", 1, 3, 0, true, "its wall"},
        {"roundboss=1,1,2", 1, -1, 0, true, "its side"},
        {"roundboss=1,1,2;tip=0.5", 1, 3.3, 0, false, "out of reach"},
        {"roundboss=1,1,2;tip=0.5", 1, 3.25, 0, true, "the tip touches"},
        {"wall=X>5;boss=0,0,1,1", 0.5, 0.5, 0, true, "any shape touches"},
    };
    for (const Case& c : cases) {
        ProbePart part;
        std::string error;
        ASSERT_TRUE(ParseProbePart(c.part, part, error)) << c.part << ": " << error;
        EXPECT_EQ(part.Touching(c.x, c.y, c.z), c.touching) << c.part << ": " << c.why;
    }
}

TEST(ProbePart, ReadsItsSettingsAndRefusesBadEntries) {
    ProbePart part;
    std::string error;
    ASSERT_TRUE(ParseProbePart("input=3;scale=100,-200,300;tip=0.25;pocket=0,0,1,1", part, error)) << error;
    EXPECT_EQ(part.probeInput, 3);
    EXPECT_EQ(part.stepsPerUnit[1], -200);
    EXPECT_EQ(part.tipDiameter, 0.25);
    ASSERT_EQ(part.shapes.size(), 1u);
    EXPECT_TRUE(part.TouchingAtSteps(100, 0, 0)) << "X 1 at 100 steps a unit";
    EXPECT_TRUE(ParseProbePart("", part, error)) << "nothing: no shapes";

    // The last text starts with a good pocket: one bad entry is enough to refuse the whole text.
    for (const char* bad : {"input=0", "input=9", "input=1.5", "scale=0", "scale=1,2", "tip=-1", "wall=X=2",
                            "wall=W>2", "wall=X>", "pocket=0,0,1", "boss=a,0,1,1", "roundboss=0,0,0",
                            "roundpocket=0,0,-1", "ring=0,0,1", "pocket=0,0,1,1;x"}) {
        EXPECT_FALSE(ParseProbePart(bad, part, error)) << bad;
        EXPECT_NE(error.find("bad entry"), std::string::npos) << bad;
    }
}

// Input 1 is bit 8 (256) and input 2 is bit 9 (512). So 768 means both are set, and 512 means
// contact has cleared the probe's bit while input 2 keeps its own.
TEST(ProbePart, TheBoardClearsTheProbeBitWhileTouching) {
    Qb710Machine m;
    m.SetInput(2, true);
    EXPECT_EQ(m.Execute("S", 0).payload, "S512") << "no part: the inputs as set";
    ProbePart part;
    part.probeInput = 1;
    part.Wall('X', 1, 1);
    m.SetProbePart(part);
    EXPECT_EQ(m.Execute("S", 0).payload, "S768") << "open: bit 8 set";
    m.Execute("V2000", 0);
    m.Execute("M4000,0,0,0", 0);
    // At 2000 steps a second X stands at 1998 here, two steps short of the wall, and at 3000 when
    // asked again at 1.5 s.
    m.Advance(0.999);
    EXPECT_EQ(m.Execute("S", 0.999).payload, "S768");
    m.Advance(1.5);
    EXPECT_EQ(m.Execute("S", 1.5).payload, "S512") << "the board runs on through the wall, touching";
    // X now counts 0, which would be short of the wall. Contact follows the motor's position, not
    // its counter; otherwise the word would return to 768.
    m.Execute("L0,0,0,0", 1.5);
    EXPECT_EQ(m.Execute("S", 1.5).payload, "S512") << "loading the counters does not move the part";
    m.ClearProbePart();
    EXPECT_EQ(m.Execute("S", 1.5).payload, "S512");
}

TEST(ProbePart, TheCardStopsAMoveWhereTheProbesStateChanges) {
    CardSim card;
    std::string line;
    auto ask = [&](const std::string& command) {
        card.WriteLine(command);
        card.ReadLine(line);
        return line;
    };
    EXPECT_EQ(ask("s"), "S1,65280") << "no part: inputs not active read 1";
    ProbePart part;
    part.probeInput = 2;
    part.Wall('Y', 1, 1);
    card.SetProbePart(part);
    // 65280 is bits 8 to 15 all set; without bit 9 (512) it is 64768. The card sets the bit on
    // contact, where the board clears it.
    EXPECT_EQ(ask("s"), "S1,64768") << "open: bit 9 clear";
    EXPECT_EQ(ask("m0,0,4000,0"), "M1,51") << "stopped by the probe";
    EXPECT_EQ(card.Counter(kY), 2000);
    EXPECT_EQ(ask("s"), "S1,65280") << "touching: bit 9 set";
    // Losing contact ends a move just as making it does, so Y rests one step off the wall.
    EXPECT_EQ(ask("m0,0,-4000,0"), "M1,51") << "backing off stops at the first open step";
    EXPECT_EQ(card.Counter(kY), 1999);
    EXPECT_EQ(ask("m500,0,0,0"), "M1,0") << "a move along the wall runs to its end";
    EXPECT_EQ(card.Counter(kX), 500);
}

}  // namespace
}  // namespace qv::sim
