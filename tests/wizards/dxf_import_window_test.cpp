// The DXF import window and the after-conversion window, worked as the
// operator works them.
#include "app/wizards/dxf/dxf_import_window.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/state.h"
#include "app/wizards/dxf/dxf_final_window.h"
#include "platform/dialogs.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv::test {
namespace {

// A 10 by 5 rectangle of lines.
const char* kRectangle =
    "0\r\nSECTION\r\n2\r\nENTITIES\r\n"
    "0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n11\r\n10\r\n21\r\n0\r\n"
    "0\r\nLINE\r\n8\r\n0\r\n10\r\n10\r\n20\r\n0\r\n11\r\n10\r\n21\r\n5\r\n"
    "0\r\nENDSEC\r\n0\r\nEOF\r\n";

// A window is worked by queueing the operator's answers in screen_.dialogs and then calling the
// window's click methods. The answers must be queued first, because the dialogs come up inside
// those calls. What the window did is then read from its public members, the recorded boxes, the
// global state and the folder.
class DxfImportWindowTest : public ::testing::Test {
protected:
    DxfImportWindowTest() {
        // Comes before the settings below, as it would wipe them out.
        ResetProgramState();
        gParams.MachineType = "mill";
        gParams.ZStartPos = 1;
        // The program folder has neither a DXF nor a CNC folder.
        mkdir(folder_.File("drawings").c_str(), 0700);
        // The two points in the name are on purpose: they show where the window cuts a name and
        // where it keeps it whole.
        folder_.Write("drawings/a.b.dxf", kRectangle);
        folder_.Write("drawings/bad.dxf", "junk\r\n");
        // The program in memory before the import.
        gInterp.CncFilePath = "/old/OLD.CNC";
        // Names that no import produces, so a test can tell whether the program in memory was
        // replaced or left alone.
        gInterp.CncFileName = "OLD.CNC";
        gInterp.ProgTitle = "OLD.CNC";
    }
    // Opens a.b.dxf in a fresh window.
    bool Open() {
        // Form_Load itself brings up the open dialog, so the answer has to be waiting before the
        // call.
        screen_.dialogs.AnswerFile(folder_.File("drawings/a.b.dxf"));
        return window_.Form_Load();
    }
    TestClock clock_;
    RecordingScreen screen_;
    TempFolder folder_;
    // Members are made in the order written and destroyed in reverse, so the window, being last,
    // lives entirely within the lifetime of the clock, the screen and the folder.
    DxfImportWindow window_;
};

TEST_F(DxfImportWindowTest, TheMachineTypeSetsTheBoxes) {
    for (const char* type : {"TORCH", "torch", "mill"}) {
        SCOPED_TRACE(type);
        gParams.MachineType = type;
        // std::nullopt stands for Cancel in a file dialog.
        screen_.dialogs.AnswerFile(std::nullopt);
        EXPECT_FALSE(window_.Form_Load()) << "nothing opened: the window closes";
        // The boxes are set although Form_Load returns false, so that must happen before the
        // dialog's outcome is known. The three types go through one window, and "mill" comes last
        // to show that the torch settings are taken back as well.
        const bool torch = std::string(type) != "mill";
        EXPECT_EQ(window_.chkTorch, torch);
        EXPECT_EQ(window_.chkZAxis, !torch);
        EXPECT_EQ(window_.txtZdepthEnabled, !torch);
    }
    // Cancelling is the operator's choice and not an error, so no message may appear.
    EXPECT_TRUE(screen_.dialogs.Messages().empty());
}

// The open dialog starts in the DXF folder and the save dialog in the CNC
// folder, each found whatever its letter case ("cnc" as run.sh makes it) and
// made only where there is none.
TEST_F(DxfImportWindowTest, TheDialogsOpenInTheDxfAndCncFoldersWhateverTheirSpelling) {
    struct Case {
        // Folder names separated by blanks, which is how the string stream below takes them apart.
        const char* existing;  // folders there before
        const char* dxf;
        const char* cnc;
        const char* why;
    } cases[] = {
        {"", "DXF", "CNC", "none: both made"},
        {"cnc", "DXF", "cnc", "as run.sh makes the CNC folder"},
        {"dxf Cnc", "dxf", "Cnc", "spelled in other cases"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Every spelling used in the table is removed, because the window made or found some of
        // them in the row before.
        for (const char* name : {"DXF", "dxf", "CNC", "cnc", "Cnc"}) std::filesystem::remove_all(folder_.File(name));
        std::istringstream existing(c.existing);
        for (std::string name; existing >> name;) mkdir(folder_.File(name).c_str(), 0700);
        // The boxes are read by position below, 0 for open and 1 for save, so those of the row
        // before must go first.
        screen_.dialogs.Clear();
        DxfImportWindow window;
        screen_.dialogs.AnswerFile(folder_.File("drawings/a.b.dxf"));
        ASSERT_TRUE(window.Form_Load());
        // Cancel is enough here: the save dialog has recorded its starting folder by then, and no
        // file gets in the way of the folder list.
        screen_.dialogs.AnswerFile(std::nullopt);
        window.cmdGenGCode_Click();
        ASSERT_EQ(screen_.dialogs.Boxes().size(), 2u);
        EXPECT_EQ(screen_.dialogs.Boxes()[0].file.initialDir, folder_.File(c.dxf));
        EXPECT_EQ(screen_.dialogs.Boxes()[1].file.initialDir, folder_.File(c.cnc));
        std::vector<std::string> folders;
        for (const auto& e : std::filesystem::directory_iterator(folder_.Path()))
            if (e.is_directory() && e.path().filename() != "drawings") folders.push_back(e.path().filename().string());
        std::vector<std::string> expected{c.cnc, c.dxf};
        // A directory is listed in no particular order, so both lists are sorted before they are
        // compared.
        std::sort(folders.begin(), folders.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(folders, expected) << "one of each, no second spelling";
    }
}

// Opening a drawing is only a preparation: until a conversion is loaded, the program in memory
// keeps its path, name and title.
TEST_F(DxfImportWindowTest, OpeningShowsTheDrawingAndLeavesTheProgramsNames) {
    ASSERT_TRUE(Open());
    const RecordedBox& open = screen_.dialogs.Boxes()[0];
    EXPECT_EQ(open.file.title, "Open DXF File");
    EXPECT_EQ(open.file.filter, "DXF File (*.DXF)|*.dxf|All (*.*)|*.*");
    EXPECT_EQ(open.file.defaultExtension, "dxf");
    EXPECT_EQ(open.file.initialDir, folder_.File("DXF"));
    // The name is cut at its first point, so a.b.dxf gives "a", which the save dialog later offers
    // as the program's name. dxfFileTitle keeps the whole name.
    EXPECT_EQ(window_.DXFfilename, "a");
    EXPECT_EQ(window_.dxfFileTitle, "a.b.dxf");
    // The extents are measured as part of opening, so the view already fits the 10 by 5 drawing.
    EXPECT_EQ(window_.DXFReader1.maxx, 10);
    EXPECT_EQ(window_.DXFReader1.maxy, 5);
    EXPECT_EQ(gInterp.CncFilePath, "/old/OLD.CNC");
    EXPECT_EQ(gInterp.CncFileName, "OLD.CNC");
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: Idle");

    // The next open dialog starts in the drawing's folder, though its name
    // has two points; a cancel there keeps the drawing.
    screen_.dialogs.AnswerFile(std::nullopt);
    window_.cmdOpenDXF_Click();
    EXPECT_EQ(screen_.dialogs.Boxes()[1].file.initialDir, folder_.File("drawings"));
    // Still the two lines of a.b.dxf.
    EXPECT_EQ(window_.DXFReader1.Entities().size(), 2u);
    EXPECT_EQ(window_.DXFfilename, "a");
}

TEST_F(DxfImportWindowTest, ABadDrawingIsReportedAndTheOldOneStays) {
    ASSERT_TRUE(Open());
    // bad.dxf has no group code on its first line, so the reader refuses it and leaves its
    // entities alone; the window must likewise change its names only after a load has succeeded.
    screen_.dialogs.AnswerFile(folder_.File("drawings/bad.dxf"));
    window_.cmdOpenDXF_Click();
    // The error, then the question whether to go on.
    ASSERT_EQ(screen_.dialogs.Messages().size(), 2u);
    EXPECT_NE(screen_.dialogs.Messages()[0].text.find("frmDXF.cmdOpenDXF_Click ( )"), std::string::npos)
        << screen_.dialogs.Messages()[0].text;
    EXPECT_EQ(window_.DXFReader1.Entities().size(), 2u);
    EXPECT_EQ(window_.DXFfilename, "a");
    EXPECT_EQ(window_.dxfFileTitle, "a.b.dxf");
    // The status goes back to Idle after a failure too, or the main window would go on showing
    // work that has ended.
    EXPECT_EQ(gDisplay.sbStatusBarPanels[2], "STATUS: Idle");
}

// The fields are checked before the save dialog, so the operator does not choose a file for a
// conversion that cannot start.
TEST_F(DxfImportWindowTest, EmptyFieldsAreRefusedBeforeTheSaveDialog) {
    ASSERT_TRUE(Open());
    struct Case {
        // The depth is needed only when the Z axis is in use, so the second row, with an empty
        // depth and no Z axis, gets through to the save dialog.
        bool zAxis;
        const char* depth;
        const char* feed;
        const char* message;  // "" when the save dialog comes
    } cases[] = {
        {true, "", "10", "You must enter a depth for the Z-axis!"},
        {false, "", "10", ""},
        {true, ".03", "", "You must enter a Feedrate!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        screen_.dialogs.Clear();
        window_.chkZAxis = c.zAxis;
        window_.txtZdepth = c.depth;
        window_.txtDXFfeedRate = c.feed;
        // Queued for every row, though a refused one does not reach the dialog.
        screen_.dialogs.AnswerFile(std::nullopt);
        window_.cmdGenGCode_Click();
        const auto messages = screen_.dialogs.Messages();
        // Tests the first character: an empty message means the row should get as far as the save
        // dialog.
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, c.message);
            EXPECT_EQ(messages[0].title, "System Message");
            EXPECT_EQ(messages[0].style, vbOKOnly + vbCritical);
        } else {
            EXPECT_TRUE(messages.empty());
            ASSERT_EQ(screen_.dialogs.Boxes().size(), 1u);
            const RecordedBox& save = screen_.dialogs.Boxes()[0];
            EXPECT_EQ(save.kind, RecordedBox::Save);
            EXPECT_EQ(save.file.title, "Save CNC File");
            EXPECT_EQ(save.file.fileName, "a");
            EXPECT_EQ(save.file.defaultExtension, "cnc");
            EXPECT_EQ(save.file.initialDir, folder_.File("CNC"));
        }
        // Neither a refused field nor a cancelled save may close the window or bring up the one
        // that follows a conversion.
        EXPECT_FALSE(window_.unloadRequested);
        EXPECT_EQ(screen_.dxfFinal.shown, 0);
    }
}

TEST_F(DxfImportWindowTest, ConvertingWithoutAutoLoadLeavesTheProgramsNames) {
    ASSERT_TRUE(Open());
    // Typed without an extension, the name gets the dialog's default one, so the file is A.cnc, as
    // the message in the next window says.
    screen_.dialogs.AnswerFile(folder_.File("CNC/A"));
    // `operate` plays the operator while the after-conversion window is up. That window is shown
    // from within cmdGenGCode_Click, so the function has to be in place before the click.
    screen_.dxfFinal.operate = [](DxfFinalWindow& w) {
        EXPECT_EQ(w.lblCreateMsg, "A.cnc created.");
        w.chkAutoLoadPP = false;
        w.chkResizePart = false;
        EXPECT_TRUE(w.cmdOK_Click());
    };
    window_.cmdGenGCode_Click();
    EXPECT_EQ(screen_.dxfFinal.shown, 1);
    EXPECT_TRUE(window_.unloadRequested);
    // The drawing's second line runs from (10, 0) to (10, 5); X does not change, so the cut names
    // Y alone.
    EXPECT_NE(folder_.Read("CNC/A.cnc").find("G01 Y5.0"), std::string::npos);
    EXPECT_EQ(gInterp.CncFilePath, "/old/OLD.CNC");
    EXPECT_EQ(gInterp.CncFileName, "OLD.CNC");
    EXPECT_EQ(gInterp.ProgTitle, "OLD.CNC");
    // Still the value from the reset, as resizing the part was switched off.
    EXPECT_EQ(gParams.PartDimX, 0);
}

TEST_F(DxfImportWindowTest, ConvertingWithBothBoxesResizesAndLoadsTheNewProgram) {
    // Loading must set this back to 0. Otherwise the new program would pass for one already
    // simulated.
    gInterp.ProgramTested = 1;  // the program before had been simulated
    ASSERT_TRUE(Open());
    screen_.dialogs.AnswerFile(folder_.File("CNC/PART.CNC"));
    // Neither box is touched, so both loading and resizing happen by default.
    screen_.dxfFinal.operate = [](DxfFinalWindow& w) { EXPECT_TRUE(w.cmdOK_Click()); };
    window_.cmdGenGCode_Click();
    // The part is made a tenth larger than the drawing: 10 becomes 11 and 5 becomes 5.5.
    EXPECT_FLOAT_EQ(gParams.PartDimX, 11);
    EXPECT_FLOAT_EQ(gParams.PartDimY, 5.5f);
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("CNC/PART.CNC"));
    EXPECT_EQ(gInterp.CncFileName, "PART.CNC");
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
    EXPECT_EQ(gMainWin.lblGcodeFile, "PART.CNC");
    // The editor is compared with the file on disk, so what the operator sees is what was written,
    // line ends included.
    EXPECT_EQ(screen_.editor.Text(), folder_.Read("CNC/PART.CNC"));
    // The new program has never run.
    EXPECT_EQ(gInterp.ProgramTested, 0);
}

// Auto-Load replaces the editor's program: unsaved changes are asked about
// first, and Cancel keeps both the program and the window.
TEST_F(DxfImportWindowTest, AutoLoadAsksAboutAnUnsavedProgramFirst) {
    struct Case {
        const char* reason;
        int answer;
        // Each row writes a file name of its own. The second would otherwise find the first one's
        // file and bring up the overwrite question as well.
        const char* file;
        bool loaded;
    } cases[] = {
        {"Cancel keeps the program and the window", vbCancel, "KEPT.CNC", false},
        {"No gives the changes up", vbNo, "PART.CNC", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // Text, names and the unsaved mark are set anew for each row, because the row that loads
        // replaces all of them.
        screen_.editor.SetText("G00 X1\r\n");
        gInterp.CncFilePath = "/old/OLD.CNC";
        gInterp.CncFileName = "OLD.CNC";
        gInterp.ProgTitle = "OLD.CNC";
        gInterp.ProgSaved = 0;
        screen_.dialogs.Clear();
        screen_.dxfFinal.shown = 0;
        DxfImportWindow window;
        screen_.dialogs.AnswerFile(folder_.File("drawings/a.b.dxf"));
        ASSERT_TRUE(window.Form_Load());
        screen_.dialogs.AnswerFile(folder_.File(std::string("CNC/") + c.file));
        // The only message expected is the question about the unsaved program, so this answer goes
        // to it.
        screen_.dialogs.Answer(c.answer);
        bool closed = true;
        screen_.dxfFinal.operate = [&](DxfFinalWindow& w) {
            w.chkResizePart = false;
            // Cancel makes cmdOK_Click return false, which keeps the after-conversion window open.
            // The value is carried out of the function and checked below against the row.
            closed = w.cmdOK_Click();
        };
        window.cmdGenGCode_Click();
        ASSERT_EQ(screen_.dxfFinal.shown, 1);
        ASSERT_EQ(screen_.dialogs.Messages().size(), 1u);
        EXPECT_EQ(screen_.dialogs.Messages()[0].text, "Part program not saved! Save now?");
        EXPECT_EQ(closed, c.loaded);
        // The conversion's file is written in both rows; the answer decides only whether it takes
        // the place of the program in memory.
        EXPECT_EQ(gInterp.CncFileName, c.loaded ? c.file : "OLD.CNC");
        EXPECT_EQ(screen_.editor.Text() == "G00 X1\r\n", !c.loaded);
    }
}

TEST_F(DxfImportWindowTest, AFailedConversionKeepsTheWindowAndTheOldFile) {
    ASSERT_TRUE(Open());
    mkdir(folder_.File("CNC").c_str(), 0700);  // an earlier program of the operator's
    folder_.Write("CNC/PART.CNC", "old\r\n");
    // 3276.8 times ten is 32768, one more than a 16-bit feed can hold, so the conversion is
    // refused after the file has been chosen.
    window_.txtDXFfeedRate = "3276.8";
    screen_.dialogs.AnswerFile(folder_.File("CNC/PART.CNC"));
    screen_.dialogs.Answer(vbYes);  // replace it
    window_.cmdGenGCode_Click();
    // The overwrite question, the error, and the question whether to go on.
    ASSERT_EQ(screen_.dialogs.Messages().size(), 3u);
    EXPECT_EQ(screen_.dialogs.Messages()[0].text, "File already exists! Overwrite?");
    EXPECT_NE(screen_.dialogs.Messages()[1].text.find("frmDXF.cmdGenGCode_Click ( )\r\n\r\nError #6 :  Overflow"),
              std::string::npos)
        << screen_.dialogs.Messages()[1].text;
    // The operator's Yes allowed the file to be replaced, but with no new program to put there the
    // old one must stay as it was.
    EXPECT_EQ(folder_.Read("CNC/PART.CNC"), "old\r\n");
    EXPECT_EQ(screen_.dxfFinal.shown, 0);
    // The window stays open, so the operator can correct the feed and try again without opening
    // the drawing anew.
    EXPECT_FALSE(window_.unloadRequested);
    EXPECT_EQ(gInterp.CncFileName, "OLD.CNC");
}

// The conversion's save asks before it replaces a program, whatever the
// letter case in which the chosen name finds it (the dialog itself would ask
// only about a file of exactly that name): No keeps the program and the
// window, Yes replaces that program, and the after-conversion window names
// the file written.
TEST_F(DxfImportWindowTest, AProgramInAnyLetterCaseIsReplacedOnlyWhenTheOperatorAgrees) {
    const std::string operators = "the operator's\r\n";
    struct Case {
        const char* chosen;  // in the CNC folder
        int answer;          // 0: no question expected
        // The name the file has on disk afterwards. An existing program keeps its own spelling, so
        // choosing "Part.cnc" and answering Yes replaces PART.CNC and makes no second file beside
        // it.
        const char* written; // "" when nothing is written
    } cases[] = {
        {"part", vbNo, ""},
        {"part.cnc", vbNo, ""},
        {"PART.CNC", vbNo, ""},
        {"part", vbYes, "PART.CNC"},
        {"Part.cnc", vbYes, "PART.CNC"},
        {"NEW", 0, "NEW.cnc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.chosen) + (c.answer == vbYes ? ", Yes" : c.answer == vbNo ? ", No" : ""));
        // The folder is built again for each row, since a Yes or a new name changes what is in it.
        std::filesystem::remove_all(folder_.File("CNC"));
        mkdir(folder_.File("CNC").c_str(), 0700);
        folder_.Write("CNC/PART.CNC", operators);
        // The program before, saved.
        screen_.editor.SetText("G00 X1\r\n");
        gInterp.CncFilePath = "/old/OLD.CNC";
        // -1 is Visual Basic's True: the program counts as saved, so loading the new one does not
        // ask about it and the messages below stay few.
        gInterp.ProgSaved = -1;
        screen_.dialogs.Clear();
        screen_.dxfFinal.shown = 0;
        DxfImportWindow window;
        screen_.dialogs.AnswerFile(folder_.File("drawings/a.b.dxf"));
        ASSERT_TRUE(window.Form_Load());
        screen_.dialogs.AnswerFile(folder_.File(std::string("CNC/") + c.chosen));
        // An answer is queued only where a question is expected, so none is left over for a box
        // that should not have come up.
        if (c.answer != 0) screen_.dialogs.Answer(c.answer);
        std::string created;
        screen_.dxfFinal.operate = [&](DxfFinalWindow& w) {
            created = w.lblCreateMsg;
            w.chkResizePart = false;
            EXPECT_TRUE(w.cmdOK_Click());
        };
        window.cmdGenGCode_Click();

        const auto messages = screen_.dialogs.Messages();
        if (c.answer != 0) {
            ASSERT_GE(messages.size(), 1u);
            EXPECT_EQ(messages[0].text, "File already exists! Overwrite?");
            EXPECT_EQ(messages[0].style, vbYesNo + vbExclamation);
        }
        // Starts after the overwrite question where there was one. Loading may bring up the
        // graphics question; any other message is a failure.
        for (size_t i = c.answer != 0 ? 1 : 0; i < messages.size(); ++i)
            EXPECT_EQ(messages[i].text, "Restore Graphics ?") << "nothing else asked";
        // The save dialog's own check is switched off because the window asks by itself, and it
        // also finds names that differ only in letter case.
        EXPECT_FALSE(screen_.dialogs.Boxes()[1].file.confirmOverwrite) << "one question, not two";
        std::vector<std::string> files;
        for (const auto& e : std::filesystem::directory_iterator(folder_.File("CNC")))
            files.push_back(e.path().filename().string());
        std::sort(files.begin(), files.end());
        if (c.written[0] == '\0') {
            EXPECT_EQ(files, std::vector<std::string>{"PART.CNC"});
            EXPECT_EQ(folder_.Read("CNC/PART.CNC"), operators);
            EXPECT_EQ(screen_.dxfFinal.shown, 0);
            EXPECT_FALSE(window.unloadRequested) << "the window stays open";
            // After No there is no new file and no loaded program, so the checks below do not
            // apply.
            continue;
        }
        std::vector<std::string> expected{"PART.CNC"};
        // Put in front because "NEW.cnc" sorts before "PART.CNC", which matches the sorted list of
        // files.
        if (std::string(c.written) != "PART.CNC") expected.insert(expected.begin(), c.written);
        EXPECT_EQ(files, expected);
        EXPECT_NE(folder_.Read(std::string("CNC/") + c.written).find("G01 Y5.0"), std::string::npos);
        if (std::string(c.written) != "PART.CNC") { EXPECT_EQ(folder_.Read("CNC/PART.CNC"), operators); }
        EXPECT_EQ(created, std::string(c.written) + " created.");
        // The path loaded must be that of the file on disk, not the spelling typed in the dialog,
        // or a later save could create a second program.
        EXPECT_EQ(gInterp.CncFilePath, folder_.File(std::string("CNC/") + c.written)) << "the file loaded";
        EXPECT_EQ(screen_.editor.Text(), folder_.Read(std::string("CNC/") + c.written));
    }
}

TEST_F(DxfImportWindowTest, ImportShowsTheWindowOnlyWhenADrawingWasOpened) {
    screen_.dialogs.AnswerFile(std::nullopt);
    // ShowDxfImport makes a window of its own and leaves the fixture's window_ alone. The drawing
    // is asked for before the window is shown, so a cancel leaves nothing on the screen to close.
    ShowDxfImport();
    EXPECT_EQ(screen_.dxfImport.shown, 0);
    screen_.dialogs.AnswerFile(folder_.File("drawings/a.b.dxf"));
    ShowDxfImport();
    EXPECT_EQ(screen_.dxfImport.shown, 1);
}

}  // namespace
}  // namespace qv::test
