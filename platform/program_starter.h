#pragma once
// Starting one of our own small programs (osprobe, hpgl2dxf) without waiting
// for it: the program's path and an argument vector, never a shell. The
// program reaches it through gDevices.programStarter.
#include <string>
#include <vector>

#include "platform/devices.h"

namespace qv {

// Where and with what a program starts: its working folder (the program's
// own when empty) and "NAME=value" words added to (or replacing in) the
// program's environment.
struct StartOptions {
    std::string folder;
    std::vector<std::string> environment;
    // The program's standard error is kept for Ended (the last
    // kErrorsKept bytes), read as it comes so that the program never waits
    // on a full pipe.
    bool keepErrors = false;
};

inline constexpr size_t kErrorsKept = 65536;

// How a started program ended.
struct ProgramEnd {
    int status = 0;  // its exit status, when it exited
    int signal = 0;  // the signal that ended it, 0 when it exited
    std::string errors;  // what it wrote to its standard error, when kept
    bool Failed() const { return status != 0 || signal != 0; }
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `path` with `arguments` (not counting the program's own name).
    // False when it could not be started.
    virtual bool Start(const std::string& path, const std::vector<std::string>& arguments) = 0;
    // The same with options; the started program's id (above 0) for
    // Ended, 0 when it could not be started.
    virtual int Start(const std::string& path, const std::vector<std::string>& arguments,
                      const StartOptions& options) = 0;
    // Without waiting: false while the program started under `id` runs;
    // true once it has ended, with how in `end`. A program started with
    // keepErrors is told once; one that is no longer known has ended with
    // status 0.
    virtual bool Ended(int id, ProgramEnd& end) = 0;
};

// posix_spawn; the children are reaped as they end, without waiting.
class SystemStarter : public ProgramStarter {
public:
    bool Start(const std::string& path, const std::vector<std::string>& arguments) override;
    int Start(const std::string& path, const std::vector<std::string>& arguments,
              const StartOptions& options) override;
    bool Ended(int id, ProgramEnd& end) override;
    ~SystemStarter() override;

private:
    struct Child {
        int pid = 0;
        int errors = -1;    // the read end of its standard error's pipe, -1 none
        bool tell = false;  // its end is told once by Ended
        bool ended = false;
        ProgramEnd end;
    };
    // Reads what the children wrote and reaps those that ended; an ended
    // child is forgotten unless its end is still to be told.
    void ReapEnded();
    static void Drain(Child& child);
    std::vector<Child> children_;
};

inline ProgramStarter& GetProgramStarter() { return *gDevices.programStarter; }

}  // namespace qv
