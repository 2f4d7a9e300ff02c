// A block typed in Run > Interactive Command goes into the program as a line
// of its own, in the real main window against the in-process board: a later
// run of the program cuts it as the block it was.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/mainwin/state.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

class TypedBlockLine : public MachineWindow {};

// No program loaded, "G00X1" typed into the editor without a line break.
// Glued onto that line, the typed feed move would be lost in one rapid
// block to X1 Y2 (untitled.tmp holding G00X1G01Y2F60).
TEST_F(TypedBlockLine, StartsALineOfItsOwnInAnUntitledProgram) {
    gMainWin.lblGcodeFile = "";
    gInterp.ProgTitle = "";
    gInterp.CncFilePath = "";
    screen.editor.SetText("G00X1");
    screen.interactiveCommand.Script(
        {{InteractiveAct::Type, "G01Y2F60"}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
    Choose("mnuRunInterCmd");
    EXPECT_EQ(folder.Read("untitled.tmp"), "G00X1\r\nG01Y2F60\r\n");
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 4000, 0}));

    // Back to X0 Y0, then the program from its first line: the rapid to X1,
    // then the feed up Y.
    MoveToPoint({{.absolute = true, .x = "0", .y = "0", .z = "0"}});
    ASSERT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 0}));
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunAutoRun");
    EXPECT_EQ(MovesSince(from), (std::vector<std::string>{"M2000,0,0,0", "M0,0,4000,0"}));
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{2000, 4000, 0}));
    ExpectBoardStaysPut();
}

}  // namespace
}  // namespace qv::test
