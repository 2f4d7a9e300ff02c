#pragma once
// Starting one of our own small programs (osprobe, hpgl2dxf) without waiting
// for it: the program's path and an argument vector, never a shell. The
// program reaches it through gDevices.programStarter.
#include <string>
#include <vector>

#include "platform/devices.h"

namespace qv {

class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts `path` with `arguments` (not counting the program's own name).
    // False when it could not be started.
    virtual bool Start(const std::string& path, const std::vector<std::string>& arguments) = 0;
};

// posix_spawn; the children are reaped as they end, without waiting.
class SystemStarter : public ProgramStarter {
public:
    bool Start(const std::string& path, const std::vector<std::string>& arguments) override;
    ~SystemStarter() override;

private:
    void ReapEnded();
    std::vector<int> children_;
};

inline ProgramStarter& GetProgramStarter() { return *gDevices.programStarter; }

}  // namespace qv
