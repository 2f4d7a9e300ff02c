#include "app/mainwin/printer.h"

#include <gtest/gtest.h>

#include "platform/printer.h"

namespace qv {
namespace {

class FixedPrinter : public PrinterProbe {
public:
    explicit FixedPrinter(bool readable) : readable_(readable) {}
    bool DefaultPrinterReadable() override { return readable_; }

private:
    bool readable_;
};

TEST(PrinterProbeTest, MapsToBoolean) {
    EXPECT_EQ(IsPrinterInstalled(), 0);  // no probe installed: no printer
    FixedPrinter yes(true), no(false);
    SetPrinterProbe(&yes);
    EXPECT_EQ(IsPrinterInstalled(), -1);
    SetPrinterProbe(&no);
    EXPECT_EQ(IsPrinterInstalled(), 0);
    SetPrinterProbe(nullptr);
}

}  // namespace
}  // namespace qv
