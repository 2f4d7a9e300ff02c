// Save As onto an existing file through the real file dialog and message
// boxes, as the operator meets them: the program's own question is asked,
// once, for a part program and for a setup file, and its answer decides.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <filesystem>
#include <functional>
#include <string>

#include "app/mainwin/part_files.h"
#include "app/params/param_dialog.h"
#include "app/screen.h"
#include "app/ui/qt_dialogs.h"
#include "tests/params/param_fixture.h"
#include "tests/support/installed.h"
#include "tests/ui/dialog_operator.h"

namespace qv {
namespace {

class SaveAsQuestions : public test::ParamEditorTest {};

TEST_F(SaveAsQuestions, OverAnExistingFileOnlyTheProgramAsks) {
    std::filesystem::create_directory(folder.File("CNC"));
    folder.Write("CNC/PART.CNC", "G00 X1\r\n");
    const struct {
        const char* what;
        const char* file;  // in the program folder, where the dialog opens
        std::function<void()> saveAs;
        const char* written;  // in the file once it is written over
    } cases[] = {
        {"a part program", "CNC/PART.CNC",
         [this] {
             screen.editor.SetText("G01 X2 Y3\r\n");
             mnuFileSaveAs_Click();
         },
         "G01 X2 Y3"},
        {"a setup file", "QB710-COM1.qvs",
         [] {
             MachParamDialog dialog;
             dialog.Form_Load();
             dialog.SetText("txtRM", "7000");
             dialog.cmdSaveAs_Click();
         },
         "maximum speed = 7000"},
    };
    QtDialogs dialogs;
    test::Installed installed(gScreen.dialogs, dialogs);
    for (const auto& c : cases) {
        for (const QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Yes}) {
            SCOPED_TRACE(std::string(c.what) + (answer == QMessageBox::Yes ? ", answered Yes" : ", answered No"));
            ASSERT_TRUE(std::filesystem::exists(folder.File(c.file)));
            const std::string before = folder.Read(c.file);
            ASSERT_EQ(before.find(c.written), std::string::npos);
            test::MessageBoxAnswerer answerer(answer);
            test::ChooseInFileDialog(QString::fromStdString(std::filesystem::path(c.file).filename().string()));
            c.saveAs();
            EXPECT_EQ(answerer.texts, QStringList{"File already exists! Overwrite?"});
            if (answer == QMessageBox::No) {
                EXPECT_EQ(folder.Read(c.file), before);
            }
            else
                EXPECT_NE(folder.Read(c.file).find(c.written), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace qv
