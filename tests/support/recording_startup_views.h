#pragma once
// The start-up's windows and About for tests. Each records what it showed and
// plays a scripted operator, or closes as a close box does.
#include <deque>
#include <initializer_list>
#include <vector>

#include "app/mainwin/anti_virus_notice.h"
#include "app/mainwin/state.h"
#include "app/mainwin/terms_gate.h"
#include "app/mainwin/view.h"

namespace qv::test {

// Every change of the splash window, as it stood.
class RecordingSplashView : public SplashView {
public:
    void SplashChanged() override { states.push_back(gMainWin.Splash); }
    std::vector<SplashForm> states;
};

class RecordingTermsView : public TermsView {
public:
    enum class Act { Agree, Disagree, Ok, Cancel };
    void Script(std::initializer_list<Act> acts) { acts_.insert(acts_.end(), acts); }

    // Plays the script until a button closes the window; an exhausted script
    // closes it by its close box.
    void ShowModal() override {
        shown.push_back(gMainWin.Terms);
        while (!acts_.empty()) {
            const Act act = acts_.front();
            acts_.pop_front();
            if (act == Act::Agree || act == Act::Disagree) chkAgree_Click(act == Act::Agree);
            else if (act == Act::Cancel) return;
            else if (gMainWin.Terms.cmdOKEnabled && TermsOk_Click()) return;
        }
    }
    void TermsChanged() override { ++changes; }

    std::vector<TermsForm> shown;
    int changes = 0;

private:
    std::deque<Act> acts_;
};

class RecordingAntiVirusView : public AntiVirusView {
public:
    // The box as the operator leaves it; closed with OK or the close box.
    void ShowModal() override {
        shown.push_back(gMainWin.AntiVirus);
        gMainWin.AntiVirus.chkAntiVirusMsg = check ? -1 : 0;
        AntiVirusOk_Click();
        AntiVirusOk_Click();  // the unload's own query runs it again
    }
    bool check = false;
    std::vector<AntiVirusForm> shown;
};

class RecordingAboutView : public AboutView {
public:
    void ShowModal() override { shown.push_back(gMainWin.About); }
    std::vector<AboutForm> shown;
};

}  // namespace qv::test
