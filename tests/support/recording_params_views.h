#pragma once
// The machine-parameter editor's windows for tests: each showing is counted
// and handed to the test's operator, who works the model as the window
// would; without one the window closes without a choice. The access window
// answers from a queue (nullopt: cancelled).
#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "app/params/view.h"

namespace qv::test {

class RecordingMachParamView : public MachParamView {
public:
    void ShowModal(MachParamDialog& dialog) override {
        ++shown;
        if (operate) operate(dialog);
    }
    void DialogChanged() override {
        ++changes;
        if (onChange) onChange();
    }
    int shown = 0;
    int changes = 0;
    std::function<void(MachParamDialog&)> operate;
    std::function<void()> onChange;
};

class ScriptedPasswordPrompt : public PasswordPromptView {
public:
    std::optional<std::string> Ask() override {
        ++asked;
        if (answers.empty()) return std::nullopt;
        std::optional<std::string> a = answers.front();
        answers.pop_front();
        return a;
    }
    int asked = 0;
    std::deque<std::optional<std::string>> answers;
};

class RecordingAssignJogKeyView : public AssignJogKeyView {
public:
    void ShowModal(AssignJogKeyDialog& dialog) override {
        ++shown;
        if (operate) operate(dialog);
    }
    int shown = 0;
    std::function<void(AssignJogKeyDialog&)> operate;
};

}  // namespace qv::test
