/*
 * Runs print jobs through QtPrinterOutput with no physical printer. Two tests send composed pages
 * to a PDF: one reads the text and pixels back, the other aims at a folder that does not exist and
 * expects an error. The last starts from the print menu command and follows its dialog to the
 * preview, with the output and the window first placed in the globals.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QImage>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>

#include "app/interp/state.h"
#include "app/mainwin/print_dialog.h"
#include "app/mainwin/print_pages.h"
#include "app/mainwin/ui/print_dialog_window.h"
#include "app/mainwin/ui/qt_printer.h"
#include "platform/devices.h"
#include "tests/support/installed.h"
#include "tests/support/program_state.h"
#include "tests/support/recording_screen.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_clock.h"

namespace qv {
namespace {

PrintContent CodeAndPicture(const std::string& picture, int lines) {
    PrintContent content;
    content.choice = PrintChoice::CodeAndGraphic;
    content.title = "PART.CNC";
    content.picture = picture;
    for (int i = 1; i <= lines; ++i) content.lines.push_back("N" + std::to_string(i) + " G01 X" + std::to_string(i));
    return content;
}

TEST(QtPrinter, PrintsTheComposedPagesToAPdf) {
    test::TempFolder folder;
    // One solid colour lets a single pixel tell picture from paper.
    QImage red(400, 300, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(QString::fromStdString(folder.File("scrnpic.bmp")), "BMP"));
    QtPrinterOutput output(nullptr, nullptr);
    output.printer().setOutputFormat(QPrinter::PdfFormat);
    output.printer().setOutputFileName(QString::fromStdString(folder.File("out.pdf")));
    std::string error;
    ASSERT_TRUE(output.Print(ComposePages(CodeAndPicture(folder.File("scrnpic.bmp"), 60)), error)) << error;

    QPdfDocument pdf;
    ASSERT_EQ(pdf.load(QString::fromStdString(folder.File("out.pdf"))), QPdfDocument::Error::None);
    // Of the 60 lines, 18 go below the picture and the other 42 fill the second page.
    ASSERT_EQ(pdf.pageCount(), 2);
    const QString first = pdf.getAllText(0).text();
    const QString second = pdf.getAllText(1).text();
    // The count starts at 33: the page below the picture holds 18 lines.
    EXPECT_TRUE(first.contains("CNC PROGRAM: PART.CNC"));
    EXPECT_TRUE(first.contains("N18 G01 X18"));
    EXPECT_FALSE(first.contains("N19 G01 X19"));
    EXPECT_TRUE(second.contains("N19 G01 X19"));
    EXPECT_TRUE(second.contains("N60 G01 X60"));
    // The picture sits at a quarter of the page's width, from the top.
    const QImage page = pdf.render(0, QSize(425, 550));
    // The limits leave room for small colour shifts in rendering; alpha is checked because
    // unpainted paper can come back transparent.
    const auto isRed = [&page](int x, int y) {
        const QColor c = QColor::fromRgba(page.pixel(x, y));
        return c.alpha() > 200 && c.red() > 230 && c.green() < 40 && c.blue() < 40;
    };
    // A quarter of 425 pixels is about 106, so x = 150 lies inside the picture and x = 60 to the
    // left of it.
    EXPECT_TRUE(isRed(150, 20));
    EXPECT_FALSE(isRed(60, 20));  // left of it: paper
}

TEST(QtPrinter, AFailingJobLeavesNoFile) {
    test::TempFolder folder;
    QtPrinterOutput output(nullptr, nullptr);
    output.printer().setOutputFormat(QPrinter::PdfFormat);
    // Nothing creates this folder, so the output file cannot be opened.
    const std::string path = folder.File("no-such-folder/out.pdf");
    output.printer().setOutputFileName(QString::fromStdString(path));
    std::string error;
    EXPECT_FALSE(output.Print(ComposePages(CodeAndPicture("", 5)), error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST(QtPrinter, TheDialogPreviewsTheChosenPages) {
    test::ResetProgramState();
    test::TempFolder folder;
    test::TestClock clock;
    test::RecordingScreen screen;
    folder.Write("PART.CNC", "G00 X1, Y2\r\nG01 X3\r\n");
    gInterp.CncFilePath = folder.File("PART.CNC");
    QtPrinterOutput output(nullptr, nullptr);
    test::Installed<PrinterOutput> installed(gDevices.printer, output);
    PrintDialogWindow window;
    gScreen.printDialog = &window;
    mnuFilePrint_Click();
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), "Print Options");
    EXPECT_TRUE(window.option(0)->isChecked());
    EXPECT_EQ(window.fontSize()->currentText(), "12");
    // Typed into the edit field, as an operator would, rather than picked from the list.
    window.fontSize()->setEditText("72");
    window.previewButton()->click();
    EXPECT_FALSE(window.isVisible());
    ASSERT_NE(output.preview(), nullptr);
    EXPECT_TRUE(output.preview()->isVisible());
    auto* widget = output.preview()->findChild<QPrintPreviewWidget*>();
    ASSERT_NE(widget, nullptr);
    // Lays the pages out now, so the count does not depend on the preview having been painted.
    widget->updatePreview();
    EXPECT_EQ(widget->pageCount(), 1);
    // The typed size has to reach the dialog's own state, which still holds it after the window is
    // hidden.
    EXPECT_EQ(ThePrintDialog().cboFontSize, "72");
    ThePrintDialog().Unload();
}

}  // namespace
}  // namespace qv
