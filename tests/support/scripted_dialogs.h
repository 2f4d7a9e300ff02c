#pragma once
// Dialogs for tests: answers come from a queue, every box is recorded. Part of
// RecordingScreen, which installs it.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/dialogs.h"

namespace qv::test {

struct RecordedBox {
    enum Kind { Message, Input, Open, Save, Beep, Notice } kind = Message;
    std::string text;   // message or prompt
    std::string title;
    int style = 0;      // message boxes: buttons + icon + default button
    std::string defaultText;
    FileDialogRequest file;
};

class ScriptedDialogs : public Dialogs {
public:
    // Answers for the next message boxes, in order. When the queue is empty a box
    // takes its default button (as pressing Enter would).
    void Answer(int vbAnswer) { answers_.push_back(vbAnswer); }
    void AnswerInput(std::string text) { inputs_.push_back(InputBoxResult{std::move(text), false}); }
    void CancelInput() { inputs_.push_back(InputBoxResult{"", true}); }
    void AnswerFile(std::optional<std::string> path) { files_.push_back(std::move(path)); }

    int MsgBox(const std::string& text, int style, const std::string& title) override;
    InputBoxResult InputBox(const std::string& prompt, const std::string& title,
                            const std::string& defaultText) override;
    void Beep() override;
    std::optional<std::string> OpenFile(const FileDialogRequest& request) override;
    std::optional<std::string> SaveFile(const FileDialogRequest& request) override;
    void Notice(const std::string& text, int style, const std::string& title) override;

    const std::vector<RecordedBox>& Boxes() const { return boxes_; }
    // Message boxes only.
    std::vector<RecordedBox> Messages() const;
    // The last message box's text, for a failure message: "(no box)" when
    // none was shown.
    std::string LastMessageText() const;
    // Boxes shown without waiting for an answer.
    std::vector<RecordedBox> Notices() const;
    int BeepCount() const;
    size_t PendingAnswers() const { return answers_.size() + inputs_.size() + files_.size(); }
    // The boxes recorded so far forgotten; answers still queued stay.
    void Clear() { boxes_.clear(); }
    // Everything forgotten: the boxes, and every answer still queued, so
    // that a script's unused answers cannot reach the next one's questions.
    void Reset() {
        boxes_.clear();
        answers_.clear();
        inputs_.clear();
        files_.clear();
    }
    // Called as each message box opens, before it is answered (a test can
    // look at what was done before the question).
    std::function<void(const RecordedBox&)> onMessage;

private:
    std::optional<std::string> FileAnswer(RecordedBox::Kind kind, const FileDialogRequest& request);
    std::deque<int> answers_;
    std::deque<InputBoxResult> inputs_;
    std::deque<std::optional<std::string>> files_;
    std::vector<RecordedBox> boxes_;
};

}  // namespace qv::test
