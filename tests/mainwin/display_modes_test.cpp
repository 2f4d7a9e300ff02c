// The operating modes: the three option buttons and CheckProgMode.
#include "app/display/readout.h"
#include "app/mainwin/display_modes.h"

#include <cstdio>
#include <optional>

#include "tests/mainwin/board_fixture.h"

namespace qv::test {
namespace {

// The off-line notice is recognised by its box title, the offer to turn on machine mode by its
// message text.
constexpr const char* kOffline = "Controller is OffLine";
constexpr const char* kTurnOn = "This feature requires Machine Mode.  Turn on Machine Mode?";

class Modes : public BoardFixture {};

TEST_F(Modes, EachButtonSetsTheFlagsAndThePictures) {
    struct Case {
        void (*click)();
        int16_t machine, graphics;
        const char *drawn, *machined;
    };
    const Case cases[] = {
        {optMachineMode_Click, 1, 0, "nograph.ico", "mach.ico"},
        {optMachandGraphMode_Click, 1, 1, "graph.ico", "mach.ico"},
        {optGraphicsMode_Click, 0, 1, "graph.ico", "nomach.ico"},
    };
    // The clicks follow one another without a reset, so each button has to set both flags and both
    // pictures itself, whatever mode the one before left. Panel 3 shows the graphics state and
    // panel 4 the machine state.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drawn);
        c.click();
        EXPECT_EQ(gDisplay.MachineMode, c.machine);
        EXPECT_EQ(gDisplay.GraphicsMode, c.graphics);
        EXPECT_EQ(Picture(3), folder.File(c.drawn));
        EXPECT_EQ(Picture(4), folder.File(c.machined));
    }
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(Modes, MachineWithoutAControllerFallsBackToGraphic) {
    gLink.ControllerStatus = 0;
    GraphicMode();
    // The first click already falls back to graphic mode, so the second button starts from the
    // same state. Clearing the boxes makes the count of one hold for each button.
    for (void (*click)() : {optMachineMode_Click, optMachandGraphMode_Click}) {
        dialogs.Clear();
        click();
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].title, kOffline);
        EXPECT_EQ(gDisplay.MachineMode, 0);
        EXPECT_EQ(gDisplay.GraphicsMode, 1);
        EXPECT_EQ(Picture(4), folder.File("nomach.ico"));
    }
}

TEST_F(Modes, ASwitchEndsTheRunZeroesTheOffsetsAndTakesTheDrawnPosition) {
    gDisplay.MachineMode = gDisplay.GraphicsMode = 1;
    gInterp.ProgramRunning = -1;
    // In Both the drawn tool stands at the work position.
    gLink.mxpos = 2;
    gLink.XOffset = 1.5f;
    gLink.mapos = 5;
    gLink.AOffset = -2;
    // The targets are position plus offset, 2 + 1.5 = 3.5 for X and 5 - 2 = 3 for A. The sums must
    // be taken before the offsets are zeroed, or the targets would come out as 2 and 5.
    optGraphicsMode_Click();
    EXPECT_EQ(gInterp.ProgramRunning, 0);
    EXPECT_EQ(gLink.XOffset, 0);
    EXPECT_EQ(gLink.AOffset, 0);
    EXPECT_EQ(gLink.XTarget, 3.5f);
    EXPECT_EQ(gLink.ATarget, 3);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "3.5000");
    // Leaving machine mode switches every output off (the QB710 inverts).
    const std::vector<std::string> off = {"C1,1", "C2,1", "C3,1", "C4,1", "C5,1", "C6,1", "C7,1", "C8,1"};
    EXPECT_EQ(Outputs(), off);

    // From Graphic the targets are where the drawing left the tool.
    gDisplay.XGraphPos = 0.25f;
    // Already in graphic mode, a second click takes XGraphPos, 0.25, and no longer the machine's
    // mxpos, which is still 2.
    optGraphicsMode_Click();
    EXPECT_EQ(gLink.XTarget, 0.25f);
}

TEST_F(Modes, MachineModeTakesTheMachinePosition) {
    GraphicMode();
    gLink.mxpos = 1.25f;
    gLink.mypos = -0.5f;
    gLink.mzpos = 0.75f;
    // The machine's position goes both to the link's targets and to the interpreter's parameters,
    // so the two agree when the mode starts.
    optMachineMode_Click();
    EXPECT_EQ(gLink.XTarget, 1.25f);
    EXPECT_EQ(gLink.YTarget, -0.5f);
    EXPECT_EQ(gInterp.XParam, 1.25f);
    EXPECT_EQ(gInterp.ZParam, 0.75f);
    ShowReadout();  // as the window shows it
    EXPECT_EQ(gDisplay.lblCounterX, "1.2500");
}

TEST_F(Modes, AMissingPictureLeavesThePanelAsItWas) {
    // Machine mode comes first so that panel 4 holds mach.ico. With nomach.ico gone the mode still
    // changes to graphic, and the old picture stays because there is nothing to load in its place.
    optMachineMode_Click();
    std::remove(folder.File("nomach.ico").c_str());
    optGraphicsMode_Click();
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(Picture(4), folder.File("mach.ico"));
}

TEST_F(Modes, CheckProgModeGoesOnOnlyWithMachineMode) {
    struct Case {
        const char* name;
        int16_t status, machine;
        std::optional<int> answer;
        // Three outcomes are told apart: 1 to go on, 0 when the controller is off line, and no
        // value at all when the operator cancels the question.
        std::optional<int16_t> result;
        int16_t machineAfter;
        const char* asked;
    };
    const Case cases[] = {
        {"off line", 0, 0, std::nullopt, int16_t{0}, 0, kOffline},
        {"graphic, OK", 4, 0, vbOK, int16_t{1}, 1, kTurnOn},
        {"graphic, Cancel", 4, 0, vbCancel, std::nullopt, 0, kTurnOn},
        {"machine", 4, 1, std::nullopt, int16_t{1}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.Clear();
        gLink.ControllerStatus = c.status;
        gDisplay.MachineMode = c.machine;
        // Exactly one of the two modes is on at the start of a case, so an accepted question has
        // to switch the machine flag from 0 to 1.
        gDisplay.GraphicsMode = 1 - c.machine;
        if (c.answer) dialogs.Answer(*c.answer);
        EXPECT_EQ(CheckProgMode(), c.result);
        EXPECT_EQ(gDisplay.MachineMode, c.machineAfter);
        if (c.asked == nullptr) {
            EXPECT_TRUE(dialogs.Messages().empty());
        } else {
            ASSERT_EQ(dialogs.Messages().size(), 1u);
            const RecordedBox box = dialogs.Messages()[0];
            // This compares pointers, not words. It works because the table holds kOffline itself;
            // the same text written out again in the table could have another address and would
            // then be looked for in the wrong field.
            EXPECT_EQ(c.asked == kOffline ? box.title : box.text, c.asked);
        }
    }
}

}  // namespace
}  // namespace qv::test
