#pragma once
// The QB710 board on its serial line: takes the host's bytes, finds frames
// (0x80 + address, text, 0x80 + address, 7-bit checksum), executes each
// command on the machine and answers with an acknowledge (letter, 0x03) and a
// response (letter, data), both framed. Bytes sent at a rate other than the
// board's are noise to it; the "~n" switch takes effect after the acknowledge.
// Faults can be injected for the next commands.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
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

    // Faults aimed at one command letter: the reply to the (skip + 1)-th next
    // command beginning with `letter` gets `payload` as its response (framed
    // correctly), or no answer at all when `payload` is empty. Entries for the
    // same letter apply one after the other.
    struct Aimed {
        char letter;
        int skip;
        std::optional<std::string> payload;
    };
    std::deque<Aimed> aimed;
    void Aim(char letter, std::string payload, int skip = 0) { aimed.push_back({letter, skip, std::move(payload)}); }
    void AimSilence(char letter, int skip = 0) { aimed.push_back({letter, skip, std::nullopt}); }
};

// How many of the latest commands the board remembers (a board serving a long
// run executes thousands a second; a log sink takes them all).
inline constexpr size_t kCommandHistory = 1000;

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
    // The latest commands executed (at most kCommandHistory), oldest first,
    // as received.
    std::vector<std::string> Commands() const { return {history_.begin(), history_.end()}; }
    // How many commands were executed in all.
    uint64_t CommandCount() const { return executed_; }
    // Receives every command as it is executed (nullptr: none).
    void SetCommandSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
    const std::function<void(const std::string&)>& CommandSink() const { return sink_; }
    // Frames whose checksum was wrong (ignored by the board).
    int BadFrames() const { return badFrames_; }

    static std::string Frame(const std::string& text, int address);

private:
    void HandleCommand(const std::string& text, double now);
    static bool Take(int& counter);
    // The aimed fault for this command, taken from the list; false when none.
    bool TakeAimed(char letter, Qb710Faults::Aimed& out);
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
    std::deque<std::string> history_;
    uint64_t executed_ = 0;
    std::function<void(const std::string&)> sink_;
    int badFrames_ = 0;
};

// The rate of baud index 0..4 (9600 .. 115200).
int BaudOfIndex(int index);

}  // namespace qv::sim
