#include "platform/printer.h"

namespace qv {

namespace {
PrinterProbe* gProbe = nullptr;
}

void SetPrinterProbe(PrinterProbe* probe) { gProbe = probe; }

bool DefaultPrinterReadable() { return gProbe != nullptr && gProbe->DefaultPrinterReadable(); }

}  // namespace qv
