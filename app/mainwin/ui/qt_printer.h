#pragma once
// The printer for the Qt program: the print system's default printer (or
// the one chosen in the printer dialog), the print preview window, and the
// work area's picture. It paints the pages the program composed: each line
// below the previous one at a pitch of its font size, squeezed when a page
// holds more than fits; a picture at a quarter of the page's width; the page
// number at the bottom in the middle.
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <memory>

#include "platform/printer.h"

class QWidget;

namespace qv {

class QtCanvas;

// Paints the pages on a printer or into a preview; false when the device
// refused a page.
bool PaintPages(QPrinter& printer, const PrintDocument& pages);

class QtPrinterOutput : public PrinterOutput {
public:
    QtPrinterOutput(QWidget* parent, QtCanvas* workArea);
    ~QtPrinterOutput() override;
    bool ChoosePrinter() override;
    bool Print(const PrintDocument& pages, std::string& error) override;
    void Preview(const PrintDocument& pages) override;
    bool WorkAreaPicture(std::string& bmp) override;

    // The printer the jobs go to (tests point it at a PDF file).
    QPrinter& printer() { return *printer_; }
    QPrintPreviewDialog* preview() const { return preview_; }

private:
    QWidget* parent_;
    QtCanvas* workArea_;
    std::unique_ptr<QPrinter> printer_;
    QPointer<QPrintPreviewDialog> preview_;
    PrintDocument previewPages_;
};

// Whether the print system has a default printer.
class QtPrinterProbe : public PrinterProbe {
public:
    bool DefaultPrinterReadable() override;
};

}  // namespace qv
