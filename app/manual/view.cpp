#include "app/manual/view.h"

#include "app/screen.h"

namespace qv {

namespace {
class NoWindowCommLog : public CommLogView {
public:
    void CommLogChanged() override {}
};
// No window: closed at once, nothing jogged.
class NoWindowJog : public JogWindowView {
public:
    void ShowModal(JogWindowKind) override {}
};
// No window: nothing shown, no results offered.
class NoWindowDiagnostics : public DiagnosticsView {
public:
    void ShowModal() override {}
    void ShowResults() override {}
    void DiagsChanged() override {}
};
}  // namespace

DiagnosticsView& SilentDiagnosticsView() {
    static NoWindowDiagnostics silent;
    return silent;
}

CommLogView& SilentCommLogView() {
    static NoWindowCommLog silent;
    return silent;
}

JogWindowView& SilentJogWindowView() {
    static NoWindowJog silent;
    return silent;
}

}  // namespace qv
