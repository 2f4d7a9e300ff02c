#include "app/display/resize.h"
#include "app/program/program_store.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/display/main_controls.h"
#include "app/interp/check_mode.h"
#include "app/interp/run_from_line.h"
#include "app/mainwin/smart_save.h"
#include "app/mainwin/state.h"
#include "app/program/editor_selection.h"
#include "app/program/program_lines.h"
#include "platform/dialogs.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class StoreTest : public InterpTest {
protected:
    std::vector<std::string> StoredLines() const {
        std::vector<std::string> out;
        for (int32_t i = 1; i <= gInterp.ProgLineCount; ++i) out.emplace_back(gInterp.ProgLines[i]);
        return out;
    }
    TempFolder folder_;
};

TEST(ProgramLines, OneBufferWithOffsets) {
    ProgramLines lines(5);
    lines.Set(1, "G00 X1");
    lines.Set(3, "G01 Y2");  // element 2 stays empty
    EXPECT_EQ(lines[1], "G00 X1");
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], "G01 Y2");
    lines.Set(1, "G00 X100");  // rewriting an earlier element keeps the others
    EXPECT_EQ(lines[1], "G00 X100");
    EXPECT_EQ(lines[3], "G01 Y2");
    lines.Set(6, "beyond the bound");
    EXPECT_EQ(lines[6], "");
    EXPECT_EQ(lines[0], "");
    EXPECT_EQ(lines[-1], "");
    lines.Resize(2);
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines, (ProgramLines{"", "G00 X100", ""}));
}

// Lines a loader gathered and handed over whole read, change and grow as
// lines set one by one do; those above the bound are dropped.
TEST(ProgramLines, LinesTakenWholeBehaveAsSetOnes) {
    ProgramLines taken(4);
    taken.TakeLines("G00 X1G01 Y2M02extra", {0, 6, 12, 12, 15, 20});
    ProgramLines set{"", "G00 X1", "G01 Y2", "", "M02"};
    EXPECT_EQ(taken, set);
    EXPECT_EQ(taken[5], "");
    taken.Set(2, "G01 Y20");
    set.Set(2, "G01 Y20");
    taken.Resize(6);
    set.Resize(6);
    taken.Set(5, "M30");
    set.Set(5, "M30");
    EXPECT_EQ(taken, set);
    EXPECT_EQ(taken[4], "M02");
    EXPECT_EQ(taken[5], "M30");
}

TEST_F(StoreTest, GrowsEveryFortyLinesAndClears) {
    const struct {
        int32_t line, bound;
    } steps[] = {{1, 81}, {40, 81}, {41, 121}, {81, 161}};
    int32_t added = 0;
    for (const auto& step : steps) {
        while (added < step.line) {
            GrowProgramLines(gInterp.ProgLinesBound);
            gInterp.ProgLines.Set(gInterp.ProgLineCount, "L" + std::to_string(++added));
        }
        EXPECT_EQ(gInterp.ProgLinesBound, step.bound) << step.line;
        EXPECT_EQ(gInterp.ProgLines.Bound(), step.bound);
    }
    EXPECT_EQ(gInterp.ProgLines[0], "");
    EXPECT_EQ(gInterp.ProgLines[81], "L81");

    int16_t edited = -1;
    gInterp.ProgramTested = 1;
    gInterp.IncrementalMode = 1;
    gInterp.ProgTitle = "PART.CNC";
    gInterp.ProgSaved = 0;
    ClearProgram(edited, gInterp.ProgLinesBound);
    EXPECT_EQ(edited, 0);
    EXPECT_EQ(gInterp.ProgLineCount, 0);
    EXPECT_EQ(gInterp.ProgLinesBound, 10);
    EXPECT_EQ(gInterp.ProgLines[1], "");
    EXPECT_EQ(gInterp.ProgramTested, 0);
    EXPECT_EQ(gInterp.IncrementalMode, 0);
    EXPECT_EQ(gInterp.ArcCenterMode, 1);
    EXPECT_EQ(gInterp.ProgTitle, "");
    EXPECT_EQ(gInterp.ProgSaved, -1);
}

TEST_F(StoreTest, EnsureProgramInMemory) {
    EXPECT_TRUE(EnsureProgramInMemory("to Run!"));
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, "   No Program in Memory to Run!");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);

    // Text in the editor fills the store through Autorun.tmp; the program
    // keeps its own path and title.
    gInterp.CncFilePath = folder_.File("PART.CNC");
    gInterp.ProgTitle = "PART.CNC";
    screen_.editor.SetText("G00 X1\r\n  G01 Y2  \r\n");
    EXPECT_FALSE(EnsureProgramInMemory("to Continue!"));
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"G00 X1", "G01 Y2"}));
    EXPECT_EQ(folder_.Read("Autorun.tmp"), "G00 X1\r\n  G01 Y2  \r\n");
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("PART.CNC"));
    EXPECT_EQ(gInterp.ProgTitle, "PART.CNC");
    EXPECT_EQ(dialogs_.Messages().size(), 1u);
}

TEST_F(StoreTest, ProgramNameOnTheWindow) {
    const struct {
        const char* title;
        const char* label;
        const char* after;
    } cases[] = {
        {"", "<UNTITLED>", "UNTITLED.TMP"},
        {"part.cnc", "PART.CNC", "PART.CNC"},
        {"untitled.tmp", "<UNTITLED>", "UNTITLED.TMP"},
        {"Autorun.tmp", "KEPT", "AUTORUN.TMP"},
    };
    for (const auto& c : cases) {
        gMainWin.lblGcodeFile = "KEPT";
        gInterp.ProgTitle = c.title;
        ShowProgramFileName();
        EXPECT_EQ(gMainWin.lblGcodeFile, c.label) << c.title;
        EXPECT_EQ(gInterp.ProgTitle, c.after);
    }
}

// A typed block goes on a line of its own into the program's own file when
// the program has a name of the operator's own; an untitled program (by the
// same rule as Save's and the save questions') goes to untitled.tmp in the
// program folder instead, whatever file it last came from. Glued onto the
// last line, G01 Y2 would be lost in the rapid block G00 X1G01 Y2.
TEST_F(StoreTest, TypedBlocksAreAddedToTheProgramText) {
    const struct {
        const char* what;
        const char* caption;
        const char* title;
        const char* file;     // where the text is written
        const char* written;  // what it holds then
    } cases[] = {
        {"a named program", "PART.CNC", "PART.CNC", "PART.CNC", "G00 X1\r\nG01 Y2\r\n"},
        {"New's untitled program", "<UNTITLED>", "UNTITLED.TMP", "untitled.tmp", "G00 X1\r\nG01 Y2\r\n"},
        // Not over the file the path last named.
        {"no program named yet", "", "", "untitled.tmp", "G00 X1\r\nG01 Y2\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        folder_.Write("PART.CNC", "G00 X0\r\n");
        std::filesystem::remove(folder_.File("untitled.tmp"));
        gInterp.CncFilePath = folder_.File("PART.CNC");
        gMainWin.lblGcodeFile = c.caption;
        gInterp.ProgTitle = c.title;
        screen_.editor.SetText("G00 X1");
        AppendInteractiveBlock("G01 Y2");
        EXPECT_EQ(folder_.Read(c.file), c.written);
        EXPECT_EQ(gInterp.CncFilePath, folder_.File(c.file));
        if (std::string(c.file) != "PART.CNC") { EXPECT_EQ(folder_.Read("PART.CNC"), "G00 X0\r\n"); }
        EXPECT_EQ(gInterp.ProgTitle, c.file);
    }
}

// The editor is never touched: it keeps the operator's text (during a run
// the line window), and so does the file behind it.
TEST_F(StoreTest, StoresPutAsideComeBackNewestFirstAndTheOldestAtTheEnd) {
    RestoreMainProgram();  // nothing put aside: nothing happens
    EXPECT_EQ(gInterp.StoreFilePath, "");

    gInterp.ProgLines = ProgramLines{"", "G00 X1", "G25 #SUB"};
    gInterp.ProgLineCount = 2;
    gInterp.CncFilePath = folder_.File("MAIN.CNC");
    Save3();
    EXPECT_EQ(folder_.Read("MAIN.CNC"), "G00 X1\r\nG25 #SUB\r\n");
    PutStoreAside(5);
    EXPECT_EQ(gInterp.ProgLineCount, 0);
    gInterp.ProgLines = ProgramLines{"", "G25 #INNER", "M17"};
    gInterp.ProgLineCount = 2;
    gInterp.StoreFilePath = folder_.File("SUB.CNC");
    gInterp.StoreId = 4;
    gInterp.InSubroutineFile = -1;
    PutStoreAside(10);
    gInterp.ProgLines = ProgramLines{"", "M17"};
    gInterp.ProgLineCount = 1;
    gInterp.StoreFilePath = folder_.File("OTHER.CNC");
    gInterp.StoreId = 5;
    screen_.editor.SetText("line window");

    TakeNewestStoreBack();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"G25 #INNER", "M17"}));
    EXPECT_EQ(gInterp.StoreFilePath, folder_.File("SUB.CNC"));
    EXPECT_EQ(gInterp.StoreId, 4);
    EXPECT_EQ(gInterp.InSubroutineFile, -1);
    EXPECT_EQ(screen_.editor.Text(), "line window");

    PutStoreAside(10);
    RestoreMainProgram();
    EXPECT_EQ(StoredLines(), (std::vector<std::string>{"G00 X1", "G25 #SUB"}));
    EXPECT_EQ(screen_.editor.Text(), "line window");
    EXPECT_EQ(gInterp.StoreFilePath, "");
    EXPECT_EQ(gInterp.StoreId, 0);
    EXPECT_EQ(gInterp.CncFilePath, folder_.File("MAIN.CNC"));
    EXPECT_EQ(gInterp.InSubroutineFile, 0);
    EXPECT_TRUE(gInterp.SavedStores.empty());
}

TEST_F(StoreTest, SmartSave) {
    // An untitled program goes to Save As; a cancelled dialog saves nothing
    // and so leaves the program unsaved.
    screen_.editor.SetText("G00 X1\r\n");
    gInterp.ProgSaved = 0;
    dialogs_.AnswerFile(std::nullopt);
    EXPECT_FALSE(SmartSave(0));
    EXPECT_EQ(gInterp.ProgSaved, 0);
    ASSERT_EQ(dialogs_.Boxes().size(), 1u);
    EXPECT_EQ(dialogs_.Boxes()[0].kind, RecordedBox::Save);
    EXPECT_EQ(dialogs_.Boxes()[0].file.filter, "CNC Files (*.cnc)|*.cnc");

    // A named program is saved and reloaded into the store.
    gInterp.ProgTitle = "PART.CNC";
    gMainWin.lblGcodeFile = "PART.CNC";
    gInterp.CncFilePath = folder_.File("PART.CNC");
    EXPECT_TRUE(SmartSave(0));
    EXPECT_EQ(gInterp.ProgSaved, -1);
    EXPECT_EQ(folder_.Read("PART.CNC"), "G00 X1\r\n");
    EXPECT_EQ(StoredLines(), std::vector<std::string>{"G00 X1"});
    EXPECT_EQ(gInterp.FileOpenState, 0);

    // File > Save writes without reloading.
    screen_.editor.SetText("G00 X2\r\n");
    gInterp.SavingFile = -1;
    SmartSave(0);
    EXPECT_EQ(folder_.Read("PART.CNC"), "G00 X2\r\n");
    EXPECT_EQ(StoredLines(), std::vector<std::string>{"G00 X1"});
    gInterp.SavingFile = 0;

    // A run saves the editor even when the program has no name (after
    // File > Close the store still holds the closed program).
    screen_.editor.SetText("");
    gInterp.ProgTitle = "";
    gInterp.CncFilePath = AutorunPath();
    SmartSave(2);
    EXPECT_EQ(gInterp.ProgLineCount, 0);
}

TEST_F(StoreTest, CheckMode) {
    gDisplay.GraphicsMode = 1;
    checkmode();
    EXPECT_EQ(gInterp.CheckMode, 0);
    gDisplay.GraphicsMode = 0;
    DisableMainControls();
    checkmode();
    EXPECT_EQ(gInterp.CheckMode, 1);
    ASSERT_EQ(dialogs_.Messages().size(), 1u);
    EXPECT_EQ(dialogs_.Messages()[0].text, " You must have graphics mode or machine mode enabled!");
    EXPECT_EQ(dialogs_.Messages()[0].style, vbExclamation);
    EXPECT_EQ(Menu(MenuId::mnuRunAutoRun).Enabled, -1);
}

TEST_F(StoreTest, RunFromLineAnswers) {
    using Button = RecordingRunFromLineView::Button;
    const struct {
        const char* typed;
        Button button;
        const char* tag;
        int32_t chosenLine;  // the line before the one chosen; -1 as it was
    } cases[] = {
        {"12", Button::OK, "USER", 11},
        {" 2.5 ", Button::OK, "USER", 2},  // 1.5 rounds to even
        {"1", Button::OK, "", -1},
        {"abc", Button::OK, "", -1},
        {"-3", Button::OK, "", -1},
        {"1e20", Button::OK, "USER", 2147483646},  // past any program: the run ends at once
        {"12", Button::Cancel, "CANCEL", -1},
        {"12", Button::RunFromFirstLine, "", -1},
        {"12", Button::CloseBox, "CANCEL", -1},  // closing a question starts nothing
    };
    for (const auto& c : cases) {
        gMainWin.Tag = "";
        gMainWin.ChosenLine = -1;
        gInterp.CurLine = 7;
        gDisplay.lblLineStat = "5";
        Menu(MenuId::mnuRunFromFirstLine).Checked = 0;
        screen_.runFromLine.Answer(c.typed, c.button);
        ShowRunFromLine();
        EXPECT_EQ(screen_.runFromLine.shown.back().txtLineNum, "5");
        EXPECT_EQ(gMainWin.Tag, c.tag) << c.typed;
        EXPECT_EQ(gMainWin.ChosenLine, c.chosenLine) << c.typed;
        // The run takes the line only once it starts.
        EXPECT_EQ(gInterp.CurLine, 7) << c.typed;
        EXPECT_EQ(Menu(MenuId::mnuRunFromFirstLine).Checked != 0, c.button == Button::RunFromFirstLine);
    }
    EXPECT_EQ(screen_.runFromLine.shown[0].Caption, "Run From Line #");
}

TEST_F(StoreTest, SelectEditorLine) {
    screen_.editor.SetText("A1\r\nB22\r\nC333\r\nD4\r\nE5");
    const struct {
        int32_t line;
        const char* selected;
    } cases[] = {{3, "C333"}, {1, "A1"}, {0, "A1"}, {5, "E5"}, {9, "\r\n"}};  // the last line has no line end
    for (const auto& c : cases) {
        screen_.editor.Select(0, 0);
        SelectEditorLine(c.line);
        EXPECT_EQ(screen_.editor.SelText(), c.selected) << c.line;
    }
}

}  // namespace
}  // namespace qv::test
