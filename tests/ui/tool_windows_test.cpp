/*
 * Drives the tool chest, tool start and new tool position windows through their own widgets and
 * checks what reaches the shared program state, the setup file and the part program text. The
 * fixture resets that state, then describes tool 2 and puts its pictures in a temporary folder.
 * Where a window is shown modally, the operator's actions are queued on a zero timer before
 * ShowModal, run inside its event loop, and finish by clicking the button that closes the window.
 * Values that exist only while the window is open are copied to locals and checked afterwards.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <optional>
#include <utility>

#include "app/config/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/new_tool_position.h"
#include "app/mainwin/tool_chest.h"
#include "app/mainwin/tool_start.h"
#include "app/mainwin/ui/tool_chest_window.h"
#include "app/mainwin/ui/tool_position_windows.h"
#include "app/ui/select_all_line_edit.h"
#include "platform/vb_errors.h"
#include "tests/support/example_mill.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

class ToolWindows : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        test::UseExampleMill();
        gParams.CurrentSetupFile = "TOOLS.qvs";
        gParams.ToolName[2] = "Drill";
        gParams.ToolDiameter[2] = 0.201f;
        gParams.ToolNumberKey = 2;
        gMachine.CurrentTool = 2;
        // A picture of our own, in another format than its name says.
        QImage picture(8, 16, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        // The format is given outright because save would otherwise go by the .gif suffix, and Qt
        // has no GIF writer. A failed ASSERT in SetUp keeps the test body from running.
        ASSERT_TRUE(picture.save(QString::fromStdString(folder.File("drill.gif")), "PNG"));
        gParams.ToolPicture[2] = "drill.gif";
        // Present but undecodable, so loading it gives the invalid picture error rather than file
        // not found.
        folder.Write("default.gif", "this is no picture");
    }
    void TearDown() override { test::ResetProgramState(); }
    test::TempFolder folder;
    test::TestClock clock;
    test::RecordingScreen screen;
};

TEST_F(ToolWindows, TheChestEditsScrollsAndAccepts) {
    ToolChestWindow window;
    screen.dialogs.Answer(vbOK);  // no default picture yet: reported when a row without one is shown
    screen.dialogs.Answer(vbYes);
    // Set before Load, which is handed no window: the picture is expected in this window as soon
    // as Load returns, before anything is shown.
    gScreen.toolChest = &window;
    EXPECT_EQ(window.windowTitle(), "Tool Chest");
    EXPECT_EQ(window.objectName(), "frmToolChest");
    ToolChest chest;
    chest.Load();
    EXPECT_FALSE(window.picture()->pixmap().isNull());  // the current tool's picture
    std::string afterScroll, afterBack, letters;
    // Queued before ShowModal, since that call returns only once the window is closed. The
    // captured locals outlive the callback for the same reason. Without the Accept click at its
    // end the test would hang.
    QTimer::singleShot(0, &window, [&] {
        // Offscreen windows get no focus changes of their own: the test
        // sends them as the operator's clicks would.
        const auto focus = [](QWidget* w, QEvent::Type type) {
            // The event can live on the stack because sendEvent delivers it before returning,
            // unlike postEvent, which takes ownership.
            QFocusEvent event(type, Qt::MouseFocusReason);
            QApplication::sendEvent(w, &event);
        };
        // Rows count from 0 and tools from 1: with the scroll bar at 1, row 0 is tool 1, so this
        // entry is checked in ToolDiameter[1].
        SelectAllLineEdit* diameter = window.box(0, ToolColumn::Diameter);
        focus(diameter, QEvent::FocusIn);
        // Typed keys go in at the cursor, so the old text has to be removed first.
        diameter->clear();
        QTest::keyClicks(diameter, "1.5");
        focus(diameter, QEvent::FocusOut);
        QTest::keyClicks(window.box(0, ToolColumn::Name), "Face");
        SelectAllLineEdit* length = window.box(1, ToolColumn::Length);
        focus(length, QEvent::FocusIn);
        length->clear();
        QTest::keyClicks(length, "abc");
        focus(length, QEvent::FocusOut);
        // Read straight after the focus has left the box: an entry that holds no number has become
        // 0.0000 by then.
        letters = length->text().toStdString();
        window.scrollBar()->setValue(10);
        afterScroll = window.toolNumber(0)->text().toStdString();
        // Scrolling away and back gives row 0 to tool 10 and then to tool 1 again, so the 1.5000
        // read next has survived the row showing another tool.
        window.scrollBar()->setValue(1);
        afterBack = window.box(0, ToolColumn::Diameter)->text().toStdString();
        // Row 1 is tool 2 while the first row shows tool 1, hence the DefaultTool of 2 expected
        // below.
        window.defaultOption(1)->click();
        window.acceptButton()->click();
    });
    window.ShowModal(chest);
    EXPECT_EQ(letters, "0.0000");
    EXPECT_EQ(afterScroll, "10");
    EXPECT_EQ(afterBack, "1.5000");
    EXPECT_FALSE(window.isVisible());
    EXPECT_FLOAT_EQ(gParams.ToolDiameter[1], 1.5f);
    EXPECT_EQ(gParams.ToolName[1], "Face");
    EXPECT_EQ(gParams.DefaultTool, 2);
    EXPECT_NE(folder.Read("TOOLS.qvs").find("tool name =Face"), std::string::npos);
}

// Where a heading word is drawn, in the window's coordinates: found in
// whichever label above the first row shows it, as its font and alignment
// place it.
std::optional<std::pair<int, int>> HeadingSpan(const QWidget& window, const QString& word) {
    const int firstRow = window.findChild<QWidget*>("txtToolName_0")->mapTo(&window, QPoint(0, 0)).y();
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        const QString text = label->text();
        const int at = text.indexOf(word);
        // A label counts only if its bottom edge is no lower than the top of the first row.
        // isVisible is false until the window has been shown, so a call before that finds nothing.
        if (!label->isVisible() || at < 0 || label->mapTo(&window, QPoint(0, label->height())).y() > firstRow)
            continue;
        const QFontMetrics metrics(label->font());
        const QRect inside = label->contentsRect();
        const int whole = metrics.horizontalAdvance(text);
        // Where the whole text begins, left-aligned unless the label says otherwise. With contents
        // 100 wide from 0 and a text 40 wide, that is 0 on the left, 49 - 20 = 29 centred and 99 -
        // 40 = 59 on the right.
        int left = inside.left();
        if (label->alignment() & Qt::AlignHCenter) left = inside.center().x() - whole / 2;
        if (label->alignment() & Qt::AlignRight) left = inside.right() - whole;
        // Measuring the text up to the word, then up to its end, gives the word its own span even
        // when one label holds several headings.
        const int from = left + metrics.horizontalAdvance(text.left(at));
        const int to = left + metrics.horizontalAdvance(text.left(at + word.size()));
        const QPoint origin = label->mapTo(&window, QPoint(0, 0));
        return std::make_pair(origin.x() + from, origin.x() + to);
    }
    return std::nullopt;
}

// Each heading word stands over the cells of its own column, however wide
// the window is made.
TEST_F(ToolWindows, TheChestsHeadingsStandOverTheirColumns) {
    ToolChestWindow window;
    const auto cells = [&](std::initializer_list<const char*> names) {
        // Starts null, which united ignores. If no cell of the given names exists it stays
        // invalid, and the ASSERT on the column catches that.
        QRect extent;
        for (const char* name : names)
            for (int r = 0; r < kChestRows; ++r) {
                const auto* cell = window.findChild<QWidget*>(QString("%1_%2").arg(name).arg(r));
                if (!cell) continue;
                extent = extent.united(QRect(cell->mapTo(&window, QPoint(0, 0)), cell->size()));
            }
        return extent;
    };
    const struct {
        const char* heading;
        std::initializer_list<const char*> column;
    } columns[] = {
        {"Sel", {"optSelected"}},       {"Def", {"optDefault"}},
        {"Used #", {"chkToolUsed", "lblToolNum"}},
        {"Tool Name", {"txtToolName"}}, {"Diam", {"txtDiameter"}},
        {"Len", {"txtLength"}},         {"X-Offset", {"txtXOffset"}},
        {"Y-Offset", {"txtYOffset"}},
    };
    window.show();
    for (const QSize size : {window.sizeHint(), QSize(1000, 560), QSize(1500, 700)}) {
        window.resize(size);
        QApplication::processEvents();
        // Lays the cells out at once, so the positions measured next belong to the new size.
        window.layout()->activate();
        for (const auto& c : columns) {
            const QRect column = cells(c.column);
            ASSERT_TRUE(column.isValid()) << c.heading;
            const auto span = HeadingSpan(window, c.heading);
            ASSERT_TRUE(span) << c.heading;
            const int centre = (span->first + span->second) / 2;
            EXPECT_GE(centre, column.left()) << c.heading << " at width " << window.width();
            EXPECT_LE(centre, column.right()) << c.heading << " at width " << window.width();
            // Nor does it reach over a neighbour's cells.
            for (const auto& other : columns) {
                if (&other == &c) continue;
                const QRect beside = cells(other.column);
                // A heading may be wider than its own cells, as long as it stays clear of the
                // others'.
                EXPECT_TRUE(span->second <= beside.left() || span->first >= beside.right())
                    << c.heading << " reaches over " << other.heading << " at width " << window.width();
            }
        }
    }
    window.close();
}

TEST_F(ToolWindows, TheChestsPicturePanel) {
    ToolChestWindow window;
    EXPECT_EQ(window.LoadPicture1(folder.File("drill.gif")), 0);
    // The width of 8 is that of the image saved in SetUp: the PNG data was read despite the .gif
    // name.
    EXPECT_EQ(window.picture()->pixmap().width(), 8);
    EXPECT_EQ(window.LoadPicture1(folder.File("default.gif")), vb::kErrInvalidPicture);
    EXPECT_EQ(window.LoadPicture1(folder.File("missing.gif")), vb::kErrFileNotFound);
    window.ClearPicture1();
    EXPECT_TRUE(window.picture()->pixmap().isNull());
}

TEST_F(ToolWindows, CancelDropsTheWorkingCopy) {
    ToolChestWindow window;
    gScreen.toolChest = &window;
    ToolChest chest;
    chest.Load();
    QTimer::singleShot(0, &window, [&] {
        // Row 2 is tool 3. The name goes into the chest's working copy, and after Cancel
        // ToolName[3] must still be empty.
        QTest::keyClicks(window.box(2, ToolColumn::Name), "Gone");
        window.cancelButton()->click();
    });
    window.ShowModal(chest);
    EXPECT_EQ(gParams.ToolName[3], "");
}

TEST_F(ToolWindows, TheStartWindowWritesTheProgramLines) {
    ToolStartWindow window;
    EXPECT_EQ(window.windowTitle(), "Enter Tool Start Values:");
    EXPECT_EQ(window.writeValues()->text(), "Write values to part program.");
    screen.editor.SetText("/*  {Z START}:  9\r\nG0\r\n");
    // Differs from both the 9 in the program and the 0.05 typed, so neither expected result can
    // come from a value left as it was.
    gParams.ZStartPos = 1;
    ToolStartDialog d;
    d.Load();
    QTimer::singleShot(0, &window, [&] {
        // Selected so that the typing replaces the loaded value.
        window.box(2)->selectAll();
        QTest::keyClicks(window.box(2), "0.05");
        window.writeValues()->click();
        window.acceptButton()->click();
    });
    window.ShowModal(d);
    EXPECT_FLOAT_EQ(gParams.ZStartPos, 0.05f);
    // The Z line already there is rewritten in place, its 9 now 0.05. The X, Y and A lines, which
    // were missing, follow it, ahead of G0.
    EXPECT_EQ(screen.editor.Text(),
              "/*  {Z START}:  0.05\r\n/*  {X START}:  0\r\n/*  {Y START}:  0\r\n/*  {A START}:  0\r\nG0\r\n");
}

TEST_F(ToolWindows, TheNewPositionWindowShowsWhereTheMachineStands) {
    NewToolPosWindow window;
    EXPECT_EQ(window.windowTitle(), "Enter New Tool Position Values:");
    // Set before Activate, which fills the dialog from the machine's position.
    gLink.mxpos = 1.5f;
    gLink.mypos = -2;
    NewToolPosDialog d;
    d.Activate();
    std::string x, y;
    QTimer::singleShot(0, &window, [&] {
        x = window.box(0)->text().toStdString();
        y = window.box(1)->text().toStdString();
        QTest::keyClicks(window.box(0), "9");
        window.cancelButton()->click();
    });
    window.ShowModal(d);
    // The leading blank is the place of the sign, as Visual Basic's Str writes a positive number;
    // -2 uses it for the minus.
    EXPECT_EQ(x, " 1.5");
    EXPECT_EQ(y, "-2");
    EXPECT_FLOAT_EQ(gLink.mxpos, 1.5f);  // Cancel changes nothing
}

}  // namespace
}  // namespace qv
