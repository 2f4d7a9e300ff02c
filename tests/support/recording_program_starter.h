#pragma once
// Starts nothing: records each program started and runs a test's stand-in
// for it. Installs itself as gDevices.programStarter while it lives.
#include <functional>
#include <string>
#include <vector>

#include "platform/program_starter.h"

namespace qv::test {

class RecordingProgramStarter : public ProgramStarter {
public:
    struct Started {
        std::string path;
        std::vector<std::string> arguments;
        StartOptions options;
    };
    RecordingProgramStarter() : previous_(gDevices.programStarter) { gDevices.programStarter = this; }
    ~RecordingProgramStarter() override { gDevices.programStarter = previous_; }

    bool Start(const std::string& path, const std::vector<std::string>& arguments) override {
        started.push_back({path, arguments, {}});
        if (onStart) onStart(started.back());
        return startable;
    }

    int Start(const std::string& path, const std::vector<std::string>& arguments,
              const StartOptions& options) override {
        started.push_back({path, arguments, options});
        if (onStart) onStart(started.back());
        return startable ? static_cast<int>(started.size()) : 0;
    }
    // Every program started is still running while `running` is set, and
    // has then ended as `end` says.
    bool Ended(int, ProgramEnd& e) override {
        if (running) return false;
        e = end;
        return true;
    }

    std::vector<Started> started;
    bool running = false;
    ProgramEnd end;
    std::function<void(const Started&)> onStart;
    bool startable = true;

private:
    ProgramStarter* previous_;
};

}  // namespace qv::test
