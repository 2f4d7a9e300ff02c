#pragma once
// A card device that records every command line and answers each read with a
// scripted line, or with the last command's letter when nothing is scripted.
#include <cctype>
#include <deque>
#include <string>
#include <vector>

#include "platform/device_channel.h"

namespace qv::test {

class RecordingCardChannel : public DeviceChannel {
public:
    // Installs itself as gDevices.deviceChannel while it lives.
    RecordingCardChannel() : previous_(gDevices.deviceChannel) { gDevices.deviceChannel = this; }
    ~RecordingCardChannel() override { gDevices.deviceChannel = previous_; }

    int WriteLine(const std::string& line) override {
        written.push_back(line);
        return 0;
    }
    int ReadLine(std::string& line) override {
        ++reads;
        if (!replies.empty()) {
            line = replies.front();
            replies.pop_front();
            return 0;
        }
        const std::string last = written.empty() ? "" : written.back();
        line = last.empty() ? "" : std::string(1, static_cast<char>(std::toupper(static_cast<unsigned char>(last[0]))));
        return 0;
    }

    std::vector<std::string> written;
    std::deque<std::string> replies;
    int reads = 0;

private:
    DeviceChannel* previous_;
};

}  // namespace qv::test
