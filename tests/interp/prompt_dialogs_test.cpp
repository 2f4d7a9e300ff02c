/*
 * Plays scripted operator acts into the yes/no box and the stop box and checks what each leaves in
 * the global run state. A case seeds the globals, queues its acts, loads a fresh dialog, shows it
 * and then compares the globals. The seeds must come before Load, which takes the single-step tick
 * from them, and the acts before the box is shown.
 */
#include <gtest/gtest.h>

#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/prompts/stop_dialog.h"
#include "app/prompts/yes_no_dialog.h"
#include "tests/interp/interp_fixture.h"

namespace qv::test {
namespace {

class PromptDialogs : public InterpTest {};

TEST_F(PromptDialogs, YesNoAnswersAndTheSingleStepBox) {
    struct Case {
        const char* name;
        int16_t singleStepBefore;
        std::initializer_list<YesNoAct> acts;
        // Answer 6 is yes and 7 is no. Tick toggles the box: from single step 1, Tick then Yes
        // leaves 0, while No leaves 0 without a Tick.
        int16_t answer, singleStepAfter;
    } cases[] = {
        {"yes keeps the ticked box", 1, {YesNoAct::Yes}, 6, 1},
        {"yes with the box unticked", 1, {YesNoAct::Tick, YesNoAct::Yes}, 6, 0},
        {"yes with the box ticked", 0, {YesNoAct::Tick, YesNoAct::Yes}, 6, 1},
        {"no clears single step even when ticked", 1, {YesNoAct::No}, 7, 0},
        {"the close box answers no and keeps single step", 1, {YesNoAct::CloseBox}, 7, 1},
        {"no window at all", 1, {}, 7, 1},
    };
    for (const Case& c : cases) {
        gInterp.SingleStep = c.singleStepBefore;
        // Neither answer is 0, so the 7 checked after Load must have been put there by Load; with
        // no acts at all it stays the result.
        gInterp.DialogAnswer = 0;
        screen_.yesNoDialog.Script(c.acts);
        YesNoDialog dialog;
        dialog.Load();
        EXPECT_EQ(gInterp.DialogAnswer, 7) << c.name;
        EXPECT_EQ(dialog.chkSingleStepMode, c.singleStepBefore == 1) << c.name;
        AskYesNo(dialog);
        EXPECT_EQ(gInterp.DialogAnswer, c.answer) << c.name;
        EXPECT_EQ(gInterp.SingleStep, c.singleStepAfter) << c.name;
        // An act left in the queue would carry over into the next case.
        EXPECT_EQ(screen_.yesNoDialog.PendingActs(), 0u) << c.name;
    }
    EXPECT_EQ(YesNoDialog{}.Caption, "Dialog Box");
    EXPECT_EQ(YesNoDialog{}.lblMessage, "Label1");
}

TEST_F(PromptDialogs, StopDialogContinueStopAndCloseBox) {
    struct Case {
        const char* name;
        std::initializer_list<StopAct> acts;
        int16_t running, singleStep, specialMoveMode;
    } cases[] = {
        {"continue", {StopAct::Continue}, -1, 1, 1},
        {"continue unticked", {StopAct::Tick, StopAct::Continue}, -1, 0, 1},
        {"stop", {StopAct::Stop}, 0, 0, 0},
        {"close box", {StopAct::CloseBox}, -1, 1, 1},
    };
    for (const Case& c : cases) {
        gInterp.ProgramRunning = -1;
        gInterp.SingleStep = 1;
        // Starts nonzero so that Stop is seen to clear it, while continuing or closing leaves it
        // at 1.
        gMotion.SpecialMoveMode = 1;
        screen_.stopDialog.Script(c.acts);
        StopDialog dialog;
        dialog.Load();
        EXPECT_TRUE(dialog.chkSingleStepMode);
        gScreen.stopDialog->ShowModal(dialog);
        EXPECT_EQ(gInterp.ProgramRunning, c.running) << c.name;
        EXPECT_EQ(gInterp.SingleStep, c.singleStep) << c.name;
        EXPECT_EQ(gMotion.SpecialMoveMode, c.specialMoveMode) << c.name;
        // Stopped() must agree with the run flag: true just for the case that ends with
        // ProgramRunning 0.
        EXPECT_EQ(dialog.Stopped(), c.running == 0) << c.name;
    }
    StopDialog design;
    EXPECT_EQ(design.Caption, "Diagnostics Message");
    EXPECT_EQ(design.Label1, "<DIAGNOSTICS PAUSE>");
}

}  // namespace
}  // namespace qv::test
