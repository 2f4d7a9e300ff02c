/*
 * Converts between Windows-1252 bytes and Qt strings, one byte for each UTF-16 unit. Both
 * directions share the table kHigh, so every byte decoded here encodes back to itself.
 */
#include "app/ui/windows1252.h"

namespace qv {
namespace {

// 0x80..0x9F; 0 where the code page leaves the byte undefined (kept as the C1 control).
constexpr char16_t kHigh[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

char16_t Decode(unsigned char b) {
    if (b >= 0x80 && b <= 0x9F && kHigh[b - 0x80] != 0) return kHigh[b - 0x80];
    return b;
}

}  // namespace

QString FromWindows1252(const std::string& bytes) {
    QString out;
    out.reserve(static_cast<qsizetype>(bytes.size()));
    // Where char is signed, bytes from 0x80 up are negative; the cast brings them back to
    // 128..255.
    for (char c : bytes) out.append(QChar(Decode(static_cast<unsigned char>(c))));
    return out;
}

std::string ToWindows1252(const QString& text) {
    std::string out;
    out.reserve(static_cast<size_t>(text.size()));
    for (QChar ch : text) {
        char16_t u = ch.unicode();
        char b = '?';
        // These code points equal their byte. U+0080 does not pass, as byte 0x80 means U+20AC, and
        // becomes '?' like any character without a byte; U+0081 passes.
        if (u < 0x100 && (u < 0x80 || u > 0x9F || kHigh[u - 0x80] == 0)) {
            b = static_cast<char>(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == u && u != 0) b = static_cast<char>(0x80 + i);
        }
        out += b;
    }
    return out;
}

}  // namespace qv
