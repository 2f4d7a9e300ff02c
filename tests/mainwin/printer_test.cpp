/*
 * Checks that the printer query gives -1 when the installed probe can read the default printer,
 * and 0 when it cannot or no probe is installed.
 */
#include "app/mainwin/printer.h"

#include <gtest/gtest.h>

#include "platform/devices.h"
#include "platform/printer.h"
#include "tests/support/installed.h"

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
    {
        test::Installed installed(gDevices.printerProbe, yes);
        EXPECT_EQ(IsPrinterInstalled(), -1);
    }
    // The inner block has ended the first installation, so the two probes never overlap.
    test::Installed installed(gDevices.printerProbe, no);
    EXPECT_EQ(IsPrinterInstalled(), 0);
}

}  // namespace
}  // namespace qv
