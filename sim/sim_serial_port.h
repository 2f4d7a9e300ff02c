#pragma once
// A serial port wired straight to an in-process QB710 board. Time comes from
// the installed Clock, so tests drive it with TestClock. The port knows the
// board's rate: bytes sent or read at another rate arrive as noise.
#include <deque>
#include <string>

#include "platform/serial_port.h"
#include "sim/qb710_board.h"

namespace qv::sim {

class SimSerialPort : public SerialPort {
public:
    explicit SimSerialPort(Qb710Board& board) : board_(board) {}

    int Open(int portNumber) override;
    void Close() override;
    bool IsOpen() const override { return open_; }
    int PortNumber() const override { return open_ ? port_ : 0; }
    int SetSettings(const SerialSettings& settings) override;
    SerialSettings Settings() const override { return settings_; }
    int SetRts(bool) override { return 0; }
    int SetDtr(bool) override { return 0; }
    int InBufferCount() override;
    int Input(std::string& bytes, int maxBytes) override;
    int Output(const std::string& bytes) override;
    std::string LastErrorText() const override { return ""; }

    // Settings changes made while open, in order (the baud probe's trail).
    const std::deque<int>& BaudTrail() const { return trail_; }
    // Bytes the port has written, all of them.
    const std::string& Written() const { return written_; }
    // Extra bytes arriving at the port as if from the line.
    // They come after whatever the board has sent so far.
    void InjectLine(const std::string& bytes);
    // Refuse the next Open with this error (0 none).
    void FailNextOpen(int error) { failOpen_ = error; }
    // The board stops listening, as a stopped process does (its machine runs
    // on): what the host sends from now on waits on the line, unread and
    // unanswered, until Resume; what the board has sent stays readable.
    void Pause() { paused_ = true; }
    // The board reads what waited for it, in order, and answers it.
    void Resume();
    // The board listens again without ever reading what waited for it (it
    // was reset, or the line was lost and came back).
    void ResumeWithoutUnheard();

private:
    void Collect();
    size_t Readable();

    Qb710Board& board_;
    bool open_ = false;
    int port_ = 0;
    int failOpen_ = 0;
    SerialSettings settings_;
    std::deque<OutChunk> pending_;
    std::deque<int> trail_;
    std::string written_;
    bool paused_ = false;
    std::deque<OutChunk> unheard_;  // sent while the board did not listen
};

}  // namespace qv::sim
