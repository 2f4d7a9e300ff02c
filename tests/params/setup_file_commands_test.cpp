// The parameter dialog's setup-file commands in a program folder of their own.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/mainwin/state.h"
#include "app/params/param_dialog.h"
#include "app/params/setup_commands.h"
#include "app/params/state.h"
#include "app/vb/vb.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

class SetupFileCommands : public test::ParamEditorTest {
protected:
    void SetUp() override {
        ParamEditorTest::SetUp();
        ConnectBoard();
        folder.Write("other.qvs", "card type =QB710\r\nmachine type =TORCH\r\nunits =M\r\nmaximum speed = 999\r\n");
    }
};

// Load then Cancel puts back the set, the name and the main window's label:
// a Save after it cannot write the old values over the loaded file.
TEST_F(SetupFileCommands, LoadThenCancelChangesNothing) {
    const std::string originalFile = folder.Read("QB710-COM1.qvs");
    const int32_t speed = gParams.maxrampedspeed;
    {
        MachParamDialog dialog;
        dialog.Form_Load();
        EXPECT_TRUE(fs::exists(folder.File("tmpvalue.txt")));
        dialog.selectedSetupFile = "other.qvs";
        dialog.cmdLoad_Click();
        EXPECT_EQ(gParams.maxrampedspeed, 999);
        EXPECT_EQ(dialog.c("txtSelFile").text, "OTHER.QVS");
        EXPECT_EQ(gMainWin.Label8, "OTHER.QVS");
        EXPECT_TRUE(dialog.Selected("optTorch"));
        dialog.cmdGlobalCancel_Click();
        EXPECT_TRUE(dialog.unloaded);
    }
    EXPECT_EQ(gParams.maxrampedspeed, speed);
    EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");
    EXPECT_EQ(gMainWin.Label8, "QB710-COM1.QVS");
    EXPECT_EQ(vb::UCase(gParams.MachineType), "MILL");

    MachParamDialog next;
    next.Form_Load();
    next.cmdGlobalSave_Click();
    EXPECT_EQ(folder.Read("other.qvs").find("maximum speed = 8000"), std::string::npos);
    EXPECT_NE(folder.Read("QB710-COM1.qvs").find("maximum speed = 8000"), std::string::npos);
    EXPECT_NE(originalFile, "");
}

// Load's refusals and failures.
TEST_F(SetupFileCommands, LoadFailures) {
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.cmdLoad_Click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{std::string(24, ' ') +
                                                       "No setup file highlighted!\r Please highlight a setup file "
                                                       "and click 'Load' again."});
    EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");
    EXPECT_TRUE(dialog.c("cmdGlobalApply").enabled);

    // A file that does not load whole: only Cancel is offered.
    folder.Write("bad.qvs", "x plus =5\r\ncircular part =yes\r\n");
    screen.dialogs.Clear();
    dialog.selectedSetupFile = "bad.qvs";
    dialog.cmdLoad_Click();
    EXPECT_FALSE(screen.dialogs.Messages().empty());
    for (const char* button : {"cmdGlobalApply", "cmdGlobalSave", "cmdSaveAs", "cmdSetDefaults"})
        EXPECT_FALSE(dialog.c(button).enabled) << button;
    EXPECT_TRUE(dialog.c("cmdGlobalCancel").enabled);
}

// Save writes the current setup file and sends the parameters to the board.
TEST_F(SetupFileCommands, SaveWritesAndResends) {
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.SetText("txtRM", "7000");
    const size_t before = board.Commands().size();
    dialog.cmdGlobalSave_Click();
    EXPECT_TRUE(dialog.unloaded);
    EXPECT_NE(folder.Read("QB710-COM1.qvs").find("maximum speed = 7000"), std::string::npos);
    bool sent = false;
    for (size_t i = before; i < board.Commands().size(); ++i)
        sent = sent || board.Commands()[i].rfind("F1200,7000,", 0) == 0;
    EXPECT_TRUE(sent) << ::testing::PrintToString(board.Commands());
}

// Save As elsewhere keeps the bare name; a later Save goes to that folder;
// Set As Default then says the file is not in the program folder.
TEST_F(SetupFileCommands, SaveAsElsewhereAndSetAsDefault) {
    fs::create_directory(folder.File("shop"));
    {
        MachParamDialog dialog;
        dialog.Form_Load();
        screen.dialogs.AnswerFile(folder.File("shop") + "/Lathe.qvs");
        dialog.cmdSaveAs_Click();
        EXPECT_TRUE(dialog.unloaded);
    }
    EXPECT_EQ(gParams.CurrentSetupFile, "Lathe.qvs");
    EXPECT_EQ(gMainWin.Label8, "LATHE.QVS");
    EXPECT_TRUE(fs::exists(folder.File("shop/Lathe.qvs")));
    EXPECT_FALSE(fs::exists(folder.File("Lathe.qvs")));
    {
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.SetText("txtMU", "1300");
        dialog.cmdGlobalSave_Click();
    }
    EXPECT_NE(folder.Read("shop/Lathe.qvs").find("maximum unramped speed = 1300"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder.File("Lathe.qvs")));

    const std::string pointer = folder.Read("quarv.def");
    screen.dialogs.Clear();
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.cmdSetDefaults_Click();
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"LATHE.QVS is not in the program folder and cannot be set as Default."});
    EXPECT_EQ(folder.Read("quarv.def"), pointer);

    // Saved As in the program folder, it can.
    screen.dialogs.AnswerFile(folder.File("mill2.qvs"));
    dialog.cmdSaveAs_Click();
    screen.dialogs.Clear();
    MachParamDialog again;
    again.Form_Load();
    again.cmdSetDefaults_Click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"MILL2.QVS has been set as Default."});
    EXPECT_EQ(folder.Read("quarv.def"), "0\r\nmill2.qvs\r\n");
}

// Save As over an existing setup asks first: No leaves the file, the current
// setup and the dialog as they were; Yes writes over it.
TEST_F(SetupFileCommands, SaveAsOverAnExistingSetupAsksFirst) {
    const std::string other = folder.Read("other.qvs");
    MachParamDialog dialog;
    dialog.Form_Load();
    screen.dialogs.AnswerFile(folder.File("other.qvs"));
    screen.dialogs.Answer(vbNo);
    dialog.cmdSaveAs_Click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"File already exists! Overwrite?"});
    EXPECT_FALSE(dialog.unloaded);
    EXPECT_EQ(folder.Read("other.qvs"), other);
    EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");
    EXPECT_EQ(gMainWin.Label8, "QB710-COM1.QVS");

    screen.dialogs.Clear();
    screen.dialogs.AnswerFile(folder.File("other.qvs"));
    screen.dialogs.Answer(vbYes);
    dialog.cmdSaveAs_Click();
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"File already exists! Overwrite?"});
    EXPECT_TRUE(dialog.unloaded);
    EXPECT_NE(folder.Read("other.qvs").find("maximum speed = 8000"), std::string::npos);
    EXPECT_EQ(gParams.CurrentSetupFile, "other.qvs");
    EXPECT_EQ(gMainWin.Label8, "OTHER.QVS");
}

// A Save As whose write fails keeps the setup's old name: Set As Default
// then names the setup that is on disk, and the next start loads it. A
// setup whose file is gone is not set as Default.
TEST_F(SetupFileCommands, TheDefaultNamesOnlyASetupOnDisk) {
    fs::create_directory(folder.File("locked.qvs"));
    const struct {
        const char* why;
        std::string chosen;
        int question;  // at "File already exists! Overwrite?"; 0: none
    } cases[] = {
        {"a name too long", folder.File(std::string(252, 'S') + ".qvs"), 0},
        {"a folder that is not there", folder.File("gone/new.qvs"), 0},
        {"a folder where the file should be, Yes at the question", folder.File("locked.qvs"), vbYes},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        screen.dialogs.Clear();
        {
            MachParamDialog dialog;
            dialog.Form_Load();
            screen.dialogs.AnswerFile(c.chosen);
            if (c.question) screen.dialogs.Answer(c.question);
            // The error, and Yes at the recover question.
            screen.dialogs.Answer(vbOK);
            screen.dialogs.Answer(vbYes);
            dialog.cmdSaveAs_Click();
            const std::vector<std::string> texts = MessageTexts();
            ASSERT_GE(texts.size(), 2u);
            EXPECT_EQ(texts[texts.size() - 2].rfind("SetupQVK ( )\r\n\r\nError #", 0), 0u) << texts[0];
        }
        EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");
        EXPECT_EQ(gMainWin.Label8, "QB710-COM1.QVS");
        screen.dialogs.Clear();
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.cmdSetDefaults_Click();
        EXPECT_EQ(MessageTexts(), std::vector<std::string>{"QB710-COM1.QVS has been set as Default."});
        EXPECT_EQ(folder.Read("quarv.def"), "0\r\nQB710-COM1.qvs\r\n");
        EXPECT_EQ(screen.dialogs.PendingAnswers(), 0u);
    }
    gParams = MachineParameterSet{};
    EXPECT_TRUE(LoadDefaults());
    EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");

    // The setup's file removed behind the program's back.
    fs::remove(folder.File("QB710-COM1.qvs"));
    screen.dialogs.Clear();
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.cmdSetDefaults_Click();
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"QB710-COM1.QVS is not in the program folder and cannot be set as Default."});
    EXPECT_EQ(folder.Read("quarv.def"), "0\r\nQB710-COM1.qvs\r\n");
}

// Save As cancelled does nothing; Set As Default without quarv.def makes one.
TEST_F(SetupFileCommands, CancelledSaveAsAndMissingPointerFile) {
    MachParamDialog dialog;
    dialog.Form_Load();
    screen.dialogs.AnswerFile(std::nullopt);
    dialog.cmdSaveAs_Click();
    EXPECT_FALSE(dialog.unloaded);
    EXPECT_EQ(gParams.CurrentSetupFile, "QB710-COM1.qvs");

    fs::remove(folder.File("quarv.def"));
    dialog.cmdSetDefaults_Click();
    EXPECT_EQ(folder.Read("quarv.def"), " 0 \r\nQB710-COM1.qvs\r\n");
}

}  // namespace
}  // namespace qv
