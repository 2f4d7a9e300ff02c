/*
 * Carries bytes between the host's port calls and the board. Output hands them straight to the
 * board, while reads first advance the board to the clock's present time and queue what it sent.
 * Each queued chunk keeps the rate it was sent at, which Input compares with the port's own.
 */
#include "sim/sim_serial_port.h"

#include <algorithm>

#include "platform/clock.h"

namespace qv::sim {

int SimSerialPort::Open(int portNumber) {
    if (open_) return kCommPortAlreadyOpen;
    if (portNumber < 1) return kCommInvalidPortNumber;
    if (failOpen_) {
        int e = failOpen_;
        // The error is used up here, so the Open after the refused one can succeed.
        failOpen_ = 0;
        return e;
    }
    open_ = true;
    port_ = portNumber;
    pending_.clear();
    return 0;
}

void SimSerialPort::Close() {
    open_ = false;
    pending_.clear();
    unheard_.clear();
}

int SimSerialPort::SetSettings(const SerialSettings& settings) {
    settings_ = settings;
    if (open_) trail_.push_back(settings.baud);
    return 0;
}

void SimSerialPort::Collect() {
    board_.Advance(GetClock().MonotonicSeconds());
    for (auto& chunk : board_.TakeOutput())
        if (!chunk.bytes.empty()) pending_.push_back(std::move(chunk));
}

// Only the bytes of the first chunk are visible: bytes the board sent at a
// new rate are read with whatever rate the port has by then.
size_t SimSerialPort::Readable() {
    if (!open_) return 0;
    Collect();
    if (pending_.empty()) return 0;
    size_t n = pending_.front().bytes.size();
    int split = board_.Faults().splitBytes;
    // With splitBytes 4, a 10-byte chunk is read as 4, 4 and 2 bytes.
    if (split > 0) n = std::min(n, static_cast<size_t>(split));
    return n;
}

void SimSerialPort::InjectLine(const std::string& bytes) {
    Collect();
    pending_.push_back({settings_.baud, bytes});
}

int SimSerialPort::InBufferCount() { return static_cast<int>(Readable()); }

int SimSerialPort::Input(std::string& bytes, int maxBytes) {
    bytes.clear();
    if (!open_) return kCommPortNotOpen;
    size_t n = Readable();
    if (maxBytes > 0) n = std::min(n, static_cast<size_t>(maxBytes));
    if (n == 0) return 0;
    OutChunk& chunk = pending_.front();
    bytes = chunk.bytes.substr(0, n);
    // Noise keeps the byte count and loses the contents.
    if (chunk.baud != settings_.baud) bytes.assign(n, '\xFF');
    chunk.bytes.erase(0, n);
    if (chunk.bytes.empty()) pending_.pop_front();
    return 0;
}

int SimSerialPort::Output(const std::string& bytes) {
    if (!open_) return kCommPortNotOpen;
    written_ += bytes;
    if (paused_) {
        // The rate is kept with the bytes, as the host may change its settings before Resume
        // delivers them.
        unheard_.push_back({settings_.baud, bytes});
        return 0;
    }
    board_.Receive(bytes, settings_.baud, GetClock().MonotonicSeconds());
    return 0;
}

void SimSerialPort::ResumeWithoutUnheard() {
    // With the queue emptied first, Resume has nothing to deliver and only ends the pause.
    unheard_.clear();
    Resume();
}

void SimSerialPort::Resume() {
    paused_ = false;
    while (!unheard_.empty()) {
        board_.Receive(unheard_.front().bytes, unheard_.front().baud, GetClock().MonotonicSeconds());
        unheard_.pop_front();
    }
}

}  // namespace qv::sim
