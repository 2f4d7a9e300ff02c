/*
 * Plays the board's side of the serial protocol. Receive gathers bytes into frames, checks address
 * and checksum, and passes the text to HandleCommand, which runs it on the machine and answers
 * with an acknowledgement frame and then a payload frame. The counters and aimed entries in
 * faults_ can drop or spoil parts of that answer. The caller collects the output with TakeOutput.
 */
#include "sim/qb710_board.h"

namespace qv::sim {

namespace {
// A frame longer than this is noise; the parser starts over.
constexpr size_t kMaxFrame = 512;
}

int BaudOfIndex(int index) {
    static const int rates[] = {9600, 19200, 38400, 57600, 115200};
    return index >= 0 && index <= 4 ? rates[index] : 0;
}

Qb710Board::Qb710Board(int baud, int address) : baud_(baud), address_(address) {}

// A frame is the address byte, the text, the address byte again and a 7-bit sum of all of these.
// "V" for address 1 is 0x81 0x56 0x81, which sums to 344; 344 % 256 is 88, so the last byte is
// 0x58.
std::string Qb710Board::Frame(const std::string& text, int address) {
    const char a = static_cast<char>(0x80 + address);
    std::string f;
    f.push_back(a);
    f += text;
    f.push_back(a);
    unsigned sum = 0;
    for (unsigned char c : f) sum += c;
    f.push_back(static_cast<char>((sum % 256) % 128));
    return f;
}

bool Qb710Board::Take(int& counter) {
    if (counter == 0) return false;
    // A positive counter fires that many times, a negative one fires without end.
    if (counter > 0) --counter;
    return true;
}

bool Qb710Board::TakeAimed(char letter, Qb710Faults::Aimed& out) {
    for (auto it = faults_.aimed.begin(); it != faults_.aimed.end(); ++it) {
        // Only the first entry for a letter is looked at; later ones wait until it is used up.
        // With skip 2 it lets two commands pass and fires on the third.
        if (it->letter != letter) continue;
        if (it->skip > 0) {
            --it->skip;
            return false;
        }
        out = *it;
        faults_.aimed.erase(it);
        return true;
    }
    return false;
}

std::vector<OutChunk> Qb710Board::TakeOutput() {
    std::vector<OutChunk> out;
    out.swap(out_);
    return out;
}

void Qb710Board::Receive(const std::string& bytes, int hostBaud, double now) {
    machine_.Advance(now);
    // The rate is compared once per call, so a rate change made by a command here applies from the
    // next call.
    if (hostBaud != baud_) {
        // Noise at our rate: whatever frame was being read is lost.
        inFrame_ = awaitChecksum_ = false;
        frame_.clear();
        return;
    }
    const unsigned char addr = static_cast<unsigned char>(0x80 + address_);
    // Address 0 reaches every board on the line (the presence query, the
    // rate change).
    const unsigned char broadcast = 0x80;
    for (unsigned char b : bytes) {
        if (awaitChecksum_) {
            awaitChecksum_ = false;
            frame_.push_back(static_cast<char>(b));
            unsigned sum = 0;
            for (size_t i = 0; i + 1 < frame_.size(); ++i) sum += static_cast<unsigned char>(frame_[i]);
            // The stored frame has two address bytes and the checksum around the text, hence size
            // - 3: for "V" that is 4 - 3 = 1. The sum stays below 128, so a checksum byte with its
            // high bit set fails.
            if ((sum % 256) % 128 == b) HandleCommand(frame_.substr(1, frame_.size() - 3), now);
            else ++badFrames_;
            frame_.clear();
            continue;
        }
        if (!inFrame_) {
            if (b == addr || b == broadcast) {
                inFrame_ = true;
                frame_.assign(1, static_cast<char>(b));
            }
            continue;
        }
        frame_.push_back(static_cast<char>(b));
        // A frame closes with the same byte that opened it, so one opened by the broadcast address
        // must end with it as well.
        if (b == static_cast<unsigned char>(frame_[0])) {
            inFrame_ = false;
            awaitChecksum_ = true;
        } else if (frame_.size() > kMaxFrame) {
            inFrame_ = false;
            frame_.clear();
        }
    }
}

void Qb710Board::HandleCommand(const std::string& text, double now) {
    ++executed_;
    if (sink_) sink_(text);
    history_.push_back(text);
    if (history_.size() > kCommandHistory) history_.pop_front();
    Qb710Machine::Reply reply = machine_.Execute(text, now);
    Qb710Faults::Aimed aimed{};
    const bool isAimed = !text.empty() && TakeAimed(text[0], aimed);
    // An aimed entry without a payload silences the answer, but the command has already run.
    // Returning here also leaves the counters below untouched.
    if (isAimed && !aimed.payload) return;
    if (isAimed) {
        reply.payload = *aimed.payload;
        reply.paramError = false;
    }
    if (Take(faults_.noAnswer)) return;
    const std::string letter = text.empty() ? std::string(1, '\0') : text.substr(0, 1);
    Emit(Frame(letter + "\x03", address_));
    // Set after the acknowledgement is emitted; Receive then expects the host at the new rate.
    if (reply.newBaudIndex >= 0) baud_ = BaudOfIndex(reply.newBaudIndex);
    if (Take(faults_.ackOnly)) return;
    if (Take(faults_.garbageBetween)) Emit(faults_.garbage);
    std::string payload = reply.paramError ? letter + "\x0E" : reply.payload;
    // Swaps the first letter for Z, or for Y when the command was Z, so it differs from the
    // command's letter.
    const std::string wrong = (letter == "Z" ? "Y" : "Z") + (payload.empty() ? "" : payload.substr(1));
    if (Take(faults_.wrongLetterThenRight)) Emit(Frame(wrong, address_));
    if (Take(faults_.wrongLetter)) payload = wrong;
    std::string frame = Frame(payload, address_);
    // Adding 1 within 7 bits yields a different value each time; 127 wraps to 0.
    if (Take(faults_.corruptChecksum)) frame.back() = static_cast<char>((frame.back() + 1) & 0x7F);
    Emit(frame);
}

}  // namespace qv::sim
