// Every writer of the program against files of the operator's named like
// its target, in both letter cases: the operator's files keep their bytes,
// whatever the writer is asked to do. Each row is one menu command, dialog
// button, run, stop or end path that writes, deletes or appends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/config/run_statistics.h"
#include "app/config/setup_file.h"
#include "app/config/state.h"
#include "app/config/trace.h"
#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/link/comm_log.h"
#include "app/mainwin/drawing_commands.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/install_hooks.h"
#include "app/mainwin/material_size.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/shell.h"
#include "app/mainwin/shutdown.h"
#include "app/mainwin/state.h"
#include "app/mainwin/tool_start.h"
#include "app/mainwin/unsaved_copy.h"
#include "app/manual/diag_log.h"
#include "app/params/setup_commands.h"
#include "app/params/state.h"
#include "app/probe/outline_files.h"
#include "app/probe/probe_points.h"
#include "app/program/program_store.h"
#include "app/vb/vb.h"
#include "platform/atomic_write.h"
#include "platform/paths.h"
#include "tests/link/recording_card_channel.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_program_starter.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/temp_registry.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

using Files = std::map<std::string, std::string>;

class FileWriters : public ::testing::Test {
public:
    void SetUp() override {
        test::ResetProgramState();
        InstallHooks();
        gParams.Units = "I";
        gParams.MachineType = "MILL";
        gParams.ToolNumberKey = 4;
        gParams.CurrentSetupFile = "MILL.qvs";
        std::filesystem::create_directory(folder.File("DXF"));
        std::filesystem::create_directory(folder.File("CNC"));
    }
    // The operator's file: bytes of its own, so that any write shows (a
    // plot rewritten puts the text after the comma on a line of its own).
    void Operators(const std::string& name) { folder.Write(name, "the operator's " + name + ", kept\r\n"); }
    Files Snapshot(const std::vector<std::string>& names) const {
        Files files;
        for (const std::string& name : names)
            files[name] = std::filesystem::exists(folder.File(name)) ? folder.Read(name) : "<gone>";
        return files;
    }
    // A program the operator opened: in memory and in the recent list.
    void Opened(const std::string& name) {
        gInterp.CncFilePath = folder.File(name);
        gInterp.CncFileName = name;
        gInterp.ProgTitle = name;
        gMainWin.lblGcodeFile = vb::UCase(name);
        gMainWin.MruPaths[1] = folder.File(name);
    }

    test::TempFolder folder;
    test::TempRegistry registry;
    test::TestClock clock;
    test::RecordingScreen screen;
    test::RecordingProgramStarter starter;
    test::RecordingCardChannel card;
};

TEST_F(FileWriters, NoWriterChangesAFileOfTheOperatorsNamedLikeItsTarget) {
    struct Row {
        const char* act;
        std::vector<std::string> operators;  // the operator's files, named like the target
        std::function<void(FileWriters&)> act_;
    };
    const auto convert = [](const std::string& plot, int answer) {
        return [plot, answer](FileWriters& t) {
            t.folder.Write("hpgl2dxf", "#!/bin/sh\n");
            chmod(t.folder.File("hpgl2dxf").c_str(), 0700);
            if (!std::filesystem::exists(t.folder.File(plot))) t.folder.Write(plot, "IN;SP1;PU0,0;PD1000,0;PU;\n");
            t.screen.dialogs.AnswerFile(t.folder.File(plot));
            if (answer != 0) t.screen.dialogs.Answer(answer);  // 0: no question is asked
            // The converter's stand-in writes the drawing it is named, found
            // in any letter case.
            t.starter.onStart = [](const test::RecordingProgramStarter::Started& s) {
                AtomicWriteFile(JoinPath(s.options.folder, s.arguments[1]), "the converter's drawing");
            };
            mnuFileConvertHPGL_Click();
        };
    };
    const auto setupSavedElsewhere = [](FileWriters& t) {
        std::filesystem::create_directory(t.folder.File("setups"));
        t.folder.Write("setups/OTHER.qvs", "the set's own file\r\n");
        gParams.CurrentSetupFile = "OTHER.qvs";
        gParamsEditor.CurrentSetupFolder = t.folder.File("setups/");
    };
    const Row rows[] = {
        {"Convert HPGL, No at the question: a drawing of the plot's name, other case",
         {"DXF/PART.dxf"}, convert("part.plt", vbNo)},
        {"Convert HPGL, No at the question: a drawing of exactly the name", {"DXF/PART.DXF"},
         convert("PART.plt", vbNo)},
        {"Convert HPGL: the plot work file in another case", {"DXF/~temp.plt", "DXF/~TEMP.PLT"},
         convert("part.plt", 0)},
        {"Convert HPGL of the operator's own plot named exactly like the work file", {"DXF/~Temp.PLT"},
         convert("DXF/~Temp.PLT", 0)},
        {"Communications Log opened", {"COMMLOG.TXT", "commlog.txt"}, [](FileWriters&) { CommLogLoad(); }},
        {"Diagnostics log line", {"Diag.log", "DIAG.LOG"}, [](FileWriters&) { DiagLog("Begin"); }},
        {"debug log with the trace on", {"DEBUG.TXT", "Debug.txt"},
         [](FileWriters&) {
             gConfig.TraceOn = -1;
             DebugLog("a line");
         }},
        {"Machine Parameters' snapshot", {"TMPVALUE.TXT", "TmpValue.txt"}, [](FileWriters&) { SaveSetupSnapshot(); }},
        {"a run's end removes the leftover temp2.dat: other case, and one the operator opened",
         {"TEMP2.DAT", "temp2.dat"},
         [](FileWriters& t) {
             t.Opened("temp2.dat");
             t.Opened("OTHER.CNC");
             gMainWin.MruPaths[2] = t.folder.File("temp2.dat");
             DeleteTemp2Dat();
         }},
        {"F5 after the operator's Autorun.tmp was opened once", {"Autorun.tmp", "AUTORUN.TMP"},
         [](FileWriters& t) {
             t.folder.Write("OTHER.CNC", "G00 X1\r\n");
             t.Opened("OTHER.CNC");
             gMainWin.MruPaths[2] = t.folder.File("Autorun.tmp");
             t.screen.editor.SetText("G00 X1\r\n");
             EnsureProgramInMemory("");
         }},
        {"Interactive Command of an untitled program, untitled.tmp opened once", {"untitled.tmp", "UNTITLED.TMP"},
         [](FileWriters& t) {
             gMainWin.MruPaths[1] = t.folder.File("untitled.tmp");
             AppendInteractiveBlock("G00 X1");
         }},
        {"the side copy at an end by signal", {"CNC/PART.CNC", "CNC/PART.CNC.SAVE", "CNC/part.cnc.save"},
         [](FileWriters& t) {
             t.Opened("CNC/PART.CNC");
             t.screen.editor.SetText("G00 X2\r\n");
             gInterp.ProgSaved = 0;
             KeepUnsavedText();
         }},
        {"a note in the run log", {"CNC/PART.tim", "CNC/part.TIM"},
         [](FileWriters& t) {
             gDisplay.MachineMode = 1;
             gConfig.RunLogOpen = -1;
             gInterp.RunOwnPath = t.folder.File("CNC/PART.CNC");
             NoteInRunLog(RunLogNameFor(gInterp.RunOwnPath), "a note");
         }},
        {"Save As, No at the question", {"CNC/PART.CNC"},
         [](FileWriters& t) {
             t.screen.editor.SetText("G00 X3\r\n");
             t.screen.dialogs.AnswerFile(t.folder.File("CNC/part.cnc"));
             t.screen.dialogs.Answer(vbNo);
             mnuFileSaveAs_Click();
         }},
        {"Tool Start Position, Save values to setup file, setup saved as in another folder", {"OTHER.qvs", "other.QVS"},
         [setupSavedElsewhere](FileWriters& t) {
             setupSavedElsewhere(t);
             ToolStartDialog d;
             d.Load();
             d.txtXstart = "1.5";
             d.chkSaveValues = true;
             d.cmdAccept_Click();
         }},
        {"Material Size, save values, setup saved as in another folder", {"OTHER.qvs"},
         [setupSavedElsewhere](FileWriters& t) {
             setupSavedElsewhere(t);
             MaterialSizeDialog d;
             d.Load();
             d.txtLengthX = d.txtWidthY = d.txtHeightZ = "4";
             d.chkSaveValues = true;
             d.cmdApply_Click();
         }},
        {"Save as default? Yes, setup saved as in another folder", {"OTHER.qvs", "quarv.def"},
         [setupSavedElsewhere](FileWriters& t) {
             setupSavedElsewhere(t);
             t.screen.dialogs.Answer(vbYes);
             PromptSaveDefaults();
         }},
        {"a contour trace over outline files whose point file is read-only",
         {"DXF/TRACE.DXF", "DXF/TRACE_LINE.DXF"},
         [](FileWriters& t) {
             chmod(t.folder.File("DXF/TRACE.DXF").c_str(), 0444);
             t.screen.dialogs.Answer(vbYes);
             EXPECT_FALSE(OutlineFilesMayBeReplaced("TRACE.DXF"));
         }},
        {"the outline writer when the point file cannot be replaced after the line file was",
         {"DXF/TRACE.DXF", "DXF/TRACE_LINE.DXF"},
         [](FileWriters& t) {
             chmod(t.folder.File("DXF/TRACE.DXF").c_str(), 0444);
             std::vector<ProbePoint> points = NewPointList();
             int32_t count = 1;
             for (float y : {2.0f, 1.0f, 0.0f}) AddPointToOutput(points, count, 1, y, 0);
             EXPECT_FALSE(WriteOutlineFiles("TRACE.DXF", points, count));
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.act);
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        SetUp();
        screen.dialogs.Clear();
        for (const std::string& name : row.operators) Operators(name);
        const Files before = Snapshot(row.operators);
        row.act_(*this);
        EXPECT_EQ(Snapshot(row.operators), before);
        EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u) << "the row's script does not match the questions";
    }
}

// A save that fails, then No at the recover question: the exit's questions
// come, and text they could not write is kept beside the program.
TEST_F(FileWriters, TheEndAfterAnErrorAsksAndKeepsTheTextItCouldNotSave) {
    const struct {
        const char* why;
        int answer;  // at "Part Program not saved!"
        bool kept;
    } cases[] = {
        {"Yes, and the save fails again", vbYes, true},
        {"Cancel cannot keep the program running", vbCancel, true},
        {"No lets the text go, as at any exit", vbNo, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        TearDown();
        std::filesystem::remove_all(folder.File("CNC"));
        SetUp();
        gParams.ControllerType = "korveld";
        folder.Write("CNC/PART.CNC", "G00 X0\r\n");
        chmod(folder.File("CNC/PART.CNC").c_str(), 0444);
        Opened("CNC/PART.CNC");
        screen.editor.SetText("G00 X1\r\n");
        gInterp.ProgSaved = 0;
        screen.dialogs.Clear();
        // Ctrl+S: the error, and No at the recover question.
        screen.dialogs.Answer(vbOK);
        screen.dialogs.Answer(vbNo);
        mnuFileSave_Click();
        ASSERT_TRUE(gMainWin.ShutDownRequested);
        screen.dialogs.Answer(c.answer);
        if (c.answer == vbYes) {  // the save's error again, and No
            screen.dialogs.Answer(vbOK);
            screen.dialogs.Answer(vbNo);
        }
        CarryOutShutDown();
        bool asked = false;
        for (const auto& box : screen.dialogs.Messages())
            asked |= box.text == "Part Program not saved! Do you wish to Save now?";
        EXPECT_TRUE(asked);
        EXPECT_TRUE(gMainWin.QuitRequested);
        EXPECT_EQ(folder.Read("CNC/PART.CNC"), "G00 X0\r\n");
        EXPECT_EQ(std::filesystem::exists(folder.File("CNC/PART.CNC.save")), c.kept);
        if (c.kept) EXPECT_EQ(folder.Read("CNC/PART.CNC.save"), "G00 X1\r\n");
        chmod(folder.File("CNC/PART.CNC").c_str(), 0644);
    }
}

// Every write of the set goes to the file it was last saved as, and a write
// that failed leaves the set unsaved: the exit asks, and goes on only once
// the set is written.
TEST_F(FileWriters, TheSetIsWrittenToItsOwnFileAndCountsAsSavedOnlyThen) {
    std::filesystem::create_directory(folder.File("setups"));
    gParams.XStartPos = 0;
    // As Machine Parameters > Save As leaves it.
    gParams.CurrentSetupFile = "OTHER.qvs";
    gParamsEditor.CurrentSetupFolder = folder.File("setups/");
    ASSERT_TRUE(SaveSetupInUse());
    ASSERT_TRUE(std::filesystem::exists(folder.File("setups/OTHER.qvs")));
    ToolStartDialog d;
    d.Load();
    d.txtXstart = "1.5";
    d.chkSaveValues = true;
    d.cmdAccept_Click();
    gParams.XStartPos = 0;
    ASSERT_TRUE(LoadSetupFile(folder.File("setups/OTHER.qvs")));
    EXPECT_EQ(gParams.XStartPos, 1.5f);
    EXPECT_FALSE(std::filesystem::exists(folder.File("OTHER.qvs")));

    // The file read-only: the save fails, recover Yes.
    chmod(folder.File("setups/OTHER.qvs").c_str(), 0444);
    screen.dialogs.Clear();
    ToolStartDialog again;
    again.Load();
    again.txtXstart = "2.5";
    again.chkSaveValues = true;
    screen.dialogs.Answer(vbOK);
    screen.dialogs.Answer(vbYes);
    again.cmdAccept_Click();
    EXPECT_NE(gParams.SetupChanged, 0);
    // The exit asks; Yes fails again, recover Yes: the program goes on.
    screen.dialogs.Answer(vbYes);
    screen.dialogs.Answer(vbOK);
    screen.dialogs.Answer(vbYes);
    gParams.ControllerType = "korveld";
    mnuFileExit_Click();
    bool asked = false;
    for (const auto& box : screen.dialogs.Messages())
        asked |= box.text == "  System parameters have changed!  Save as default? ";
    EXPECT_TRUE(asked);
    EXPECT_FALSE(gMainWin.QuitRequested);
    EXPECT_NE(gParams.SetupChanged, 0);
    chmod(folder.File("setups/OTHER.qvs").c_str(), 0644);
}

// A name as long as a file's name may be: the save's temporary and the side
// copy fit beside it.
TEST_F(FileWriters, AProgramOfTheLongestNameIsSavedAndItsSideCopyKept) {
    const std::string name = std::string(246, 'P') + ".CNC";
    folder.Write(name, "G00 X0\r\n");
    Opened(name);
    screen.editor.SetText("G00 X1\r\n");
    gInterp.ProgSaved = 0;
    KeepUnsavedText();
    EXPECT_EQ(folder.Read(name + ".save"), "G00 X1\r\n");
    mnuFileSave_Click();
    EXPECT_TRUE(screen.dialogs.Messages().empty());
    EXPECT_EQ(folder.Read(name), "G00 X1\r\n");
}

// The conversion asks before it replaces a drawing of the plot's name in any
// letter case, and then replaces that very file.
TEST_F(FileWriters, TheConversionReplacesTheDrawingItAskedAbout) {
    folder.Write("hpgl2dxf", "#!/bin/sh\n");
    chmod(folder.File("hpgl2dxf").c_str(), 0700);
    folder.Write("part.plt", "IN;SP1;PU0,0;PD1000,0;PU;\n");
    Operators("DXF/PART.dxf");
    screen.dialogs.AnswerFile(folder.File("part.plt"));
    screen.dialogs.Answer(vbYes);
    mnuFileConvertHPGL_Click();
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "File already exists! Overwrite?");
    ASSERT_EQ(starter.started.size(), 1u);
    EXPECT_EQ(starter.started[0].arguments, (std::vector<std::string>{"~Temp.PLT", "PART.dxf"}));
}

}  // namespace
}  // namespace qv
