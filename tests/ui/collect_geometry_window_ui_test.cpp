// The collect-geometry window on the screen, over the simulated board: its
// step-1 timer reading the probe, its controls as the model has them, and
// its keys while a job runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTest>
#include <QTimer>

#include "app/probe/collect_geometry_window.h"
#include "app/probe/ui/collect_geometry_window_ui.h"
#include "tests/probe/probe_fixture.h"

namespace qv::test {
namespace {

// Joins the real window to its model over the simulated board. The tests move a simulated wall to
// change what the probe reads, let the window's own timer notice it, and then look at the widgets
// and the model's state.
class CollectGeometryWindowUiTest : public ProbeFixture {
protected:
    // The screen pointer is set before Form_Load, so the model already has this window to write to
    // while it loads.
    void SetUp() override {
        ProbeFixture::SetUp();
        gScreen.collectGeometry = &window;
        model.Form_Load();
        window.Show(model);
    }
    void TearDown() override {
        // hide() sends no close event, so the teardown does not go through the path that stops a
        // move or refuses to close.
        window.hide();
        ProbeFixture::TearDown();
    }
    // The wall's place alone decides the reading: at X 100 the probe is clear of it, at X -100 it
    // is touched. No move is sent.
    void ProbeFree() { PlacePart(Part().Wall('X', 100, 1)); }
    void ProbePressed() { PlacePart(Part().Wall('X', -100, 1)); }
    // Lets the window's timer run until the probe test reaches `stage`.
    bool RunTimerUntil(int16_t stage) {
        // qWait runs the event loop, without which the window's timer would not fire. After 5
        // seconds without the stage the result is false, and the caller's ASSERT ends the test.
        QDeadlineTimer deadline(5000);
        while (model.TestStage != stage && !deadline.hasExpired()) QTest::qWait(20);
        return model.TestStage == stage;
    }
    template <class W>
    W* Child(const char* name) {
        // Looks up by object name and widget type together, so a name that belongs to another type
        // of widget also comes back null.
        W* w = window.findChild<W*>(name);
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // Declared before the model, so the model is destroyed first, while its window still exists.
    CollectGeometryWindowUi window;
    CollectGeometryWindow model;
};

TEST_F(CollectGeometryWindowUiTest, TheTimerRunsTheProbeTestAndThenTheChoicesOpen) {
    EXPECT_EQ(window.windowTitle(), "Collect Geometry");
    EXPECT_TRUE(Child<QGroupBox>("FraStep1")->font().bold());
    EXPECT_FALSE(Child<QPushButton>("cmdCollectGeometry")->isEnabled());
    EXPECT_FALSE(Child<QGroupBox>("fraValues")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>("txtInputNumber")->text(), "1");
    EXPECT_EQ(Child<QCheckBox>("chkInputOn")->text(), "  Probe connected to Auxiliary Input #1");
    EXPECT_TRUE(window.timer()->isActive());

    // The test wants a full cycle: free takes it to stage 1, pressed to 2, free again to 3. Each
    // wait must succeed before the wall moves, or the timer could miss a change.
    ProbeFree();
    ASSERT_TRUE(RunTimerUntil(1));
    EXPECT_TRUE(Child<QCheckBox>("chkInputOn")->isChecked());
    EXPECT_FALSE(Child<QLineEdit>("txtInputNumber")->isEnabled());
    EXPECT_TRUE(Child<QLabel>("lblTapProbe")->isEnabled());
    ProbePressed();
    ASSERT_TRUE(RunTimerUntil(2));
    ProbeFree();
    ASSERT_TRUE(RunTimerUntil(3));
    EXPECT_FALSE(window.timer()->isActive());
    EXPECT_TRUE(Child<QCheckBox>("chkTestedOK")->isChecked());
    EXPECT_FALSE(Child<QGroupBox>("FraStep1")->font().bold());
    EXPECT_TRUE(Child<QLabel>("lblPointer")->isHidden());
    EXPECT_TRUE(Child<QPushButton>("cmdCollectGeometry")->isEnabled());
    EXPECT_TRUE(Child<QGroupBox>("fraValues")->isEnabled());

    // Boss: only traced, and its own file name.
    Child<QRadioButton>("optBoss")->click();
    EXPECT_TRUE(Child<QRadioButton>("optOtherShape")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>("optCircle")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>("txtDXFFileName")->text(), "TestShapeBoss.DXF");
    EXPECT_TRUE(Child<QLineEdit>("txtDXFFileName")->isEnabled());

    Child<QCheckBox>("chkQuickScan")->click();
    EXPECT_TRUE(Child<QSlider>("SliderQuickTouch")->isEnabled());
    // Flags in the settings use -1 for true.
    EXPECT_EQ(gParams.ProbeQuickTouch, -1);

    QLineEdit* speed = Child<QLineEdit>("txtContactSpeed");
    // Selecting the old text first makes the typed 12 replace it instead of being added to it.
    speed->selectAll();
    QTest::keyClicks(speed, "12");
    Child<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_FLOAT_EQ(gParams.ProbeContactSpeed, 12) << "closing writes the settings back";
    EXPECT_FALSE(model.loaded);
}

TEST_F(CollectGeometryWindowUiTest, WhileAJobRunsAnyKeyStopsTheMoveAndTheWindowStaysOpen) {
    ClearSent();
    // Puts the window in the state it has while a job runs; no real job is started.
    model.EnableCollectControls(false);
    ASSERT_TRUE(window.isVisible());
    EXPECT_FALSE(Child<QPushButton>("cmdCancel")->isEnabled());
    QTest::keyClick(&window, Qt::Key_Space);
    EXPECT_EQ(gProbe.ProbeMoveStopped, -1);
    EXPECT_EQ(Motion(), (std::vector<std::string>{"Q"})) << "the halt, upper-cased on the board";
    QTest::keyClick(&window, Qt::Key_Escape);
    // Cleared so that the -1 checked below can come only from close(). The visibility check after
    // it covers the Escape as well, since a window closed by that key would still be hidden.
    gProbe.ProbeMoveStopped = 0;
    ClearSent();
    window.close();
    EXPECT_TRUE(window.isVisible()) << "not closed while the job runs";
    EXPECT_TRUE(model.loaded);
    EXPECT_EQ(gProbe.ProbeMoveStopped, -1) << "closing stops the move as a key does";
    EXPECT_EQ(MotionSent(), (std::vector<std::string>{"Q"}));

    // With the job over, the same Escape that only stopped the move now closes the window.
    model.EnableCollectControls(true);
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible()) << "Esc is Cancel";
}

}  // namespace
}  // namespace qv::test
