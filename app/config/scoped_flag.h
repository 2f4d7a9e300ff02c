#pragma once
// A program-wide flag or code raised for the life of a scope and put back as
// it was found on every way out of it: the command that raised it cannot
// leave it up, whichever return ends it, and a command run inside another's
// (a return to start inside the jog window's own operation) leaves the outer
// one's value behind.

namespace qv {

template <class T>
class ScopedFlag {
public:
    ScopedFlag(T& flag, T raised) : flag_(flag), found_(flag) { flag_ = raised; }
    // Only puts the value back: whatever the scope sets it to meanwhile.
    explicit ScopedFlag(T& flag) : flag_(flag), found_(flag) {}
    ~ScopedFlag() { flag_ = found_; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    T& flag_;
    T found_;
};

}  // namespace qv
