#pragma once
// The print dialog and the printer for tests: the dialog's showings, and the
// pages the program hands to the printer and the preview.
#include <string>
#include <vector>

#include "app/mainwin/print_view.h"
#include "platform/printer.h"

namespace qv::test {

class RecordingPrintDialogView : public PrintDialogView {
public:
    void Show(PrintDialog&) override { ++shown; }
    void Hide() override { ++hidden; }
    void Unload() override { ++unloaded; }
    int shown = 0, hidden = 0, unloaded = 0;
};

class RecordingPrinter : public PrinterOutput {
public:
    bool ChoosePrinter() override {
        ++chosen;
        return choose;
    }
    bool Print(const PrintDocument& pages, std::string& error) override {
        printed.push_back(pages);
        error = failure;
        return failure.empty();
    }
    void Preview(const PrintDocument& pages) override { previewed.push_back(pages); }
    bool WorkAreaPicture(std::string& bmp) override {
        bmp = picture;
        return !picture.empty();
    }
    bool choose = true;           // the printer dialog's answer
    std::string failure;          // a failing job's text
    std::string picture = "BM";   // the work area's bytes; empty: none
    int chosen = 0;
    std::vector<PrintDocument> printed, previewed;
};

}  // namespace qv::test
