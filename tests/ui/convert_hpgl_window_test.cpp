// File > "Con&vert HPGL to .DXF" in the real main window: the window goes on
// taking events while the converter runs, and says why when it fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <string>

#include "app/config/state.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "platform/paths.h"
#include "platform/program_starter.h"
#include "platform/text_file.h"
#include "tests/support/installed.h"
#include "tests/ui/main_window_fixture.h"

namespace qv {
namespace {

class ConvertHpglWindow : public test::MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        gParams.Units = "i";
        Install();
    }
    // The program folder's converter: a copy of the real one, or a script.
    void Converter(const std::string& program) {
        folder.Write("hpgl2dxf", program);
        chmod(folder.File("hpgl2dxf").c_str(), 0700);
    }
    // The operator picks `plot` (written with `text`) from the menu.
    void Convert(const std::string& plot, const std::string& text) {
        folder.Write(plot, text);
        screen.dialogs.AnswerFile(folder.File(plot));
        window->action(MenuId::mnuFileConvertHPGL)->trigger();
    }
    // Lets the window's events run until a message is shown or a few seconds pass.
    void WaitForMessage() {
        for (int i = 0; i < 500 && screen.dialogs.Messages().empty(); ++i) QTest::qWait(10);
    }
    SystemStarter starter;
    test::Installed<ProgramStarter> installed{gDevices.programStarter, starter};
};

TEST_F(ConvertHpglWindow, TheWindowTakesEventsWhileTheConverterRunsAndShowsWhyItFailed) {
    // A converter that goes on until the test lets it end.
    Converter("#!/bin/sh\nwhile [ ! -e go ]; do sleep 0.01; done\necho 'hpgl2dxf: ~Temp.PLT: warning' >&2\n"
              "echo 'hpgl2dxf: ~Temp.PLT: it failed' >&2\nexit 1\n");
    Convert("PART1.PLT", "IN;SP1;PU0,0;PD1016,0;");
    auto* watch = window->findChild<QTimer*>("converterWatch");
    ASSERT_NE(watch, nullptr);
    EXPECT_TRUE(watch->isActive());
    ASSERT_GT(gMainWin.HpglConverter, 0);
    bool ticked = false;
    QTimer::singleShot(50, [&] { ticked = true; });
    QTest::qWait(300);
    EXPECT_TRUE(ticked) << "the window's events run while the converter does";
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    ProgramEnd notYet;
    EXPECT_FALSE(starter.Ended(gMainWin.HpglConverter, notYet)) << "the converter still runs";
    folder.Write("DXF/go", "");
    WaitForMessage();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "PART1.PLT was not converted to PART1.DXF:\r\n\r\n"
                                                 "hpgl2dxf: ~Temp.PLT: it failed");
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "System Message");
    EXPECT_FALSE(watch->isActive()) << "nothing left to look after";
    QTest::qWait(300);
    EXPECT_EQ(screen.dialogs.Messages().size(), 1u) << "told once";
}

TEST_F(ConvertHpglWindow, TheRealConvertersRefusalIsShownAndItsDrawingAppearsWhenItSucceeds) {
    std::string program;
    ASSERT_TRUE(ReadTextFile(QV_HPGL2DXF, program));
    Converter(program);
    Convert("PLOT.PLT", "\x1b\x1b\r\n");
    WaitForMessage();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "PLOT.PLT was not converted to PLOT.DXF:\r\n\r\n"
                                                 "hpgl2dxf: ~Temp.PLT: not an HP-GL plot file: it holds no instruction");
    EXPECT_FALSE(FileExists(folder.File("DXF/PLOT.DXF")));
    // Ended by a Ctrl+Z and NUL padding: converted, and nothing is said.
    Convert("PLOT.PLT", "IN;SP1;PU0,0;PD1016,0;PU;\x1a" + std::string(64, '\0'));
    for (int i = 0; i < 500 && gMainWin.HpglConverter != 0; ++i) QTest::qWait(10);
    EXPECT_EQ(gMainWin.HpglConverter, 0);
    EXPECT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_TRUE(FileExists(folder.File("DXF/PLOT.DXF")));
}

}  // namespace
}  // namespace qv
