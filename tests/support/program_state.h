#pragma once

#include <string>

namespace qv::test {

// Puts every program-wide value back to its start-of-program value, as a
// fresh process would have it: each subsystem's state.h instance and the
// platform's (the mouse pointer, which the installed pointer view is told
// about, and the key table). The views and devices installed in gScreen and
// gDevices stay: their scoped owners put the previous ones back. Tests call
// it before arranging their machine.
void ResetProgramState();

// The program runs on as it did before a termination signal, for a test's
// next case: what EndOnSignal set (the end asked for, the exit under way, a
// board taken as silent since) is cleared, and nothing else.
void ForgetTheSignal();

// The system asks the program to end with `signal` (SIGTERM, SIGHUP, SIGINT,
// SIGQUIT, ...): the signal is raised for real, caught, and taken from the
// pipe as the program takes it between events, and the end begins
// (EndOnSignal). The signals' default actions are back afterwards. Returns
// what went wrong on the way, empty when the end began; the caller checks it
// (the fuzz targets link this file, so it reports without a test framework).
[[nodiscard]] std::string SignalTheProgram(int signal);

// The end signals' default actions back, so that a test program that hangs
// still ends at a signal.
void EndSignalsAtTheirDefaults();

// While it lives, `hook` takes the program's end at a signal in place of the
// hook installed; afterwards that hook is back and the end signals are at
// their defaults.
class EndSignalHook {
public:
    explicit EndSignalHook(void (*hook)());
    ~EndSignalHook();
    EndSignalHook(const EndSignalHook&) = delete;
    EndSignalHook& operator=(const EndSignalHook&) = delete;

private:
    void (*previous_)();
};

}  // namespace qv::test
