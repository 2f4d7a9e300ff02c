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
