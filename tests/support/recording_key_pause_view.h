#pragma once
// The pause dialog's window for tests: each showing records the dialog's
// state as the window would show it and then plays the scripted operator
// actions (buttons, timer ticks, the close box) until the dialog asks to
// close. An empty script closes the window as its close box does.
//   screen.keyPause.Script({Act::Tick, Act::Continue});
#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

#include "app/interp/pause_dialog.h"
#include "app/interp/view.h"

namespace qv::test {

class RecordingKeyPauseView : public KeyPauseView {
public:
    enum class Act { Tick, Continue, Step, Stop, CloseBox };

    void Script(std::initializer_list<Act> acts) { acts_.insert(acts_.end(), acts); }
    // `count` timer ticks.
    void Ticks(int count) { acts_.insert(acts_.end(), static_cast<size_t>(count), Act::Tick); }

    void ShowModal(KeyPauseDialog& dialog) override {
        shown.push_back(dialog);
        if (onShow) onShow(dialog);
        while (!acts_.empty() && !dialog.CloseRequested()) {
            const Act act = acts_.front();
            acts_.pop_front();
            if (onAct) onAct(act, dialog);
            switch (act) {
                case Act::Tick: ++ticks; dialog.TimerTick(); break;
                case Act::Continue: dialog.Continue(); break;
                case Act::Step: dialog.Step(); break;
                case Act::Stop: dialog.Stop(); break;
                case Act::CloseBox: closedAsShown.push_back(dialog); return;
            }
        }
        closedAsShown.push_back(dialog);
    }
    void KeyPauseChanged() override { ++changes; }

    size_t PendingActs() const { return acts_.size(); }

    // The dialog's state when each showing began, and when it ended.
    std::vector<KeyPauseDialog> shown;
    std::vector<KeyPauseDialog> closedAsShown;
    int ticks = 0;
    int changes = 0;
    // Runs before each act (a test can change the board or the window here).
    std::function<void(Act, KeyPauseDialog&)> onAct;
    // Runs when the window is up, before the first act (a test can script
    // the acts for what the window offers).
    std::function<void(KeyPauseDialog&)> onShow;

private:
    std::deque<Act> acts_;
};

}  // namespace qv::test
