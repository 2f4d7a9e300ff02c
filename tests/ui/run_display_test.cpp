// The main window during a run, as the operator sees it: the running line in
// the editor, and the read-out and progress bar catching up with the run.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <string>
#include <vector>

#include "app/display/line_highlight.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/main_window.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/machine/drive_state.h"
#include "app/machine/outputs.h"
#include "app/machine/spindle_drives.h"
#include "app/machine/state.h"
#include "app/machine/teco_drive.h"
#include "app/screen.h"
#include "platform/devices.h"
#include "sim/card_sim.h"
#include "sim/device_serial_port.h"
#include "sim/teco_drive.h"
#include "tests/support/test_clock.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/ui/main_window_fixture.h"

namespace qv {
namespace {

class RunDisplayTest : public test::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        Install(QSize(1024, 768));
        CatchUp();
    }
    // Events pumped until the window has shown every notice.
    void CatchUp() {
        QApplication::processEvents();
        QTRY_VERIFY_WITH_TIMEOUT(!window->RefreshPending(), 1000);
        QApplication::processEvents();
    }
    long Sci(unsigned int message, unsigned long w = 0, long l = 0) {
        return window->editor()->SendScintilla(message, w, l);
    }
};

// Program lines long enough that their 120 trailing blanks reach far past the
// editor's right edge.
void StoreProgram(int lines) {
    gInterp.ProgLines.Resize(lines + 1);
    for (int i = 1; i <= lines; ++i)
        gInterp.ProgLines.Set(i, "N" + std::to_string(i) + " G01 X" + std::to_string(i) + ".125 Y2.5 Z-0.0625 F30");
    gInterp.ProgLineCount = lines;
    gInterp.ProgLinesBound = lines + 1;
}

bool Magenta(QRgb c) { return qRed(c) > 190 && qGreen(c) < 90 && qBlue(c) > 190; }

TEST_F(RunDisplayTest, TheRunningLineIsInViewFromItsFirstCharacterInMagenta) {
    StoreProgram(40);
    ProgramEditorView* view = window->editor();
    for (int32_t line : {1, 2, 3, 17}) {
        gInterp.CurLine = line;
        HighLightLine();
    }
    CatchUp();
    // Line 4 of the window (a font below 12 points) is line 17.
    const int row = 3;
    const std::string shown = window->editor()->Text();
    EXPECT_NE(shown.find("N17 G01 X17.125"), std::string::npos);
    EXPECT_EQ(Sci(QsciScintillaBase::SCI_LINEFROMPOSITION, static_cast<unsigned long>(view->SelStart())), row);

    // Its first characters are in view: no sideways scroll, the row among
    // the visible rows.
    EXPECT_EQ(Sci(QsciScintillaBase::SCI_GETXOFFSET), 0);
    const long first = Sci(QsciScintillaBase::SCI_GETFIRSTVISIBLELINE);
    const long visible = Sci(QsciScintillaBase::SCI_LINESONSCREEN);
    EXPECT_LE(first, row);
    EXPECT_LT(row, first + visible);

    // What is painted there: the line's characters in magenta on the
    // editor's own background, no selection bar over them.
    const QImage image = view->viewport()->grab().toImage();
    const long start = Sci(QsciScintillaBase::SCI_POSITIONFROMLINE, row);
    const int top = static_cast<int>(Sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, start));
    const int height = static_cast<int>(Sci(QsciScintillaBase::SCI_TEXTHEIGHT, row));
    const int firstCharsWidth = static_cast<int>(Sci(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, start + 3));
    ASSERT_GT(firstCharsWidth, 0);
    int magenta = 0, background = 0, pixels = 0;
    for (int y = top; y < top + height && y < image.height(); ++y)
        for (int x = 0; x < std::min(firstCharsWidth, image.width()); ++x) {
            const QRgb c = image.pixel(x, y);
            ++pixels;
            if (Magenta(c)) ++magenta;
            if (c == image.pixel(image.width() - 2, top)) ++background;
        }
    EXPECT_GT(magenta, 5) << "the first characters «N17» are not magenta";
    EXPECT_GT(background, pixels / 2) << "a bar covers the line";
    // The line above, already run, is in the editor's plain colours.
    for (int y = top - height; y < top; ++y)
        for (int x = 0; x < firstCharsWidth; ++x) EXPECT_FALSE(Magenta(image.pixel(x, y))) << x << "," << y;

    // The program back in the editor: a selection is shown as usual again.
    view->SetText("G00 X1\r\nG01 Y2\r\n");
    view->Select(0, 6);
    CatchUp();
    const QImage normal = view->viewport()->grab().toImage();
    const int y = static_cast<int>(Sci(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 0)) + 2;
    EXPECT_NE(normal.pixel(1, y), normal.pixel(normal.width() - 2, y)) << "no selection bar on the program";
}

TEST_F(RunDisplayTest, NoticesWaitForThePumpAndTheLastValuesAreShown) {
    gDisplay.lblCounterX = "0.0000";
    gDisplay.lblLineStat = "0";
    gDisplay.ProgressBar1 = {-1, 0, 1000, 0};
    window->DisplayChanged();
    CatchUp();
    ASSERT_EQ(window->counter(0)->text(), "0.0000");

    // A run's notices, many a line: none of them touches the window until
    // events are pumped.
    StoreProgram(12);
    for (int line = 1; line <= 12; ++line) {
        gInterp.CurLine = line;
        gDisplay.lblCounterX = std::to_string(line) + ".1250";
        gDisplay.lblLineStat = std::to_string(line);
        window->DisplayChanged();
        HighLightLine();
        AdvanceProgressBar();
        window->DisplayChanged();
    }
    EXPECT_TRUE(window->RefreshPending());
    EXPECT_EQ(window->counter(0)->text(), "0.0000");
    EXPECT_EQ(window->findChild<QLabel*>("lblLineStat")->text(), "0");

    // One pump shows the last state, exactly.
    CatchUp();
    EXPECT_EQ(window->counter(0)->text(), "12.1250");
    EXPECT_EQ(window->findChild<QLabel*>("lblLineStat")->text(), "12");
    EXPECT_EQ(static_cast<QProgressBar*>(window->control(ControlId::ProgressBar1))->value(), 12);
    EXPECT_NE(window->editor()->Text().find("N12 G01"), std::string::npos);

    // A notice right after a refresh waits no longer than a frame.
    gDisplay.lblCounterX = "13.0000";
    window->DisplayChanged();
    QTRY_COMPARE_WITH_TIMEOUT(window->counter(0)->text(), QString("13.0000"), 4 * MainWindow::kFrameMs + 50);
}

// Whatever reads the editor's text meanwhile finds the line window in place.
TEST_F(RunDisplayTest, TheEditorsTextIsTheLastLineWindowBeforeTheRefresh) {
    StoreProgram(5);
    gInterp.CurLine = 2;
    HighLightLine();
    ProgramEditorView* view = window->editor();
    EXPECT_EQ(view->SelText(), std::string(gInterp.ProgLines[2]) + std::string(120, ' '));
    // A program put back in meanwhile is not covered by a waiting window.
    gInterp.CurLine = 3;
    HighLightLine();
    view->SetText("G00 X1\r\n");
    CatchUp();
    EXPECT_EQ(view->Text(), "G00 X1\r\n");
}

// Every paint of the widgets it watches, with the label's text at the time,
// and every key that reached them.
class PaintLog : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            if (auto* label = qobject_cast<QLabel*>(watched)) painted.push_back(label->text().toStdString());
        }
        if (event->type() == QEvent::KeyPress) ++keys;
        return false;
    }
    std::vector<std::string> painted;
    int keys = 0;
};

// An output's delay during a run lets no window events in: its count in the
// status bar is painted while the wait goes on, and neither a queued timer
// nor a key that came meanwhile is handled before it ends.
TEST_F(RunDisplayTest, TheOutputDelaysCountIsPaintedWhileNoEventRuns) {
    QLabel* panel = window->statusPanel(2);
    ASSERT_TRUE(panel->isVisible());
    sim::CardSim card;
    test::Installed<DeviceChannel> installedCard{gDevices.deviceChannel, card};
    gParams.ControllerType = "KORVELD";
    gDisplay.MachineMode = 1;
    gInterp.ProgramRunning = -1;
    gParams.DelayOn[2] = 0.3f;
    PaintLog log;
    panel->installEventFilter(&log);
    bool timerRan = false;
    QTimer::singleShot(0, &log, [&] { timerRan = true; });
    QCoreApplication::postEvent(panel, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    test::TestClock clock;
    std::vector<std::string> shownInWait;
    bool handledInWait = false;
    clock.OnSleep([&] {
        // What the screen holds now, in the middle of the wait.
        if (!log.painted.empty()) shownInWait.push_back(log.painted.back());
        handledInWait = handledInWait || timerRan || log.keys != 0;
    });

    NewIsControl(2, 1);

    EXPECT_EQ(card.Commands(), std::vector<std::string>{"c2,1"});
    ASSERT_FALSE(shownInWait.empty()) << "nothing painted during the wait";
    EXPECT_EQ(shownInWait.front(), "STATUS: Delay .00");
    // The count rose on the screen while the wait went on.
    EXPECT_EQ(shownInWait.back().rfind("STATUS: Delay .", 0), 0u) << shownInWait.back();
    EXPECT_GE(shownInWait.back(), "STATUS: Delay .29");
    EXPECT_FALSE(handledInWait);
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(log.keys, 0);
    // Once events run again, both are handled.
    gInterp.ProgramRunning = 0;
    QApplication::processEvents();
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(log.keys, 1);
    panel->removeEventFilter(&log);
}

// The TECO drive's start and stop watches let no window events in either:
// each RPM reading is painted in lblRpmStat as it is read.
TEST_F(RunDisplayTest, TheSpindlesRpmIsPaintedDuringTheDrivesWatches) {
    auto* rpm = qobject_cast<QLabel*>(window->control(ControlId::lblRpmStat));
    ASSERT_TRUE(rpm && rpm->isVisible());
    test::TestClock clock;
    sim::TecoDrive drive;
    sim::DeviceSerialPort port{drive};
    test::Installed<SerialPort> installedPort{gDevices.MSComm2, port};
    gParams.GearRPM = 1200;
    gParams.TecoSelected = -1;
    std::string baud = "9600", settings = "N,8,1";
    gMachine.TecoConnected = Teco7300_InitComm(port, 2, baud, settings);
    ASSERT_EQ(gMachine.TecoConnected, -1);
    Teco7300_SetSpeed(1200, 0);
    drive.SetRampPerRead(2000);
    PaintLog log;
    rpm->installEventFilter(&log);
    bool timerRan = false;
    QTimer::singleShot(0, &log, [&] { timerRan = true; });

    // The texts painted in turn (the frame's caption repaints the label too).
    const auto shown = [&log] {
        std::vector<std::string> texts;
        for (const std::string& text : log.painted)
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        log.painted.clear();
        return texts;
    };
    ASSERT_EQ(Teco7300_StartSpindle(1, -1), 1);
    EXPECT_EQ(shown(), (std::vector<std::string>{"400", "800", "1200"}));
    Teco7300_StopSpindle(-1);
    const std::vector<std::string> down = shown();
    ASSERT_FALSE(down.empty());
    EXPECT_EQ(down.front(), "800");
    EXPECT_EQ(down.back(), "0");
    EXPECT_FALSE(timerRan);
    QApplication::processEvents();
    EXPECT_TRUE(timerRan);

    rpm->removeEventFilter(&log);
    Teco7300_CloseComm();
    gDrives = SpindleDriveState{};
}

// Paint events of the widgets it watches.
class PaintCounter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// A line window after the first changes only the text: the box's scroll bars
// stay as they are (each of their repaints costs the display a round trip and
// the painting threads a wait), and the running line is no selection the box
// offers the window system (X11's primary selection, another round trip).
TEST_F(RunDisplayTest, LaterLineWindowsRepaintNoScrollBarAndSelectNothingInTheBox) {
    StoreProgram(40);
    ProgramEditorView* view = window->editor();
    for (int32_t line : {1, 2}) {
        gInterp.CurLine = line;
        HighLightLine();
        CatchUp();
    }
    PaintCounter counter;
    view->verticalScrollBar()->installEventFilter(&counter);
    view->horizontalScrollBar()->installEventFilter(&counter);
    for (int32_t line : {3, 4, 5}) {
        gInterp.CurLine = line;
        HighLightLine();
        CatchUp();
    }
    EXPECT_EQ(counter.paints, 0);
    EXPECT_NE(view->Text().find("N5 G01 X5.125"), std::string::npos);
    // The running line counts as the selection; the box holds only the caret
    // at its start.
    EXPECT_EQ(view->SelText(), std::string(gInterp.ProgLines[5]) + std::string(120, ' '));
    EXPECT_EQ(Sci(QsciScintillaBase::SCI_GETSELECTIONSTART), Sci(QsciScintillaBase::SCI_GETSELECTIONEND));
    EXPECT_EQ(Sci(QsciScintillaBase::SCI_GETSELECTIONSTART), view->SelStart());
    // A click elsewhere is the selection again.
    Sci(QsciScintillaBase::SCI_GOTOPOS, 2);
    EXPECT_EQ(view->SelStart(), 2);
    EXPECT_EQ(view->SelLength(), 0);
}

// The run's end puts the program back as it was before the line windows:
// the same text in the same buffer (a million-line program is not copied
// into the box again), the caret at the start, no undo history.
TEST_F(RunDisplayTest, TheProgramComesBackAfterTheRunWithoutBeingCopiedAgain) {
    std::string program;
    for (int i = 1; i <= 2000; ++i) program += "N" + std::to_string(i) + " G01 X" + std::to_string(i) + ".5 Y1\r\n";
    ProgramEditorView* view = window->editor();
    view->SetText(program);
    Sci(QsciScintillaBase::SCI_GOTOPOS, 40);
    view->ReplaceSel("G00 X0\r\n");
    program = view->Text();
    const char* buffer = view->TextView().data();
    StoreProgram(40);
    for (int32_t line : {1, 2, 3}) {
        gInterp.CurLine = line;
        HighLightLine();
        CatchUp();
    }
    ASSERT_NE(view->Text().find("N3 G01"), std::string::npos);

    view->SetText(program);
    EXPECT_EQ(view->TextView().data(), buffer);
    EXPECT_EQ(view->Text(), program);
    EXPECT_EQ(view->SelStart(), 0);
    EXPECT_EQ(view->SelLength(), 0);
    EXPECT_EQ(Sci(QsciScintillaBase::SCI_CANUNDO), 0);
    // Another text after a run goes in as any load does.
    for (int32_t line : {4, 5}) {
        gInterp.CurLine = line;
        HighLightLine();
        CatchUp();
    }
    view->SetText("G00 X1\r\n");
    EXPECT_EQ(view->Text(), "G00 X1\r\n");
    EXPECT_EQ(Sci(QsciScintillaBase::SCI_CANUNDO), 0);
}

// A loaded program is read where it stands: the first look at the whole text
// does not move it into a larger buffer.
TEST_F(RunDisplayTest, TheFirstLookAtALoadedProgramMovesNoText) {
    std::string program;
    for (int i = 1; i <= 5000; ++i) program += "N" + std::to_string(i) + " G01 X1\r\n";
    ProgramEditorView* view = window->editor();
    view->SetText(program);
    const auto* before = reinterpret_cast<const char*>(
        static_cast<intptr_t>(Sci(QsciScintillaBase::SCI_GETRANGEPOINTER, 0, 1)));
    EXPECT_EQ(view->TextView().data(), before);
    EXPECT_EQ(view->TextView(), program);
}

}  // namespace
}  // namespace qv
