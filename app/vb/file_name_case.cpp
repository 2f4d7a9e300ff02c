/*
 * Upper-cases a file name byte by byte without breaking its UTF-8 characters, whose bytes lie
 * outside a-z.
 */
#include "app/vb/file_name_case.h"

#include "app/vb/vb.h"

namespace qv::vb {

std::string UCaseFileName(const std::string& s) {
    if (!IsUtf8Text(s)) return UCase(s);
    std::string out = s;
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

}  // namespace qv::vb
