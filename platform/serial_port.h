#pragma once
// A serial port as the program's serial-port control offers it: port number,
// "9600,N,8,1" settings, RTS/DTR, bytes waiting, raw input and output. The
// program uses the termios port; tests and simulators put their own behind the
// same interface.
#include <memory>
#include <string>

namespace qv {

// Error numbers of the serial-port control.
constexpr int kCommInvalidPropertyValue = 380;   // malformed Settings text
constexpr int kCommInvalidPortNumber = 8002;     // no such port
constexpr int kCommPortAlreadyOpen = 8005;       // opened twice, or held by someone else
constexpr int kCommBaudUnsupported = 8007;
constexpr int kCommByteSizeInvalid = 8008;
constexpr int kCommHardwareNotAvailable = 8010;  // no permission to use the device
constexpr int kCommCannotSetState = 8015;
constexpr int kCommPortNotOpen = 8018;           // operation valid only while open
constexpr int kCommReadError = 8020;             // I/O failure on the device

struct SerialSettings {
    int baud = 9600;
    char parity = 'N';  // 'N', 'E' or 'O'
    int dataBits = 8;   // 7 or 8
    int stopBits = 1;   // 1 or 2
};

// Reads a Settings text such as "115200,N,8,1" (parity in either case).
// Returns 0, or kCommInvalidPropertyValue / kCommByteSizeInvalid / kCommBaudUnsupported.
int ParseSerialSettings(const std::string& text, SerialSettings& out);
std::string SerialSettingsText(const SerialSettings& s);

// Device path of port n: $QVKWN_COMn, else /dev/ttyS{n-1}. Empty for n < 1.
std::string SerialDevicePath(int portNumber);

class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Each operation returns 0 or one of the error numbers above.
    virtual int Open(int portNumber) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    virtual int PortNumber() const = 0;

    // Takes effect at once on an open port; bytes already received or queued
    // for sending are kept.
    virtual int SetSettings(const SerialSettings& settings) = 0;
    virtual SerialSettings Settings() const = 0;
    virtual int SetRts(bool on) = 0;
    virtual int SetDtr(bool on) = 0;

    // Bytes received and not yet read (0 while closed).
    virtual int InBufferCount() = 0;
    // Takes up to maxBytes received bytes (all of them when maxBytes <= 0);
    // never waits.
    virtual int Input(std::string& bytes, int maxBytes = 0) = 0;
    // Sends all the bytes.
    virtual int Output(const std::string& bytes) = 0;
    // Waits at most timeoutMs for a received byte; true when one is waiting.
    // Lets polling loops sleep in the kernel instead of spinning.
    virtual bool WaitForInput(int timeoutMs) { (void)timeoutMs; return InBufferCount() > 0; }
    // True when received bytes wait to be read. A port that takes in what has
    // arrived on each wake-up of WaitForInput (or Input) answers from what it
    // holds, without asking the system; a receive loop that reads whatever
    // there is then costs one read per wake-up instead of asking for counts.
    virtual bool HasInput() { return InBufferCount() > 0; }

    // Text of the last error, for messages and logs.
    virtual std::string LastErrorText() const = 0;

    // The Settings text form.
    int SetSettingsText(const std::string& text);

    // The open device's file descriptor, for line controls this interface
    // does not carry (modem status, break, flow control); -1 when there is
    // none (closed, or a port that is no system device).
    virtual int NativeHandle() const { return -1; }
};

// The port over the operating system's terminal interface.
std::unique_ptr<SerialPort> CreateSystemSerialPort();

}  // namespace qv
