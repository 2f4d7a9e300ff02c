#include "app/mainwin/printer.h"

#include "platform/printer.h"

namespace qv {

int16_t IsPrinterInstalled() { return DefaultPrinterReadable() ? -1 : 0; }

}  // namespace qv
