#include "tests/support/scripted_dialogs.h"

namespace qv::test {

namespace {

template <class T>
std::optional<T> TakeFirst(std::deque<T>& queue) {
    if (queue.empty()) return std::nullopt;
    T first = std::move(queue.front());
    queue.pop_front();
    return first;
}

}  // namespace

int ScriptedDialogs::MsgBox(const std::string& text, int style, const std::string& title) {
    RecordedBox box;
    box.kind = RecordedBox::Message;
    box.text = text;
    box.title = title;
    box.style = style;
    boxes_.push_back(box);
    if (onMessage) onMessage(box);
    return TakeFirst(answers_).value_or(DefaultAnswer(style));
}

InputBoxResult ScriptedDialogs::InputBox(const std::string& prompt, const std::string& title,
                                         const std::string& defaultText) {
    RecordedBox box;
    box.kind = RecordedBox::Input;
    box.text = prompt;
    box.title = title;
    box.defaultText = defaultText;
    boxes_.push_back(box);
    return TakeFirst(inputs_).value_or(InputBoxResult{defaultText, false});
}

void ScriptedDialogs::Beep() {
    RecordedBox box;
    box.kind = RecordedBox::Beep;
    boxes_.push_back(box);
}

std::optional<std::string> ScriptedDialogs::FileAnswer(RecordedBox::Kind kind, const FileDialogRequest& request) {
    RecordedBox box;
    box.kind = kind;
    box.title = request.title;
    box.file = request;
    boxes_.push_back(box);
    return TakeFirst(files_).value_or(std::nullopt);
}

std::optional<std::string> ScriptedDialogs::OpenFile(const FileDialogRequest& request) {
    return FileAnswer(RecordedBox::Open, request);
}

std::optional<std::string> ScriptedDialogs::SaveFile(const FileDialogRequest& request) {
    return FileAnswer(RecordedBox::Save, request);
}

void ScriptedDialogs::Notice(const std::string& text, int style, const std::string& title) {
    RecordedBox box;
    box.kind = RecordedBox::Notice;
    box.text = text;
    box.title = title;
    box.style = style;
    boxes_.push_back(box);
}

std::vector<RecordedBox> ScriptedDialogs::Notices() const {
    std::vector<RecordedBox> out;
    for (const auto& b : boxes_)
        if (b.kind == RecordedBox::Notice) out.push_back(b);
    return out;
}

std::vector<RecordedBox> ScriptedDialogs::Messages() const {
    std::vector<RecordedBox> out;
    for (const auto& b : boxes_)
        if (b.kind == RecordedBox::Message) out.push_back(b);
    return out;
}

std::string ScriptedDialogs::LastMessageText() const {
    for (auto b = boxes_.rbegin(); b != boxes_.rend(); ++b)
        if (b->kind == RecordedBox::Message) return b->text;
    return "(no box)";
}

int ScriptedDialogs::BeepCount() const {
    int n = 0;
    for (const auto& b : boxes_) n += b.kind == RecordedBox::Beep;
    return n;
}

}  // namespace qv::test
