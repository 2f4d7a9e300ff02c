#pragma once
// The main window's views for tests: each records what it was asked and
// answers from a queue, or as the silent window does when the queue is empty.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "app/mainwin/view.h"
#include "platform/state.h"

namespace qv::test {

// The main window: counts its change notices, holds the names of the open
// windows a test gives it, records unloads. (The editor is
// RecordingScreen::editor.)
class RecordingShell : public MainWindowShell {
public:
    void MainWindowChanged() override { ++changes; }
    void SetFocusToEditor() override { ++editorFocused; }
    std::vector<std::string> LoadedForms() override { return loadedForms; }
    void UnloadAllForms(const std::string& unused) override { calls.push_back("UnloadAllForms[" + unused + "]"); }
    void UnloadMainWindow() override { calls.push_back("UnloadMainWindow"); }
    std::vector<std::string> calls;
    int changes = 0;
    int editorFocused = 0;
    std::vector<std::string> loadedForms;
};

class RecordingCommErrorView : public QB710CommErrorView {
public:
    // How the next showing closes; without one "&Continue Offline".
    void Answer(QB710CommErrorChoice choice) { answers_.push_back(choice); }

    QB710CommErrorChoice ShowModal() override {
        pointersWhenShown.push_back(gPlatform.MousePointer);
        if (answers_.empty()) return {CommErrorClose::ContinueOffline, false};
        const QB710CommErrorChoice choice = answers_.front();
        answers_.pop_front();
        return choice;
    }

    int Shown() const { return static_cast<int>(pointersWhenShown.size()); }
    // The mouse pointer at each showing.
    std::vector<int> pointersWhenShown;

private:
    std::deque<QB710CommErrorChoice> answers_;
};

class RecordingSyntaxErrorView : public SyntaxErrorView {
public:
    struct Shown {
        std::string message;
        bool cancelCheckingEnabled = false;
    };

    // The button of the next showing; without one 6, "&Continue Program".
    void Answer(int answer) { answers_.push_back(answer); }

    int ShowModal(const std::string& message, bool cancelCheckingEnabled) override {
        shown_.push_back({message, cancelCheckingEnabled});
        if (onShow) onShow(shown_.back());
        if (answers_.empty()) return 6;
        const int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    const std::vector<Shown>& Shows() const { return shown_; }
    // Called at each showing before it is answered: it may queue the answer.
    std::function<void(const Shown&)> onShow;

private:
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

}  // namespace qv::test
