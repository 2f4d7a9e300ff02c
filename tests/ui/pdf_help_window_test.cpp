#include <gtest/gtest.h>

#include <QFile>
#include <QListWidget>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QRegularExpression>

#include "app/mainwin/help.h"
#include "app/mainwin/ui/pdf_help_window.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"

namespace qv {
namespace {

// A page's text without its blanks and line ends (the text layer splits
// lines into runs).
QString PageText(QPdfDocument& pdf, int page) {
    QString text = pdf.getAllText(page).text();
    text.remove(QRegularExpression("\\s"));
    return text;
}

TEST(PdfHelpWindow, OurManualHasItsContentsOnPage2) {
    QPdfDocument manual;
    ASSERT_EQ(manual.load(QV_MANUAL_PDF), QPdfDocument::Error::None);
    ASSERT_GE(manual.pageCount(), 3);
    EXPECT_TRUE(PageText(manual, 0).contains("QuarvikPro"));
    const QString contents = PageText(manual, 1);
    EXPECT_TRUE(contents.contains("Contents"));
    EXPECT_TRUE(contents.contains("Printing"));
    EXPECT_TRUE(contents.contains("Speedsandfeeds"));
    EXPECT_TRUE(PageText(manual, 2).contains("Gettingstarted"));
}

// The manual a machinist works from: a chapter for every workflow on the
// contents page, and every window, menu and key chord it needs named in it.
TEST(PdfHelpWindow, OurManualCoversTheWholeProgram) {
    QPdfDocument manual;
    ASSERT_EQ(manual.load(QV_MANUAL_PDF), QPdfDocument::Error::None);
    const QString contents = PageText(manual, 1);
    for (const char* chapter :
         {"Themainwindow", "Themenus", "Part-programfiles", "Editingprograms", "Simulatingandrunningprograms",
          "Pause,stopandsinglesteps", "Startpositionandworkcoordinates", "Jogging", "MoveToPoint",
          "Homingandlimitsensors", "Probing:FindPartEdges", "Probing:CollectPartGeometryandG68/G69", "Wizards",
          "Drawings:DXFimportandHP-GL", "Toolsandtoolchanges", "Spindleandoutputs", "Machineparameters",
          "Diagnostics", "Communicationlog", "G-codereference", "Messagesandwhattodo"})
        EXPECT_TRUE(contents.contains(chapter)) << chapter;
    QString all;
    for (int page = 2; page < manual.pageCount(); ++page) all += PageText(manual, page);
    const char* const named[] = {
        // Windows, by their captions.
        "termsofuse", "QB710Communication", "Find/Replace", "InteractiveCommand", "SyntaxError",
        "<PROGRAMPAUSE>", "M00TemporarySTOP", "Grid", "MaterialSize", "EnterToolStartValues",
        "EnterNewToolPositionValues", "QB710JogHelp", "LengthofTool", "keyboardjogwindow", "FindPartEdges",
        "CollectGeometry", "BoltHoleCircle", "Pocketing", "Engraver", "CuttingSpeedsandFeeds", "DXFView/Import",
        "DXFAuto-SelectFeatures", "ConvertHPGLto.DXF", "ToolChest", "M06-ToolChange", "SpindleControl",
        "MachineParameters", "JogKeyAssignment", "EnterAccessPassword", "DiagnosticResults", "CommunicationsLog",
        "PrintOptions",
        // The tabs of the machine parameters.
        "Controller", "Speeds", "Limits", "JogKeys", "Backlash", "Advanced", "SerialSpindle", "Outputs",
        "Password", "Load", "SetAsDefault",
        // Workflows and facts the operator needs.
        "FreeForm", "0.100", "0.001", "Ctrl+Shift+B", "diag.log", "CommLog.txt", "Brisano", "TECO", "G68",
        "G69", "HomeToLimits", "InitAsStartPosition", "ReturnTooltoStart", "runwasstopped"};
    for (const char* text : named) EXPECT_TRUE(all.contains(text, Qt::CaseInsensitive)) << text;
}

TEST(PdfHelpWindow, ContentsAndSearchOpenTheManualBesideTheMainWindow) {
    test::TempFolder folder;
    test::RecordingScreen screen;
    ASSERT_TRUE(QFile::copy(QV_MANUAL_PDF, QString::fromStdString(folder.File(kManualName))));
    PdfHelpWindow window;
    gScreen.help = &window;
    mnuHelpContents_Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.isModal());
    EXPECT_TRUE(window.windowState() & Qt::WindowMaximized);
    EXPECT_EQ(window.windowTitle(), "QVKWN PDF Help");
    EXPECT_EQ(window.currentPage(), 1);
    EXPECT_EQ(window.thumbnails()->count(), window.pageCount());
    EXPECT_EQ(window.thumbnails()->currentRow(), 1);
    mnuHelpSearch_Click();
    EXPECT_EQ(window.currentPage(), 0);
    EXPECT_TRUE(screen.dialogs.Messages().empty());

    // A manual the reader cannot open counts as none: the question, and No ends it.
    window.close();
    folder.Write(kManualName, "not a PDF");
    screen.dialogs.Answer(vbNo);
    mnuHelpContents_Click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Adober Reader Not Found !");
}

}  // namespace
}  // namespace qv
