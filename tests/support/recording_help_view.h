#pragma once
// The help windows for tests: what was shown, at which page or command.
#include <string>
#include <vector>

#include "app/mainwin/help_view.h"

namespace qv::test {

class RecordingHelpView : public HelpView {
public:
    struct Shown {
        std::string path;
        int pageOrCommand;
        bool pdf;
    };
    bool ShowPdf(const std::string& path, int page) override {
        shown.push_back({path, page, true});
        return pdfWorks;
    }
    bool OpenHelpFile(const std::string& path, int command) override {
        shown.push_back({path, command, false});
        return true;
    }
    bool pdfWorks = true;  // false: the PDF reader fails
    std::vector<Shown> shown;
};

}  // namespace qv::test
