#pragma once
// The printer. Whether the system has a default printer: the Qt program
// installs a probe that asks the print system into gDevices.printerProbe;
// without one there is no printer. The pages themselves are composed by the
// program (lines of text in a font, pictures from files, page numbers) and
// only painted by the installed output, gDevices.printer.
#include <string>
#include <vector>

namespace qv {

class PrinterProbe {
public:
    virtual ~PrinterProbe() = default;
    // Reads one property of the default printer; false when that fails.
    virtual bool DefaultPrinterReadable() = 0;
};

// One item of a page, top to bottom: a line of text below the previous
// item, or a picture whose top is where the next line would go.
struct PrintItem {
    enum class Kind { Line, Picture };
    Kind kind = Kind::Line;
    std::string text;  // a line's bytes (Windows-1252), or a picture's file
    std::string font;  // a line's font; empty: the printer's own
    float size = 12;   // a line's font size in points, or a picture's scale
};

struct PrintPage {
    std::vector<PrintItem> items;
    // Printed at the bottom, in the middle; 0 for none.
    int number = 0;
};

using PrintDocument = std::vector<PrintPage>;

class PrinterOutput {
public:
    virtual ~PrinterOutput() = default;
    // The printer dialog, without the print-to-file box and the selection
    // choice; false when the operator cancels.
    virtual bool ChoosePrinter() = 0;
    // Prints the pages as one job. A failure aborts the job (nothing half
    // printed is left queued) and returns false with its text.
    virtual bool Print(const PrintDocument& pages, std::string& error) = 0;
    // Shows the pages in a preview window.
    virtual void Preview(const PrintDocument& pages) = 0;
    // The work area's picture as the bytes of a BMP file; false when there
    // is none to take.
    virtual bool WorkAreaPicture(std::string& bmp) = 0;
};

// Without a printer: nothing to choose, print or take.
PrinterOutput& NoPrinterOutput();

}  // namespace qv
