#pragma once
// Whether the system has a default printer. The Qt program installs a probe
// that asks the print system into gDevices.printerProbe; without one there is
// no printer.
namespace qv {

class PrinterProbe {
public:
    virtual ~PrinterProbe() = default;
    // Reads one property of the default printer; false when that fails.
    virtual bool DefaultPrinterReadable() = 0;
};

}  // namespace qv
