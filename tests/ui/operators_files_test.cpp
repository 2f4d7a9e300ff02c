// The operator's files in the program folder, next to the program's own work
// files, through a run in the real main window against the in-process
// board: nothing of the operator's is deleted, appended to or replaced, also
// when its name is a work file's in another letter case or the loaded
// program is named like one. Every file's bytes are compared before and after.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "app/display/state.h"
#include "app/interp/state.h"
#include "app/mainwin/startup.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

using Files = std::map<std::string, std::string>;

const std::string kProgram = "G90\r\nG01 X0.5 Y0 Z0 F600\r\nM02\r\n";

class OperatorsFiles : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // The blank a loaded program's work area is drawn on.
        gParams.PartDimX = gParams.PartDimY = 4;
    }
    // Every file in the program folder (the pictures aside) and its bytes.
    Files Snapshot() const {
        Files files;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
            const std::string name = entry.path().filename().string();
            if (entry.is_regular_file() && name.find(".ico") == std::string::npos) files[name] = folder.Read(name);
        }
        return files;
    }
    // F5 of the program in the editor, to its end.
    void RunToTheEnd() {
        gInterp.ProgramTested = 1;
        dialogs.Clear();
        Choose("mnuRunAutoRun");
        for (const std::string& text : Texts()) EXPECT_EQ(text.rfind("End of Program.", 0), 0u) << text;
        EXPECT_EQ(gInterp.RunWentToItsEnd, -1);
    }
    // What a run adds: its working copy and, in machine mode, its log.
    static Files WithRunsFiles(Files files, const std::string& log) {
        files.erase("Autorun.tmp");
        if (!log.empty()) files.erase(log);
        return files;
    }
    static void ExpectSameFiles(const Files& after, const Files& before) {
        for (const auto& [name, bytes] : before) {
            const auto it = after.find(name);
            if (it == after.end()) {
                ADD_FAILURE() << name << " is gone";
            } else {
                EXPECT_EQ(it->second, bytes) << name << " was changed";
            }
        }
        for (const auto& [name, bytes] : after)
            EXPECT_TRUE(before.count(name)) << name << " was made";
    }
};

// Files the operator keeps in the program folder under work files' names in
// other letter cases stay whole through a run, in machine and in graphic
// mode; only the leftover hand-over file of exactly its own name goes, and
// the run adds nothing but its working copy and its log.
TEST_F(OperatorsFiles, ARunLeavesFilesNamedLikeWorkFilesInAnotherCase) {
    for (const bool machine : {true, false}) {
        SCOPED_TRACE(machine ? "machine mode" : "graphic mode");
        gDisplay.MachineMode = machine ? 1 : 0;
        gDisplay.GraphicsMode = machine ? 0 : 1;
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().extension() != ".ico") std::filesystem::remove_all(entry.path());
        folder.Write("PART.CNC", kProgram);
        for (const char* name : {"work.tmp", "Work.TMP", "TEMP2.DAT", "Temp2.dat", "AUTORUN.TMP", "autorun.tmp",
                                 "PART.tim", "PART.CNC.SAVE"})
            folder.Write(name, std::string("the operator's ") + name + "\r\n");
        const Files operators = Snapshot();
        folder.Write("temp2.dat", "a leftover\r\n");
        LoadCommandLineFile(folder.File("PART.CNC"));
        ASSERT_EQ(screen.editor.Text(), kProgram);
        RunToTheEnd();
        const Files after = Snapshot();
        EXPECT_EQ(after.count("temp2.dat"), 0u) << "the leftover of its own name goes";
        EXPECT_EQ(after.count("Autorun.tmp") ? after.at("Autorun.tmp") : "(none)", kProgram) << "the working copy";
        EXPECT_EQ(after.count("PART.TIM"), machine ? 1u : 0u);
        ExpectSameFiles(WithRunsFiles(after, "PART.TIM"), operators);
    }
}

// A program named like a work file, in any letter case, loaded from the
// program folder through the command line or File > Open, is the
// operator's: opening and running it deletes nothing and writes nothing into
// it, no error is shown, and the editor keeps the program as saved; nor is
// it taken for a leftover once another program is loaded.
TEST_F(OperatorsFiles, AProgramNamedLikeAWorkFileIsOpenedAndRunAsItIs) {
    struct Case {
        const char* program;
        const char* log;  // the run log it gets
    } cases[] = {
        {"work.tmp", "work.TIM"},   {"Work.TMP", "Work.TIM"},       {"temp2.dat", "temp2.TIM"},
        {"TEMP2.DAT", "TEMP2.TIM"}, {"AUTORUN.TMP", "AUTORUN.TIM"}, {"autorun.tmp", "autorun.TIM"},
    };
    for (const Case& c : cases) {
        for (const bool commandLine : {true, false}) {
            SCOPED_TRACE(std::string(c.program) + (commandLine ? " from the command line" : " through File > Open"));
            for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
                if (entry.path().extension() != ".ico") std::filesystem::remove_all(entry.path());
            folder.Write("OTHER.CNC", "G00 X1\r\n");
            LoadCommandLineFile(folder.File("OTHER.CNC"));
            folder.Write(c.program, kProgram);
            const Files before = Snapshot();
            dialogs.Clear();
            if (commandLine) {
                LoadCommandLineFile(folder.File(c.program));
            } else {
                screen.dialogs.AnswerFile(folder.File(c.program));
                Choose("mnuFileOpen");
            }
            EXPECT_EQ(screen.editor.Text(), kProgram) << dialogs.LastMessageText();
            for (const std::string& text : Texts()) EXPECT_EQ(text, "Restore Graphics ?");
            ExpectSameFiles(Snapshot(), before);
            if (gInterp.CncFilePath != folder.File(c.program)) {
                ADD_FAILURE() << "not loaded";
                continue;
            }

            RunToTheEnd();
            ExpectSameFiles(WithRunsFiles(Snapshot(), c.log), before);
            EXPECT_EQ(screen.editor.Text(), kProgram);
            EXPECT_EQ(gInterp.ProgSaved, -1) << "saved as it is: nothing to ask at Exit";
            EXPECT_EQ(gInterp.CncFilePath, folder.File(c.program));

            // A change not yet saved is run as the editor shows it, and stays
            // the editor's alone.
            const std::string edited = kProgram + "G01 Y0.5\r\n";
            screen.editor.SetText(edited);
            ASSERT_EQ(gInterp.ProgSaved, 0);
            RunToTheEnd();
            ExpectSameFiles(WithRunsFiles(Snapshot(), c.log), before);
            EXPECT_EQ(screen.editor.Text(), edited);
            EXPECT_EQ(gInterp.ProgSaved, 0) << "still to be saved";

            // Once another program is loaded and run, the file opened before
            // is still the operator's, never a leftover.
            LoadCommandLineFile(folder.File("OTHER.CNC"));
            RunToTheEnd();
            EXPECT_TRUE(std::filesystem::exists(folder.File(c.program)));
            if (std::filesystem::exists(folder.File(c.program))) { EXPECT_EQ(folder.Read(c.program), kProgram); }
        }
    }
}

// The run log is the program's name with its extension replaced by .TIM,
// .TIM added to a name without one, appended to under exactly that name; a
// program whose own extension is .TIM keeps no log rather than log into
// itself. No other file changes.
TEST_F(OperatorsFiles, TheRunLogIsNeverTheProgramNorAnotherFileOfTheOperators) {
    struct Case {
        const char* program;
        const char* log;  // "" for none
    } cases[] = {
        {"JOB.CNC", "JOB.TIM"},         {"PARTX", "PARTX.TIM"},     {"part.v2.nc", "part.v2.TIM"},
        {"JOB.TIM", ""},                {"job.tim", ""},            {"Job.Tim", ""},
        {"lower.cnc", "lower.TIM"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        for (const auto& entry : std::filesystem::directory_iterator(folder.Path()))
            if (entry.path().extension() != ".ico") std::filesystem::remove_all(entry.path());
        folder.Write(c.program, kProgram);
        // The operator's files that an older naming reached.
        for (const char* name : {"PATIM", "lower.tim"})
            folder.Write(name, std::string("the operator's ") + name + "\r\n");
        LoadCommandLineFile(folder.File(c.program));
        const Files before = Snapshot();
        RunToTheEnd();
        RunToTheEnd();
        const Files after = Snapshot();
        ExpectSameFiles(WithRunsFiles(after, c.log), before);
        if (c.log[0] != '\0') {
            const std::string log = after.count(c.log) ? after.at(c.log) : "(none)";
            EXPECT_EQ(log.rfind("Program Name:  " + folder.File(c.program) + "\r\n", 0), 0u) << log;
            EXPECT_NE(log.find("Program Name:  ", 1), std::string::npos) << "two runs, two blocks: " << log;
        }
    }
}

}  // namespace
}  // namespace qv::test
