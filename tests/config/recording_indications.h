/*
 * Acts as the main window's indications and adds each call to a list as text, in order, so a test
 * can compare what a setup routine showed. Creating it installs it as the current view and
 * destroying it installs null, so it has to live as long as the routines under test run.
 */
#pragma once
// Records what the setup routines show on the main window.
#include <string>
#include <vector>

#include "app/display/machine_indications.h"

namespace qv::test {

class RecordingIndications : public MachineIndicationsView {
public:
    RecordingIndications() { SetMachineIndicationsView(this); }
    ~RecordingIndications() override { SetMachineIndicationsView(nullptr); }

    void ClearPicture(MainPicture p) override { calls.push_back("Clear " + Name(p)); }
    void SetPictureVisible(MainPicture p, bool visible) override {
        calls.push_back(std::string(visible ? "Show " : "Hide ") + Name(p));
    }
    int LoadPicture(MainPicture p, const std::string& path) override {
        calls.push_back("Load " + Name(p) + " " + path);
        // The attempt is recorded whatever error the test has set.
        return loadError;
    }
    void SetZAndACountersEnabled(bool enabled) override {
        calls.push_back(enabled ? "Counters enabled" : "Counters disabled");
    }
    void SetUnitStat(const std::string& text) override { calls.push_back("Units " + text); }

    static std::string Name(MainPicture p) { return p == MainPicture::Image2 ? "Image2" : "Picture3"; }

    std::vector<std::string> calls;
    int loadError = 0;
};

}  // namespace qv::test
