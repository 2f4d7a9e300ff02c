#pragma once
// The main window's display controls for tests: records the picture calls and
// each change notice as a line ("Clear Image2", "Load Picture3 /path",
// "Changed"); the state shown is gDisplay itself.
#include <string>
#include <vector>

#include "app/display/view.h"

namespace qv::test {

class RecordingDisplayView : public DisplayView {
public:
    void DisplayChanged() override { calls.push_back("Changed"); }
    void ClearPicture(MainPicture p) override { calls.push_back("Clear " + Name(p)); }
    int LoadPicture(MainPicture p, const std::string& path) override {
        calls.push_back("Load " + Name(p) + " " + path);
        return loadError;
    }

    static std::string Name(MainPicture p) { return p == MainPicture::Image2 ? "Image2" : "Picture3"; }

    std::vector<std::string> calls;
    // What every picture load answers.
    int loadError = 0;
};

}  // namespace qv::test
