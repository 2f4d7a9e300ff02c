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
};

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `path` with `arguments` (not counting the program's own name).
    // False when it could not be started.
    virtual bool Start(const std::string& path, const std::vector<std::string>& arguments) = 0;
    // The same with options; the started program's id (above 0) for
    // Running, 0 when it could not be started.
    virtual int Start(const std::string& path, const std::vector<std::string>& arguments,
                      const StartOptions& options) = 0;
    // Whether the program started under `id` has not ended yet.
    virtual bool Running(int id) = 0;
};

// posix_spawn; the children are reaped as they end, without waiting.
class SystemStarter : public ProgramStarter {
public:
    bool Start(const std::string& path, const std::vector<std::string>& arguments) override;
    int Start(const std::string& path, const std::vector<std::string>& arguments,
              const StartOptions& options) override;
    bool Running(int id) override;
    ~SystemStarter() override;

private:
    void ReapEnded();
    std::vector<int> children_;
};

inline ProgramStarter& GetProgramStarter() { return *gDevices.programStarter; }

}  // namespace qv
