#include "app/ui/qt_dialogs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QMessageBox>

#include "app/ui/file_names.h"
#include "platform/paths.h"
#include "tests/support/temp_folder.h"
#include "tests/ui/dialog_operator.h"

namespace qv {
namespace {

using test::ChooseInFileDialog;
using test::WhenShown;

TEST(QtDialogs, VbFilterBecomesQtFilter) {
    EXPECT_EQ(QtFilterFromVb("Setup Files (*.qvs)|*.qvs|All Files (*.*)|*.*"),
              "Setup Files (*.qvs);;All Files (*.*)");
    EXPECT_EQ(QtFilterFromVb(""), "");
}

// A path is the file system's bytes: a name outside ASCII (or a folder so
// named) comes back from the dialogs as it is, not as Windows-1252 "?".
TEST(QtDialogs, FileDialogsGiveTheFileSystemsBytes) {
    test::TempFolder folder(false);
    const std::string dir = folder.File("café");
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0);
    folder.Write("café/деталь.cnc", "G00 X1\r\n");
    QtDialogs dialogs;
    FileDialogRequest request;
    request.filter = "CNC Files (*.cnc)|*.cnc|All Files|*.*";
    request.initialDir = dir;

    ChooseInFileDialog(QString::fromUtf8("деталь.cnc"));
    const auto opened = dialogs.OpenFile(request);
    ASSERT_TRUE(opened.has_value());
    EXPECT_EQ(*opened, dir + "/деталь.cnc");
    EXPECT_TRUE(FileExists(*opened));

    ChooseInFileDialog(QString::fromUtf8("копия.cnc"));
    const auto saved = dialogs.SaveFile(request);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, dir + "/копия.cnc");
}

// A name typed without an extension gets the request's default one; a name
// with an extension of its own keeps it, and without a default nothing is
// added. Where the program asks its own question (the dialog need not see
// the whole name), a name that fits is shortened for the extension to fit
// too, by whole characters.
TEST(QtDialogs, TheSaveDialogAddsTheDefaultExtension) {
    test::TempFolder folder(false);
    QtDialogs dialogs;
    std::string euros83, euros84;
    for (int i = 0; i < 83; ++i) euros83 += "\xe2\x82\xac";
    euros84 = euros83 + "\xe2\x82\xac";
    const struct {
        const char* defaultExtension;
        std::string typed, chosen;
        bool dialogAsks;
    } cases[] = {
        {"dxf", "bracket", "bracket.dxf", true},
        {"dxf", "bracket", "bracket.dxf", false},
        {"dxf", "bracket.DXF", "bracket.DXF", false},
        {"dxf", "bracket.txt", "bracket.txt", true},
        {"", "bracket", "bracket", false},
        {"cnc", std::string(253, 'P'), std::string(251, 'P') + ".cnc", false},
        {"cnc", euros84, euros83 + ".cnc", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed + (c.dialogAsks ? ", the dialog asks" : ""));
        FileDialogRequest request;
        request.title = "Save DXF File";
        request.filter = "CNC Files (*.dxf)|*.dxf";
        request.initialDir = folder.Path();
        request.defaultExtension = c.defaultExtension;
        request.confirmOverwrite = c.dialogAsks;
        ChooseInFileDialog(QString::fromUtf8(c.typed.c_str()));
        const auto saved = dialogs.SaveFile(request);
        EXPECT_EQ(saved.value_or("(the dialog took no name)"), folder.Path() + "/" + c.chosen);
    }
}

// Over an existing file the save dialog asks its own question unless the
// caller asks one itself.
TEST(QtDialogs, TheSaveDialogAsksBeforeOverwritingUnlessTheCallerDoes) {
    test::TempFolder folder(false);
    folder.Write("PART.CNC", "G00 X1\r\n");
    QtDialogs dialogs;
    for (const bool confirm : {true, false}) {
        SCOPED_TRACE(confirm ? "the dialog asks" : "the caller asks");
        FileDialogRequest request;
        request.filter = "CNC Files (*.cnc)|*.cnc";
        request.initialDir = folder.Path();
        request.confirmOverwrite = confirm;
        test::MessageBoxAnswerer answerer(QMessageBox::Yes);
        ChooseInFileDialog("PART.CNC");
        const auto saved = dialogs.SaveFile(request);
        ASSERT_TRUE(saved.has_value());
        EXPECT_EQ(*saved, folder.File("PART.CNC"));
        EXPECT_EQ(answerer.texts.size(), confirm ? 1u : 0u) << answerer.texts.join(" | ").toStdString();
        if (confirm && !answerer.texts.empty()) { EXPECT_TRUE(answerer.texts[0].contains("already exists")); }
    }
}

// The window shows a file name readably wherever it stands; the program's
// own Windows-1252 text stays as it was.
TEST(QtDialogs, MessagesShowFileNamesAndProgramText) {
    const struct {
        const char* reason;
        std::string bytes;
        QString shown;
    } cases[] = {
        {"a UTF-8 file name in a message", "File not found: /cnc/café/деталь.cnc",
         QString::fromUtf8("File not found: /cnc/café/деталь.cnc")},
        {"program text in Windows-1252", "caf\xe9 90\xb0", QString::fromUtf8("café 90°")},
        {"plain ASCII", "Restore Graphics ?", "Restore Graphics ?"},
    };
    for (const auto& c : cases) EXPECT_EQ(DisplayText(c.bytes), c.shown) << c.reason;

    QtDialogs dialogs;
    QString text, title;
    WhenShown([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        title = box->windowTitle();
        box->accept();
    });
    dialogs.MsgBox("Save2 ( ) - /cnc/деталь.cnc", vbOKOnly, "System Message");
    EXPECT_EQ(text, QString::fromUtf8("Save2 ( ) - /cnc/деталь.cnc"));
    EXPECT_EQ(title, "System Message");
}

}  // namespace
}  // namespace qv
