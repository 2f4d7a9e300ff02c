// The find-part-edges window's own behaviour: the probe test, the key
// filter, the corrections of the operator's numbers, the calibration checks,
// what it remembers, the jog button, and the Reset/Log dialog of a centre.
#include "app/probe/find_edges_window.h"

#include <gtest/gtest.h>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/manual/view.h"
#include "app/probe/centre_result_dialog.h"
#include "app/probe/probe_windows.h"
#include "tests/probe/edges_fixture.h"

namespace qv::test {
namespace {

// Checks the window's behaviour around a search, with no part on the table: a test sets input 1 to
// open or touching, calls the handlers a click, key or timer tick would call, and reads back the
// controls, the message boxes and the commands the board received. Tests of a search answer No to
// its question, so they see the corrected numbers and the wording without any move. All tests work
// on the one shared window, which the fixture replaces and loads before each of them. Inside a
// test, Form_Load puts the boxes back before the next row is typed in.
class FindEdgesWindowTest : public EdgesFixture {
protected:
    // Nothing on the table: the probe reads as its input is set.
    void ProbeOpen(bool open) { board.Machine().SetInput(1, open); }
};

// Each call of the timer handler stands for one tick and takes one reading of the probe. The stage
// goes from 0 to 1 on open, to 2 on touching and to 3 on open again, so a probe stuck closed stays
// at 0 and one stuck open stays at 1.
TEST_F(FindEdgesWindowTest, TheProbeTestNeedsOpenTouchingOpenInThisOrder) {
    // Touching first: the test waits for an open probe.
    ProbeOpen(false);
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 0);
    ProbeOpen(true);
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 1);
    // The number box is locked from the first open reading on, so the input cannot be changed
    // halfway through the test.
    EXPECT_FALSE(w.c.txtInputNumber.enabled);
    EXPECT_TRUE(w.c.chkInputOn.value);
    EXPECT_TRUE(w.c.lblTapProbe.enabled);
    EXPECT_EQ(w.c.lblPointerTop, kPointerTapRowTop);
    // A second tick with the same reading must not advance the stage: it follows changes of the
    // probe, not the number of ticks.
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 1) << "still open";
    ProbeOpen(false);
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 2);
    // Touching alone is not enough to release the search controls; they wait for the probe to open
    // again at stage 3.
    EXPECT_FALSE(w.c.Frame1.enabled);
    ProbeOpen(true);
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 3);
    EXPECT_TRUE(w.c.chkTestedOK.value);
    EXPECT_FALSE(w.c.lblPointer.visible);
    EXPECT_FALSE(w.c.lblTapProbe.enabled);
    EXPECT_TRUE(w.c.Frame1.enabled);
    EXPECT_TRUE(w.c.cmdFindEdge.enabled);
    // Passing the test respects the selected mode, unlike EnableFindControls(-1), which enables
    // Calibrate in every mode.
    EXPECT_FALSE(w.c.cmdCalibrate.enabled) << "X only is selected";
    // The timer stops once the test has passed, so no later tick can move the stage; loading the
    // window starts it again.
    EXPECT_FALSE(w.c.TmrTextDetector.enabled);
    EXPECT_TRUE(w.c.Frame1.bold);
    EXPECT_FALSE(w.c.FraStep1.bold);
}

TEST_F(FindEdgesWindowTest, AnInputNumberOutsideOneToEightKeepsTheTestAtTheStart) {
    // With the probe open, a valid number would reach stage 1 on the first tick, so a stage that
    // stays at 0 can only be due to the number.
    ProbeOpen(true);
    for (const char* text : {"9", "0", ""}) {
        SCOPED_TRACE(text);
        w.c.txtInputNumber.text = text;
        // The test calls the change handler itself after setting the text, as the form does when
        // the operator types.
        w.txtInputNumber_Change();
        ClearSent();
        w.TmrTextDetector_Timer();
        EXPECT_EQ(w.TestStage, 0);
        EXPECT_TRUE(Sent().empty()) << "nothing is asked of the board";
        EXPECT_EQ(w.c.chkInputOn.text, "  Probe connected to Auxiliary Input #1") << "the caption keeps the last input";
    }
    // A valid number after the bad ones shows that the caption was only held back and follows the
    // box again.
    w.c.txtInputNumber.text = "3";
    w.txtInputNumber_Change();
    EXPECT_EQ(w.c.chkInputOn.text, "  Probe connected to Auxiliary Input #3");
}

// The handler takes the key by reference and discards it by setting it to 0. Key 8 is Backspace,
// which passes; 13 is Enter, which does not. While no search runs, neither kind of key sends
// anything to the board.
TEST_F(FindEdgesWindowTest, OnlyDigitsPointAndBackspacePassUntilASearchRunsThenAnyKeyStopsIt) {
    const struct {
        int16_t key;
        bool passes;
    } keys[] = {{'0', true}, {'9', true}, {'.', true}, {8, true}, {'-', false}, {'a', false}, {' ', false},
                {13, false}};
    for (const auto& k : keys) {
        int16_t key = k.key;
        ClearSent();
        w.Form_KeyPress(key);
        EXPECT_EQ(key, k.passes ? k.key : 0) << k.key;
        EXPECT_TRUE(Sent().empty());
    }
    EXPECT_EQ(w.Cancelled, 0);
    // This puts the window in the state of a running search without starting one. The key below is
    // a digit on purpose: it would pass the filter when idle, yet now it must be swallowed and
    // taken as a stop.
    w.EnableFindControls(0);
    int16_t key = '5';
    ClearSent();
    w.Form_KeyPress(key);
    EXPECT_EQ(key, 0) << "discarded";
    EXPECT_EQ(w.Cancelled, -1);
    EXPECT_EQ(Sent().front(), "Q") << "the stop goes to the board first";
}

// The flags are numbers with -1 for true, so Busy is the opposite of the argument: 0 disables the
// controls and sets Busy to -1, -1 enables them and sets it to 0.
TEST_F(FindEdgesWindowTest, EnablingTheControlsAndTheModes) {
    w.EnableFindControls(0);
    EXPECT_EQ(w.Busy, -1);
    for (const FindEdgesControl* c : {&w.c.Frame1, &w.c.cmdFindEdge, &w.c.cmdExit, &w.c.cmdJog, &w.c.cmdCalibrate})
        EXPECT_FALSE(c->enabled);
    w.EnableFindControls(-1);
    EXPECT_EQ(w.Busy, 0);
    for (const FindEdgesControl* c : {&w.c.Frame1, &w.c.cmdFindEdge, &w.c.cmdExit, &w.c.cmdJog, &w.c.cmdCalibrate})
        EXPECT_TRUE(c->enabled) << "whatever the mode";
    const struct {
        FindEdgesMode mode;
        bool calibrate;
    } modes[] = {{FindEdgesMode::XOnly, false},       {FindEdgesMode::All3Axes, false},
                 {FindEdgesMode::Bore, true},         {FindEdgesMode::RectPocket, true},
                 {FindEdgesMode::CircularBoss, true}, {FindEdgesMode::RectBoss, true},
                 {FindEdgesMode::ZOnly, false}};
    // Calibrate is enabled when the loop starts, so the first row proves that a click on X only
    // turns it off. The pocket and boss rows turn it on, and the last row, Z only, turns it off
    // again.
    for (const auto& m : modes) {
        w.optMode_Click(m.mode);
        EXPECT_EQ(w.c.cmdCalibrate.enabled, m.calibrate);
        EXPECT_EQ(w.c.frmCalibration.enabled, m.calibrate);
    }
}

// The numbers are corrected before the instruction is shown; answering No
// leaves it there with no motion.
TEST_F(FindEdgesWindowTest, NumbersAreCorrectedToWhatASearchCanUse) {
    // A touching probe would end the click with an error message before the question is reached.
    ProbeOpen(true);
    // Each row types into one box and names the text the box shows afterwards and the field the
    // search reads. Speeds and depth are corrected in both places: contact 25.5 becomes 25 in the
    // box and in ContactSpeed. A bad travel is corrected in the field only: X travel -1 stays in
    // the box while XTravel is 0.5. The last number lies beyond the largest single, about 3.4e38,
    // and is treated like text that is no number.
    const struct {
        const char* why;
        FindEdgesControl FindEdgesControls::*box;
        const char* typed;
        const char* shown;
        float FindEdgesWindow::*field;
        float value;
    } rows[] = {
        {"contact 0.1 is too slow", &FindEdgesControls::txtContactSpeed, "0.1", "5", &FindEdgesWindow::ContactSpeed, 5},
        {"contact 25 stays", &FindEdgesControls::txtContactSpeed, "25", "25", &FindEdgesWindow::ContactSpeed, 25},
        {"contact 25.5", &FindEdgesControls::txtContactSpeed, "25.5", "25", &FindEdgesWindow::ContactSpeed, 25},
        {"move-away 31", &FindEdgesControls::txtMoveAwaySpeed, "31", "30", &FindEdgesWindow::MoveAwaySpeed, 30},
        {"move-away 0", &FindEdgesControls::txtMoveAwaySpeed, "0", "5", &FindEdgesWindow::MoveAwaySpeed, 5},
        {"depth 0.6", &FindEdgesControls::txtZAxisBelowSurface, "0.6", "0.5", &FindEdgesWindow::DepthBelowSurface,
         0.5f},
        {"depth 0", &FindEdgesControls::txtZAxisBelowSurface, "0", "0.1", &FindEdgesWindow::DepthBelowSurface, 0.1f},
        {"Z travel 0: the box keeps its text", &FindEdgesControls::txtZAxisMax, "0", "0", &FindEdgesWindow::ZTravel,
         0.05f},
        {"X travel -1", &FindEdgesControls::txtXAxisMax, "-1", "-1", &FindEdgesWindow::XTravel, 0.5f},
        {"no number counts as 0", &FindEdgesControls::txtYAxisMax, "abc", "abc", &FindEdgesWindow::YTravel, 0.5f},
        {"beyond a single: no number", &FindEdgesControls::txtYAxisMax, "1000000000000000000000000000000000000000",
         "1000000000000000000000000000000000000000", &FindEdgesWindow::YTravel, 0.5f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.why);
        // Loading fills the boxes, so it has to come before the row's text is typed, or that text
        // would be lost.
        w.Form_Load();
        (w.c.*r.box).text = r.typed;
        dialogs.Clear();
        dialogs.Answer(vbNo);
        ClearSent();
        w.cmdFindEdge_Click();
        EXPECT_EQ((w.c.*r.box).text, r.shown);
        EXPECT_FLOAT_EQ(w.*r.field, r.value);
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        EXPECT_EQ(dialogs.Messages()[0].style, vbYesNo + vbQuestion);
        EXPECT_TRUE(SentBeginning('M').empty());
        // After No the window must be idle again, otherwise the next key would count as a stop.
        EXPECT_FALSE(w.Busy);
    }
}

// The title does not always name the mode: the search of all three axes asks under "Y-Axis", and Z
// only and the centre modes use the program's name.
TEST_F(FindEdgesWindowTest, EachModeAsksItsOwnQuestion) {
    ProbeOpen(true);
    const struct {
        FindEdgesControl FindEdgesControls::*option;
        const char* title;
        const char* first;
    } rows[] = {
        {&FindEdgesControls::optZAxis, "Quarvik Pro", "You are about to find the top surface of the part.\r\n\r\n"},
        {&FindEdgesControls::optXAxis, "X-Axis", "You are about to find the right edge of the part.\r\n\r\n"},
        {&FindEdgesControls::optYAxis, "Y-Axis", "You are about to find the back edge of the part.\r\n\r\n"},
        {&FindEdgesControls::optAll3Axes, "Y-Axis",
         "You are about to find the top surface of the part in addition to the right, back corner of the part."},
        {&FindEdgesControls::optCircleCenter, "Quarvik Pro", "You are about to find the center of a dugout circle."},
        {&FindEdgesControls::optRectCenter, "Quarvik Pro", "You are about to find the center of a dugout rectangle."},
        {&FindEdgesControls::optRectangularBoss, "Quarvik Pro",
         "You are about to find the center of a rectangular boss or island."},
        {&FindEdgesControls::optCircularBoss, "Quarvik Pro",
         "You are about to find the center of a circular boss or island."},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.first);
        w.Form_Load();
        SelectMode(r.option);
        // Both halves of each direction pair are set, since exactly one of them should be on. The
        // direction decides the edge named: a probe moving towards -X meets the right edge and one
        // moving towards -Y the back edge.
        w.c.optXPos.value = false, w.c.optXNeg.value = true;
        w.c.OptYPos.value = false, w.c.optYNeg.value = true;
        dialogs.Clear();
        dialogs.Answer(vbNo);
        w.cmdFindEdge_Click();
        ASSERT_EQ(dialogs.Messages().size(), 1u);
        const std::string text = dialogs.Messages()[0].text;
        EXPECT_EQ(dialogs.Messages()[0].title, r.title);
        // Finding the text at position 0 with rfind makes this a test of how the message begins.
        EXPECT_EQ(text.rfind(r.first, 0), 0u) << text;
        // The expected piece stops at "finding the " because the word after it depends on the
        // mode, such as "edge" for X only.
        EXPECT_NE(text.find("\r\n\r\nIf the probe is positioned correctly, press <Yes>.\r\n\r\nIf not, press <No> to "
                            "exit this screen.  Then jog the probe as specified above before finding the "),
                  std::string::npos);
        // The 29 characters are the two line breaks, 4 characters, and the 25 of the closing
        // question.
        EXPECT_EQ(text.substr(text.size() - 29), "\r\n\r\nDo you want to continue ?");
    }
    // The X-only text whole.
    w.Form_Load();
    dialogs.Clear();
    dialogs.Answer(vbNo);
    w.cmdFindEdge_Click();
    // The loop left -X selected, but loading went back to X only towards +X, so the text now
    // speaks of the left edge and a movement to the left of the part's side as worded here.
    EXPECT_EQ(dialogs.Messages()[0].text,
              "You are about to find the left edge of the part.\r\n\r\n"
              "First make sure the X and Y-Axes are positioned next to but not directly above the part.  "
              "Then make sure that the probe is positioned just below the top surface of the part.  "
              "That is, the probe is positioned such that an X-Axis movement to the left will result in the probe "
              "touching the edge of the part.\r\n\r\n"
              "Positioning the probe just below the surface of the part will insure that the probe will not be "
              "damaged in the case of an unexpected full deflection.\r\n\r\n"
              "If the probe is positioned correctly, press <Yes>.\r\n\r\n"
              "If not, press <No> to exit this screen.  Then jog the probe as specified above before finding the "
              "edge.\r\n\r\nDo you want to continue ?");
}

TEST_F(FindEdgesWindowTest, AProbeAlreadyTouchingOrALimitStopsBeforeAnything) {
    // The probe is checked before the question, so the error is the only message, and its title
    // names the Z-Axis although X only is selected.
    ProbeOpen(false);
    w.cmdFindEdge_Click();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(Texts()[0], "Process stopped !\r\n\r\nThe probe is either not functioning or is already deflected."
                          "\r\n\r\nPlease exit and jog the probe to a safe location, then retry this operation.");
    EXPECT_EQ(dialogs.Messages()[0].title, "Error on Z-Axis");
    EXPECT_EQ(dialogs.Messages()[0].style, vbExclamation);

    // The probe is opened first, so that the limit switch is the only thing left to stop the
    // search.
    ProbeOpen(true);
    board.Machine().SetLimitSwitch(3, true);
    dialogs.Clear();
    w.cmdFindEdge_Click();
    ASSERT_EQ(Texts().size(), 1u);
    EXPECT_EQ(dialogs.Messages()[0].title, "Limit Switch Error");
    EXPECT_TRUE(w.c.cmdFindEdge.enabled);
    // The sent commands were not cleared in this test, so this covers both clicks: neither moved
    // the machine.
    EXPECT_TRUE(SentBeginning('M').empty());
}

// The size is checked before the instruction is shown, so a refusal gives exactly one message and
// no question. The open probe keeps the probe error from taking its place.
TEST_F(FindEdgesWindowTest, CalibratingNeedsTheKnownSizeOfTheShape) {
    ProbeOpen(true);
    const struct {
        FindEdgesControl FindEdgesControls::*option;
        const char* message;
    } rows[] = {
        {&FindEdgesControls::optCircleCenter,
         "You must enter a value for a known \"Diameter of Circle\" in order to calibrate from a Circular Pocket or "
         "Boss !"},
        {&FindEdgesControls::optCircularBoss,
         "You must enter a value for a known \"Diameter of Circle\" in order to calibrate from a Circular Pocket or "
         "Boss !"},
        {&FindEdgesControls::optRectCenter,
         "You must enter values for a known \"Height and Width of Rectangle\" in order to calibrate from a "
         "Rectangular Pocket or Boss !"},
        {&FindEdgesControls::optRectangularBoss,
         "You must enter values for a known \"Height and Width of Rectangle\" in order to calibrate from a "
         "Rectangular Pocket or Boss !"},
    };
    for (const auto& r : rows) {
        w.Form_Load();
        SelectMode(r.option);
        // One side of the rectangle is not enough: with width 2 and height 0 both rectangle modes
        // still refuse. The circle modes look for the diameter, so this width does not help them
        // either.
        w.c.txtCalibrationRectWidth.text = "2";  // the height stays 0
        dialogs.Clear();
        ClearSent();
        w.cmdCalibrate_Click();
        ASSERT_EQ(Texts().size(), 1u);
        EXPECT_EQ(Texts()[0], r.message);
        EXPECT_EQ(dialogs.Messages()[0].style, vbExclamation);
        EXPECT_TRUE(SentBeginning('M').empty());
        // A refused calibration must not leave its flag set, or a later plain search would run as
        // a calibration.
        EXPECT_EQ(w.Calibrating, 0);
        EXPECT_TRUE(w.c.cmdFindEdge.enabled);
    }
    // In an edge mode Calibrate runs the plain search.
    w.Form_Load();
    dialogs.Clear();
    dialogs.Answer(vbNo);
    w.cmdCalibrate_Click();
    // The question appears with no size entered, which shows that the size check applies to the
    // pocket and boss modes only.
    EXPECT_EQ(dialogs.Messages()[0].title, "X-Axis");
}

// Two stores are involved: the travels, the depth and the calibration size come back when the
// window is loaded again, while the speeds, the quick scan and the input number are also written
// to gParams on closing.
TEST_F(FindEdgesWindowTest, AReopenedWindowShowsTheLastSearchsNumbersAndTheSetupsSpeeds) {
    ProbeOpen(true);
    w.c.txtXAxisMax.text = "0.75";
    w.c.txtZAxisBelowSurface.text = "0.2";
    w.c.txtCalibrationDiameter.text = "1.5";
    w.c.txtContactSpeed.text = "7";
    w.c.txtInputNumber.text = "1";
    w.c.chkQuickScan.value = true;
    // No is enough here, because the click takes over the numbers before it asks.
    dialogs.Answer(vbNo);
    w.cmdFindEdge_Click();
    w.Form_Unload();
    EXPECT_EQ(gParams.ProbeContactSpeed, 7);
    EXPECT_EQ(gParams.ProbeQuickTouch, -1);
    EXPECT_EQ(gParams.ProbeInputNumber, 1);

    w.Form_Load();
    EXPECT_EQ(w.c.txtXAxisMax.text, "0.75");
    EXPECT_EQ(w.c.txtYAxisMax.text, "0.5");
    EXPECT_EQ(w.c.txtZAxisBelowSurface.text, "0.2");
    EXPECT_EQ(w.c.txtCalibrationDiameter.text, "1.5");
    EXPECT_EQ(w.c.txtContactSpeed.text, "7");
    EXPECT_EQ(w.c.txtMoveAwaySpeed.text, "10");
    EXPECT_TRUE(w.c.chkQuickScan.value);
    // The numbers survive closing but the probe test does not: it starts again at stage 0, with
    // the timer running and the search button locked until it passes.
    EXPECT_EQ(w.TestStage, 0);
    EXPECT_TRUE(w.c.TmrTextDetector.enabled);
    EXPECT_FALSE(w.c.cmdFindEdge.enabled) << "the probe is tested again";
}

TEST_F(FindEdgesWindowTest, MillimetresChangeTheUnitLabels) {
    gParams.Units = "m";
    // The window is loaded again after the change of units, so that its labels are set for
    // millimetres.
    w.Form_Load();
    EXPECT_EQ(w.c.lblXInchMM.text, "mm");
    EXPECT_EQ(w.c.lblZInchMM.text, "mm");
    EXPECT_EQ(w.c.lblZBelowInchMM.text, "mm below the surface for Z-Axis");
}

TEST_F(FindEdgesWindowTest, TheMenuOpensTheWindowModallyAndClosingWritesTheSettingsBack) {
    // Starting from 0 makes sure that the 12 found at the end came from the box. No search runs
    // here, so closing alone has to write it back.
    gParams.ProbeContactSpeed = 0;
    // This function plays the operator while the modal window is open, and it has to close the
    // window itself.
    screen.findEdges.operate = [](FindEdgesWindow& window) {
        window.c.txtContactSpeed.text = "12";
        window.cmdExit_Click();
    };
    ShowFindEdgesWindow();
    EXPECT_EQ(screen.findEdges.shown, 1);
    EXPECT_EQ(screen.findEdges.closes, 1);
    EXPECT_EQ(gParams.ProbeContactSpeed, 12);
}

TEST_F(FindEdgesWindowTest, JogOpensTheControllersJogWindowThenTheTargetsFollowTheMachine) {
    // The QB710 needs its link open before a jog window appears; the other controller gets the
    // keyboard jog window without it. The lower-case row also shows that case is ignored: taken
    // for another controller, "qb710" would have opened the keyboard window.
    const struct {
        const char* controller;
        int32_t linkOpen;
        int shown;
    } rows[] = {{"QB710", 1, 1}, {"qb710", 0, 0}, {"MARIVO PLUS", 0, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.controller);
        gParams.ControllerType = r.controller;
        gLink.QB710InUse = r.linkOpen;
        screen.jogWindow.shown.clear();
        // Position and target start out different, so the check below proves the copy. It must
        // happen even in the row where no window opens.
        gLink.mxpos = 1.5f, gLink.XTarget = 0;
        gDisplay.ViewZoomed = -1;
        w.cmdJog_Click();
        EXPECT_EQ(static_cast<int>(screen.jogWindow.shown.size()), r.shown);
        // With a closed link the list is empty, and reading its first entry would be out of range.
        if (r.shown) {
            EXPECT_EQ(screen.jogWindow.shown[0], std::string(r.controller) == "QB710" ? JogWindowKind::QB710Jog
                                                                                      : JogWindowKind::KeyboardJog);
        }
        EXPECT_FLOAT_EQ(gLink.XTarget, 1.5f);
        EXPECT_EQ(gDisplay.ViewZoomed, 0);
    }
}

// The Reset/Log question after a pocket centre: "Log" appends the centre
// line and leaves single-step mode as it was, though the dialog's No button
// switches it off.
TEST_F(FindEdgesWindowTest, LogAppendsOneLineAndLeavesSingleStepAsItWas) {
    const std::string log = "/ X1.5  Y-0.25  /Circle Center";
    // Both values are tried because a dialog that simply switched the mode off would pass with 0
    // and fail only with 1.
    for (int16_t singleStep : {int16_t{1}, int16_t{0}}) {
        SCOPED_TRACE(singleStep);
        // The text is set afresh in each round, so one log line is expected each time. It has no
        // line break at its end, so the break before the log line has to be added by the call.
        screen.editor.SetText("G0 X0 Y0\r\nM30");
        gInterp.SingleStep = singleStep;
        screen.yesNoDialog.Script({YesNoAct::No});
        EXPECT_EQ(AskResetOrLog("Center of Circle", "text", log), vbNo);
        EXPECT_EQ(screen.editor.Text(), "G0 X0 Y0\r\nM30\r\n" + log);
        EXPECT_EQ(gInterp.SingleStep, singleStep);
        const YesNoDialog& shown = screen.yesNoDialog.shown.back();
        EXPECT_EQ(shown.Caption, "Center of Circle");
        EXPECT_EQ(shown.cmdYesCaption, "Reset");
        EXPECT_EQ(shown.cmdNoCaption, "Log");
        // The dialog is shared with other questions, so its single-step box has to be hidden here.
        EXPECT_FALSE(shown.chkSingleStepModeVisible);
        EXPECT_TRUE(shown.lblMessageTall);
    }
    // Reset changes no text; the close box answers neither.
    gInterp.SingleStep = 1;
    screen.yesNoDialog.Script({YesNoAct::Yes});
    EXPECT_EQ(AskResetOrLog("Center of Rectangle", "text", log), vbYes);
    screen.yesNoDialog.Script({YesNoAct::CloseBox});
    // The close box gives 2, the value of vbCancel, so a caller can tell it from both Reset and
    // Log.
    EXPECT_EQ(AskResetOrLog("Center of Rectangle", "text", log), 2);
    // The one log line here is from the last round of the loop; neither Reset nor the close box
    // added another.
    EXPECT_EQ(screen.editor.Text(), "G0 X0 Y0\r\nM30\r\n" + log);
    EXPECT_EQ(gInterp.SingleStep, 1);
}

}  // namespace
}  // namespace qv::test
