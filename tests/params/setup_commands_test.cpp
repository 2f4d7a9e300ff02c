#include "app/params/setup_commands.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/config/state.h"
#include "app/display/state.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

const char* kQuestion = "  System parameters have changed!  Save as default? ";

class SetupCommands : public ::testing::Test {
protected:
    void SetUp() override { test::ResetProgramState(); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : dialogs.Messages()) texts.push_back(box.text);
        return texts;
    }
    test::TempFolder folder;
    test::TestClock clock;
    test::RecordingScreen screen;
    test::ScriptedDialogs& dialogs = screen.dialogs;
    test::RecordingDisplayView& view = screen.display;
};

// Every call, whatever its mode, sets ZMovingElement to 1 before it reads or writes.
TEST_F(SetupCommands, EveryCallSetsZMovingElementFirst) {
    for (const char* mode : {"S", "L", "x"}) {
        gParams.ZMovingElement = 0;
        gParams.MachineType = "MILL";
        SetupQVK(mode, "s.qvs", "");
        EXPECT_EQ(gParams.ZMovingElement, 1) << mode;
    }
    EXPECT_NE(folder.Read("s.qvs").find("\r\nz moving element = 1\r\n"), std::string::npos);
    EXPECT_TRUE(dialogs.Messages().empty());
}

// A load or save that fails shows nothing on the main window.
TEST_F(SetupCommands, FailureLeavesTheIndicationsAlone) {
    folder.Write("bad.qvs", "x plus =5\r\ncircular part =yes\r\n");
    std::filesystem::create_directory(folder.File("busy.qvs"));
    const struct {
        const char* mode;
        const char* name;
        const char* firstBox;
    } cases[] = {
        {"L", "bad.qvs", "SetupQVK ( )\r\n\r\nError #13 :  Type mismatch"},
        {"L", "absent.qvs", "File not found: "},
        {"S", "busy.qvs", "SetupQVK ( )\r\n\r\nError #"},
    };
    for (const auto& c : cases) {
        dialogs.Clear();
        view.calls.clear();
        SetupQVK(c.mode, c.name, "");
        EXPECT_TRUE(view.calls.empty()) << c.name;
        ASSERT_FALSE(MessageTexts().empty()) << c.name;
        EXPECT_EQ(MessageTexts()[0].rfind(c.firstBox, 0), 0u) << c.name << ": " << MessageTexts()[0];
    }
}


TEST_F(SetupCommands, SaveThenLoadNamesTheSetupFile) {
    gParams.CurrentSetupFile = "mill.qvs";
    gParams.MachineType = "MILL";
    gParams.PartDimX = 6;
    SaveDefaults();
    EXPECT_EQ(folder.Read("quarv.def"), " 0 \r\nmill.qvs\r\n");
    EXPECT_NE(folder.Read("mill.qvs").find("\r\npart dim x = 6\r\n"), std::string::npos);

    gParams = MachineParameterSet();
    LoadDefaults();
    EXPECT_EQ(gParams.CurrentSetupFile, "mill.qvs");
    EXPECT_EQ(gParams.MachineType, "mill");
    EXPECT_FLOAT_EQ(gParams.PartDimX, 6);
    EXPECT_EQ(gParams.LastConfigFile, folder.File("mill.qvs"));
    EXPECT_TRUE(dialogs.Messages().empty());
}

TEST_F(SetupCommands, PointerFileQuirksAndFailures) {
    struct Case {
        const char* name;
        const char* pointer;  // nullptr: no quarv.def
        std::string firstBox;
        std::string setupFile;
    };
    const Case cases[] = {
        {"Missing", nullptr, "File not found: " + folder.File("quarv.def"), ""},
        {"SingleEntry", " 0 \r\n",
         "    I/O Error: Verify that ALL Anti-Virus Software is disabled!\rDo you want Quarvik Pro to try and recover "
         "from this error?",
         ""},
        {"CommaShiftsTheEntries", "a,b\r\nmill.qvs\r\n", "File not found: " + folder.File("b"), "b"},
        {"FullPathLooksInTheProgramFolder", " 0 \r\nC:\\setups\\mill.qvs\r\n",
         "File not found: " + folder.File("setups/mill.qvs"), "C:\\setups\\mill.qvs"},
    };
    for (const Case& c : cases) {
        SetUp();
        dialogs.Clear();
        std::remove(folder.File("quarv.def").c_str());
        if (c.pointer) folder.Write("quarv.def", c.pointer);
        gParams.PartDimX = 3;
        LoadDefaults();
        ASSERT_FALSE(dialogs.Messages().empty()) << c.name;
        EXPECT_EQ(dialogs.Messages()[0].text, c.firstBox) << c.name;
        EXPECT_EQ(gParams.CurrentSetupFile, c.setupFile) << c.name;
        EXPECT_FLOAT_EQ(gParams.PartDimX, 3) << c.name;  // the set keeps its values
    }
}

TEST_F(SetupCommands, PromptAnswers) {
    gParams.CurrentSetupFile = "mill.qvs";
    gParams.MachineType = "MILL";
    gParams.ControllerType = "qb710";
    gParams.Units = "i";

    // No re-applies the set in memory to the controller, which ends with the
    // read-out refreshed; Cancel does nothing at all.
    gDisplay.XGraphPos = 1.5f;

    gParams.SetupChanged = -1;
    dialogs.Answer(vbCancel);
    EXPECT_EQ(PromptSaveDefaults(), vbCancel);
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_FALSE(folder.Read("quarv.def").size());
    EXPECT_EQ(gDisplay.lblCounterX, "0.0000");  // still the design text

    dialogs.Answer(vbNo);
    EXPECT_EQ(PromptSaveDefaults(), vbNo);
    EXPECT_EQ(gParams.SetupChanged, -1);
    EXPECT_EQ(gDisplay.lblCounterX, "1.5000");
    EXPECT_FALSE(folder.Read("quarv.def").size());
    EXPECT_FALSE(folder.Read("mill.qvs").size());

    dialogs.Answer(vbYes);
    EXPECT_EQ(PromptSaveDefaults(), vbYes);
    EXPECT_EQ(gParams.SetupChanged, 0);
    EXPECT_EQ(folder.Read("quarv.def"), " 0 \r\nmill.qvs\r\n");
    EXPECT_EQ(folder.Read("mill.qvs").rfind("version =0\r\n", 0), 0u);

    const auto boxes = dialogs.Messages();
    ASSERT_GE(boxes.size(), 3u);
    for (const auto& box : {boxes.front(), boxes.back()}) {
        EXPECT_EQ(box.text, kQuestion);
        EXPECT_EQ(box.style, vbYesNoCancel + vbQuestion);
        EXPECT_EQ(box.title, "Quarvik Pro");
    }
}

// quarv.def names only a setup that is on disk: the set is written first,
// and the pointer file only once it is.
TEST_F(SetupCommands, ThePointerFileNamesOnlyASetupThatIsWritten) {
    const struct {
        const char* why;
        const char* blocked;  // a folder where the file should be
        const char* firstBox;
        bool setWritten;
    } cases[] = {
        {"the set cannot be written: the pointer keeps naming the old setup", "mill.qvs",
         "SetupQVK ( )\r\n\r\nError #75 :  Path/File access error", false},
        {"the pointer cannot be written: the set is saved all the same", "quarv.def",
         "SaveDefaults ( )\r\n\r\nError #75 :  Path/File access error", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        SetUp();
        dialogs.Clear();
        std::filesystem::remove_all(folder.File("mill.qvs"));
        std::filesystem::remove_all(folder.File("quarv.def"));
        folder.Write("old.qvs", "machine type =MILL\r\n");
        if (std::string(c.blocked) != "quarv.def") folder.Write("quarv.def", " 0 \r\nold.qvs\r\n");
        std::filesystem::create_directory(folder.File(c.blocked));
        gParams.CurrentSetupFile = "mill.qvs";
        gParams.MachineType = "MILL";
        gParams.SetupChanged = -1;
        EXPECT_FALSE(SaveDefaults());
        ASSERT_FALSE(dialogs.Messages().empty());
        EXPECT_EQ(dialogs.Messages()[0].text, c.firstBox);
        EXPECT_EQ(std::filesystem::is_regular_file(folder.File("mill.qvs")), c.setWritten);
        EXPECT_EQ(gParams.SetupChanged, c.setWritten ? 0 : -1) << "the exit asks again for a set not written";
        if (!c.setWritten) { EXPECT_EQ(folder.Read("quarv.def"), " 0 \r\nold.qvs\r\n"); }
        EXPECT_TRUE(std::filesystem::is_directory(folder.File(c.blocked)));
    }
}

TEST_F(SetupCommands, ShippedSamplesLoad) {
    const std::string examples = std::string(QV_TEST_DATA_DIR) + "/../examples/";
    for (const char* name : {"quarv.def", "QB710-COM1.qvs"})
        std::filesystem::copy_file(examples + name, folder.File(name));
    LoadDefaults();
    EXPECT_TRUE(dialogs.Messages().empty());
    EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");
    EXPECT_EQ(gParams.ControllerType, "qb710");
    EXPECT_EQ(gParams.ControllerComPort, 1);
    EXPECT_EQ(gParams.MaxStepRate, 150000);
    EXPECT_EQ(gParams.ToolNumberKey, 3);
    EXPECT_EQ(gParams.ToolPicture[1], folder.File("endmill.gif"));
}

TEST_F(SetupCommands, IndicationsForMillAndTorch) {
    folder.Write("mill.qvs", "machine type =MILL\r\nunits =I\r\ndefault tool =2\r\n");
    folder.Write("torch.qvs", "machine type =Torch\r\nunits =m\r\n");
    folder.Write("default.gif", "GIF89a");

    SetupQVK("L", "mill.qvs", "");
    EXPECT_EQ(screen.ruler.Calls(), (std::vector<std::string>{"ClearImage 1", "ShowImage 1 1",
                                                              "LoadImage 1 " + folder.File("default.gif")}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Changed"}));
    EXPECT_EQ(gDisplay.Image2Visible, -1);
    EXPECT_EQ(gDisplay.ZAndACountersEnabled, -1);
    EXPECT_EQ(gDisplay.lblUnitStat, "IN");
    EXPECT_EQ(gParams.CoolantOnIcon, "\\cool-on.ico");
    EXPECT_EQ(gParams.CoolantOffText, "Coolant is OFF");

    view.calls.clear();
    screen.ruler.ClearCalls();
    SetupQVK("L", "torch.qvs", "");
    EXPECT_EQ(screen.ruler.Calls(), (std::vector<std::string>{"ClearImage 1", "ShowImage 1 0",
                                                              "LoadPicture " + folder.File("torchoff.gif")}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Changed"}));
    EXPECT_EQ(gDisplay.Image2Visible, 0);
    EXPECT_EQ(gDisplay.ZAndACountersEnabled, 0);
    EXPECT_EQ(gDisplay.lblUnitStat, "mm");
    EXPECT_EQ(gParams.CoolantOnIcon, "\\torchon.ico");
    EXPECT_EQ(gParams.CoolantOffIcon, "\\torchoff.ico");
    EXPECT_EQ(gParams.CoolantOnText, "Torch is ON");
    EXPECT_EQ(gConfig.FilePathBuf, folder.File("torchoff.gif"));

    // Any other mode only refreshes the indications. A torch picture that
    // fails to load leaves the units label as it was.
    view.calls.clear();
    screen.ruler.ClearCalls();
    screen.ruler.loadError = 53;
    gParams.Units = "i";
    SetupQVK("x", "torch.qvs", "");
    EXPECT_EQ(screen.ruler.Calls(), (std::vector<std::string>{"ClearImage 1", "ShowImage 1 0",
                                                              "LoadPicture " + folder.File("torchoff.gif")}));
    EXPECT_EQ(view.calls, (std::vector<std::string>{"Changed"}));
    EXPECT_EQ(gDisplay.lblUnitStat, "mm");
    EXPECT_EQ(MessageTexts().at(0), "File not found: " + folder.File("torchoff.gif"));
}

}  // namespace
}  // namespace qv
