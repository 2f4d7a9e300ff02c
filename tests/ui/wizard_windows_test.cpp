#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "app/display/ui/picture_box_widget.h"
#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/engrave_window.h"
#include "app/wizards/pocketing_window.h"
#include "app/wizards/ui/bolt_circle_window_ui.h"
#include "app/wizards/ui/engrave_window_ui.h"
#include "app/wizards/ui/pocketing_window_ui.h"
#include "app/wizards/wizard_windows.h"
#include "tests/support/recording_screen.h"

namespace qv {
namespace {

// Pixels of the picture in the colour.
int CountColour(PictureBoxWidget* picture, QRgb colour) {
    const QImage image = picture->canvas().Snapshot();
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff)) ++n;
    return n;
}

void Type(QWidget* window, const char* name, const QString& text) {
    auto* box = window->findChild<QLineEdit*>(name);
    ASSERT_NE(box, nullptr) << name;
    box->selectAll();
    QTest::keyClicks(box, text);
}

class WizardWindows : public ::testing::Test {
protected:
    WizardWindows() {
        gBoltCircleSettings = BoltCircleSettings();
        gPocketingSettings = PocketingSettings();
        gEngraveKept = EngraveKept();
    }
    ~WizardWindows() override {
        gBoltCircleSettings = BoltCircleSettings();
        gPocketingSettings = PocketingSettings();
        gEngraveKept = EngraveKept();
    }
    test::RecordingScreen screen;
};

TEST_F(WizardWindows, TheBoltCircleWindowComputesHighlightsRemovesAndRemembers) {
    BoltCircleWindowUi window;
    gScreen.boltCircle = &window;
    BoltCircleWindow model;
    model.Form_Load();
    window.Show(model);
    EXPECT_EQ(window.windowTitle(), "Bolt Hole Circle");
    Type(&window, "txtNumberOfHoles", "4");
    window.findChild<QCheckBox*>("chkDisplayCoordinates")->click();
    window.findChild<QPushButton*>("cmdCompute")->click();
    QListWidget* list = window.results();
    ASSERT_EQ(list->count(), 4);
    EXPECT_EQ(list->item(2)->text(), "3 - X=-1, Y=0");
    EXPECT_EQ(window.findChild<QPlainTextEdit*>("txtGCode")->toPlainText(),
              "G90    /-- Set Absolute Programming\nG81 X1 Y0 Z0.1 F20\nG81 X0 Y1 Z0.1\nG81 X-1 Y0 Z0.1\n"
              "G81 X0 Y-1 Z0.1\n");
    EXPECT_EQ(window.findChild<QLabel*>("lblDistanceBetweenHoleCenters")->text(), "1.414214");
    EXPECT_FALSE(window.findChild<QLabel*>("lblCoordinates1")->isHidden());
    EXPECT_EQ(window.findChild<QLabel*>("lblCoordinates1")->text(), "(1, 0)");
    EXPECT_EQ(CountColour(window.diagram(), qRgb(255, 0, 0)), 0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    EXPECT_GT(CountColour(window.diagram(), qRgb(255, 0, 0)), 0);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier);
    QApplication::sendEvent(list, &release);
    EXPECT_EQ(list->count(), 3);
    EXPECT_EQ(CountColour(window.diagram(), qRgb(255, 0, 0)), 0);
    EXPECT_TRUE(window.findChild<QLabel*>("lblCoordinates2")->isHidden());
    window.findChild<QPushButton*>("cmdCancel")->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(gBoltCircleSettings.remembered, -1);
    EXPECT_EQ(gBoltCircleSettings.holeCount, 4);
}

TEST_F(WizardWindows, ThePocketingWindowDrawsItsPathAndSwitchesShape) {
    PocketingWindowUi window;
    gScreen.pocketing = &window;
    PocketingWindow model;
    model.Form_Load();
    window.Show(model);
    EXPECT_EQ(window.windowTitle(), "Pocketing Rectangles and Circles");
    Type(&window, "txtToolDiameter", "0.5");
    window.findChild<QRadioButton*>("optCircle")->click();
    EXPECT_FALSE(window.findChild<QLineEdit*>("txtLength")->isEnabled());
    EXPECT_TRUE(window.findChild<QLineEdit*>("txtDiameter")->isEnabled());
    window.findChild<QPushButton*>("cmdCompute")->click();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    EXPECT_TRUE(window.findChild<QPlainTextEdit*>("txtGCode")->toPlainText().startsWith("G90\nG75\nG00 X0 Y0\n"));
    EXPECT_GT(CountColour(window.preview(), qRgb(0, 0, 0)), 0);
    window.findChild<QPushButton*>("cmdClearGraphics")->click();
    EXPECT_EQ(CountColour(window.preview(), qRgb(0, 0, 0)), 0);
    window.findChild<QPushButton*>("cmdExit")->click();
    EXPECT_EQ(gPocketingSettings.shape, 2);
}

TEST_F(WizardWindows, TheEngraverInsertsOnAcceptAndForgetsTheTextOnEscape) {
    EngraveWindowUi window;
    gScreen.engrave = &window;
    screen.editor.SetText("M02\r\n");
    QTimer::singleShot(0, &window, [&] {
        Type(&window, "txtEngraveTxt", "Hi");
        window.findChild<QPushButton*>("cmdOK")->click();
    });
    ShowEngrave();
    EXPECT_EQ(screen.editor.Text(), "G28 (SIZE)= .5\r\nG28 (SPACING)= .25\r\nG28 (DEPTH)= .125\r\nG25 #CHRSET.UCH\r\n"
                                    "G25 #CHRSET.LCI\r\nM02\r\n");
    QString shown;
    QTimer::singleShot(0, &window, [&] {
        shown = window.findChild<QLineEdit*>("txtEngraveTxt")->text();
        QTest::keyClick(&window, Qt::Key_Escape);
    });
    ShowEngrave();
    EXPECT_EQ(shown, "Hi");
    EXPECT_EQ(gEngraveKept.text, "");
}

}  // namespace
}  // namespace qv
