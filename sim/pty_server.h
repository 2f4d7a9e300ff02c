#pragma once
// Serves a QB710 board on a pseudo-terminal: the host opens the slave side as
// its serial port. The board hears the host only when the host's port is set
// to the board's rate.
#include <mutex>
#include <string>

#include "sim/qb710_board.h"

namespace qv::sim {

double SteadySeconds();

class PtyServer {
public:
    explicit PtyServer(Qb710Board& board) : board_(board) {}
    ~PtyServer();
    PtyServer(const PtyServer&) = delete;
    PtyServer& operator=(const PtyServer&) = delete;

    // Creates the pseudo-terminal; false and the reason when it cannot.
    bool Open(std::string* error);
    // Closes the pseudo-terminal: the host's line hangs up, as when the
    // board's process is killed. Poll fails from then on.
    void Close();
    const std::string& SlavePath() const { return slavePath_; }
    // Appends every command executed to this file (one line each).
    void SetLog(const std::string& path);

    // Waits at most timeoutMs for the host's bytes, answers them and moves the
    // machine on. False when the pseudo-terminal failed.
    bool Poll(int timeoutMs);

    // The board is shared with the thread that polls; hold this to touch it.
    std::mutex& Mutex() { return mutex_; }

    // Moves the board's clock on by `seconds` at once, so that a test can let
    // the machine run on well past a move's end without waiting for it.
    void SkipAhead(double seconds);

private:
    int SlaveBaud() const;
    void Send(const std::string& bytes);
    void WriteLog();
    double Now() const { return SteadySeconds() + skipped_; }

    Qb710Board& board_;
    int master_ = -1;
    int slaveKeep_ = -1;
    std::string slavePath_;
    std::string logPath_;
    std::string unlogged_;  // lines of this round not yet in the log file
    std::mutex mutex_;
    double skipped_ = 0;  // seconds added by SkipAhead
};

}  // namespace qv::sim
