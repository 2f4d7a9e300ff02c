/*
 * Passes on the printer probe's answer as a VB truth value.
 */
#include "app/mainwin/printer.h"

#include "platform/devices.h"
#include "platform/printer.h"

namespace qv {

int16_t IsPrinterInstalled() { return gDevices.printerProbe->DefaultPrinterReadable() ? -1 : 0; }

}  // namespace qv
