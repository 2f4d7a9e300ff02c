#include "app/mainwin/startup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cmath>
#include <filesystem>

#include "app/config/registry_settings.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/status_bar.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/anti_virus_notice.h"
#include "app/mainwin/os_detection.h"
#include "app/mainwin/placement.h"
#include "app/mainwin/splash.h"
#include "app/mainwin/state.h"
#include "app/manual/state.h"
#include "platform/io_ports.h"
#include "platform/state.h"
#include "platform/registry.h"
#include "sim/card_sim.h"
#include "tests/mainwin/example_setup.h"
#include "tests/support/installed.h"
#include "tests/support/example_mill.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_program_starter.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

using TermsAct = test::RecordingTermsView::Act;

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        test::ResetProgramState();
        gMainWin.Screen = {1920, 1080, 15, 15};
        folder.Write("quarv.def", " 0 \r\ncard.qvs\r\n");
        folder.Write("card.qvs", test::ExampleSetup("KORVELD"));  // the card simulator answers
        // The splash timer runs while the start-up waits.
        clock.OnPump([this] {
            if (!gMainWin.Splash.tmrLoadTimerEnabled) return;
            while (clock.Elapsed() >= nextTick) {
                nextTick += 0.125;
                SplashTimerTick();
            }
        });
    }
    std::vector<std::string> Messages() const {
        std::vector<std::string> texts;
        for (const auto& box : screen.dialogs.Messages()) texts.push_back(box.text);
        return texts;
    }
    int CountCommands(const std::string& prefix) const {
        int n = 0;
        for (const std::string& c : card.Commands()) n += c.rfind(prefix, 0) == 0;
        return n;
    }

    test::TempFolder folder;
    test::TempRegistry registry;
    test::TestClock clock;
    test::RecordingScreen screen;
    test::RecordingProgramStarter starter;
    sim::CardSim card{640};
    test::Installed<DeviceChannel> installedCard{gDevices.deviceChannel, card};
    double nextTick = 0.125;
};

TEST_F(Startup, RefusedTermsEndTheProgramBeforeTheSplash) {
    folder.Write("TermCond.TXT", "Use at your own risk.\r\nLine two.");
    screen.terms.Script({TermsAct::Agree, TermsAct::Disagree, TermsAct::Cancel});
    EXPECT_FALSE(Form_Initialize());
    ASSERT_EQ(screen.terms.shown.size(), 1u);
    EXPECT_EQ(screen.terms.shown[0].txtMessage, "Use at your own risk.\r\nLine two.");
    EXPECT_EQ(screen.terms.shown[0].cmdOKEnabled, 0);
    EXPECT_EQ(gMainWin.Terms.cmdOKEnabled, 0);  // toggled back
    EXPECT_TRUE(screen.splash.states.empty());
    EXPECT_FALSE(std::filesystem::exists(folder.File("qvkwn.tac")));
}

TEST_F(Startup, AgreedTermsWriteTheMarkerAndTheSplashAnimatesForTwoSeconds) {
    folder.Write("TermCond.TXT", "");
    screen.terms.Script({TermsAct::Ok, TermsAct::Agree, TermsAct::Ok});  // OK is disabled until agreed
    EXPECT_TRUE(Form_Initialize());
    EXPECT_EQ(folder.Read("qvkwn.tac"), "QVKWN 6.0.6\r\n");
    EXPECT_EQ(screen.terms.shown[0].txtMessage, "");

    const auto& states = screen.splash.states;
    ASSERT_GE(states.size(), 18u);
    EXPECT_EQ(states[0].lblVersion, "Version 6.0.006");
    EXPECT_EQ(states[0].lblLoading, "Loading");
    EXPECT_EQ(states[0].tmrLoadTimerInterval, 125);
    const char* ticks[] = {"Loading.",     "Loading..", "Loading...", "Loading....", "Loading.....",
                           "Loading......", "Loading",  "Loading.",   "Loading..",   "Loading...",
                           "Loading....",  "Loading.....", "Loading"};
    for (size_t i = 0; i < std::size(ticks); ++i) EXPECT_EQ(states[i + 1].lblLoading, ticks[i]) << i;
    EXPECT_EQ(states.back().lblLoading, "Please Wait!");
    EXPECT_EQ(states.back().lblLoadingFontSize, 11);
    EXPECT_EQ(states.back().tmrLoadTimerEnabled, 0);
    EXPECT_GE(clock.Elapsed(), 2.0);
    EXPECT_LT(clock.Elapsed(), 2.1);

    // Once agreed, the terms are never shown again.
    EXPECT_TRUE(Form_Initialize());
    EXPECT_EQ(screen.terms.shown.size(), 1u);
}

TEST_F(Startup, AMarkerThatCannotBeWrittenIsReported) {
    folder.Write("TermCond.TXT", "Terms");
    std::filesystem::create_directory(folder.File("qvkwn.tac"));  // nothing can be written in its place
    screen.terms.Script({TermsAct::Agree, TermsAct::Ok, TermsAct::Cancel});
    EXPECT_FALSE(Form_Initialize());
    const auto boxes = screen.dialogs.Messages();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.rfind("Error: ", 0), 0u);
    EXPECT_GT(boxes[0].text.size(), 7u);
    EXPECT_EQ(boxes[0].title, "Terms & Conditions");
    EXPECT_EQ(boxes[0].style, vbExclamation);
}

TEST_F(Startup, NoTermsTextMeansNoGate) {
    EXPECT_TRUE(Form_Initialize());
    EXPECT_TRUE(screen.terms.shown.empty());
}

TEST_F(Startup, NoOsDatStartsOsprobeThreeTimesThenTellsTheOperator) {
    gMainWin.OSVersion = "stale";
    const std::string word = DetectOperatingSystem();
    ASSERT_EQ(starter.started.size(), 3u);
    for (const auto& s : starter.started) {
        EXPECT_EQ(s.path, folder.File("osprobe"));
        EXPECT_EQ(s.arguments, std::vector<std::string>{folder.Path()});
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{"Cannot Detect Operating System! Encoder support disabled!"});
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbCritical);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "System Message");
    EXPECT_EQ(gMainWin.OSVersion, "");
    EXPECT_EQ(word, "");
    EXPECT_GE(clock.Elapsed(), 9.0);

    // A missing osprobe costs the same waits.
    test::ResetProgramState();
    screen.dialogs.Clear();
    starter.started.clear();
    starter.startable = false;
    DetectOperatingSystem();
    EXPECT_EQ(starter.started.size(), 3u);
    EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(Startup, OsprobesFileIsReadOnceItIsThere) {
    starter.onStart = [&](const auto&) {
        if (starter.started.size() == 2) folder.Write("os.dat", "WIN98\r\n");
    };
    EXPECT_EQ(DetectOperatingSystem(), "");
    EXPECT_EQ(starter.started.size(), 2u);
    EXPECT_EQ(gMainWin.OSVersion, "WIN98");
    EXPECT_EQ(gConfig.FilePathBuf, folder.File("os.dat"));
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Startup, OsDatLinesAndTheAntiVirusWord) {
    struct Case {
        const char* file;
        const char* tag;
        const char* word;
    } cases[] = {
        {"WIN98\r\n", "WIN98", ""},
        {"WIN98\r\nNo_Msg\r\n", "WIN98", "No_Msg"},
        {"WINVISTA\r\n", "WINVISTA", "No_Msg"},  // neither a 95 nor a 98
        {"WIN95,Later\r\n", "WIN95", "Later"},   // a comma starts the second field
        {"\"WIN98\"\n", "WIN98", ""},
        {"", "", "No_Msg"},
    };
    for (const Case& c : cases) {
        folder.Write("os.dat", c.file);
        EXPECT_EQ(DetectOperatingSystem(), c.word) << c.file;
        EXPECT_EQ(gMainWin.OSVersion, c.tag) << c.file;
    }
    EXPECT_TRUE(starter.started.empty());
}

TEST_F(Startup, AntiVirusNoticeIsDueOnlyOnOldSystemsWithAProductAndNoWord) {
    EXPECT_EQ(IsWin2000OrLaterOf({1, 5}), -1);
    EXPECT_EQ(IsWin2000OrLaterOf({1, 6}), -1);
    EXPECT_EQ(IsWin2000OrLaterOf({1, 4}), 0);
    EXPECT_EQ(IsWin2000OrLaterOf({0, 6}), 0);  // a failing query
    EXPECT_EQ(IsWin2000OrLaterOf({2, 6}), 0);

    EXPECT_FALSE(AntiVirusNoticeDue(""));  // no product installed here
    Registry().CreateKey("HKEY_LOCAL_MACHINE\\Software\\McAfee\\VirusScan");
    EXPECT_TRUE(RegKeyExists(HKEY_LOCAL_MACHINE_HANDLE, "Software\\McAfee\\VirusScan"));
    EXPECT_FALSE(AntiVirusNoticeDue("No_Msg"));
    // Whether it is due then depends on the system: never on a Windows 2000
    // or later, which every kernel this runs on counts as.
    EXPECT_EQ(AntiVirusNoticeDue(""), IsWin2000OrLater() == 0);
}

TEST_F(Startup, AntiVirusNoticeSilencesItselfThroughOsDat) {
    struct Case {
        const char* name;
        bool check;
        bool osDatPresent;
        const char* after;
    } cases[] = {
        {"checked", true, true, "WIN98\r\nNo_Msg\r\n"},
        {"not checked", false, true, "WIN98\r\n"},
        {"checked, no os.dat", true, false, nullptr},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(folder.File("os.dat"));
        if (c.osDatPresent) folder.Write("os.dat", "WIN98\r\n");
        gMainWin.OSVersion = "WIN98";
        gMainWin.Splash.Left = 3000;
        gMainWin.Splash.Top = 1500;
        screen.antiVirus.check = c.check;
        ShowAntiVirusNotice();
        EXPECT_FLOAT_EQ(screen.antiVirus.shown.back().Left, 2000) << c.name;
        EXPECT_FLOAT_EQ(screen.antiVirus.shown.back().Top, 1000) << c.name;
        if (c.after) { EXPECT_EQ(folder.Read("os.dat"), c.after) << c.name; }
        else EXPECT_FALSE(std::filesystem::exists(folder.File("os.dat"))) << c.name;
        EXPECT_EQ(gMainWin.OSVersion, "WIN98") << c.name;  // the tag read at start-up stays
    }
    // os.dat that cannot be rewritten: the notice closes and says nothing.
    std::filesystem::remove(folder.File("os.dat"));
    std::filesystem::create_directory(folder.File("os.dat"));
    screen.antiVirus.check = true;
    ShowAntiVirusNotice();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
}

TEST_F(Startup, OsprobeWritesTheTagOfThisSystem) {
    const std::string probe = QV_OSPROBE;
    const pid_t pid = fork();
    if (pid == 0) {
        execl(probe.c_str(), probe.c_str(), folder.Path().c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(folder.Read("os.dat"), MayReachIoPorts() ? "WIN98\r\n" : "WINVISTA\r\n");
}

TEST_F(Startup, PlacementDefaultsAndBounds) {
    const ScreenMetrics screenSize{1920, 1080, 15, 15};  // 28800 x 16200 twips
    WindowPlacement p = ReadPlacement(screenSize);
    EXPECT_FLOAT_EQ(p.Height, 9720);
    EXPECT_FLOAT_EQ(p.Width, 17280);
    EXPECT_FLOAT_EQ(p.Top, 3240);
    EXPECT_FLOAT_EQ(p.Left, 5760);
    EXPECT_EQ(p.WindowState, vbNormal);

    struct Case {
        const char* name;
        int32_t top, left, height, width, state;
        float wantTop, wantLeft, wantHeight, wantWidth;
        int16_t wantState;
    } cases[] = {
        {"as stored", 600, 900, 9000, 12000, 0, 600, 900, 9000, 12000, vbNormal},
        {"maximised", 600, 900, 9000, 12000, 2, 600, 900, 9000, 12000, vbMaximized},
        {"minimised comes back normal", 600, 900, 9000, 12000, 1, 600, 900, 9000, 12000, vbNormal},
        {"off the left and top", -4000, -300, 9000, 12000, 0, 0, 0, 9000, 12000, vbNormal},
        {"off the right and bottom", 15000, 27000, 9000, 12000, 0, 7200, 16800, 9000, 12000, vbNormal},
        {"zero-sized", 0, 0, 0, 0, 0, 0, 0, 7500, 9480, vbNormal},
        {"larger than the screen", 0, 0, 40000, 50000, 0, 0, 0, 16200, 28800, vbNormal},
    };
    for (const Case& c : cases) {
        test::TempRegistry fresh;
        SaveRegSetting("Top", RegSetting(c.top), 0, 0);
        SaveRegSetting("Left", RegSetting(c.left), 0, 0);
        SaveRegSetting("Height", RegSetting(c.height), 0, 0);
        SaveRegSetting("Width", RegSetting(c.width), 0, 0);
        SaveRegSetting("State", RegSetting(c.state), 0, 0);
        p = ReadPlacement(screenSize);
        EXPECT_FLOAT_EQ(p.Top, c.wantTop) << c.name;
        EXPECT_FLOAT_EQ(p.Left, c.wantLeft) << c.name;
        EXPECT_FLOAT_EQ(p.Height, c.wantHeight) << c.name;
        EXPECT_FLOAT_EQ(p.Width, c.wantWidth) << c.name;
        EXPECT_EQ(p.WindowState, c.wantState) << c.name;
    }

    // A value that is no number counts as missing.
    test::TempRegistry texts;
    texts.StoreText("Height", "tall");
    texts.StoreText("Top", "100");
    p = ReadPlacement(screenSize);
    EXPECT_FLOAT_EQ(p.Height, 9720);
    EXPECT_FLOAT_EQ(p.Top, 100);
}

TEST_F(Startup, CommandLines) {
    folder.Write("my part.cnc", "G00 X1\r\nG01 Y2\r\n");
    struct Case {
        const char* name;
        std::string line;
        bool loads;
    } cases[] = {
        {"quoted path with a blank", "\"" + folder.File("my part.cnc") + "\"", true},
        {"plain path", folder.File("my part.cnc"), true},
        {"an option", "-platform offscreen", false},
        {"an option after blanks", "   -x", false},
        {"a missing file", folder.File("missing.cnc"), false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        test::ResetProgramState();
        test::UseExampleMill();
        screen.editor.SetText("");
        gInterp.IncrementalMode = 1;
        screen.dialogs.Clear();
        LoadCommandLineFile(c.line);
        // A loaded program asks whether its work area is to be drawn afresh.
        EXPECT_EQ(Messages(), c.loads ? std::vector<std::string>{"Restore Graphics ?"} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(gInterp.ProgTitle == "MY PART.CNC", c.loads) << c.name;
        EXPECT_EQ(screen.editor.Text() == "G00 X1\r\nG01 Y2\r\n", c.loads) << c.name;
        EXPECT_EQ(gInterp.ProgLineCount, c.loads ? 2 : 0) << c.name;
        EXPECT_EQ(gInterp.IncrementalMode, c.loads ? 0 : 1) << c.name;
        if (c.loads) {
            EXPECT_EQ(gMainWin.lblGcodeFile, "MY PART.CNC") << c.name;
            EXPECT_EQ(gInterp.ProgSaved, -1) << c.name;
            EXPECT_EQ(gInterp.ProgLines[2], "G01 Y2") << c.name;
        }
    }
}

TEST_F(Startup, LoadStepLeavesTheWindowIdle) {
    folder.Write("os.dat", "WINVISTA\r\n");
    gMainWin.CommandLine = "-";
    Form_Load();

    const MainWinState& w = gMainWin;
    EXPECT_TRUE(Messages().empty()) << (Messages().empty() ? "" : Messages()[0]);
    EXPECT_EQ(w.Caption, "Quarvik Pro 2014 - Version 6.0.006");
    EXPECT_EQ(w.MainFormLoading, 0);
    EXPECT_EQ(w.StartupInProgress, 0);
    EXPECT_EQ(w.Timer1Enabled, -1);
    EXPECT_EQ(w.Visible, -1);
    EXPECT_EQ(w.OSVersion, "WINVISTA");
    EXPECT_EQ(w.Label8, "CARD.QVS");
    EXPECT_EQ(w.dlgCommonDialogFlags, 4);
    EXPECT_EQ(Menu(MenuId::mnuFilePrint).Enabled, 0);  // no printer here
    EXPECT_EQ(ToolbarButton(4).Enabled, 0);
    EXPECT_EQ(Menu(MenuId::mnuViewTrackTool).Visible, 0);  // not a QB710
    EXPECT_EQ(Menu(MenuId::mnuFile).Enabled, -1);
    EXPECT_EQ(Control(ControlId::CncDisp).Enabled, -1);
    EXPECT_EQ(gPlatform.MousePointer, vbDefault);
    EXPECT_EQ(StatusText(2), "STATUS: Idle");
    EXPECT_EQ(StatusText(1), "TOOL #1 1/4 END MILL");  // the setup's default tool
    EXPECT_EQ(gDisplay.sbStatusBarPictures[3], folder.File("graph.ico"));
    EXPECT_EQ(gDisplay.sbStatusBarPictures[4], folder.File("nomach.ico"));
    EXPECT_EQ(gDisplay.GraphicsMode, 1);
    EXPECT_EQ(gDisplay.MachineMode, 0);
    EXPECT_EQ(gDisplay.lblFeedRateStat, "1");
    EXPECT_EQ(gDisplay.lblModeStat, "ABS");
    EXPECT_EQ(gDisplay.lblPlaneStat, "XY");
    EXPECT_EQ(gDisplay.lblLoopStat, "0");
    EXPECT_EQ(gDisplay.lblCounterX, "1.5000");  // the start position
    EXPECT_EQ(gDisplay.lblCounterZ, "0.5000");
    EXPECT_EQ(gInterp.ArcCenterMode, 1);
    EXPECT_EQ(gInterp.CycleFirstPass, 1);
    EXPECT_EQ(gInterp.ProgSaved, -1);
    EXPECT_EQ(gMainWin.LoadingFile, 0);
    EXPECT_EQ(gManual.SavedMaxRampedSpeed, 8000);
    EXPECT_EQ(gDisplay.ViewMouseMode, 1);
    EXPECT_NEAR(w.Layout.Counter[0].Left, w.ScaleWidth - w.Layout.Counter[0].Width - 8, 0.01);

    // The card was started, given the start position twice (by Init As Start
    // Position and by the start position's own load), then asked for its
    // counters once.
    EXPECT_EQ(gLink.ControllerStatus, 1);
    EXPECT_EQ(CountCommands("k640"), 1);
    EXPECT_EQ(CountCommands("z1"), 1);
    // X 1.5 in at 1600 steps a turn and 5 turns an inch, the other way round
    // (X polarity -1); Z 0.5 in at 1600 x 10.
    EXPECT_EQ(CountCommands("L-12000,8000,0,0"), 2);
    EXPECT_EQ(CountCommands("d"), 1);  // then the directions and backlash
    EXPECT_EQ(card.Commands().back(), "e");
    EXPECT_EQ(card.Counter(0), -12000);
    // Its answer was read: a reply left waiting would be taken by the next
    // command's read in place of its own.
    std::string unread;
    EXPECT_EQ(card.ReadLine(unread), kDeviceErrPastEnd) << "left unread: " << unread;
}

TEST_F(Startup, LoadStepWithoutAControllerAsksNothingMore) {
    folder.Write("os.dat", "WIN98\r\n");
    card.SetPresent(false);
    Form_Load();
    EXPECT_EQ(gLink.ControllerStatus, 0);
    // The card probe's own message, nothing else; no counters were loaded.
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_NE(Messages()[0].find("Card not found!"), std::string::npos);
    EXPECT_EQ(CountCommands("L"), 0);
    EXPECT_EQ(card.Commands().back(), "e");  // the first counter read still goes out
    EXPECT_EQ(gMainWin.MainFormLoading, 0);
}

}  // namespace
}  // namespace qv
