/*
 * Supplies one shared output object that turns down each request: choosing, printing and taking a
 * picture return false, and a preview does nothing.
 */
#include "platform/printer.h"

namespace qv {

namespace {
class NoOutput : public PrinterOutput {
public:
    bool ChoosePrinter() override { return false; }
    bool Print(const PrintDocument&, std::string& error) override {
        error = "No printer is installed.";
        return false;
    }
    void Preview(const PrintDocument&) override {}
    bool WorkAreaPicture(std::string&) override { return false; }
};
}  // namespace

PrinterOutput& NoPrinterOutput() {
    static NoOutput output;
    return output;
}

}  // namespace qv
