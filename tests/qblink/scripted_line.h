#pragma once
// A serial line in place of Siolink for Qblink's tests: bytes arrive when the
// test clock reaches their time, what the library writes is recorded and
// handed to simulated boards at the port's rate, and single calls can be
// made to fail. Installed for its lifetime, with the library's state reset.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "libs/qblink/sio_imports.h"
#include "libs/qblink/timing.h"
#include "sim/qb710_board.h"

namespace qblink::test {

class ScriptedLine {
public:
    explicit ScriptedLine(int32_t port = 1);
    ~ScriptedLine();
    ScriptedLine(const ScriptedLine&) = delete;
    ScriptedLine& operator=(const ScriptedLine&) = delete;

    // A board on the line: it hears what is written at its rate and answers.
    qv::sim::Qb710Board& AddBoard(int baud, int address);

    // Bytes the device side sends now, or once `delayMs` more have passed.
    void Arrive(const std::string& bytes, double delayMs = 0);
    // Called on every query of the bytes waiting (to model traffic).
    void OnRxQue(std::function<void()> hook) { onRxQue_ = std::move(hook); }
    // Called with each write (to answer it).
    void OnWrite(std::function<void(const std::string&)> hook) { onWrite_ = std::move(hook); }

    void OpenDirectly(int32_t baudCode = 9);  // as if opened earlier

    // Failures for the next calls: the value each call answers instead.
    int32_t failOpen = 0;    // SioReset
    int32_t baudAnswer = 1;  // SioBaud (0 = the system refused the rate)
    int32_t failWrite = 0;   // SioPuts
    int32_t shortWrite = 0;  // SioPuts writes one byte less
    int32_t failRead = 0;    // SioGetc
    int32_t failPushBack = 0;

    // What happened.
    bool open = false;
    int32_t baudCode = -1;
    uint8_t pushedBack = 0;
    std::string written;              // every byte written, in order
    std::vector<std::string> writes;  // each write
    std::vector<std::string> calls;   // "Reset 1 2048", "Baud 7", ... in order
    std::vector<double> baudTimesMs;  // test-clock time of each SioBaud

    // Bytes arrived and not yet read (without the pushed-back byte).
    size_t Waiting();

    int32_t port;

private:
    friend struct ScriptedSio;
    struct Pending {
        double atMs;
        std::string bytes;
    };
    int32_t Check(int32_t p) const;
    void Deliver();

    std::deque<unsigned char> rx_;
    std::deque<Pending> later_;
    std::vector<std::unique_ptr<qv::sim::Qb710Board>> boards_;
    std::function<void()> onRxQue_;
    std::function<void(const std::string&)> onWrite_;
};

// Baud code 0..9 to bits per second.
int RateOfCode(int32_t code);

// Runs the library's waits on a test's clock for the guard's lifetime.
class QblinkOnClock {
public:
    explicit QblinkOnClock(qv::Clock& clock) { qblink::UseClock(&clock); }
    ~QblinkOnClock() { qblink::UseClock(nullptr); }
    QblinkOnClock(const QblinkOnClock&) = delete;
    QblinkOnClock& operator=(const QblinkOnClock&) = delete;
};

}  // namespace qblink::test
