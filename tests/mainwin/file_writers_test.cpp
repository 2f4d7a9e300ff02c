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
#include "app/params/param_dialog.h"
#include "app/params/setup_commands.h"
#include "app/params/state.h"
#include "app/probe/outline_files.h"
#include "app/probe/probe_points.h"
#include "app/program/program_store.h"
#include "app/vb/vb.h"
#include "app/wizards/dxf/dxf_final_window.h"
#include "app/wizards/dxf/dxf_import_window.h"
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

    // File > Convert HPGL of `plot` (made when there is none), chosen in
    // the dialog; the converter's stand-in writes the drawing it is named,
    // found in any letter case.
    void ConvertPlot(const std::string& plot) {
        folder.Write("hpgl2dxf", "#!/bin/sh\n");
        chmod(folder.File("hpgl2dxf").c_str(), 0700);
        if (!std::filesystem::exists(folder.File(plot))) folder.Write(plot, "IN;SP1;PU0,0;PD1000,0;PU;\n");
        screen.dialogs.AnswerFile(folder.File(plot));
        starter.onStart = [](const test::RecordingProgramStarter::Started& s) {
            AtomicWriteFile(JoinPath(s.options.folder, s.arguments[1]), "the converter's drawing");
        };
        mnuFileConvertHPGL_Click();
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
        // What the writer did all the same: its own write under its own
        // name, or, where the row leaves it nothing of its own to write, what
        // it said instead. A gate that refused every write would fail here.
        std::function<void(FileWriters&)> ownWrite;
    };
    const auto asked = [](const std::string& text) {
        return [text](FileWriters& t) {
            bool shown = false;
            for (const auto& box : t.screen.dialogs.Messages()) shown |= box.text.find(text) != std::string::npos;
            EXPECT_TRUE(shown) << "\"" << text << "\" not shown; last: " << t.screen.dialogs.LastMessageText();
        };
    };
    const auto wrote = [](const std::string& name, const std::string& part) {
        return [name, part](FileWriters& t) {
            ASSERT_TRUE(std::filesystem::exists(t.folder.File(name))) << name << " was not written";
            EXPECT_NE(t.folder.Read(name).find(part), std::string::npos) << name << ": " << t.folder.Read(name);
        };
    };
    const auto both = [](std::function<void(FileWriters&)> a, std::function<void(FileWriters&)> b) {
        return [a, b](FileWriters& t) {
            a(t);
            b(t);
        };
    };
    const auto convert = [](const std::string& plot, int answer) {
        return [plot, answer](FileWriters& t) {
            if (answer != 0) t.screen.dialogs.Answer(answer);  // 0: no question is asked
            t.ConvertPlot(plot);
        };
    };
    const auto setupSavedElsewhere = [](FileWriters& t) {
        std::filesystem::create_directory(t.folder.File("setups"));
        t.folder.Write("setups/OTHER.qvs", "the set's own file\r\n");
        gParams.CurrentSetupFile = "OTHER.qvs";
        gParamsEditor.CurrentSetupFolder = t.folder.File("setups/");
    };
    const auto gone = [](const std::string& name) {
        return [name](FileWriters& t) { EXPECT_FALSE(std::filesystem::exists(t.folder.File(name))) << name; };
    };
    const auto nothingStarted = [](FileWriters& t) { EXPECT_TRUE(t.starter.started.empty()); };
    const std::string yours = " is a file of yours: the program does not write over it";
    const Row rows[] = {
        {"Convert HPGL, No at the question: a drawing of the plot's name, other case",
         {"DXF/PART.dxf"}, convert("part.plt", vbNo), both(asked("File already exists! Overwrite?"), nothingStarted)},
        {"Convert HPGL, No at the question: a drawing of exactly the name", {"DXF/PART.DXF"},
         convert("PART.plt", vbNo), both(asked("File already exists! Overwrite?"), nothingStarted)},
        {"Convert HPGL: the plot work file in another case", {"DXF/~temp.plt", "DXF/~TEMP.PLT"},
         convert("part.plt", 0), both(wrote("DXF/~Temp.PLT", "PD1000"), wrote("DXF/part.DXF", "the converter's"))},
        {"Convert HPGL of the operator's own plot named exactly like the work file", {"DXF/~Temp.PLT"},
         convert("DXF/~Temp.PLT", 0), both(asked("DXF/~Temp.PLT" + yours), nothingStarted)},
        {"Communications Log opened: its own log of the last session goes", {"COMMLOG.TXT", "commlog.txt"},
         [](FileWriters& t) {
             t.folder.Write("CommLog.txt", "the last session's log\r\n");
             CommLogLoad();
         },
         gone("CommLog.txt")},
        {"Diagnostics log line", {"Diag.log", "DIAG.LOG"}, [](FileWriters&) { DiagLog("Begin"); },
         wrote("diag.log", "Begin")},
        {"debug log with the trace on", {"DEBUG.TXT", "Debug.txt"},
         [](FileWriters&) {
             gConfig.TraceOn = -1;
             DebugLog("a line");
         },
         wrote("debug.txt", "a line")},
        {"Machine Parameters' snapshot", {"TMPVALUE.TXT", "TmpValue.txt"}, [](FileWriters&) { SaveSetupSnapshot(); },
         wrote("tmpvalue.txt", "machine type =MILL")},
        {"a run's end removes its leftover temp2.dat, not one of another case", {"TEMP2.DAT"},
         [](FileWriters& t) {
             t.folder.Write("temp2.dat", "the program's leftover\r\n");
             DeleteTemp2Dat();
         },
         gone("temp2.dat")},
        // Nothing of its own to remove: the only temp2.dat is the operator's.
        {"a run's end and a temp2.dat the operator opened", {"temp2.dat"},
         [](FileWriters& t) {
             t.Opened("temp2.dat");
             t.Opened("OTHER.CNC");
             gMainWin.MruPaths[2] = t.folder.File("temp2.dat");
             DeleteTemp2Dat();
         },
         [](FileWriters&) {}},
        {"F5 after the operator's Autorun.tmp was opened once", {"Autorun.tmp", "AUTORUN.TMP"},
         [](FileWriters& t) {
             t.folder.Write("OTHER.CNC", "G00 X1\r\n");
             t.Opened("OTHER.CNC");
             gMainWin.MruPaths[2] = t.folder.File("Autorun.tmp");
             t.screen.editor.SetText("G00 X1\r\n");
             EnsureProgramInMemory("");
         },
         asked("Autorun.tmp" + yours)},
        {"Interactive Command of an untitled program, untitled.tmp opened once", {"untitled.tmp", "UNTITLED.TMP"},
         [](FileWriters& t) {
             gMainWin.MruPaths[1] = t.folder.File("untitled.tmp");
             AppendInteractiveBlock("G00 X1");
         },
         asked("untitled.tmp" + yours)},
        {"the side copy at an end by signal", {"CNC/PART.CNC", "CNC/PART.CNC.SAVE", "CNC/part.cnc.save"},
         [](FileWriters& t) {
             t.Opened("CNC/PART.CNC");
             t.screen.editor.SetText("G00 X2\r\n");
             gInterp.ProgSaved = 0;
             KeepUnsavedText();
         },
         wrote("CNC/PART.CNC.save", "G00 X2")},
        {"a note in the run log", {"CNC/PART.tim", "CNC/part.TIM"},
         [](FileWriters& t) {
             gDisplay.MachineMode = 1;
             gConfig.RunLogOpen = -1;
             gInterp.RunOwnPath = t.folder.File("CNC/PART.CNC");
             NoteInRunLog(RunLogNameFor(gInterp.RunOwnPath), "a note");
         },
         wrote("CNC/PART.TIM", "a note")},
        {"Save As, No at the question", {"CNC/PART.CNC"},
         [](FileWriters& t) {
             t.screen.editor.SetText("G00 X3\r\n");
             t.screen.dialogs.AnswerFile(t.folder.File("CNC/part.cnc"));
             t.screen.dialogs.Answer(vbNo);
             mnuFileSaveAs_Click();
         },
         asked("File already exists! Overwrite?")},
        {"Tool Start Position, Save values to setup file, setup saved as in another folder", {"OTHER.qvs", "other.QVS"},
         [setupSavedElsewhere](FileWriters& t) {
             setupSavedElsewhere(t);
             ToolStartDialog d;
             d.Load();
             d.txtXstart = "1.5";
             d.chkSaveValues = true;
             d.cmdAccept_Click();
         },
         wrote("setups/OTHER.qvs", "\r\nx start pos = 1.5\r\n")},
        {"Material Size, save values, setup saved as in another folder", {"OTHER.qvs"},
         [setupSavedElsewhere](FileWriters& t) {
             setupSavedElsewhere(t);
             MaterialSizeDialog d;
             d.Load();
             d.txtLengthX = d.txtWidthY = d.txtHeightZ = "4";
             d.chkSaveValues = true;
             d.cmdApply_Click();
         },
         wrote("setups/OTHER.qvs", "\r\npart dim x = 4\r\n")},
        {"Save as default? Yes, setup saved as in another folder", {"OTHER.qvs", "quarv.def"},
         [setupSavedElsewhere](FileWriters& t) {
             setupSavedElsewhere(t);
             t.screen.dialogs.Answer(vbYes);
             PromptSaveDefaults();
         },
         wrote("setups/OTHER.qvs", "machine type =MILL")},
        {"a contour trace over outline files whose point file is read-only",
         {"DXF/TRACE.DXF", "DXF/TRACE_LINE.DXF"},
         [](FileWriters& t) {
             chmod(t.folder.File("DXF/TRACE.DXF").c_str(), 0444);
             t.screen.dialogs.Answer(vbYes);
             EXPECT_FALSE(OutlineFilesMayBeReplaced("TRACE.DXF"));
         },
         asked("WriteDXFHeader (\"TRACE.DXF\")\r\n\r\nError #75 :  Path/File access error")},
        {"the outline writer when the point file cannot be replaced after the line file was",
         {"DXF/TRACE.DXF", "DXF/TRACE_LINE.DXF"},
         [](FileWriters& t) {
             chmod(t.folder.File("DXF/TRACE.DXF").c_str(), 0444);
             std::vector<ProbePoint> points = NewPointList();
             int32_t count = 1;
             for (float y : {2.0f, 1.0f, 0.0f}) AddPointToOutput(points, count, 1, y, 0);
             EXPECT_FALSE(WriteOutlineFiles("TRACE.DXF", points, count));
         },
         asked("WriteDXFFooter (\"TRACE.DXF\")\r\n\r\nError #75 :  Path/File access error")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.act);
        TearDown();
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            std::filesystem::remove_all(entry.path());
        SetUp();
        // A row's unused answers must not answer the next row's questions.
        screen.dialogs.Reset();
        starter.started.clear();
        starter.onStart = nullptr;
        for (const std::string& name : row.operators) Operators(name);
        const Files before = Snapshot(row.operators);
        row.act_(*this);
        EXPECT_EQ(Snapshot(row.operators), before);
        row.ownWrite(*this);
        EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u) << "the row's script does not match the questions";
    }
}

// A save that fails, then No at the recover question: the exit's questions
// come, and text they could not write is kept beside the program, under a
// name that fits however long the program's is.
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
    const struct {
        std::string program, copy;
    } names[] = {
        {"PART.CNC", "PART.CNC.save"},
        {std::string(247, 'P') + ".CNC", std::string(246, 'P') + ".CNC.save"},
    };
    for (const auto& name : names)
        for (const auto& c : cases) {
            SCOPED_TRACE(c.why + (" " + name.program));
            TearDown();
            std::filesystem::remove_all(folder.File("CNC"));
            SetUp();
            const std::string program = "CNC/" + name.program, copy = "CNC/" + name.copy;
            gParams.ControllerType = "korveld";
            folder.Write(program, "G00 X0\r\n");
            chmod(folder.File(program).c_str(), 0444);
            Opened(program);
            screen.editor.SetText("G00 X1\r\n");
            gInterp.ProgSaved = 0;
            screen.dialogs.Reset();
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
            ::testing::internal::CaptureStderr();
            CarryOutShutDown();
            const std::string said = ::testing::internal::GetCapturedStderr();
            bool asked = false;
            for (const auto& box : screen.dialogs.Messages())
                asked |= box.text == "Part Program not saved! Do you wish to Save now?";
            EXPECT_TRUE(asked);
            EXPECT_TRUE(gMainWin.QuitRequested);
            EXPECT_EQ(folder.Read(program), "G00 X0\r\n");
            EXPECT_EQ(std::filesystem::exists(folder.File(copy)), c.kept) << said;
            if (c.kept) { EXPECT_EQ(folder.Read(copy), "G00 X1\r\n"); }
            EXPECT_EQ(said.find("lost"), std::string::npos) << said;
            chmod(folder.File(program).c_str(), 0644);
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

// A name the program makes from another (a side copy, a run log, the
// temporary beside a file, a trace's line file, a default extension, a
// plot's drawing) fits the system's limits wherever the name it is made
// from fits: NAME_MAX 255 bytes a name, PATH_MAX 4096 a path, bytes and not
// characters counted, a name shortened only between whole characters; and a
// name that cannot fit is refused before anything is done, saying so.
TEST_F(FileWriters, EveryNameMadeFromAnotherFitsWhereverThatNameFits) {
    const auto times = [](const std::string& piece, size_t count) {
        std::string s;
        for (size_t i = 0; i < count; ++i) s += piece;
        return s;
    };
    const std::string euro = "\xe2\x82\xac";  // three bytes in UTF-8
    const std::string P = "P", D = "D";
    const std::string kept = "G00 X1\r\n";
    struct Row {
        std::string why;
        std::function<void(FileWriters&)> act;  // with its own checks
    };
    // At an end by signal: the unsaved text in a copy named after the
    // program (relative to the program folder), named in the output.
    const auto sideCopy = [kept](const std::string& program, const std::string& copy) {
        return [=](FileWriters& t) {
            t.folder.Write(program, "G00 X0\r\n");
            t.Opened(program);
            t.screen.editor.SetText(kept);
            gInterp.ProgSaved = 0;
            ::testing::internal::CaptureStderr();
            KeepUnsavedText();
            const std::string said = ::testing::internal::GetCapturedStderr();
            EXPECT_EQ(t.folder.Read(copy), kept) << said;
            EXPECT_NE(said.find("kept in " + t.folder.File(copy)), std::string::npos) << said;
            EXPECT_EQ(said.find("lost"), std::string::npos) << said;
            EXPECT_EQ(t.folder.Read(program), "G00 X0\r\n");
        };
    };
    // A machine run's log beside its program.
    const auto runLog = [](const std::string& program, const std::string& log) {
        return [=](FileWriters& t) {
            gDisplay.MachineMode = 1;
            gInterp.RunOwnPath = t.folder.File(program);
            WriteRunLogHeader(RunLogNameFor(gInterp.RunOwnPath));
            EXPECT_EQ(t.folder.Read(log).rfind("Program Name:  " + gInterp.RunOwnPath, 0), 0u) << log;
        };
    };
    // Ctrl+S: the temporary beside the program.
    const auto save = [](const std::string& program) {
        return [=](FileWriters& t) {
            t.folder.Write(program, "G00 X0\r\n");
            t.Opened(program);
            t.screen.editor.SetText("G00 X4\r\n");
            gInterp.ProgSaved = 0;
            mnuFileSave_Click();
            EXPECT_EQ(t.screen.dialogs.LastMessageText(), "(no box)");
            EXPECT_EQ(t.folder.Read(program), "G00 X4\r\n");
        };
    };
    // The trace's check before the probe moves: "" when both names fit.
    const auto outline = [](const std::string& pointFile, const std::string& refused) {
        return [=](FileWriters& t) {
            EXPECT_EQ(OutlineFilesMayBeReplaced(pointFile), refused.empty());
            if (refused.empty()) return;
            ASSERT_FALSE(t.screen.dialogs.Messages().empty());
            EXPECT_EQ(t.screen.dialogs.Messages()[0].text,
                          "WriteDXFHeader (\"" + refused +
                              "\")\r\n\r\nError #75 :  Path/File access error: the name is too long");
        };
    };
    // DXF import: the program written under the name typed (".cnc" added to
    // a name without one), loaded, and nothing of it unsaved at an end by
    // signal.
    const auto dxfImport = [](const std::string& typed, const std::string& written) {
        return [=](FileWriters& t) {
            t.folder.Write("a.dxf",
                           "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nLINE\r\n8\r\n0\r\n10\r\n0\r\n20\r\n0\r\n"
                           "11\r\n10\r\n21\r\n0\r\n0\r\nENDSEC\r\n0\r\nEOF\r\n");
            DxfImportWindow window;
            t.screen.dialogs.AnswerFile(t.folder.File("a.dxf"));
            ASSERT_TRUE(window.Form_Load());
            window.txtZdepth = "-0.1";
            window.txtDXFfeedRate = "10";
            t.screen.dialogs.AnswerFile(t.folder.File(typed));
            window.cmdGenGCode_Click();
            ASSERT_NE(t.folder.Read(written).find("G01"), std::string::npos) << t.screen.dialogs.LastMessageText();
            DxfFinalWindow final(window);
            final.chkResizePart = false;
            final.chkAutoLoadPP = true;
            ASSERT_TRUE(final.cmdOK_Click());
            ::testing::internal::CaptureStderr();
            KeepUnsavedText();
            EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << "the text is in its file";
        };
    };
    // Convert HPGL: the drawing named after the plot, in the DXF folder.
    const auto convert = [](const std::string& plot, const std::string& drawing) {
        return [=](FileWriters& t) {
            t.ConvertPlot(plot);
            ASSERT_EQ(t.starter.started.size(), 1u) << t.screen.dialogs.LastMessageText();
            EXPECT_EQ(t.starter.started[0].arguments[1], drawing);
            EXPECT_EQ(t.folder.Read("DXF/" + drawing), "the converter's drawing");
        };
    };
    // Machine Parameters > Save As: a name that fits is the setup's from
    // then on; one that does not keeps the setup's own name, which Set As
    // Default then names.
    const auto setupSaveAs = [](const std::string& chosen, bool fits) {
        return [=](FileWriters& t) {
            t.folder.Write("MILL.qvs", "machine type =MILL\r\n");
            {
                MachParamDialog dialog;
                dialog.Form_Load();
                t.screen.dialogs.AnswerFile(t.folder.File(chosen));
                if (!fits) {  // the error, and Yes at the recover question
                    t.screen.dialogs.Answer(vbOK);
                    t.screen.dialogs.Answer(vbYes);
                }
                dialog.cmdSaveAs_Click();
            }
            EXPECT_EQ(gParams.CurrentSetupFile, fits ? chosen : "MILL.qvs");
            std::error_code ec;
            EXPECT_EQ(std::filesystem::exists(t.folder.File(chosen), ec), fits);
            MachParamDialog dialog;
            dialog.Form_Load();
            dialog.cmdSetDefaults_Click();
            const std::vector<std::string> pointer = SplitLines(t.folder.Read("quarv.def"));
            ASSERT_EQ(pointer.size(), 2u);
            EXPECT_EQ(pointer[1], gParams.CurrentSetupFile);
            EXPECT_TRUE(std::filesystem::exists(t.folder.File(gParams.CurrentSetupFile), ec));
        };
    };
    const Row rows[] = {
        {"setup Save As, 255 bytes", setupSaveAs(times("S", 251) + ".qvs", true)},
        {"setup Save As, 256 bytes", setupSaveAs(times("S", 252) + ".qvs", false)},
        {"setup Save As, 86 three-byte characters", setupSaveAs(times(euro, 86) + ".qvs", false)},
        {"side copy, 250 bytes: the copy's 255 fit", sideCopy("CNC/" + times(P, 246) + ".CNC",
                                                              "CNC/" + times(P, 246) + ".CNC.save")},
        {"side copy, 251 bytes", sideCopy("CNC/" + times(P, 247) + ".CNC", "CNC/" + times(P, 246) + ".CNC.save")},
        {"side copy, 255 bytes", sideCopy("CNC/" + times(P, 251) + ".CNC", "CNC/" + times(P, 246) + ".CNC.save")},
        {"side copy, 253 bytes in 83 three-byte characters",
         sideCopy("CNC/" + times(euro, 83) + ".CNC", "CNC/" + times(euro, 82) + ".CNC.save")},
        {"side copy, 255 bytes without extension", sideCopy("CNC/" + times(P, 255), "CNC/" + times(P, 250) + ".save")},
        {"side copy, a path of 4095 bytes: beside it, shortened",
         sideCopy(folder.DeepFolder(4095, 8) + "/PART.CNC", folder.DeepFolder(4095, 8) + "/PAR.save")},
        {"side copy, a path of 4095 bytes and a name too short to shorten: in the program folder",
         sideCopy(folder.DeepFolder(4095, 1) + "/P", "P.save")},
        {"run log, 252 bytes without extension", runLog("CNC/" + times(P, 252), "CNC/" + times(P, 251) + ".TIM")},
        {"run log, 255 bytes with a short extension", runLog("CNC/" + times(P, 252) + ".C",
                                                             "CNC/" + times(P, 251) + ".TIM")},
        {"run log, 85 three-byte characters", runLog("CNC/" + times(euro, 85), "CNC/" + times(euro, 83) + ".TIM")},
        {"run log, 255 bytes with .CNC: the same length", runLog("CNC/" + times(P, 251) + ".CNC",
                                                                 "CNC/" + times(P, 251) + ".TIM")},
        {"save, 255 bytes", save("CNC/" + times(P, 251) + ".CNC")},
        {"save, a path of 4088 bytes", save(folder.DeepFolder(4088, 8) + "/PART.CNC")},
        {"save, a path of 4095 bytes", save(folder.DeepFolder(4095, 8) + "/PART.CNC")},
        {"save, a path of 4095 bytes, a name of one byte", save(folder.DeepFolder(4095, 1) + "/P")},
        {"trace outline, 250 bytes: both fit", outline(times(D, 246) + ".DXF", "")},
        {"trace outline, 251 bytes: the line file's do not", outline(times(D, 247) + ".DXF",
                                                                    times(D, 247) + "_LINE.DXF")},
        {"trace outline, 256 bytes", outline(times(D, 252) + ".DXF", times(D, 252) + ".DXF")},
        {"trace outline, 84 three-byte characters and .DXF", outline(times(euro, 84) + ".DXF",
                                                                    times(euro, 84) + ".DXF")},
        {"DXF import, 253 bytes typed without extension",
         dxfImport("CNC/" + times(P, 253), "CNC/" + times(P, 251) + ".cnc")},
        {"DXF import, 84 three-byte characters typed",
         dxfImport("CNC/" + times(euro, 84), "CNC/" + times(euro, 83) + ".cnc")},
        {"DXF import, 255 bytes typed with .cnc", dxfImport("CNC/" + times(P, 251) + ".cnc",
                                                             "CNC/" + times(P, 251) + ".cnc")},
        {"Convert HPGL, a plot of 255 bytes without extension", convert(times(P, 255), times(P, 251) + ".DXF")},
        {"Convert HPGL, a plot of 85 three-byte characters", convert(times(euro, 85), times(euro, 83) + ".DXF")},
        {"Convert HPGL, a plot of 255 bytes with .PLT", convert(times(P, 251) + ".PLT", times(P, 251) + ".DXF")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        TearDown();
        for (const char* name : {"CNC", "DXF"}) std::filesystem::remove_all(folder.File(name));
        SetUp();
        screen.dialogs.Reset();
        starter.started.clear();
        row.act(*this);
        EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u) << "the row's script does not match the questions";
    }
}

// Whatever the letter case of the name it is given, the operator's gate
// writes the file that name reaches, after the operator agreed to its
// replacement: never a second file beside it, and a failure names that file.
TEST_F(FileWriters, TheOperatorsFileIsTheOneTheNameReachesInAnyCase) {
    const struct {
        const char* why;
        std::function<void(FileWriters&)> act;
    } rows[] = {
        {"Save As part.cnc, Yes at the question",
         [](FileWriters& t) {
             t.screen.dialogs.AnswerFile(t.folder.File("CNC/part.cnc"));
             t.screen.dialogs.Answer(vbYes);
             mnuFileSaveAs_Click();
         }},
        {"Save of the program opened as part.cnc",
         [](FileWriters& t) {
             t.Opened("CNC/part.cnc");
             gInterp.ProgSaved = 0;
             mnuFileSave_Click();
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.why);
        TearDown();
        std::filesystem::remove_all(folder.File("CNC"));
        SetUp();
        screen.dialogs.Reset();
        folder.Write("CNC/PART.CNC", "G00 X0\r\n");
        screen.editor.SetText("G00 X5\r\n");
        row.act(*this);
        EXPECT_EQ(folder.Read("CNC/PART.CNC"), "G00 X5\r\n");
        size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(folder.File("CNC"))) files += entry.is_regular_file();
        EXPECT_EQ(files, 1u) << "no second file of the name in another case";
        EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u);
    }
    // The same Save As failing: the file it would have replaced is the one
    // named.
    chmod(folder.File("CNC/PART.CNC").c_str(), 0444);
    screen.dialogs.Reset();
    screen.editor.SetText("G00 X6\r\n");
    screen.dialogs.AnswerFile(folder.File("CNC/part.cnc"));
    screen.dialogs.Answer(vbYes);
    EXPECT_EQ(mnuFileSaveAs_Click(), SaveAsResult::Cancelled);
    EXPECT_EQ(gConfig.FilePathBuf, folder.File("CNC/PART.CNC"));
    EXPECT_EQ(folder.Read("CNC/PART.CNC"), "G00 X5\r\n");
    chmod(folder.File("CNC/PART.CNC").c_str(), 0644);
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
