#include "app/mainwin/file_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/tool_marker.h"
#include "app/display/work_area_setup.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/editor_events.h"
#include "app/mainwin/hand_over.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/state.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/example_mill.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

// A titled program PART.CNC in memory, typed into after it was opened, and
// a second file NEXT.CNC that the commands may replace it with.
class FileCommands : public InterpTest {
protected:
    FileCommands() {
        UseExampleMill();
        folder_.Write("PART.CNC", "G00 X1\r\n");
        folder_.Write("NEXT.CNC", "G01 Y2\r\n");
        screen_.dialogs.AnswerFile(folder_.File("PART.CNC"));
        mnuFileOpen_Click();
        screen_.editor.Select(0, 0);
        screen_.editor.ReplaceSel("M03\r\n");  // typed: unsaved
        dialogs_.Clear();
    }
    std::string Editor() const { return screen_.editor.Text(); }
    // File > Open of `name`, answering the one question it asks with
    // `answer`, which must read `question`.
    void OpenAnswering(const char* name, int answer, const std::string& question) {
        dialogs_.Clear();
        dialogs_.Answer(answer);
        dialogs_.AnswerFile(folder_.File(name));
        mnuFileOpen_Click();
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, question);
    }
    TempFolder folder_;
};

TEST_F(FileCommands, OpenLoadsTheChosenFileAsSavedAndRecent) {
    EXPECT_EQ(gInterp.ProgSaved, 0);
    dialogs_.Answer(vbNo);
    dialogs_.AnswerFile(folder_.File("NEXT.CNC"));
    mnuFileOpen_Click();
    EXPECT_EQ(Editor(), "G01 Y2\r\n");
    EXPECT_EQ(gInterp.ProgLineCount, 1);
    EXPECT_EQ(gInterp.ProgSaved, -1);
    EXPECT_EQ(gInterp.CurLine, 1);
    EXPECT_EQ(gMainWin.lblGcodeFile, "NEXT.CNC");
    EXPECT_EQ(gInterp.ProgTitle, "NEXT.CNC");
    EXPECT_EQ(gMainWin.CncFolder, folder_.Path());
    EXPECT_EQ(GetMRUEntry(1), folder_.File("NEXT.CNC"));
    EXPECT_EQ(GetMRUEntry(2), folder_.File("PART.CNC"));
    const auto& boxes = dialogs_.Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "Part program not saved! Save now?");
    EXPECT_EQ(boxes[0].style, vbYesNoCancel + vbQuestion);
    EXPECT_EQ(boxes[0].title, "Quarvik Pro");
    EXPECT_EQ(boxes[1].file.filter, "CNC Files (*.cnc)|*.cnc|All Files|*.*");
    EXPECT_EQ(boxes[1].file.initialDir, folder_.File("CNC"));
    EXPECT_EQ(boxes[2].text, "Restore Graphics ?");
}

// Open and Save As open in the program folder's CNC folder, whatever its
// letter case (run.sh makes "cnc"); only where there is none is it made.
TEST_F(FileCommands, OpenAndSaveAsOpenInTheCncFolderWhateverItsSpelling) {
    struct Case {
        const char* existing;  // "" none
        const char* folder;
        const char* why;
    } cases[] = {
        {"", "CNC", "none: made"},
        {"cnc", "cnc", "as run.sh makes it"},
        {"Cnc", "Cnc", "in any case"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        for (const char* name : {"CNC", "cnc", "Cnc"}) std::filesystem::remove_all(folder_.File(name));
        if (*c.existing) std::filesystem::create_directory(folder_.File(c.existing));
        dialogs_.Clear();
        dialogs_.Answer(vbNo);  // not saved: Open asks first
        dialogs_.AnswerFile(std::nullopt);
        mnuFileOpen_Click();
        dialogs_.AnswerFile(std::nullopt);
        mnuFileSaveAs_Click();
        std::vector<std::string> dirs;
        for (const auto& box : dialogs_.Boxes())
            if (!box.file.filter.empty()) dirs.push_back(box.file.initialDir);
        EXPECT_EQ(dirs, std::vector<std::string>(2, folder_.File(c.folder)));
        std::vector<std::string> folders;
        for (const auto& e : std::filesystem::directory_iterator(folder_.Path()))
            if (e.is_directory()) folders.push_back(e.path().filename().string());
        EXPECT_EQ(folders, std::vector<std::string>{c.folder}) << "one folder, no second spelling";
    }
}

// Every command that replaces the program asks first; whatever the answer,
// text that was not written is never thrown away.
TEST_F(FileCommands, SaveQuestionMatrix) {
    using Command = std::function<void(ScriptedDialogs&, const TempFolder&)>;
    const struct {
        const char* name;
        Command command;
    } commands[] = {
        {"Open", [](ScriptedDialogs& d, const TempFolder& f) { d.AnswerFile(f.File("NEXT.CNC")); mnuFileOpen_Click(); }},
        {"recent", [](ScriptedDialogs&, const TempFolder& f) { AddToMRU(f.File("NEXT.CNC")); mnuFileMRU_Click(1); }},
        {"hand-over", [](ScriptedDialogs&, const TempFolder& f) { ReceiveHandOver(HandOverMessage(f.File("NEXT.CNC"))); }},
        {"drop", [](ScriptedDialogs&, const TempFolder& f) { CncDisp_OLEDragDrop({f.File("NEXT.CNC")}); }},
        {"Close", [](ScriptedDialogs&, const TempFolder&) { mnuFileClose_Click(); }},
        {"New", [](ScriptedDialogs&, const TempFolder&) { mnuFileNew_Click(); }},
    };
    const struct {
        const char* name;
        bool untitled;  // never saved under a name: Yes goes to Save As
        int answer;
        std::optional<std::string> saveAs;  // the Save As dialog's answer
        bool writeFails;
        bool replaced;
    } answers[] = {
        {"No", false, vbNo, std::nullopt, false, true},
        {"Cancel", false, vbCancel, std::nullopt, false, false},
        {"Yes, saved", false, vbYes, std::nullopt, false, true},
        {"Yes, the write fails", false, vbYes, std::nullopt, true, false},
        {"Yes untitled, Save As cancelled", true, vbYes, std::nullopt, false, false},
        {"Yes untitled, saved as", true, vbYes, std::string("SAVED.CNC"), false, true},
        {"Yes untitled, Save As fails", true, vbYes, std::string("missing/SAVED.CNC"), false, false},
    };
    for (const auto& c : commands) {
        for (const auto& a : answers) {
            SCOPED_TRACE(std::string(c.name) + " / " + a.name);
            ResetProgramState();
            RecordingScreen screen;
            ScriptedDialogs& dialogs = screen.dialogs;
            folder_.Write("PART.CNC", "G00 X1\r\n");
            dialogs.AnswerFile(folder_.File("PART.CNC"));
            mnuFileOpen_Click();
            if (a.untitled) {
                mnuFileNew_Click();
                screen.editor.ReplaceSel("G00 X1\r\n");
            }
            screen.editor.Select(0, 0);
            screen.editor.ReplaceSel("M03\r\n");
            const std::string typed = screen.editor.Text();
            // A folder where the file should be: the write cannot replace it.
            if (a.writeFails) {
                ::mkdir(folder_.File("DIR.CNC").c_str(), 0700);
                gInterp.CncFilePath = folder_.File("DIR.CNC");
            }
            dialogs.Clear();
            dialogs.Answer(a.answer);
            if (a.answer == vbYes && a.untitled) dialogs.AnswerFile(a.saveAs ? std::optional(folder_.File(*a.saveAs)) : std::nullopt);
            c.command(dialogs, folder_);
            ::rmdir(folder_.File("DIR.CNC").c_str());
            ASSERT_FALSE(dialogs.Messages().empty());
            EXPECT_EQ(dialogs.Messages()[0].text, "Part program not saved! Save now?");
            if (a.replaced) {
                EXPECT_NE(screen.editor.Text(), typed);
            } else {
                EXPECT_EQ(screen.editor.Text(), typed);
                EXPECT_EQ(gInterp.ProgSaved, 0);
            }
            const bool written = a.answer == vbYes && a.replaced;
            if (a.untitled && a.saveAs && written) { EXPECT_EQ(folder_.Read(*a.saveAs), typed); }
            if (!a.untitled) { EXPECT_EQ(folder_.Read("PART.CNC"), written ? typed : "G00 X1\r\n"); }
            ::unlink(folder_.File("SAVED.CNC").c_str());
        }
    }
}

TEST_F(FileCommands, NothingIsAskedWhenNothingIsUnsaved) {
    dialogs_.Answer(vbNo);
    mnuFileNew_Click();  // typed text: asked
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(Editor(), "");
    EXPECT_EQ(gMainWin.lblGcodeFile, "<UNTITLED>");
    EXPECT_EQ(gInterp.ProgLineCount, 0);
    dialogs_.Clear();
    mnuFileNew_Click();  // an empty untitled program: nothing to ask
    mnuFileClose_Click();
    EXPECT_TRUE(dialogs_.Messages().empty());
    // Untitled text that was never saved is asked about.
    screen_.editor.ReplaceSel("G00 X1");
    dialogs_.Answer(vbCancel);
    mnuFileNew_Click();
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(Editor(), "G00 X1");
}

// A program's meta lines may set the blank up: every way of loading it asks
// "Restore Graphics ?" with the change named, and Yes draws the new blank.
TEST_F(FileCommands, EveryLoadAsksToRestoreTheGraphics) {
    folder_.Write("META.CNC", "/*  {SLENGTH}:  7\r\nG00 X1\r\n");
    using Command = std::function<void(ScriptedDialogs&, const TempFolder&)>;
    const struct {
        const char* name;
        Command command;
    } commands[] = {
        {"Open", [](ScriptedDialogs& d, const TempFolder& f) { d.AnswerFile(f.File("META.CNC")); mnuFileOpen_Click(); }},
        {"recent", [](ScriptedDialogs&, const TempFolder& f) { AddToMRU(f.File("META.CNC")); mnuFileMRU_Click(1); }},
        {"hand-over", [](ScriptedDialogs&, const TempFolder& f) { ReceiveHandOver(HandOverMessage(f.File("META.CNC"))); }},
        {"drop", [](ScriptedDialogs&, const TempFolder& f) { CncDisp_OLEDragDrop({f.File("META.CNC")}); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        gInterp.ProgSaved = -1;
        gParams.PartDimX = 10;
        dialogs_.Clear();
        screen_.canvas.ClearCalls();
        dialogs_.Answer(vbYes);
        c.command(dialogs_, folder_);
        ASSERT_EQ(dialogs_.Messages().size(), 1u);
        EXPECT_EQ(dialogs_.Messages()[0].text, "Screen Settings have changed.\r\n\r\nRestore Graphics ?");
        EXPECT_EQ(dialogs_.Messages()[0].style, vbYesNo + vbQuestion);
        EXPECT_EQ(gParams.PartDimX, 7.0f);
        EXPECT_EQ(gMainWin.ScreenChangeText, "");
        EXPECT_FALSE(screen_.canvas.CallsOf("Cls").empty());  // the work area laid out afresh
    }
    // A program without meta lines asks the plain question.
    OpenAnswering("NEXT.CNC", vbNo, "Restore Graphics ?");
}

// A program's blank height gives the Z ruler its scale for that height as it
// loads, whatever the answer to "Restore Graphics ?": the ruler runs 2.2 x
// the height down (the width to match), and the work area's ruler extents,
// which what is drawn there later goes by, follow it. The ruler is drawn
// afresh for it, its band, depth scale and labels and the tool on it, as the
// answer Yes lays it out. The same height again leaves the ruler's scale
// alone.
TEST_F(FileCommands, AProgramsBlankHeightRescalesTheZRulerWhateverTheAnswer) {
    folder_.Write("TALL.CNC", "/*  {SHEIGHT}:  2\r\nG00 X1\r\n");
    const float down = static_cast<float>(2.0 * 2.2);
    const float across = static_cast<float>(3735.0 / down / 1095.0);
    gParams.MachineType = "mill";
    gParams.ShowGrid = 1;
    gLink.ZTarget = -0.6f;  // the tool in the material
    // The ruler's drawing and the last place of the tool on it.
    const auto rulerShown = [this] {
        std::vector<std::string> seen = screen_.ruler.Drawing();
        const std::vector<std::string> places = screen_.ruler.CallsOf("PlaceImage");
        seen.push_back(places.empty() ? "" : places.back());
        return seen;
    };
    std::vector<std::string> before, afterNo, afterYes;
    for (const int answer : {vbNo, vbYes}) {
        SCOPED_TRACE(answer == vbYes ? "Yes" : "No");
        gParams.PartDimZ = 1;
        MillSetupScreen();
        ShowToolPosition();
        before = rulerShown();
        ASSERT_FLOAT_EQ(static_cast<float>(screen_.ruler.Mapping().height), 2.2f);
        gInterp.ProgSaved = -1;
        OpenAnswering("TALL.CNC", answer, "Screen Settings have changed.\r\n\r\nRestore Graphics ?");
        if (HasFatalFailure()) return;
        EXPECT_EQ(gParams.PartDimZ, 2.0f);
        const UserScale ruler = screen_.ruler.Mapping();
        EXPECT_EQ(ruler.left, 0);
        EXPECT_EQ(ruler.top, 0);
        EXPECT_FLOAT_EQ(static_cast<float>(ruler.height), down);
        EXPECT_FLOAT_EQ(static_cast<float>(ruler.width), across);
        const WorkAreaGeometry& g = gDisplay.WorkArea;
        EXPECT_EQ(g.ZRulerXMin, 0);
        EXPECT_FLOAT_EQ(g.ZRulerXMax, across);
        EXPECT_EQ(g.ZRulerDepthMin, 0);
        EXPECT_EQ(g.ZRulerDepthMax, 4.0f);
        (answer == vbYes ? afterYes : afterNo) = rulerShown();
    }
    EXPECT_EQ(afterNo, afterYes);
    EXPECT_NE(afterYes, before) << "the reference: the ruler of the new height differs";
    screen_.ruler.ClearCalls();
    dialogs_.Clear();
    dialogs_.Answer(vbNo);
    dialogs_.AnswerFile(folder_.File("TALL.CNC"));
    mnuFileOpen_Click();
    EXPECT_EQ(dialogs_.Messages().back().text, "Restore Graphics ?");
    EXPECT_EQ(screen_.ruler.CallsOf("Scale"), std::vector<std::string>{});
}

// New starts on a blank work area: no drawing and no tools of the old program.
TEST_F(FileCommands, NewClearsTheWorkAreaAndTheUsedTools) {
    gMachine.ToolUsed[0] = -1;
    gMachine.ToolUsed[3] = -1;
    screen_.canvas.ClearCalls();
    dialogs_.Answer(vbNo);
    mnuFileNew_Click();
    EXPECT_FALSE(screen_.canvas.CallsOf("Cls").empty());
    EXPECT_EQ(gMachine.ToolUsed[3], 0);
    EXPECT_EQ(gMachine.ToolUsed[0], -1);  // tool 0 is not a program's tool
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

// Open, a recent-file pick and Close forget the tools the old program used
// (New is covered above with the work area).
TEST_F(FileCommands, ReplacingTheProgramForgetsTheUsedTools) {
    const struct {
        const char* name;
        std::function<void(ScriptedDialogs&, const TempFolder&)> command;
    } commands[] = {
        {"Open", [](ScriptedDialogs& d, const TempFolder& f) { d.AnswerFile(f.File("NEXT.CNC")); mnuFileOpen_Click(); }},
        {"recent", [](ScriptedDialogs&, const TempFolder& f) { AddToMRU(f.File("NEXT.CNC")); mnuFileMRU_Click(1); }},
        {"Close", [](ScriptedDialogs&, const TempFolder&) { mnuFileClose_Click(); }},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.name);
        gMachine.ToolUsed[0] = -1;
        gMachine.ToolUsed[3] = -1;
        gMachine.ToolUsed[99] = -1;
        dialogs_.Clear();
        dialogs_.Answer(vbNo);  // not saved: no
        dialogs_.Answer(vbNo);  // no graphics restore
        c.command(dialogs_, folder_);
        EXPECT_EQ(gMachine.ToolUsed[3], 0);
        EXPECT_EQ(gMachine.ToolUsed[99], 0);
        EXPECT_EQ(gMachine.ToolUsed[0], -1);
    }
}

TEST_F(FileCommands, CloseEmptiesTheEditorAndTheStore) {
    dialogs_.Answer(vbNo);
    gDisplay.ProgressBar1.Visible = -1;
    mnuFileClose_Click();
    // The bar the window shows a run's progress by is taken away.
    EXPECT_EQ(gDisplay.ProgressBar1.Visible, 0);
    EXPECT_EQ(Editor(), "");
    EXPECT_EQ(gInterp.ProgLineCount, 0);  // no run may execute what nobody sees
    EXPECT_EQ(gMainWin.lblGcodeFile, "<UNTITLED>");
    EXPECT_EQ(gInterp.CncFilePath, "");
    EXPECT_EQ(gDisplay.lblLineStat, "0");
}

TEST_F(FileCommands, SaveWritesUnderTheNameWithCrLfAndKeepsTheStore) {
    screen_.editor.SetText("G00 X1\nG01 Y2");  // lines from a Linux tool
    mnuFileSave_Click();
    EXPECT_EQ(folder_.Read("PART.CNC"), "G00 X1\r\nG01 Y2");
    EXPECT_EQ(gInterp.ProgSaved, -1);
    EXPECT_EQ(gInterp.SavingFile, 0);
    EXPECT_TRUE(dialogs_.Messages().empty());
}

TEST_F(FileCommands, OpenOfAFileTheLoaderRefusesKeepsTheProgramAndItsName) {
    folder_.Write("BIN.CNC", std::string("G00\0X1", 6));
    dialogs_.Answer(vbNo);
    dialogs_.AnswerFile(folder_.File("BIN.CNC"));
    mnuFileOpen_Click();
    ASSERT_EQ(dialogs_.Messages().size(), 2u);
    EXPECT_EQ(dialogs_.Messages()[1].text,
              "File not loaded: " + folder_.File("BIN.CNC") + "\r\nIt holds binary data, not program text.");
    EXPECT_EQ(Editor(), "M03\r\nG00 X1\r\n");
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_EQ(GetMRUEntry(1), folder_.File("PART.CNC"));
    // A later Save still writes the program to its own file.
    mnuFileSave_Click();
    EXPECT_EQ(folder_.Read("PART.CNC"), "M03\r\nG00 X1\r\n");
    EXPECT_EQ(folder_.Read("BIN.CNC"), std::string("G00\0X1", 6));
}

TEST_F(FileCommands, SaveAsAnsweredNoKeepsThePath) {
    folder_.Write("OTHER.CNC", "G02\r\n");
    dialogs_.AnswerFile(folder_.File("OTHER.CNC"));
    dialogs_.Answer(vbNo);
    EXPECT_EQ(mnuFileSaveAs_Click(), SaveAsResult::Cancelled);
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_EQ(folder_.Read("OTHER.CNC"), "G02\r\n");
    dialogs_.AnswerFile(folder_.File("NEW.CNC"));
    EXPECT_EQ(mnuFileSaveAs_Click(), SaveAsResult::Written);
    EXPECT_EQ(folder_.Read("NEW.CNC"), Editor());
    EXPECT_EQ(gMainWin.lblGcodeFile, "NEW.CNC");
    EXPECT_EQ(GetMRUEntry(1), folder_.File("NEW.CNC"));
}

// A file that cannot be written over (read-only), answered Yes: the error
// names the main window's Save As, the file and the program's path stay.
TEST_F(FileCommands, SaveAsThatCannotWriteReportsItself) {
    folder_.Write("LOCKED.CNC", "G02\r\n");
    ASSERT_EQ(::chmod(folder_.File("LOCKED.CNC").c_str(), 0444), 0);
    dialogs_.AnswerFile(folder_.File("LOCKED.CNC"));
    dialogs_.Answer(vbYes);  // overwrite
    dialogs_.Answer(vbYes);  // try to recover
    EXPECT_EQ(mnuFileSaveAs_Click(), SaveAsResult::Cancelled);
    const auto messages = dialogs_.Messages();
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[1].text, "frmMain.mnuFileSaveAs ( )\r\n\r\nError #75 :  Path/File access error");
    EXPECT_EQ(folder_.Read("LOCKED.CNC"), "G02\r\n");
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
}

}  // namespace
}  // namespace qv::test
