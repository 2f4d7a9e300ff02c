// The collect-geometry window's logic against the simulated board: the
// step-1 probe test, the values it loads, corrects and writes back, its
// shape and file-name choices, and the jobs it starts.
#include "app/probe/collect_geometry_window.h"

#include <algorithm>
#include <filesystem>

#include <gtest/gtest.h>

#include "app/machine/state.h"
#include "tests/probe/probe_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Drives the window by calling its event handlers directly, with parts placed round a simulated
// probe and answers queued for the message boxes. The controls are plain fields, so a test sets a
// value and then calls the handler that would follow. Jobs can start only after the probe test has
// gone through its stages, which is why the job tests pass it first. Results are read from the
// controls, the shared settings, the commands the board received and, for traces, the files in a
// temporary folder.
constexpr float kTip = 0.25f;

class CollectGeometryWindowTest : public ProbeFixture {
protected:
    // The settings must be in place before Open, because Form_Load copies them into the controls.
    // Tool 2 is made current and given the same diameter as the simulated tip, so the size the
    // program knows and the contacts it gets agree.
    void SetUp() override {
        ProbeFixture::SetUp();
        gParams.ProbeInputNumber = 1;
        gMachine.CurrentTool = 2;
        gParams.ToolDiameter[2] = kTip;
        Open();
    }
    // The probe free, or pressed against material all round it.
    void ProbeFree() { PlacePart(Probe().Wall('X', 100, 1)); }
    // The same wall is moved from X 100 to X -100, which puts the probe inside the material
    // instead of well clear of it.
    void ProbePressed() { PlacePart(Probe().Wall('X', -100, 1)); }
    // The fixture's part is given this file's tip diameter, so that contacts come half of 0.25, or
    // 0.125, before the probe's centre would reach a wall.
    static sim::ProbePart Probe() {
        sim::ProbePart part = Part();
        part.tipDiameter = kTip;
        return part;
    }
    // The step-1 test as the operator does it: the probe reads open, is
    // tapped, and is released.
    void PassProbeTest() {
        // The part is changed before each tick, because a tick reads the input as it is at that
        // moment. The ticks take TestStage from 0 to 1, 2 and 3.
        ProbeFree();
        w.TmrTextDetector_Timer();
        ProbePressed();
        w.TmrTextDetector_Timer();
        ProbeFree();
        w.TmrTextDetector_Timer();
        // A failed ASSERT here returns only from this helper. The calling test is marked as failed
        // but still runs on.
        ASSERT_EQ(w.TestStage, 3);
    }
    // A new window object replaces the old one, so no control text or test stage carries over. The
    // shared settings do carry over, which lets a test change them and open again to see them
    // loaded.
    void Open() {
        w = CollectGeometryWindow();
        w.Form_Load();
    }
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const auto& box : dialogs.Messages()) out.push_back(box.title);
        return out;
    }

    CollectGeometryWindow w;
};

// Walks the test through its stages one tick at a time and also tries the two starts that must not
// advance it: an input number outside 1 to 8, and a probe that is already pressed.
TEST_F(CollectGeometryWindowTest, TheProbeTestNeedsAnOpenProbeThenOneTap) {
    EXPECT_TRUE(w.c.TmrTextDetectorEnabled);
    EXPECT_EQ(w.c.txtInputNumber, "1");
    EXPECT_EQ(w.c.chkInputOnCaption, "  Probe connected to Auxiliary Input #1");

    // No input to read: nothing is sent and the test does not start.
    w.c.txtInputNumber = "9";
    // Assigning the text raises no event, so the change handler has to be called by hand.
    w.txtInputNumber_Change();
    EXPECT_EQ(w.c.chkInputOnCaption, "  Probe connected to Auxiliary Input #1") << "only 1 to 8 renew it";
    // Earlier traffic is dropped so that the empty list below proves this tick sent nothing.
    ClearSent();
    ProbeFree();
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 0);
    EXPECT_TRUE(Sent().empty());

    // Pressed at the start: the test waits for the probe to read open.
    w.c.txtInputNumber = "1";
    w.txtInputNumber_Change();
    // A probe pressed from the outset could be a stuck one, so contact counts as a tap only after
    // an open reading.
    ProbePressed();
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 0);

    ProbeFree();
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 1);
    EXPECT_TRUE(w.c.chkInputOn);
    EXPECT_FALSE(w.c.txtInputNumberEnabled);
    EXPECT_TRUE(w.c.lblTapProbeEnabled);
    EXPECT_EQ(w.c.lblPointerTop, kPointerAtTapTop);
    EXPECT_FALSE(w.c.cmdCollectGeometryEnabled);

    // Contact alone brings stage 2. The job button stays disabled until the release, as a job must
    // not start with the probe deflected.
    ProbePressed();
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 2);
    EXPECT_FALSE(w.c.cmdCollectGeometryEnabled) << "still pressed";

    // The release completes the test: the timer is switched off, and the frames and buttons that
    // were held back become available.
    ProbeFree();
    w.TmrTextDetector_Timer();
    EXPECT_EQ(w.TestStage, 3);
    EXPECT_FALSE(w.c.TmrTextDetectorEnabled);
    EXPECT_TRUE(w.c.chkTestedOK);
    EXPECT_FALSE(w.c.FraStep1Bold);
    EXPECT_FALSE(w.c.lblPointerVisible);
    for (bool enabled : {w.c.fraShapeEnabled, w.c.fraShapeTypeEnabled, w.c.fraValuesEnabled,
                         w.c.cmdCollectGeometryEnabled, w.c.cmdJogEnabled, w.c.cmdCancelEnabled})
        EXPECT_TRUE(enabled);
    EXPECT_EQ(w.Busy, 0);
}

// SetUp has already opened a window with the fixture's settings, so this test changes them and
// opens another. Several values are out of range on purpose, to show what the controls hold when a
// setting can't be used.
TEST_F(CollectGeometryWindowTest, OpensWithTheProbeSettings) {
    gParams.ProbeContactSpeed = 7.5f;
    gParams.ProbeBackAwaySpeed = 0;  // keeps the box's own text
    gParams.ProbeSeekDistance = 0.75f;
    gProbe.ProbeDelayTime = 0.5f;
    gParams.ProbeQuickTouch = -1;
    // A weight of 150 isn't taken over: the slider and LoadedSampleAverage both come out as 50.
    gParams.ProbeBackoutSampleAverage = 150;
    gParams.Units = "m";
    gParams.ProbeInputNumber = 12;
    Open();
    EXPECT_EQ(w.c.txtContactSpeed, "7.5");
    EXPECT_EQ(w.c.txtMoveAwaySpeed, "10");
    EXPECT_EQ(w.c.txtMaxSeekDist, "0.75");
    EXPECT_EQ(w.c.txtProbeDelayTime, "0.5");
    EXPECT_EQ(w.c.txtInputNumber, "8") << "a setting outside 1 to 8 leaves the box's 8";
    EXPECT_TRUE(w.c.chkQuickScan);
    EXPECT_TRUE(w.c.SliderQuickTouchEnabled);
    EXPECT_EQ(w.c.SliderQuickTouch, 50);
    EXPECT_EQ(w.LoadedSampleAverage, 50);
    EXPECT_EQ(w.c.distanceUnit, "mm");
    EXPECT_EQ(w.c.speedUnit, "mm/Minute");
    EXPECT_EQ(gInterp.gProgramCancelled, 0);
}

// These two controls act at once: each handler writes its setting without waiting for Form_Unload.
// Flags are -1 for on and 0 for off, so the test compares with -1 and not 1.
TEST_F(CollectGeometryWindowTest, QuickTouchAndItsWeightGoStraightToTheSettings) {
    w.c.chkQuickScan = true;
    w.chkQuickScan_Click();
    EXPECT_EQ(gParams.ProbeQuickTouch, -1);
    EXPECT_TRUE(w.c.SliderQuickTouchEnabled);
    w.c.SliderQuickTouch = 80;
    w.SliderQuickTouch_Change();
    EXPECT_EQ(gParams.ProbeBackoutSampleAverage, 80);
    w.c.chkQuickScan = false;
    w.chkQuickScan_Click();
    EXPECT_EQ(gParams.ProbeQuickTouch, 0);
    EXPECT_FALSE(w.c.SliderQuickTouchEnabled);
}

// Opens and closes twice, first with nothing edited and then with one good and one bad value, to
// show that SetupChanged is raised only for a real change.
TEST_F(CollectGeometryWindowTest, ClosingWritesTheSettingsBackAndMarksAChange) {
    // Each distance, speed and delay gets a usable value first. A setting of 0 can leave the box
    // with its own text, and closing could then store that text as a change nobody made.
    gParams.ProbeContactSpeed = 5;
    gParams.ProbeBackAwaySpeed = 10;
    gParams.ProbeSeekDistance = 0.5f;
    gParams.ProbeInitialSeekDistance = 1;
    gParams.ProbeBackoutDistance = 0.1f;
    gParams.ProbeSampleDistance = 0.1f;
    gParams.ProbeBackoutSampleAverage = 50;
    gProbe.ProbeDelayTime = 0.25f;
    Open();
    w.Form_Unload();
    EXPECT_EQ(gParams.SetupChanged, 0) << "nothing changed";

    Open();
    w.c.txtContactSpeed = "12";
    // The good value beside it is still stored: contact speed becomes 12, while move-away speed
    // keeps its 10.
    w.c.txtMoveAwaySpeed = "abc";  // reads as 0: not stored
    w.Form_Unload();
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_FLOAT_EQ(gParams.ProbeContactSpeed, 12);
    EXPECT_FLOAT_EQ(gParams.ProbeBackAwaySpeed, 10);
    EXPECT_EQ(gParams.ProbeInputNumber, 1);
}

// Choosing a boss forces the other-shape option, since circle and rectangle are offered only for
// pockets. The default file name follows the choice between boss and pocket until the operator
// types a name.
TEST_F(CollectGeometryWindowTest, BossAndPocketSwitchTheShapesAndTheFileName) {
    PassProbeTest();
    w.optBoss_Click();
    EXPECT_EQ(w.c.txtDXFFileName, "TestShapeBoss.DXF");
    EXPECT_TRUE(w.c.optOtherShape);
    EXPECT_FALSE(w.c.optRectangle);
    EXPECT_FALSE(w.c.optCircleEnabled);
    EXPECT_FALSE(w.c.optRectangleEnabled);
    EXPECT_TRUE(w.c.txtDistBtwnSamplesEnabled);
    EXPECT_TRUE(w.c.txtDXFFileNameEnabled);

    // Going back to the pocket makes circle and rectangle available again and swaps one default
    // name for the other.
    w.optPocket_Click();
    EXPECT_EQ(w.c.txtDXFFileName, "TestShapePocket.DXF");
    EXPECT_TRUE(w.c.optCircleEnabled);
    EXPECT_TRUE(w.c.optRectangleEnabled);

    w.optCircle_Click();
    EXPECT_FALSE(w.c.txtDistBtwnSamplesEnabled) << "a measured shape needs no samples or file";
    EXPECT_FALSE(w.c.txtDXFFileNameEnabled);
    EXPECT_FALSE(w.c.cmdDXFFileEnabled);

    // A name of the operator's own stays.
    w.c.txtDXFFileName = "part.DXF";
    // The text is no longer one of the defaults, so switching to boss must not overwrite it.
    w.optBoss_Click();
    EXPECT_EQ(w.c.txtDXFFileName, "part.DXF");
}

// With no job running, digits, the point and backspace (8) pass through, and the other keys tried,
// Enter (13) and Escape (27) among them, come back as 0, which swallows them. During a job even a
// digit is swallowed and stops the move instead.
TEST_F(CollectGeometryWindowTest, KeysOnlyStopAMoveWhileAJobRuns) {
    for (int key : {int{'0'}, int{'9'}, int{'.'}, 8}) EXPECT_EQ(w.KeyPress(key), key);
    for (int key : {int{'a'}, int{' '}, 13, 27}) EXPECT_EQ(w.KeyPress(key), 0);
    ClearSent();
    // Busy is set by hand, which puts the window in its running state without starting a job, so
    // the halt is the only motion command to expect.
    w.Busy = -1;
    EXPECT_EQ(w.KeyPress('5'), 0);
    EXPECT_EQ(gProbe.ProbeMoveStopped, -1);
    EXPECT_EQ(Motion(), (std::vector<std::string>{"Q"})) << "the board sees the halt upper-cased";
}

// Each row types one value, presses the job button and reads the box again. The window isn't
// reopened between rows, so a corrected value stays in its box for the rows after it, and a change
// in the order of rows can change what a later one tests.
TEST_F(CollectGeometryWindowTest, TheValuesAreCorrectedBeforeAJob) {
    struct Case {
        // A pointer to a member lets a row name the box it fills, so one loop serves them all.
        std::string CollectGeometryWindow::Controls::*box;
        const char* typed;
        const char* shown;
        const char* why;
    };
    using C = CollectGeometryWindow::Controls;
    const Case cases[] = {
        {&C::txtContactSpeed, "0", "5", "no speed at all"},
        {&C::txtContactSpeed, "40", "25", "above the contact speed's cap"},
        {&C::txtContactSpeed, "12", "12", "in range"},
        {&C::txtMoveAwaySpeed, "31", "30", "above the move-away cap"},
        {&C::txtMoveAwaySpeed, "-2", "5", "negative"},
        {&C::txtDistBtwnSamples, "1", ".5", "samples at most half a unit apart"},
        {&C::txtDistBtwnSamples, "0.001", "0.002", "below the smallest step"},
        {&C::txtProbeDelayTime, "0", ".01", "no settling at all"},
        {&C::txtProbeDelayTime, "2", "1", "at most a second"},
        {&C::txtProbeDelayTime, "0.5", "0.5", "in range"},
        {&C::txtMaxSeekDist, "11", "10", "above 10"},
        {&C::txtBackoutDistance, "0", "0.01", "a back-out that never leaves the wall"},
        {&C::txtInitialSeekDist, "12", "10", "larger than the subsequent distances and than 10"},
        {&C::txtInitialSeekDist, "0.3", "0.3", "smaller than the subsequent distances"},
        {&C::txtInitialSeekDist, "0", "0.01", "a first search of no steps would only wait out its time limit"},
        {&C::txtInitialSeekDist, "-0.005", "0.01", "nor one shorter than the other distances may be"},
        {&C::txtInitialSeekDist, "0.01", "0.01", "as short as the other distances may be"},
        {&C::txtInitialSeekDist, "-0.5", "-0.5", "a negative distance is searched as its length"},
        {&C::txtInitialSeekDist, "-12", "10", "and corrected as its length"},
    };
    PassProbeTest();
    for (const Case& c : cases) {
        // The values are corrected before the question is shown, so answering No still tests the
        // correction and nothing moves.
        dialogs.Answer(vbNo);
        // The dot binds tighter than the pointer-to-member operator, so this reads as the control
        // of w.c that c.box points to.
        w.c.*c.box = c.typed;
        w.cmdCollectGeometry_Click();
        EXPECT_EQ(w.c.*c.box, c.shown) << c.why;
    }
    // The delay takes effect for the job.
    dialogs.Answer(vbNo);
    // The corrected delay must also reach the probe's own setting and the window's copy: 0 becomes
    // 0.01 and 2 becomes 1 there as well as in the box.
    w.c.txtProbeDelayTime = "0";
    w.cmdCollectGeometry_Click();
    EXPECT_FLOAT_EQ(gProbe.ProbeDelayTime, 0.01f);
    dialogs.Answer(vbNo);
    w.c.txtProbeDelayTime = "2";
    w.cmdCollectGeometry_Click();
    EXPECT_FLOAT_EQ(gProbe.ProbeDelayTime, 1);
    EXPECT_FLOAT_EQ(w.ProbeDelay, 1);
}

// DxfFileName is the name the job uses, and the box is what the operator sees. A missing extension
// is added only to the first, so "part" stays in the box, while an empty box is filled with the
// shape's default. An extension in small letters counts as present and is kept.
TEST_F(CollectGeometryWindowTest, TheFileNameGetsItsExtensionOrTheShapesDefault) {
    struct Case {
        bool boss;
        const char* typed;
        const char* name;
        const char* box;
    };
    const Case cases[] = {
        {false, "part", "part.DXF", "part"},
        {false, "", "TestShapePocket.DXF", "TestShapePocket.DXF"},
        {true, "", "TestShapeBoss.DXF", "TestShapeBoss.DXF"},
        {false, "outline.dxf", "outline.dxf", "outline.dxf"},
    };
    PassProbeTest();
    for (const Case& c : cases) {
        // The shape is chosen before the name is typed, because these clicks may replace a default
        // name in the box.
        if (c.boss) w.optBoss_Click();
        else w.optPocket_Click();
        // A measured circle or rectangle needs no file, so the other shape is chosen to make the
        // name matter.
        w.optOtherShape_Click();
        w.c.txtDXFFileName = c.typed;
        dialogs.Answer(vbNo);
        w.cmdCollectGeometry_Click();
        EXPECT_EQ(w.DxfFileName, c.name) << c.typed;
        EXPECT_EQ(w.c.txtDXFFileName, c.box) << c.typed;
    }
}

// Checks the question's wording for a pocket and for a boss, and that No leaves the machine still
// and hands the controls back.
TEST_F(CollectGeometryWindowTest, TheQuestionDescribesTheJobAndNoMovesNothing) {
    PassProbeTest();
    ClearSent();
    dialogs.Answer(vbNo);
    w.cmdCollectGeometry_Click();
    ASSERT_EQ(dialogs.Messages().size(), 1u);
    const RecordedBox box = dialogs.Messages()[0];
    EXPECT_EQ(box.title, "Collect Geometry");
    EXPECT_EQ(box.style, vbQuestion | vbYesNo);
    // A reverse search from position 0 can match only at the very start, so a result of 0 means
    // the text begins with these words.
    EXPECT_EQ(box.text.rfind("You are about to plot the shape of a rectangular 'pocket' or cutout.\r\n\r\n"
                             "First make sure the X and Y-Axes are near the center of the pocket or cutout.  "
                             "Then make sure",
                             0),
              0u)
        << box.text;
    EXPECT_NE(box.text.find("a movement in the X-positive direction will result"), std::string::npos);
    EXPECT_TRUE(SentBeginning('M').empty());
    EXPECT_TRUE(w.c.cmdCollectGeometryEnabled) << "the controls come back";
    EXPECT_EQ(w.Busy, 0);

    // The earlier boxes are cleared so that index 0 below is the boss question and not the pocket
    // one.
    dialogs.Clear();
    w.optBoss_Click();
    dialogs.Answer(vbNo);
    w.cmdCollectGeometry_Click();
    EXPECT_NE(dialogs.Messages()[0].text.find("an irregular smooth 'boss' or freestanding part.\r\n\r\n"
                                              "First make sure the X and Y-Axes are positioned near but to the "
                                              "left of the part, near the middle vertically.  The part will be "
                                              "sampled from the outside left edge, clockwise around the part.  "),
              std::string::npos);
}

// Both checks come before the job's question: each click shows a single box, the error, and no
// answer is queued for it.
TEST_F(CollectGeometryWindowTest, ADeflectedProbeOrALimitStopsAJobBeforeItMoves) {
    PassProbeTest();
    ClearSent();
    // The probe test left the probe free, so it has to be pressed again to look deflected when the
    // job starts.
    ProbePressed();
    w.cmdCollectGeometry_Click();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Error Collecting Geometry"}));
    EXPECT_EQ(dialogs.Messages()[0].text,
              "Process stopped !\r\n\r\nThe probe is either not functioning or is already deflected.\r\n\r\n"
              "Please exit and jog the probe to a safe location, then retry this operation.");
    EXPECT_EQ(dialogs.Messages()[0].style, vbExclamation);

    dialogs.Clear();
    // The probe is freed first. Otherwise the deflected-probe error could appear in place of the
    // limit error.
    ProbeFree();
    board.Machine().SetLimitSwitch(3, true);
    w.cmdCollectGeometry_Click();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Limit Switch Error"}));
    EXPECT_NE(dialogs.Messages()[0].text.find("Unexpected limit switch closure !"), std::string::npos);
    EXPECT_TRUE(w.c.cmdCollectGeometryEnabled);
    // The command list was last cleared before the first click, so this covers both refused jobs.
    EXPECT_TRUE(SentBeginning('M').empty());
}

TEST_F(CollectGeometryWindowTest, JogThenTheTargetsAreWhereTheMachineStands) {
    PassProbeTest();
    gDisplay.ViewZoomed = -1;
    // Stands in for the operator's jogging while the window is up. At 2000 steps to the unit, a
    // counter of 3000 is X 1.5, the target expected once the jog window has closed.
    screen.jogWindow.onShow = [&](JogWindowKind) { board.Machine().SetCounter(sim::kX, 3000); };
    w.cmdJog_Click();
    EXPECT_EQ(screen.jogWindow.shown, (std::vector<JogWindowKind>{JogWindowKind::QB710Jog}));
    EXPECT_FLOAT_EQ(gLink.XTarget, 1.5f);
    EXPECT_EQ(gDisplay.ViewZoomed, 0);
}

// The temporary folder acts as the program folder for this test, so the dialog should start in its
// DXF subfolder, which the click has to create.
TEST_F(CollectGeometryWindowTest, TheFileDialogOffersTheDxfFolder) {
    TempFolder folder;
    PassProbeTest();
    w.optOtherShape_Click();
    screen.dialogs.AnswerFile(std::string("/parts/bracket.dxf"));
    w.cmdDXFFile_Click();
    ASSERT_EQ(dialogs.Boxes().size(), 1u);
    const FileDialogRequest& r = dialogs.Boxes()[0].file;
    EXPECT_EQ(r.title, "Save DXF File");
    EXPECT_EQ(r.filter, "CNC Files (*.dxf)|*.dxf");
    EXPECT_EQ(r.initialDir, folder.Path() + "/DXF");
    EXPECT_TRUE(std::filesystem::is_directory(r.initialDir)) << "a fresh program folder gets its DXF folder";
    EXPECT_EQ(r.fileName, "TestShapePocket.DXF");
    EXPECT_EQ(r.defaultExtension, "dxf");
    EXPECT_EQ(w.c.txtDXFFileName, "/parts/bracket.dxf");

    // An empty answer is the operator's cancel, and the name chosen before must survive it.
    screen.dialogs.AnswerFile(std::nullopt);
    w.cmdDXFFile_Click();
    EXPECT_EQ(w.c.txtDXFFileName, "/parts/bracket.dxf") << "cancelled";
}

// The jobs themselves, started from the window.
class CollectGeometryJob : public CollectGeometryWindowTest {
protected:
    // Passing the probe test first makes the job button usable. The distances suit the small parts
    // below: a first search of up to 1, later ones of up to .5, samples .25 apart and a back-out
    // of .1.
    void SetUp() override {
        CollectGeometryWindowTest::SetUp();
        PassProbeTest();
        w.c.txtDistBtwnSamples = ".25";
        w.c.txtInitialSeekDist = "1";
        w.c.txtMaxSeekDist = ".5";
        w.c.txtBackoutDistance = ".1";
    }
    // What the folder holds; nothing when there is none.
    std::vector<std::string> FilesIn(const std::string& dir) const {
        std::vector<std::string> out;
        if (!std::filesystem::exists(dir)) return out;
        for (const auto& e : std::filesystem::directory_iterator(dir)) out.push_back(e.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list.
        std::sort(out.begin(), out.end());
        return out;
    }
    // As a member, the folder exists before SetUp runs and lasts until the test is over, so the
    // files a job writes land in it and go with it.
    TempFolder folder;
};

TEST_F(CollectGeometryJob, ARectangularPocketIsMeasuredOntoTheClipboard) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(2.2f, 1, 0);
    // From X 2.2 the probe has 1.675 to go to touch the +X wall and 2.075 to the -X wall, both
    // beyond the .5 given in SetUp.
    w.c.txtMaxSeekDist = "2.5";
    // No answer is queued here, and the job still goes ahead: a box without a scripted answer
    // doesn't hold it back.
    w.cmdCollectGeometry_Click();
    EXPECT_EQ(screen.clipboard.GetText().rfind("G90    /Absolute Programming Mode\r\nG00 X0 Y0\r\n", 0), 0u)
        << screen.clipboard.GetText();
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Collect Geometry", "Collect Geometry", "Collect Geometry"}));
    EXPECT_EQ(w.Busy, 0);
    ExpectStaysPut();
}

// The probe starts at X 3.5 and touches the wall at X 4 after 0.375, allowing 0.125 for half the
// tip. One trace gives two files, the second with _LINE added to its name, and the success message
// has to be the last box.
TEST_F(CollectGeometryJob, APocketTracedIntoBothFilesThenSuccess) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(3.5f, 1, 0);
    w.optOtherShape_Click();
    w.c.txtDXFFileName = "outline";
    w.cmdCollectGeometry_Click();
    EXPECT_EQ(FilesIn(folder.File("DXF")), (std::vector<std::string>{"outline.DXF", "outline_LINE.DXF"}));
    ASSERT_FALSE(Titles().empty());
    EXPECT_EQ(Titles().back(), "Collection Successful");
    EXPECT_EQ(w.Busy, 0);
    EXPECT_TRUE(w.c.cmdCancelEnabled);
    ExpectStaysPut();
}

// A negative initial seek distance is searched as its length: the first
// search finds the wall 0.375 away and the trace goes round.
TEST_F(CollectGeometryJob, ANegativeInitialSeekDistanceFindsTheWallAtItsLength) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(3.5f, 1, 0);
    w.optOtherShape_Click();
    w.c.txtDXFFileName = "outline";
    w.c.txtInitialSeekDist = "-0.5";
    w.cmdCollectGeometry_Click();
    EXPECT_EQ(w.c.txtInitialSeekDist, "-0.5") << "the box keeps what was typed";
    // The job works with the length, while the box above keeps its sign. 0.5 is enough to cover
    // the 0.375 to the wall.
    EXPECT_FLOAT_EQ(w.InitialSeekDist, 0.5f);
    ASSERT_FALSE(Titles().empty());
    EXPECT_EQ(Titles().back(), "Collection Successful") << ::testing::PrintToString(Texts());
    EXPECT_EQ(FilesIn(folder.File("DXF")), (std::vector<std::string>{"outline.DXF", "outline_LINE.DXF"}));
    ExpectStaysPut();
}

// The writer's message names the file as the operator gave it, not the
// temporary it was written under.
TEST_F(CollectGeometryJob, AFileThatCannotBeWrittenShowsNoSuccessAndLeavesNoFile) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(3.5f, 1, 0);
    w.optOtherShape_Click();
    // The name is a full path into a folder that doesn't exist, so it isn't placed in the DXF
    // folder and the writer fails when it opens the file.
    w.c.txtDXFFileName = folder.File("missing/outline.DXF");
    w.cmdCollectGeometry_Click();
    const std::string message =
        "WriteDXFHeader (\"" + folder.File("missing/outline.DXF") + "\")\r\n\r\nError #76 :  Path not found";
    const std::vector<std::string> texts = Texts();
    // The message is looked for among all the boxes, since the job's question and others may
    // surround it.
    EXPECT_NE(std::find(texts.begin(), texts.end(), message), texts.end()) << ::testing::PrintToString(texts);
    for (const std::string& t : Titles()) EXPECT_NE(t, "Collection Successful");
    EXPECT_TRUE(FilesIn(folder.Path()).empty()) << "a folder named in full is never made";
    EXPECT_EQ(w.Busy, 0);
    ExpectStaysPut();
}

// Files already there under the outline's names, in any letter case, are
// replaced only when the operator agrees, asked before anything moves: No
// keeps them and moves nothing; Yes replaces the files the names reach and
// the success message names the one written. The temporaries the files are
// written under are files of their own: an operator's NAME.tmp stays.
TEST_F(CollectGeometryJob, FilesOfTheOutlinesNamesInAnyCaseAreReplacedOnlyWhenTheOperatorAgrees) {
    // Each row gives the files already there, the answer to the overwrite question and the outline
    // files expected in the end. An empty written list means the operator refused. In the row
    // answered Yes the old spellings OUTLINE.DXF and outline_line.dxf are kept for the new
    // contents. That row also holds two .tmp names that differ only in case, so it needs a file
    // system that tells them apart.
    struct Case {
        std::vector<std::string> there;  // the operator's files in the DXF folder
        int answer;                      // 0: no question expected
        std::vector<std::string> written;  // the outline's files afterwards
    } cases[] = {
        {{"OUTLINE.DXF"}, vbNo, {}},
        {{"outline_line.dxf"}, vbNo, {}},
        {{"OUTLINE.DXF", "outline_line.dxf", "outline.DXF.tmp", "OUTLINE.DXF.TMP"}, vbYes,
         {"OUTLINE.DXF", "outline_line.dxf"}},
        {{"outline.DXF.tmp", "outline_LINE.DXF.tmp"}, 0, {"outline.DXF", "outline_LINE.DXF"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.there) + (c.answer == vbNo ? " No" : " Yes"));
        // The folder is made anew for each row, or the files written in one row would raise the
        // question in the next.
        std::filesystem::remove_all(folder.File("DXF"));
        std::filesystem::create_directory(folder.File("DXF"));
        // The contents carry the file's own name, so reading a file back shows whether it is still
        // the operator's.
        for (const std::string& name : c.there) folder.Write("DXF/" + name, "the operator's " + name + "\r\n");
        dialogs.Clear();
        PlacePart(Probe().Pocket(0, 0, 4, 2));
        StandAt(3.5f, 1, 0);
        ClearSent();
        w.optOtherShape_Click();
        w.c.txtDXFFileName = "outline";
        // Answers are used in the order they are queued, so the Yes for the job must come before
        // the one for the overwrite question.
        dialogs.Answer(vbYes);  // the job
        if (c.answer != 0) dialogs.Answer(c.answer);
        w.cmdCollectGeometry_Click();

        const std::vector<std::string> texts = Texts();
        ASSERT_GE(texts.size(), 2u);
        // The first text is the job's question. The second must be the overwrite question exactly
        // when the row expects one; in the row with only .tmp files it is some later message.
        EXPECT_EQ(texts[1] == "File already exists! Overwrite?", c.answer != 0) << texts[1];
        // The folder should hold the written files and whatever else was there. For the row
        // answered Yes that is two outline files and two .tmp files; for a refused row it is just
        // the operator's file.
        std::vector<std::string> files = c.written;
        for (const std::string& name : c.there)
            if (std::find(files.begin(), files.end(), name) == files.end()) files.push_back(name);
        std::sort(files.begin(), files.end());
        EXPECT_EQ(FilesIn(folder.File("DXF")), files);
        for (const std::string& name : c.there) {
            const bool replaced = std::find(c.written.begin(), c.written.end(), name) != c.written.end();
            // A file must keep its old contents if it isn't in the written list and must have lost
            // them if it is.
            EXPECT_EQ(folder.Read("DXF/" + name) == "the operator's " + name + "\r\n", !replaced) << name;
        }
        if (c.written.empty()) {
            EXPECT_TRUE(SentBeginning('M').empty()) << "nothing moved";
            // A refusal ends the job without another message: only the job's question and the
            // overwrite question were shown.
            EXPECT_EQ(texts.size(), 2u) << texts.back();
            continue;
        }
        EXPECT_NE(folder.Read("DXF/" + c.written[0]).find("POINT"), std::string::npos);
        EXPECT_NE(folder.Read("DXF/" + c.written[1]).find("LINE"), std::string::npos);
        EXPECT_EQ(Titles().back(), "Collection Successful");
        // The file name is the last line of the success message, so the text after the final line
        // break is compared. In the row answered Yes it must be OUTLINE.DXF, not the typed
        // spelling.
        EXPECT_EQ(texts.back().substr(texts.back().rfind("\r\n") + 2), c.written[0]) << "names the file written";
        ExpectStaysPut();
    }
}

// A key pressed while the trace runs stops the move; answering No to keeping
// the points leaves no file, and the machine stands.
TEST_F(CollectGeometryJob, AKeyStopsATraceAndNoKeepsNothing) {
    PlacePart(Probe().Pocket(0, 0, 4, 2));
    StandAt(3.5f, 1, 0);
    w.optOtherShape_Click();
    w.c.txtDXFFileName = "outline.DXF";
    // The operator presses a key while the twentieth move runs, a few points
    // into the trace.
    int moves = 0;
    // The board's own sink is kept and called first, so the simulated machine still gets each
    // command while the test counts the moves.
    const auto sink = board.CommandSink();
    board.SetCommandSink([&, sink](const std::string& command) {
        sink(command);
        if (command[0] == 'M') ++moves;
    });
    bool pressed = false;
    // The callback runs while the job waits on the clock, which is how a key can arrive in the
    // middle of a move. The flag is set before the key is sent, so there is just one key press
    // even if the clock is pumped again meanwhile.
    clock.OnPump([&] {
        if (pressed || moves < 20) return;
        pressed = true;
        w.KeyPress('x');
    });
    dialogs.onMessage = [&](const RecordedBox& box) {
        // The No is queued only when this box comes up. Queued earlier, it would be used on the
        // job's opening question and no trace would start.
        if (box.title == "Move Cancelled") dialogs.Answer(vbNo);  // keep the points?
    };
    w.cmdCollectGeometry_Click();
    // The callback is removed as soon as the job is over, so the checks that follow can't press
    // the key.
    clock.OnPump(nullptr);
    ASSERT_TRUE(pressed) << "the trace ended before the key";
    dialogs.onMessage = nullptr;
    EXPECT_EQ(Titles().back(), "Move Cancelled");
    EXPECT_TRUE(FilesIn(folder.File("DXF")).empty());
    EXPECT_EQ(w.Busy, 0);
    ExpectStaysPut();
}

}  // namespace
}  // namespace qv::test
