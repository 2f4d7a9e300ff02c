#pragma once
// Stand-ins the fuzz targets install instead of the screen and the wall clock:
// every box answers its default button, and time moves only when it is read,
// so time limits run out after a bounded number of polls.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "app/screen.h"
#include "platform/clock.h"
#include "platform/devices.h"

namespace qv::fuzz {

// A fresh, empty program folder `base`.<pid>, with `sub` inside when given;
// QVKWN_HOME points at it. A run that ends removes it; after a finding it
// stays to be looked at.
inline std::string MakeProgramFolder(const std::string& base, const std::string& sub = "") {
    static std::string made;
    const std::string folder = base + "." + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(sub.empty() ? folder : folder + "/" + sub);
    ::setenv("QVKWN_HOME", folder.c_str(), 1);
    if (made.empty()) {
        made = folder;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
    }
    return folder;
}

// The whole of a file written or read as bytes; a file that cannot be read
// reads as empty. Plain system calls: a stream's buffer would be one more
// large allocation per run for the sanitizer to fill.
inline void WriteFile(const std::string& path, const std::string& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return;
    for (size_t done = 0; done < bytes.size();) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}

inline std::string ReadFile(const std::string& path) {
    std::string bytes;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return bytes;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && st.st_size > 0) bytes.reserve(static_cast<size_t>(st.st_size));
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

class CountingDialogs : public Dialogs {
public:
    int MsgBox(const std::string& text, int style, const std::string&) override {
        ++boxes;
        if (verbose) std::fprintf(stderr, "box: %s\n", text.c_str());
        return DefaultAnswer(style);
    }
    InputBoxResult InputBox(const std::string&, const std::string&, const std::string& defaultText) override {
        return {defaultText, false};
    }
    void Beep() override {}
    std::optional<std::string> OpenFile(const FileDialogRequest&) override { return std::nullopt; }
    std::optional<std::string> SaveFile(const FileDialogRequest&) override { return std::nullopt; }

    // Boxes shown since the last reset; nothing else is kept.
    int boxes = 0;
    // QV_FUZZ_VERBOSE set: each box's text goes to stderr (to follow a finding).
    bool verbose = std::getenv("QV_FUZZ_VERBOSE") != nullptr;
};

class TickingClock : public Clock {
public:
    explicit TickingClock(double tickSeconds) : tick_(tickSeconds) {}
    void PumpEvents() override { now_ += tick_; }
    void SleepMs(int ms) override { now_ += ms > 0 ? ms / 1000.0 : 0.0; }
    double SecondsSinceMidnight() override { return 36000.0 + Read(); }
    DateTime Now() override { return {2026, 12, 14, 10, 0, 0}; }
    double MonotonicSeconds() override { return 1000.0 + Read(); }
    void Reset() { now_ = 0; }

private:
    double Read() { return now_ += tick_; }
    double tick_;
    double now_ = 0;
};

}  // namespace qv::fuzz
