#pragma once
// The syntax-error window for tests: records every showing and answers from a
// queue (6, "Continue Program", when the queue is empty).
#include <deque>
#include <string>
#include <vector>

#include "app/mainwin/syntax_error_dialog.h"

namespace qv::test {

class RecordingSyntaxErrorView : public SyntaxErrorView {
public:
    struct Shown {
        std::string message;
        bool cancelCheckingEnabled = false;
    };

    // Installs itself on construction and uninstalls on destruction.
    RecordingSyntaxErrorView() : previous_(GetSyntaxErrorView()) { SetSyntaxErrorView(this); }
    ~RecordingSyntaxErrorView() override { SetSyntaxErrorView(previous_); }

    void Answer(int answer) { answers_.push_back(answer); }

    int ShowModal(const std::string& message, bool cancelCheckingEnabled) override {
        shown_.push_back({message, cancelCheckingEnabled});
        if (answers_.empty()) return 6;
        int answer = answers_.front();
        answers_.pop_front();
        return answer;
    }

    const std::vector<Shown>& Shows() const { return shown_; }

private:
    SyntaxErrorView* previous_;
    std::deque<int> answers_;
    std::vector<Shown> shown_;
};

}  // namespace qv::test
