#pragma once
// A program-wide flag or code raised for the life of a scope and brought down
// (to 0) on every way out of it: the command that raised it cannot leave it
// up, whichever return ends it.

namespace qv {

template <class T>
class ScopedFlag {
public:
    ScopedFlag(T& flag, T raised) : flag_(flag) { flag_ = raised; }
    ~ScopedFlag() { flag_ = T{}; }
    ScopedFlag(const ScopedFlag&) = delete;
    ScopedFlag& operator=(const ScopedFlag&) = delete;

private:
    T& flag_;
};

}  // namespace qv
