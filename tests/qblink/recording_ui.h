#pragma once
// Hooks that record what the library shows: message texts and the Check
// Devices window's events ("show", "count <caption>", "close"), in order.
// Installed for their lifetime.
#include <string>
#include <vector>

#include "libs/qblink/qblink.h"

namespace qblink::test {

class RecordingUi {
public:
    RecordingUi() {
        QbUiHooks hooks{};
        hooks.context = this;
        hooks.messageBox = [](void* c, const char* text) { Self(c).events.push_back(std::string("box ") + text); };
        hooks.deviceWindowShow = [](void* c) { Self(c).events.push_back("show"); };
        hooks.deviceWindowCount = [](void* c, const char* caption) {
            Self(c).events.push_back(std::string("count ") + caption);
        };
        hooks.deviceWindowClose = [](void* c) { Self(c).events.push_back("close"); };
        qbSetUiHooks(&hooks);
    }
    ~RecordingUi() { qbSetUiHooks(nullptr); }
    RecordingUi(const RecordingUi&) = delete;
    RecordingUi& operator=(const RecordingUi&) = delete;

    // The message boxes alone.
    std::vector<std::string> Boxes() const {
        std::vector<std::string> boxes;
        for (const auto& e : events)
            if (e.rfind("box ", 0) == 0) boxes.push_back(e.substr(4));
        return boxes;
    }

    std::vector<std::string> events;

private:
    static RecordingUi& Self(void* c) { return *static_cast<RecordingUi*>(c); }
};

}  // namespace qblink::test
