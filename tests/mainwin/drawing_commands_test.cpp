// File > "Con&vert HPGL to .DXF" and "&Import .DXF" as the operator uses them.
#include "app/mainwin/drawing_commands.h"

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "app/mainwin/file_commands.h"
#include "app/mainwin/state.h"
#include "platform/paths.h"
#include "platform/program_starter.h"
#include "platform/text_file.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/example_mill.h"
#include "tests/support/recording_program_starter.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// Gives a test a program folder with a plots folder and a converter file in it, and a starter that
// records what it is asked to start. The tests play the converter's part by setting the starter's
// running, end and startable members.
class ConvertHpgl : public InterpTest {
protected:
    ConvertHpgl() {
        UseExampleMill();
        // The program folder has no DXF folder: the command makes it.
        mkdir(folder_.File("plots").c_str(), 0700);
        folder_.Write("hpgl2dxf", "#!/bin/sh\n");
        chmod(folder_.File("hpgl2dxf").c_str(), 0700);
    }
    // Writes a plot and returns its full path, ready to be queued as the file dialog's answer.
    // Plots are kept apart from the DXF folder so that what the command puts there can be checked
    // alone.
    std::string Plot(const std::string& name, const std::string& text = "IN;SP1;PU0,0;PD1016,0;\n") {
        folder_.Write("plots/" + name, text);
        return folder_.File("plots/" + name);
    }
    TempFolder folder_;
    RecordingProgramStarter starter_;
};

TEST_F(ConvertHpgl, StartsTheConverterInTheDxfFolderWithTheDrawingsName) {
    struct Case {
        const char* plot;
        const char* dxf;
        const char* why;
    } cases[] = {
        {"PART1.PLT", "PART1.DXF", "the extension goes"},
        {"a.b.plt", "a.b.DXF", "only from the last point on"},
        {"my part.plt", "my part.DXF", "a blank stays inside its argument"},
        {"-x.plt", "-x.DXF", "a leading - is a name, not an option"},
        {"noextension", "noextension.DXF", "a name without a point is all base"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        starter_.started.clear();
        dialogs_.AnswerFile(Plot(c.plot));
        mnuFileConvertHPGL_Click();
        ASSERT_EQ(starter_.started.size(), 1u);
        const auto& s = starter_.started[0];
        EXPECT_EQ(s.path, folder_.File("hpgl2dxf"));
        // The plot reaches the converter under the fixed work name ~Temp.PLT, so the second
        // argument is what carries the drawing's own name. Both are bare names, which fit because
        // the converter is started in the DXF folder.
        EXPECT_EQ(s.arguments, (std::vector<std::string>{"~Temp.PLT", c.dxf}));
        EXPECT_EQ(s.options.folder, folder_.File("DXF"));
        EXPECT_EQ(s.options.environment, (std::vector<std::string>{"QVKWN_UNITS=I"}));
        // The work file is not a plain copy: a comma in the plot ends a line, so PU0,0 becomes PU0
        // and 0; on separate lines, and the plot's own line end becomes CR LF.
        EXPECT_EQ(folder_.Read("DXF/~Temp.PLT"), "IN;SP1;PU0\r\n0;PD1016\r\n0;\r\n");
    }
    EXPECT_TRUE(dialogs_.Messages().empty());
    ASSERT_FALSE(dialogs_.Boxes().empty());
    EXPECT_EQ(dialogs_.Boxes()[0].file.filter, "PLT Files (*.plt)|*.plt");
    EXPECT_EQ(dialogs_.Boxes()[0].file.initialDir, folder_.File("DXF"));
}

// The DXF folder is one folder whatever its letter case (run.sh makes
// "DXF", an operator may have "dxf"); only where there is none is it made.
// One that cannot be made fails the preprocessing, which says so.
TEST_F(ConvertHpgl, TheDxfFolderIsFoundWhateverItsSpellingOrMade) {
    struct Case {
        const char* existing;  // "" none; "file" a file named DXF
        const char* folder;
        const char* message;
        const char* why;
    } cases[] = {
        {"", "DXF", "", "a fresh program folder"},
        {"dxf", "dxf", "", "spelled otherwise"},
        {"file", "DXF", "Error: 76 - Path not found", "a file named DXF stands in the folder's way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Both spellings are removed, whether file or folder, so a case sees nothing but what it
        // sets up itself.
        for (const char* name : {"DXF", "dxf"}) std::filesystem::remove_all(folder_.File(name));
        if (std::string(c.existing) == "file") folder_.Write("DXF", "not a folder");
        else if (*c.existing) mkdir(folder_.File(c.existing).c_str(), 0700);
        dialogs_.Clear();
        starter_.started.clear();
        // The folder remembered from an earlier dialog would win over the DXF folder, so it is
        // forgotten before each case.
        gMainWin.dlgCommonDialogInitDir.clear();
        dialogs_.AnswerFile(Plot("PART1.PLT"));
        mnuFileConvertHPGL_Click();
        EXPECT_EQ(dialogs_.Boxes()[0].file.initialDir, folder_.File(c.folder));
        const auto messages = dialogs_.Messages();
        EXPECT_EQ(messages.empty() ? "" : messages[0].text, c.message);
        // A case with a message is one where the work file could not be written, and the converter
        // must then not be started at all.
        if (*c.message) {
            EXPECT_TRUE(starter_.started.empty());
            continue;
        }
        ASSERT_EQ(starter_.started.size(), 1u);
        EXPECT_EQ(starter_.started[0].options.folder, folder_.File(c.folder));
        EXPECT_TRUE(FileExists(folder_.File(std::string(c.folder) + "/~Temp.PLT")));
        std::vector<std::string> folders;
        for (const auto& e : std::filesystem::directory_iterator(folder_.Path()))
            if (e.is_directory() && e.path().filename() != "plots") folders.push_back(e.path().filename().string());
        // Comparing the whole list catches a second folder as well as a wrong name: with dxf
        // present, a new DXF beside it would make two entries.
        EXPECT_EQ(folders, std::vector<std::string>{c.folder}) << "one folder, no second spelling";
    }
}

TEST_F(ConvertHpgl, TheCommandEndsEarlyWhereItMust) {
    struct Case {
        std::function<void()> arrange;
        const char* message;  // "" for none
        bool dialog;
        const char* why;
    } cases[] = {
        {[this] { RemoveFile(folder_.File("hpgl2dxf")); },
         "Could not locate converter in Quarvik Directory! Check Help File!", false, "no converter: no dialog"},
        {[this] { dialogs_.AnswerFile(std::nullopt); }, "", true, "cancel ends silently"},
        {[this] { dialogs_.AnswerFile(Plot(".plt")); }, kNoBaseName, true, "no base name"},
        {[this] { dialogs_.AnswerFile(folder_.File("plots/MISSING.PLT")); },
         "Error: 53 - File not found", true, "the preprocessing reports its own failure"},
        {[this] {
             starter_.startable = false;
             dialogs_.AnswerFile(Plot("P.PLT"));
         },
         kConverterNotStarted, true, "a converter that cannot start is reported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs_.Clear();
        starter_.started.clear();
        // The arrangement runs after the lists are cleared, so the answers it queues and the boxes
        // that follow belong to this case.
        c.arrange();
        mnuFileConvertHPGL_Click();
        const auto messages = dialogs_.Messages();
        EXPECT_EQ(messages.empty() ? "" : messages[0].text, c.message);
        // Boxes holds file dialogs as well as messages, so more boxes than messages means that the
        // file dialog was opened. Without a converter there is one message and one box, hence no
        // dialog.
        EXPECT_EQ(dialogs_.Boxes().size() > messages.size(), c.dialog);
        if (std::string(c.message) != kConverterNotStarted) {
            EXPECT_TRUE(starter_.started.empty());
        }
        // Puts back what a case may have taken away, the converter file or the starter's ability
        // to start, so the next case fails for its own reason alone.
        folder_.Write("hpgl2dxf", "#!/bin/sh\n");
        starter_.startable = true;
    }
}

TEST_F(ConvertHpgl, ASecondConversionWaitsForTheFirst) {
    dialogs_.AnswerFile(Plot("ONE.PLT", "SP1;PU1,1;\n"));
    mnuFileConvertHPGL_Click();
    ASSERT_EQ(starter_.started.size(), 1u);
    starter_.running = true;
    dialogs_.AnswerFile(Plot("TWO.PLT", "SP2;PU2,2;\n"));
    // The refusal has to come before the preprocessing, since both conversions use the same
    // ~Temp.PLT and the second would overwrite the file that the first is still reading.
    mnuFileConvertHPGL_Click();
    EXPECT_EQ(starter_.started.size(), 1u);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, kConverterBusy);
    EXPECT_EQ(folder_.Read("DXF/~Temp.PLT"), "SP1;PU1\r\n1;\r\n") << "the running converter's work file stays";
    starter_.running = false;
    mnuFileConvertHPGL_Click();
    EXPECT_EQ(starter_.started.size(), 2u);
}

// The converter has no window: when it ends with an error, the last line
// it wrote to its standard error (or how it ended) is shown in ours, once,
// and never from inside one of the program's loops that pump events.
TEST_F(ConvertHpgl, WhyTheConverterFailedIsShownOnceItHasEnded) {
    struct Case {
        // The three values are the exit status, the signal number and the text from standard
        // error. Text wins over the numbers: signal 9 with "half a li" shows that fragment, and
        // signal 9 with no text gives the sentence naming the signal.
        ProgramEnd end;
        const char* said;  // nullptr: nothing is shown
        const char* why;
    } cases[] = {
        {{1, 0, "hpgl2dxf: ~Temp.PLT: skipped XX at offset 3\nhpgl2dxf: ~Temp.PLT: not an HP-GL plot file: byte 26 "
                "at offset 25\n"},
         "hpgl2dxf: ~Temp.PLT: not an HP-GL plot file: byte 26 at offset 25", "its last line, not the warnings"},
        {{2, 0, "hpgl2dxf: ~Temp.PLT: SC at offset 4: scaled plots are not converted\r\n"},
         "hpgl2dxf: ~Temp.PLT: SC at offset 4: scaled plots are not converted", "a refused plot"},
        {{3, 0, ""}, "hpgl2dxf ended with exit status 3.", "nothing said"},
        {{0, 9, "half a li"}, "half a li", "ended by a signal, having said something"},
        {{0, 9, ""}, "hpgl2dxf was ended by signal 9.", "ended by a signal"},
        {{0, 0, "hpgl2dxf: ~Temp.PLT: skipped XX at offset 3\n"}, nullptr, "warnings of a plot converted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        dialogs_.Clear();
        starter_.started.clear();
        starter_.running = true;
        dialogs_.AnswerFile(Plot("PART1.PLT"));
        mnuFileConvertHPGL_Click();
        ASSERT_EQ(starter_.started.size(), 1u);
        // Without keepErrors there would be no text from the converter to show when it fails.
        EXPECT_TRUE(starter_.started[0].options.keepErrors);
        // The converter still runs here, so this call must neither show anything nor forget the
        // conversion.
        WatchHpglConverter();
        starter_.running = false;
        starter_.end = c.end;
        // The converter has ended by now, but this call comes from within PumpEvents and must put
        // the message off, not drop it: the direct call after it has to find the failure still
        // untold.
        clock_.OnPump([] { WatchHpglConverter(); });
        PumpEvents();
        clock_.OnPump(nullptr);
        EXPECT_TRUE(dialogs_.Messages().empty()) << "not from inside a loop that pumps events";
        WatchHpglConverter();
        // The second call proves that a failure is told once. The first one sets HpglConverter
        // back to 0, which it also does for a conversion that succeeded and has nothing to show.
        WatchHpglConverter();
        const auto messages = dialogs_.Messages();
        ASSERT_EQ(messages.size(), c.said ? 1u : 0u);
        EXPECT_EQ(gMainWin.HpglConverter, 0);
        if (!c.said) continue;
        EXPECT_EQ(messages[0].text, std::string("PART1.PLT was not converted to PART1.DXF:\r\n\r\n") + c.said);
        EXPECT_EQ(messages[0].title, "System Message");
        EXPECT_EQ(messages[0].style, vbOKOnly + vbExclamation);
    }
    // A failure not told yet is told before the next conversion starts.
    dialogs_.Clear();
    // The starter is no longer running after the loop above, so ONE has failed as soon as it is
    // started, and nothing watches it before the next click. That click must report ONE under its
    // own names and then still start TWO.
    starter_.end = {1, 0, "hpgl2dxf: ~Temp.PLT: the plot file is empty\n"};
    dialogs_.AnswerFile(Plot("ONE.PLT"));
    mnuFileConvertHPGL_Click();
    dialogs_.AnswerFile(Plot("TWO.PLT"));
    mnuFileConvertHPGL_Click();
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text,
              "ONE.PLT was not converted to ONE.DXF:\r\n\r\nhpgl2dxf: ~Temp.PLT: the plot file is empty");
    EXPECT_EQ(starter_.started.back().arguments[1], "TWO.DXF");
}

TEST_F(ConvertHpgl, ThePlotDialogOpensWhereTheLastOpenDialogWas) {
    // Cancelling the Open dialog is enough to leave its CNC folder behind as the starting folder,
    // so the plot dialog opens there and not in the DXF folder.
    dialogs_.AnswerFile(std::nullopt);
    mnuFileOpen_Click();
    dialogs_.AnswerFile(std::nullopt);
    mnuFileConvertHPGL_Click();
    ASSERT_EQ(dialogs_.Boxes().size(), 2u);
    EXPECT_EQ(dialogs_.Boxes()[1].file.initialDir, JoinPath(folder_.Path(), "CNC"));
}

// The real converter, started as the program starts it, with names an
// argument vector keeps whole; it is reaped once it has ended.
TEST(ConvertHpglSpawn, TheRealConverterWritesTheDrawingAndIsReaped) {
    // There is no fixture here, so the program state, the mill and the screen are set up by hand.
    ResetProgramState();
    UseExampleMill();
    gParams.Units = "m";
    RecordingScreen screen;
    TempFolder folder;
    std::string program;
    // The command looks for hpgl2dxf in the program folder, so the built converter is copied
    // there, and the copy needs its execute permission before it can be started.
    ReadTextFile(QV_HPGL2DXF, program);
    folder.Write("hpgl2dxf", program);
    chmod(folder.File("hpgl2dxf").c_str(), 0700);
    SystemStarter starter;
    // The starter is a local object, so the previous pointer is kept and put back at the end;
    // otherwise gDevices would point at an object that no longer exists.
    ProgramStarter* previous = gDevices.programStarter;
    gDevices.programStarter = &starter;
    for (const char* name : {"-my plot.plt", "two  blanks.PLT"}) {
        SCOPED_TRACE(name);
        folder.Write(name, "IN;SP1;PU0,0;PD40,0;");
        screen.dialogs.AnswerFile(folder.File(name));
        mnuFileConvertHPGL_Click();
        const int id = gMainWin.HpglConverter;
        ASSERT_GT(id, 0);
        ProgramEnd end;
        // Waits up to 2000 x 5 ms, 10 seconds. Asking the starter directly, and not through
        // WatchHpglConverter, gives the test the converter's end and its error text to check.
        for (int i = 0; i < 2000 && !starter.Ended(id, end); ++i) usleep(5000);
        EXPECT_FALSE(end.Failed()) << end.errors;
        // Reaped: no child of that id is left, not even a zombie.
        EXPECT_EQ(waitpid(id, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
        std::string base = name;
        base = base.substr(0, base.rfind('.'));
        const std::string dxf = folder.Read("DXF/" + base + ".DXF");
        // In DXF the codes 10, 20 and 30 give the line's start point and 11 its end in X, so the
        // move to 0,0 and the stroke to 40,0 must come out as a line from X 0 to X 1.
        EXPECT_NE(dxf.find("LINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n30\r\n0\r\n11\r\n1\r\n"), std::string::npos)
            << "40 plotter units are 1 mm";
    }
    // Takes in the end of the last conversion before the refused plots start. Two successes must
    // leave no message behind.
    WatchHpglConverter();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    // Plots it refuses: what it says on its standard error is shown.
    struct Case {
        const char* plot;
        // Offsets count from 0: IN; fills bytes 0 to 2, so the SC after it is reported at offset
        // 3.
        const char* said;
    } cases[] = {
        {"  \r\n", "hpgl2dxf: ~Temp.PLT: not an HP-GL plot file: it holds no instruction"},
        {"hello world\r\n",
         "hpgl2dxf: ~Temp.PLT: not an HP-GL plot file: it holds no instruction that hpgl2dxf knows"},
        {"IN;SC0,100,0,100;PD10,10;", "hpgl2dxf: ~Temp.PLT: SC at offset 3: scaled plots are not converted"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.plot);
        screen.dialogs.Clear();
        folder.Write("BAD.PLT", c.plot);
        screen.dialogs.AnswerFile(folder.File("BAD.PLT"));
        mnuFileConvertHPGL_Click();
        // Here the program's own watcher does the polling. HpglConverter returns to 0 once the end
        // has been dealt with, which stops the loop, and the same limit of 10 seconds keeps a
        // hanging converter from blocking the test.
        for (int i = 0; i < 2000 && gMainWin.HpglConverter != 0; ++i) {
            usleep(5000);
            WatchHpglConverter();
        }
        ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
        EXPECT_EQ(screen.dialogs.Messages()[0].text,
                  std::string("BAD.PLT was not converted to BAD.DXF:\r\n\r\n") + c.said);
        // A refused plot must not leave an empty or half-written drawing that the operator could
        // import.
        EXPECT_FALSE(FileExists(folder.File("DXF/BAD.DXF")));
    }
    gDevices.programStarter = previous;
}

}  // namespace
}  // namespace qv::test
