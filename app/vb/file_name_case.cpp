#include "app/vb/file_name_case.h"

#include "app/vb/vb.h"

namespace qv::vb {

bool IsUtf8Text(std::string_view s) {
    bool wide = false;
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        size_t more = 0;
        if (b < 0x80) more = 0;
        else if (b >= 0xC2 && b <= 0xDF) more = 1;
        else if (b >= 0xE0 && b <= 0xEF) more = 2;
        else if (b >= 0xF0 && b <= 0xF4) more = 3;
        else return false;
        if (i + more >= s.size() && more > 0) return false;
        for (size_t k = 1; k <= more; ++k)
            if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return false;
        wide = wide || more > 0;
        i += more + 1;
    }
    return wide;
}

std::string UCaseFileName(const std::string& s) {
    if (!IsUtf8Text(s)) return UCase(s);
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace qv::vb
