#pragma once
// The clock, ports and devices the program talks through: one pointer each,
// set to the system's own until something else is installed. The program
// fills gDevices once in main.cpp; a test puts its fake into one slot for its
// own lifetime and the previous occupant back afterwards.
namespace qv {

class Clock;
class DeviceChannel;
class EncoderBoard;
class HidDevice;
class PrinterOutput;
class PrinterProbe;
class ProgramStarter;
class SerialPort;

// The system's own: the wall clock (no window events to pump), the terminal
// port, hidapi, the device file of the older cards, and no printer.
Clock& SystemClock();
SerialPort& SystemSerialPort();
SerialPort& SystemSpindleSerialPort();
HidDevice& SystemHidDevice();
DeviceChannel& SystemDeviceChannel();
PrinterProbe& NoPrinter();
PrinterOutput& NoPrinterOutput();
// The encoder board's library from the program folder (platform/encoder_board.h).
EncoderBoard& OdolinkLibrary();
ProgramStarter& SystemProgramStarter();

struct Devices {
    Clock* clock = &SystemClock();
    // MSComm1, the main window's serial control of the controller link.
    SerialPort* MSComm1 = &SystemSerialPort();
    // MSComm2, the main window's second serial control: the spindle drive.
    SerialPort* MSComm2 = &SystemSpindleSerialPort();
    // The controller board on USB.
    HidDevice* hidDevice = &SystemHidDevice();
    // The older cards' character device "VXKEN   ".
    DeviceChannel* deviceChannel = &SystemDeviceChannel();
    PrinterProbe* printerProbe = &NoPrinter();
    // Paints the program's pages on the printer and in the preview.
    PrinterOutput* printer = &NoPrinterOutput();
    // Starts our own small programs (osprobe).
    ProgramStarter* programStarter = &SystemProgramStarter();
    // The Pelorin encoder board's library Odolink.
    EncoderBoard* encoderBoard = &OdolinkLibrary();
};

extern Devices gDevices;

// Shorthands for the installed ones.
inline Clock& GetClock() { return *gDevices.clock; }
inline SerialPort& MSComm1() { return *gDevices.MSComm1; }
inline SerialPort& MSComm2() { return *gDevices.MSComm2; }
inline HidDevice& GetHidDevice() { return *gDevices.hidDevice; }
inline DeviceChannel& GetDeviceChannel() { return *gDevices.deviceChannel; }

}  // namespace qv
