#include "app/display/ui/work_area_widgets.h"

#include <gtest/gtest.h>

#include <QTest>
#include <filesystem>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/tool_path.h"
#include "app/display/work_area_setup.h"
#include "app/display/zoom_pan.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/screen.h"
#include "tests/support/example_mill.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

class WorkAreaWidgets : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        test::UseExampleMill();
        for (const char* name : {"default.gif", "torchon.gif", "torchoff.gif"})
            std::filesystem::copy_file(std::string(QV_TEST_DATA_DIR) + "/../pictures/" + name, folder.File(name));
        workArea.resize(600, 400);
        frame.resize(89, 400);
        frame.ruler().setGeometry(8, 16, 73, 380);
        workArea.show();
        frame.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&workArea));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    }
    QColor PixelAt(float x, float y) {
        const UserScale& s = workArea.canvas().Mapping();
        return workArea.canvas().Snapshot().pixelColor(static_cast<int>(s.ToPixelX(x)),
                                                       static_cast<int>(s.ToPixelY(y)));
    }
    void Move(float x, float y, float z, int16_t gcode) {
        gInterp.GCode = gcode;
        gInterp.LastZParam = gLink.ZTarget;
        gLink.XTarget = x;
        gLink.YTarget = y;
        gLink.ZTarget = z;
        DrawToolPath(0);
    }

    test::TempFolder folder;
    test::TestClock clock;
    test::RecordingScreen screen;
    WorkAreaWidget workArea;
    ZRulerFrame frame;
    test::Installed<Canvas> picture{gScreen.canvas, workArea.canvas()};
    test::Installed<Canvas> ruler{gScreen.ruler, frame.ruler().canvas()};
};

TEST_F(WorkAreaWidgets, ShortProgramDrawnIntoTheImage) {
    MillSetupScreen();
    ASSERT_TRUE(screen.dialogs.Messages().empty()) << screen.dialogs.Messages()[0].text;
    EXPECT_EQ(workArea.canvas().PixelWidth(), 600);
    EXPECT_EQ(PixelAt(-0.5f, -0.5f), QColor(255, 255, 255));  // outside the blank
    EXPECT_EQ(PixelAt(7, 5), QColor(255, 255, 0));           // the blank

    // G0 X1 Y1 / G1 Z-0.5 / G1 X8 / G1 Y5 Z-1 / G0 Z0.5 X9
    gInterp.ProgramRunning = -1;
    Move(1, 1, 0.5f, 0);
    Move(1, 1, -0.5f, 1);
    Move(8, 1, -0.5f, 1);
    Move(8, 5, -1, 1);
    Move(9, 5, 0.5f, 0);
    const QColor half(64, 191, 128), through(64, 127, 128);
    EXPECT_EQ(PixelAt(1, 1), half);       // the plunge disc
    EXPECT_EQ(PixelAt(1.1f, 1), half);    // within the tool's radius
    EXPECT_EQ(PixelAt(4.5f, 1), half);    // along the cut
    EXPECT_EQ(PixelAt(4.5f, 1.1f), half); // the path is as wide as the tool
    EXPECT_EQ(PixelAt(8, 3), through);    // the second cut, down to the bottom
    EXPECT_EQ(PixelAt(4.5f, 3), QColor(255, 255, 0));
    EXPECT_EQ(PixelAt(8.5f, 5), QColor(255, 255, 0));  // nothing above the material

    // The ruler: the material band and a depth box in the colour of the bottom.
    QImage rulerImage = frame.ruler().canvas().Snapshot();
    const UserScale& r = frame.ruler().canvas().Mapping();
    EXPECT_EQ(rulerImage.pixelColor(2, static_cast<int>(r.ToPixelY(1.8))), QColor(255, 255, 0));
    EXPECT_EQ(rulerImage.pixelColor(static_cast<int>(r.ToPixelX(r.width / 2)), static_cast<int>(r.ToPixelY(1.5))),
              through);
    // The frame's caption follows at the next frame.
    gDisplay.Frame3Caption = "Out of Range";
    frame.ruler().ShowChanges();
    EXPECT_EQ(frame.title(), "Out of Range");

    // A redraw erases the path: it was never stored.
    MillSetupScreen();
    EXPECT_EQ(PixelAt(4.5f, 1), QColor(255, 255, 0));
}

TEST_F(WorkAreaWidgets, BandAndPicturesAreOverTheDrawingNotInIt) {
    MillSetupScreen();
    gDisplay.WorkArea.ViewScaleX = gDisplay.WorkArea.ViewScaleY = 10.0f / 504;
    QTest::mousePress(&workArea, Qt::LeftButton, {}, QPoint(100, 100));
    QTest::mouseMove(&workArea, QPoint(300, 250));
    workArea.ShowChanges();
    // The drawing has no band; the screen has.
    EXPECT_EQ(workArea.canvas().Snapshot().pixelColor(200, 100), QColor(255, 255, 0));
    QImage shown = workArea.grab().toImage();
    bool dashed = false;
    for (int x = 100; x < 300; ++x)
        if (shown.pixelColor(x, 100) == QColor(0, 0, 0)) dashed = true;
    EXPECT_TRUE(dashed);
    QTest::mouseRelease(&workArea, Qt::LeftButton, {}, QPoint(300, 250));
    // The drag zoomed in: a window smaller than the blank's view.
    EXPECT_LT(gDisplay.WorkArea.ViewXMax - gDisplay.WorkArea.ViewXMin, 10);
    shown = workArea.grab().toImage();
    bool stillDashed = false;
    for (int x = 0; x < 600; ++x)
        if (shown.pixelColor(x, 100) == QColor(0, 0, 0)) stillDashed = true;
    EXPECT_FALSE(stillDashed);
}

TEST_F(WorkAreaWidgets, OurPicturesLoadAndSwapWithTheTorch) {
    QtCanvas& r = frame.ruler().canvas();
    EXPECT_EQ(r.LoadImage(1, folder.File("default.gif")), 0);
    EXPECT_EQ(r.ImagePixelWidth(1), 24);
    EXPECT_EQ(r.ImagePixelHeight(1), 90);
    EXPECT_EQ(r.LoadPicture(folder.File("missing.gif")), 53);
    folder.Write("bad.gif", "GIF89a not a picture");
    EXPECT_EQ(r.LoadPicture(folder.File("bad.gif")), 481);

    gParams.MachineType = "TORCH";
    MillSetupScreen();
    ASSERT_TRUE(screen.dialogs.Messages().empty());
    const QColor flame(60, 120, 255);
    const auto flameShown = [&] {
        const QImage image = r.Snapshot();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == flame) return true;
        return false;
    };
    EXPECT_FALSE(flameShown());
    gInterp.ProgramRunning = -1;
    gMachine.CoolantState = 1;
    Move(2, 2, 0, 1);
    EXPECT_TRUE(flameShown());
    EXPECT_EQ(PixelAt(1, 1), QColor(0, 128, 0));  // the torch-on line
    gMachine.CoolantState = 0;
    Move(3, 2, 0, 1);
    EXPECT_FALSE(flameShown());
}

}  // namespace
}  // namespace qv
