// Whether the program in memory counts as tested, across the ways another
// program is loaded in its place: the mark belongs to the program that
// earned it, so a new program starts untested unless its own header digit or
// "{TESTED}" line says otherwise.
#include <functional>
#include <string>

#include "app/interp/state.h"
#include "app/mainwin/editor_events.h"
#include "app/mainwin/file_commands.h"
#include "app/mainwin/hand_over.h"
#include "app/mainwin/recent_files.h"
#include "app/mainwin/startup.h"
#include "tests/interp/interp_fixture.h"
#include "tests/support/example_mill.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class TestedMark : public InterpTest {
protected:
    TestedMark() { UseExampleMill(); }
    TempFolder folder_;
};

using Load = std::function<void(ScriptedDialogs&, const std::string& path)>;

const struct {
    const char* name;
    Load load;
} kLoads[] = {
    {"Open", [](ScriptedDialogs& d, const std::string& p) { d.AnswerFile(p); mnuFileOpen_Click(); }},
    {"recent file", [](ScriptedDialogs&, const std::string& p) { AddToMRU(p); mnuFileMRU_Click(1); }},
    {"command line", [](ScriptedDialogs&, const std::string& p) { LoadCommandLineFile("\"" + p + "\""); }},
    {"drop", [](ScriptedDialogs&, const std::string& p) { CncDisp_OLEDragDrop({p}); }},
    {"hand-over", [](ScriptedDialogs&, const std::string& p) { ReceiveHandOver(HandOverMessage(p)); }},
};

TEST_F(TestedMark, AnotherProgramCountsAsTestedOnlyByItsOwnMark) {
    const struct {
        const char* what;
        const char* bytes;
        int16_t tested;
    } files[] = {
        {"no mark", "G01 X1\r\nG01 Y1\r\n", 0},
        {"header 2 (untested)", "2\r\nG01 X1\r\n", 0},
        {"header 3 (tested)", "3\r\nG01 X1\r\n", 1},
        {"{TESTED}: YES", "/*  {TESTED}:  YES\r\nG01 X1\r\n", 1},
        {"{TESTED}: NO", "/*  {TESTED}:  NO\r\nG01 X1\r\n", 0},
    };
    for (const auto& load : kLoads) {
        for (const auto& file : files) {
            for (const int16_t before : {int16_t{0}, int16_t{1}}) {
                SCOPED_TRACE(std::string(load.name) + " / " + file.what + " / tested before " +
                             std::to_string(before));
                ResetProgramState();
                UseExampleMill();
                folder_.Write("NEXT.CNC", file.bytes);
                // The program in memory, saved, and simulated or not.
                gInterp.ProgSaved = -1;
                gInterp.ProgramTested = before;
                load.load(dialogs_, folder_.File("NEXT.CNC"));
                ASSERT_EQ(gInterp.CncFilePath, folder_.File("NEXT.CNC"));
                EXPECT_EQ(gInterp.ProgramTested, file.tested);
            }
        }
    }
}

// A file the loader refuses leaves the program in memory, and its mark.
TEST_F(TestedMark, ARefusedFileLeavesTheMarkOfTheProgramInMemory) {
    folder_.Write("BINARY.CNC", std::string("G01 X1\r\n\0\r\n", 11));
    for (const auto& load : kLoads) {
        SCOPED_TRACE(load.name);
        ResetProgramState();
        UseExampleMill();
        gInterp.CncFilePath = folder_.File("OLD.CNC");
        gInterp.ProgSaved = -1;
        gInterp.ProgramTested = 1;
        load.load(dialogs_, folder_.File("BINARY.CNC"));
        EXPECT_EQ(gInterp.CncFilePath, folder_.File("OLD.CNC"));
        EXPECT_EQ(gInterp.ProgramTested, 1);
    }
}

}  // namespace
}  // namespace qv::test
