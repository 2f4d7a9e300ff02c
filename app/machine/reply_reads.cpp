#include "app/machine/reply_reads.h"

#include <algorithm>

namespace qv {

ReplyReads::Read::Read(ReplyReads& reads) : reads_(reads), mine_(reads.replies_.size()) {
    reads_.replies_.emplace_back();
}

ReplyReads::Read::~Read() { reads_.replies_.pop_back(); }

bool ReplyReads::Read::Receive(const std::string& bytes) {
    std::string& received = reads_.received_;
    const size_t room = reads_.capacity_ - std::min(received.size(), reads_.capacity_);
    received += bytes.substr(0, room);
    reads_.HandOut(mine_);
    return HasReply();
}

bool ReplyReads::Read::HasReply() const { return reads_.replies_[mine_].has_value(); }

std::string ReplyReads::Read::Reply() {
    std::optional<std::string>& own = reads_.replies_[mine_];
    if (own) return *own;
    for (size_t k = 0; k < mine_; ++k)
        if (!reads_.replies_[k]) return "";
    std::string reply;
    reply.swap(reads_.received_);
    return reply;
}

void ReplyReads::HandOut(size_t mine) {
    for (size_t k = 0; k <= mine; ++k) {
        if (replies_[k]) continue;
        const size_t whole = length_(received_);
        if (whole == 0) return;
        const size_t length = k < mine ? whole : received_.size();
        replies_[k] = received_.substr(0, length);
        received_.erase(0, length);
    }
}

}  // namespace qv
