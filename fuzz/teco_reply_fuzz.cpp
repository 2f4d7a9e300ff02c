// Arbitrary bytes as what a TECO 7300CV drive sends back.
// As one reply: a value comes only from a whole read reply of slave 1 with a
// good CRC, and an exception text only from a reply of at least five bytes
// whose function byte carries the exception bit; the length of the whole
// reply the bytes begin with is that of a whole reply, which the bytes up to
// its end still make and one byte fewer do not.
// As the drive's stream, read through the reply book the drive's reads share
// (ReplyReads, with the TECO's reply length): the end of the input chooses
// the book's capacity and what the reads do, step by step: a read begins
// inside the innermost one's wait (an end let in, four deep at most),
// receives the next bytes of the stream (the front of the input), or ends,
// taking its reply. Every byte the book takes comes out once and in order,
// each reply handed to a read still waiting is one whole reply, and the book
// never keeps more than its capacity.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/machine/reply_reads.h"
#include "app/machine/teco_frames.h"

namespace {

using namespace qv;

void CheckOneReply(const uint8_t* data, size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    if (const auto v = TecoReadValue(reply)) {
        if (size < 7 || data[0] != 1 || data[1] != 3 || data[2] != 2) std::abort();
        if (Teco7300_CRC16(reply.substr(0, 5)) != reply.substr(5, 2)) std::abort();
        if (*v != (data[3] << 8 | data[4])) std::abort();
    }
    const std::string text = TecoExceptionText(reply);
    if (!text.empty() && (size < 5 || data[1] <= 0x80)) std::abort();
    if (text.empty() && size >= 5 && data[1] > 0x80) std::abort();

    const size_t whole = TecoReplyLength(reply);
    if (whole != 0) {
        if (whole < 5 || whole > size) std::abort();
        if (TecoReplyLength(reply.substr(0, whole)) != whole) std::abort();
        if (TecoReplyLength(reply.substr(0, whole - 1)) != 0) std::abort();
    }
}

constexpr size_t kDeepest = 4;

class BookRun {
public:
    explicit BookRun(size_t capacity) : capacity_(capacity), book_(TecoReplyLength, capacity) {}

    void Begin() {
        reads_.push_back(std::make_unique<ReplyReads::Read>(book_));
        counted_.push_back(false);
    }

    void Receive(const std::string& bytes) {
        ReplyReads::Read& read = *reads_.back();
        const size_t waiting = read.Waiting();
        const size_t room = capacity_ - std::min(waiting, capacity_);
        taken_ += bytes.substr(0, room);
        read.Receive(bytes);
        if (read.Waiting() > capacity_) std::abort();
        const size_t mine = reads_.size() - 1;
        for (size_t k = 0; k <= mine; ++k) {
            if (counted_[k] || !reads_[k]->HasReply()) continue;
            counted_[k] = true;
            const std::string reply = reads_[k]->Reply();
            // An earlier read is handed exactly its own reply; this one
            // takes everything received with it.
            if (k < mine && TecoReplyLength(reply) != reply.size()) std::abort();
            if (k == mine && (TecoReplyLength(reply) == 0 || read.Waiting() != 0)) std::abort();
            out_ += reply;
        }
    }

    void End() {
        const bool had = counted_.back();
        const std::string reply = reads_.back()->Reply();
        if (!had) out_ += reply;
        reads_.pop_back();
        counted_.pop_back();
    }

    size_t Depth() const { return reads_.size(); }

    // Ends every read still under way; then one more read takes whatever is
    // left, and all of it must have come out in order.
    void Finish() {
        while (!reads_.empty()) End();
        Begin();
        End();
        if (out_ != taken_) std::abort();
    }

private:
    size_t capacity_;
    ReplyReads book_;
    std::vector<std::unique_ptr<ReplyReads::Read>> reads_;
    std::vector<bool> counted_;
    std::string taken_;  // the bytes the book took, in stream order
    std::string out_;    // what the reads were given, in the order given
};

void ReadThroughTheBook(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    const size_t capacity = in.ConsumeBool() ? std::string::npos : in.ConsumeIntegralInRange<size_t>(0, 64);
    BookRun run(capacity);
    enum Step { Begin, Receive, End };
    while (in.remaining_bytes() > 0) {
        Step step = static_cast<Step>(in.ConsumeIntegralInRange<int>(Begin, End));
        if (step == Begin && run.Depth() == kDeepest) step = Receive;
        if (step == End && run.Depth() == 0) step = Receive;
        if (step == Receive && run.Depth() == 0) run.Begin();
        switch (step) {
            case Begin: run.Begin(); break;
            case Receive: run.Receive(in.ConsumeBytesAsString(in.ConsumeIntegralInRange<size_t>(0, 16))); break;
            case End: run.End(); break;
        }
    }
    run.Finish();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckOneReply(data, size);
    ReadThroughTheBook(data, size);
    return 0;
}
