#pragma once
// The reads of a spindle drive's replies, which come back in the order their
// requests went out. A read lets a waiting end in (LetEndSignalIn), and the
// end's stop sends its own requests and reads their replies while the reply
// the first read waits for is still to come, or half come: that reply is the
// first to complete, and it is kept for the read that waits for it; the
// end's reads take the ones after it.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace qv {

class ReplyReads {
public:
    // The length of the whole reply the bytes begin with; 0 while it has not
    // all come.
    using ReplyLength = size_t (*)(const std::string& bytes);
    // `capacity`: the bytes kept that no read has taken yet, at most.
    ReplyReads(ReplyLength length, size_t capacity) : length_(length), capacity_(capacity) {}

    // One read, from its start to the end of its scope. Reads nest: one
    // begun inside another's wait ends before it.
    class Read {
    public:
        explicit Read(ReplyReads& reads);
        ~Read();
        Read(const Read&) = delete;
        Read& operator=(const Read&) = delete;

        // Takes bytes received from the port, and hands the whole replies
        // received to the reads under way, earliest first, up to this one,
        // which takes everything received with its own. True once it has
        // its reply.
        bool Receive(const std::string& bytes);
        // A read begun inside this one's wait has handed it its reply.
        bool HasReply() const;
        // Bytes received that no read has taken yet.
        size_t Waiting() const { return reads_.received_.size(); }
        // Its reply; given up on before that came, what has come of it,
        // unless an earlier read still waits for its own, which comes first.
        std::string Reply();

    private:
        ReplyReads& reads_;
        size_t mine_;
    };

private:
    void HandOut(size_t mine);

    ReplyLength length_;
    size_t capacity_;
    // Bytes received that no read has taken yet.
    std::string received_;
    // The reads under way, the first (outermost) first: each one's reply
    // once it has been handed over.
    std::vector<std::optional<std::string>> replies_;
};

}  // namespace qv
