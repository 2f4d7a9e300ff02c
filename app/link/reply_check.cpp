#include "app/link/reply_check.h"

#include <cstdlib>
#include <limits>

namespace qv {

namespace {

bool IsInteger(const std::string& field, bool allowSign, int32_t* value) {
    size_t i = allowSign && !field.empty() && field[0] == '-' ? 1 : 0;
    if (field.size() <= i || field.size() - i > 10) return false;
    for (size_t k = i; k < field.size(); ++k)
        if (field[k] < '0' || field[k] > '9') return false;
    const long long v = std::strtoll(field.c_str(), nullptr, 10);
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return false;
    if (value) *value = static_cast<int32_t>(v);
    return true;
}

bool HasLetter(const std::string& reply, char letter) {
    return !reply.empty() && (reply[0] == letter || reply[0] == letter + ('a' - 'A'));
}

}  // namespace

bool IsCounterReply(const std::string& reply) {
    if (!HasLetter(reply, 'E')) return false;
    int fields = 0;
    size_t start = 1;
    for (;;) {
        const size_t comma = reply.find(',', start);
        const std::string field = reply.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (!IsInteger(field, true, nullptr)) return false;
        ++fields;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return fields == 4 || fields == 5;
}

bool ReadStatusReply(const std::string& reply, int32_t& status) {
    if (!HasLetter(reply, 'S')) return false;
    return IsInteger(reply.substr(1), false, &status);
}

}  // namespace qv
