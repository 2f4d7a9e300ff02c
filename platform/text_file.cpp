#include "platform/text_file.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/large_buffers.h"
#include "platform/paths.h"
#include "platform/posix_io.h"
#include "platform/vb_errors.h"

namespace qv {
namespace {

void SetError(FileError* error, int err) {
    if (error) *error = FileErrorFromErrno(err, vb::kErrFileNotFound);
}

}  // namespace

bool ReadTextFile(const std::string& path, std::string& bytes, FileError* error) {
    std::string real = ResolvePath(path);
    // Non-blocking open: a FIFO with no writer must not hold the program here.
    int fd = ::open(real.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, errno);
        return false;
    }
    // Only plain files are text files: a device or pipe named by a setup or
    // pointer file could otherwise be read for ever.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        if (error) *error = FileErrorOf(vb::kErrPathFileAccess);
        ::close(fd);
        return false;
    }
    // Read straight into a buffer of the file's size: a program of millions
    // of lines is not copied again and again while it grows. A file that
    // grows meanwhile is read on to its end.
    bytes.clear();
    size_t size = st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0;
    bytes.reserve(size + 1);
    UseLargePages(bytes.data(), bytes.capacity());
    bytes.resize(size + 1);
    size_t have = 0;
    for (;;) {
        if (have == bytes.size()) bytes.resize(bytes.size() * 2);
        ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetError(error, errno);
            ::close(fd);
            bytes.clear();
            return false;
        }
        if (n == 0) break;
        have += static_cast<size_t>(n);
    }
    bytes.resize(have);
    ::close(fd);
    return true;
}

size_t LineEndAt(std::string_view text, size_t from) {
    // A plain look at each character: find_first_of asks a library search
    // of the two line-end characters for every character, which costs a
    // million-line program's load more than all else it does per line.
    for (size_t i = from; i < text.size(); ++i)
        if (text[i] == '\r' || text[i] == '\n') return i;
    return text.size();
}

size_t NextLineStart(std::string_view text, size_t end) {
    if (end >= text.size()) return text.size();
    return end + (text.compare(end, 2, "\r\n") == 0 ? 2 : 1);
}

int32_t LineOfPosition(std::string_view text, int64_t position) {
    const size_t stop = static_cast<size_t>(std::clamp<int64_t>(position, 0, static_cast<int64_t>(text.size())));
    int32_t line = 0;
    for (size_t end = LineEndAt(text, 0); end < stop; end = LineEndAt(text, NextLineStart(text, end))) {
        // A CR LF split by the position: the line has not ended yet.
        if (NextLineStart(text, end) > stop) break;
        ++line;
    }
    return line;
}

std::vector<std::string> SplitLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find_first_of("\r\n", start);
        if (end == std::string::npos) {
            lines.emplace_back(bytes, start);  // an unfinished last line
            break;
        }
        lines.emplace_back(bytes, start, end - start);
        start = end + 1;
        if (bytes[end] == '\r' && start < bytes.size() && bytes[start] == '\n') ++start;
    }
    return lines;
}

bool ReadTextLines(const std::string& path, std::vector<std::string>& lines, FileError* error) {
    std::string bytes;
    if (!ReadTextFile(path, bytes, error)) return false;
    lines = SplitLines(bytes);
    return true;
}

std::string JoinLinesCrLf(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

bool HasOnlyCrLfLineEnds(std::string_view bytes) {
    const char* const begin = bytes.data();
    const char* const end = begin + bytes.size();
    for (const char* p = begin;;) {
        const void* found = std::memchr(p, '\n', static_cast<size_t>(end - p));
        const char* lf = found ? static_cast<const char*>(found) : end;
        if (lf != end && (lf == begin || lf[-1] != '\r')) return false;
        // A CR may stand only right in front of an LF.
        const char* crLimit = lf == end ? end : lf - 1;
        if (std::memchr(p, '\r', static_cast<size_t>(crLimit - p))) return false;
        if (lf == end) return true;
        p = lf + 1;
    }
}

std::string WithCrLfLineEnds(std::string&& bytes) {
    if (HasOnlyCrLfLineEnds(bytes)) return std::move(bytes);
    return WithCrLfLineEnds(static_cast<const std::string&>(bytes));
}

std::string WithCrLfLineEnds(const std::string& bytes) {
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 32);
    for (size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

bool AppendTextLines(const std::string& path, const std::vector<std::string>& lines, FileError* error,
                     NameCase nameCase) {
    std::string real = ResolvePath(path, nameCase);
    int fd = ::open(real.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        SetError(error, errno);
        return false;
    }
    const bool written = WriteAll(fd, JoinLinesCrLf(lines));
    if (!written) SetError(error, errno);
    ::close(fd);
    return written;
}

}  // namespace qv
