#pragma once
// The QB710 board on its serial line: takes the host's bytes, finds frames
// (0x80 + address, text, 0x80 + address, 7-bit checksum), executes each
// command on the machine and answers with an acknowledge (letter, 0x03) and a
// response (letter, data), both framed. Bytes sent at a rate other than the
// board's are noise to it; the "~n" switch takes effect after the acknowledge.
// Faults can be injected for the next commands.
#include <cstdint>
#include <string>
#include <vector>

#include "sim/qb710_machine.h"

namespace qv::sim {

// Counts are numbers of upcoming commands affected; -1 means every command.
struct Qb710Faults {
    int noAnswer = 0;              // neither acknowledge nor response
    int ackOnly = 0;               // the acknowledge but no response
    int corruptChecksum = 0;       // the response's checksum is wrong
    int wrongLetter = 0;           // the response carries another letter
    int wrongLetterThenRight = 0;  // a wrong-letter response, then the right one
    int garbageBetween = 0;        // `garbage` is sent between acknowledge and response
    std::string garbage = std::string("\x13\x37\x55\x7f\x20", 5);
    int splitBytes = 0;            // replies become readable this many bytes at a time (0 whole)
};

struct OutChunk {
    int baud;           // the rate the bytes were sent at
    std::string bytes;
};

class Qb710Board {
public:
    explicit Qb710Board(int baud = 115200, int address = 1);

    // Bytes from the host, sent at hostBaud, at time `now` (seconds).
    void Receive(const std::string& bytes, int hostBaud, double now);
    // What the board has sent since the last call, in order.
    std::vector<OutChunk> TakeOutput();
    void Advance(double now) { machine_.Advance(now); }

    Qb710Machine& Machine() { return machine_; }
    Qb710Faults& Faults() { return faults_; }
    int Baud() const { return baud_; }
    void SetBaud(int baud) { baud_ = baud; }
    // Every command executed, in order, as received.
    const std::vector<std::string>& Commands() const { return commands_; }
    // Frames whose checksum was wrong (ignored by the board).
    int BadFrames() const { return badFrames_; }

    static std::string Frame(const std::string& text, int address);

private:
    void HandleCommand(const std::string& text, double now);
    static bool Take(int& counter);
    void Emit(const std::string& bytes) { out_.push_back({baud_, bytes}); }

    Qb710Machine machine_;
    Qb710Faults faults_;
    int baud_;
    int address_;
    // Frame parser.
    bool inFrame_ = false;
    bool awaitChecksum_ = false;
    std::string frame_;
    std::vector<OutChunk> out_;
    std::vector<std::string> commands_;
    int badFrames_ = 0;
};

// The rate of baud index 0..4 (9600 .. 115200).
int BaudOfIndex(int index);

}  // namespace qv::sim
