// The DXF import window and the after-conversion window as the operator
// sees them, offscreen.
#include <gtest/gtest.h>

#include <cmath>

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/config/state.h"
#include "app/interp/state.h"
#include "app/ui/select_all_line_edit.h"
#include "app/wizards/dxf/dxf_conversion.h"
#include "app/wizards/dxf/dxf_final_window.h"
#include "app/wizards/dxf/dxf_import_window.h"
#include "app/wizards/ui/dxf_final_window.h"
#include "app/wizards/ui/dxf_import_window.h"
#include "app/wizards/ui/dxf_view.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

// Drives the Qt windows from timers that fire inside their modal loops, keeps what they saw in
// locals, and checks it once the loops have ended. Form_Load fills a window-independent model from
// a queued file answer, and the Qt window then shows that model. A second test skips the windows
// and hands a parsed drawing straight to the view. Both judge the picture by grabbing the widget
// and reading its pixels. The text below is a closed square from 0,0 to 4,4 on layer 0, with a
// circle of radius 1 about 2,2 on layer 1.
const char* kSquare =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "0\r\nLWPOLYLINE\r\n8\r\n0\r\n70\r\n1\r\n10\r\n0\r\n20\r\n0\r\n10\r\n4\r\n20\r\n0\r\n10\r\n4\r\n20\r\n4\r\n"
    "10\r\n0\r\n20\r\n4\r\n0\r\nCIRCLE\r\n8\r\n1\r\n10\r\n2\r\n20\r\n2\r\n40\r\n1\r\n"
    "0\r\nENDSEC\r\n0\r\nEOF\r\n";

class DxfWindows : public ::testing::Test {
protected:
    void SetUp() override {
        // Parameters and interpreter state are program-wide, so the reset has to come before the
        // values this fixture sets.
        test::ResetProgramState();
        gParams.MachineType = "mill";
        gParams.ZStartPos = 1;
        folder.Write("square.dxf", kSquare);
        // A marker name: it can only survive the conversion if the new file is not loaded.
        gInterp.CncFileName = "OLD.CNC";
    }
    test::TestClock clock;
    test::RecordingScreen screen;
    test::TempFolder folder;
};

// How many pixels of the view's picture are lit.
int LitPixels(DxfView* view) {
    const QImage image = view->grab().toImage();
    int lit = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) lit += qGray(image.pixel(x, y)) > 128;
    return lit;
}

TEST_F(DxfWindows, TheImportWindowShowsTheDrawingZoomsAndConverts) {
    DxfImportWindowQt window;
    DxfFinalWindowQt final(&window);
    screen.dxfFinal.operate = [&](DxfFinalWindow& w) { final.ShowModal(w); };
    EXPECT_EQ(window.windowTitle(), "DXF View / Import");
    DxfImportWindow model;
    screen.dialogs.AnswerFile(folder.File("square.dxf"));
    ASSERT_TRUE(model.Form_Load());
    // Starting at -1 tells a timer body that never ran from a depth box found disabled, which
    // gives 0.
    int lit = 0, zoomedIn = 0, depthOffWhenUnticked = -1;
    QString finalCaption, finalMessage;
    bool finalBoxes = false;
    QTimer::singleShot(0, &window, [&] {
        window.resize(400, 300);
        lit = LitPixels(window.reader());
        // The square's corner moves outwards when zoomed in.
        const QPointF before = window.reader()->ToDevice(0, 0);
        window.zoomInButton()->click();
        const QPointF after = window.reader()->ToDevice(0, 0);
        // Device y grows downwards, so the square's lower left corner moving outwards means a
        // smaller x and a larger y.
        zoomedIn = before.x() > after.x() && before.y() < after.y();
        window.zoomOutButton()->click();
        window.zAxis()->click();
        depthOffWhenUnticked = window.depth()->isEnabled();
        // Ticked again so that the conversion runs with the depth box in use.
        window.zAxis()->click();
        window.feed()->setText("20");
        screen.dialogs.AnswerFile(folder.File("CNC/SQ.CNC"));
        // Queued before the click on Convert, because that click opens the final window's own
        // modal loop and returns only after it closes.
        QTimer::singleShot(0, &final, [&] {
            finalCaption = final.windowTitle();
            finalMessage = final.createMessage()->text();
            finalBoxes = final.resizePart()->isChecked() && final.autoLoad()->isChecked();
            // Unticked after its initial state is recorded; the last check relies on it.
            final.autoLoad()->setChecked(false);
            final.okButton()->click();
        });
        window.convertButton()->click();
    });
    screen.dxfImport.operate = [&](DxfImportWindow& m) { window.ShowModal(m); };
    window.ShowModal(model);
    EXPECT_GT(lit, 50) << "the square and circle are drawn";
    EXPECT_TRUE(zoomedIn);
    EXPECT_EQ(depthOffWhenUnticked, 0);
    EXPECT_EQ(finalCaption, "DXF Auto-Select Features");
    EXPECT_EQ(finalMessage, "SQ.CNC created.");
    EXPECT_TRUE(finalBoxes);
    EXPECT_FALSE(window.isVisible()) << "the import window closes after the conversion";
    EXPECT_NE(folder.Read("CNC/SQ.CNC").find("G01 Z-.03 F 200"), std::string::npos);
    // The square is 4 wide, so the blank comes out 0.4 larger than the drawing.
    EXPECT_FLOAT_EQ(gParams.PartDimX, 4.4f);
    EXPECT_EQ(gInterp.CncFileName, "OLD.CNC") << "not loaded: the program's name stays";
}

// Whether a pixel within two of `p` is lit (a line between two rows of
// pixels lights each of them by half).
bool LitNear(const QImage& image, QPointF p) {
    // A half-lit line has a grey of about 127, which LitPixels' limit of 128 would miss, hence 64
    // here. Points off the picture's edge count as unlit.
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx) {
            const int x = static_cast<int>(p.x()) + dx, y = static_cast<int>(p.y()) + dy;
            if (image.valid(x, y) && qGray(image.pixel(x, y)) > 64) return true;
        }
    return false;
}

// A polyline segment with a bulge is shown as the arc it is cut as: half a
// circle below the segment for a bulge of 1, nothing along the chord.
TEST_F(DxfWindows, TheViewShowsABulgeAsItsArc) {
    DxfDrawing drawing;
    ASSERT_TRUE(drawing.LoadBytes("0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLWPOLYLINE\r\n8\r\n0\r\n70\r\n0\r\n"
                                  "10\r\n0\r\n20\r\n0\r\n42\r\n1\r\n10\r\n2\r\n20\r\n0\r\n"
                                  "0\r\nENDSEC\r\n0\r\nEOF\r\n"));
    DxfConversion().ComputeDrawingExtents(drawing);
    DxfView view;
    view.resize(300, 300);
    // The view is given a pointer, so the drawing is declared first and outlives it.
    view.SetDrawing(&drawing);
    const QImage image = view.grab().toImage();
    EXPECT_TRUE(LitNear(image, view.ToDevice(1, -1))) << "the arc's lowest point";
    // A bulge is the tangent of a quarter of the arc's angle, so 1 gives 180 degrees: centre 1,0
    // and radius 1. This point, about 0.29,-0.71, lies 45 degrees along it, which a V through the
    // lowest point would miss.
    EXPECT_TRUE(LitNear(image, view.ToDevice(1 - std::sqrt(0.5), -std::sqrt(0.5))));
    EXPECT_FALSE(LitNear(image, view.ToDevice(1, 0))) << "the chord's middle";
}

}  // namespace
}  // namespace qv
