#pragma once
// The run-time prompts' windows for tests: each showing records the dialog as
// the window would show it, then plays the scripted operator actions until
// the dialog asks to close. An empty script closes the window as its close
// box does.
//   screen.stopDialog.Script({StopAct::Tick, StopAct::Continue});
#include <deque>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "app/interp/interactive_command.h"
#include "app/interp/view.h"
#include "app/prompts/stop_dialog.h"
#include "app/prompts/yes_no_dialog.h"

namespace qv::test {

// Plays acts on a dialog until it asks to close; `Tick` ticks or unticks the
// single-step box.
template <class Dialog, class Act>
class ScriptedPrompt {
public:
    void Script(std::initializer_list<Act> acts) { acts_.insert(acts_.end(), acts); }
    size_t PendingActs() const { return acts_.size(); }

    // The dialog when each showing began, and when it ended.
    std::vector<Dialog> shown;
    std::vector<Dialog> closedAsShown;
    // Runs when the window is up, before the first act.
    std::function<void(Dialog&)> onShow;

protected:
    template <class Apply>
    void Play(Dialog& dialog, Apply apply) {
        shown.push_back(dialog);
        if (onShow) onShow(dialog);
        while (!acts_.empty() && !dialog.CloseRequested()) {
            const Act act = acts_.front();
            acts_.pop_front();
            if (!apply(act)) break;  // the close box
        }
        closedAsShown.push_back(dialog);
    }

private:
    std::deque<Act> acts_;
};

enum class StopAct { Tick, Continue, Stop, CloseBox };

class RecordingStopDialogView : public StopDialogView, public ScriptedPrompt<StopDialog, StopAct> {
public:
    void ShowModal(StopDialog& dialog) override {
        Play(dialog, [&](StopAct act) {
            switch (act) {
                case StopAct::Tick: dialog.chkSingleStepMode = !dialog.chkSingleStepMode; return true;
                case StopAct::Continue: dialog.Continue(); return true;
                case StopAct::Stop: dialog.Stop(); return true;
                case StopAct::CloseBox: return false;
            }
            return false;
        });
    }
};

enum class YesNoAct { Tick, Yes, No, CloseBox };

class RecordingYesNoView : public YesNoDialogView, public ScriptedPrompt<YesNoDialog, YesNoAct> {
public:
    void ShowModal(YesNoDialog& dialog) override {
        Play(dialog, [&](YesNoAct act) {
            switch (act) {
                case YesNoAct::Tick: dialog.chkSingleStepMode = !dialog.chkSingleStepMode; return true;
                case YesNoAct::Yes: dialog.Yes(); return true;
                case YesNoAct::No: dialog.No(); return true;
                case YesNoAct::CloseBox: return false;
            }
            return false;
        });
    }
};

// The Interactive Command window: Type puts text into the text box.
struct InteractiveAct {
    enum Kind { Type, Accept, Cancel, CloseBox } kind;
    std::string text = "";
};

class RecordingInteractiveCommandView : public InteractiveCommandView,
                                        public ScriptedPrompt<InteractiveCommandWindow, InteractiveAct> {
public:
    void ShowModal(InteractiveCommandWindow& window) override {
        open = &window;
        Play(window, [&](const InteractiveAct& act) {
            switch (act.kind) {
                case InteractiveAct::Type: window.txtInteractiveCmd = act.text; return true;
                case InteractiveAct::Accept: window.Accept(); return true;
                case InteractiveAct::Cancel: window.Cancel(); return true;
                case InteractiveAct::CloseBox: window.Cancel(); return false;
            }
            return false;
        });
        open = nullptr;
    }
    // The window while it is shown (a test's clock hook can press Cancel).
    InteractiveCommandWindow* open = nullptr;
};

}  // namespace qv::test
