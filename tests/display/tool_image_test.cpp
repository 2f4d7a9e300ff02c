/*
 * Checks how a tool's picture is chosen and loaded: the stored path first, then its file name in
 * the program folder, then default.gif there. The tests store a name in gParams.ToolPicture, call
 * LoadToolImage, and compare the recorded LoadImage call, gConfig.FilePathBuf and ToolImagePath,
 * which must all name the same file.
 */
#include "app/display/tool_image.h"

#include <gtest/gtest.h>

#include <string>

#include "app/config/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv::test {
namespace {

class ToolImage : public ::testing::Test {
protected:
    void SetUp() override { ResetProgramState(); }
    void TearDown() override { ResetProgramState(); }
    RecordingScreen screen;
    TempFolder home;                 // the program folder
    TempFolder elsewhere{false};     // a folder of the operator's pictures
};

TEST_F(ToolImage, PictureFileThenProgramFolderThenDefault) {
    home.Write("default.gif", "default");
    home.Write("drill.gif", "in the program folder");
    // Both folders hold a drill.gif, so only the full path tells which one was taken.
    elsewhere.Write("drill.gif", "where the operator keeps it");
    struct Case {
        const char* why;
        std::string picture;
        std::string loaded;
    } cases[] = {
        {"the stored path exists", elsewhere.File("drill.gif"), elsewhere.File("drill.gif")},
        {"a bare name is found in the program folder", "drill.gif", home.File("drill.gif")},
        {"a stored path gone: its file name in the program folder", elsewhere.File("gone/drill.gif"),
         home.File("drill.gif")},
        {"a Windows path of another machine: its file name in the program folder", "C:\\Tools\\Pics\\drill.gif",
         home.File("drill.gif")},
        {"no picture: default.gif", "", home.File("default.gif")},
        {"a name found nowhere: default.gif", "missing.gif", home.File("default.gif")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        gParams.ToolPicture[7] = c.picture;
        // Cleared for each case so that exactly one load is counted: the choice has to be made
        // before loading, not by loading one candidate after another.
        screen.ruler.ClearCalls();
        EXPECT_EQ(LoadToolImage(7, MainPicture::Image2), 0);
        const auto loads = screen.ruler.CallsOf("LoadImage");
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0], "LoadImage 1 " + c.loaded);
        EXPECT_EQ(gConfig.FilePathBuf, c.loaded);
        EXPECT_EQ(ToolImagePath(7), c.loaded);
    }
}

TEST_F(ToolImage, ErrorsComeBackToTheCaller) {
    home.Write("drill.gif", "not a picture");
    gParams.ToolPicture[3] = "drill.gif";
    screen.ruler.loadError = 481;  // the view could not read the file as a picture
    EXPECT_EQ(LoadToolImage(3, MainPicture::Image2), 481);
    EXPECT_EQ(gConfig.FilePathBuf, home.File("drill.gif"));  // the error routine names it
    screen.ruler.ClearCalls();
    // Tool numbers 100 and -1 are refused with 9 before anything reaches the view, and the path
    // for 100 comes back empty.
    EXPECT_EQ(LoadToolImage(100, MainPicture::Image2), 9);
    EXPECT_EQ(LoadToolImage(-1, MainPicture::Image2), 9);
    EXPECT_TRUE(screen.ruler.CallsOf("LoadImage").empty());
    EXPECT_EQ(ToolImagePath(100), "");
}

}  // namespace
}  // namespace qv::test
