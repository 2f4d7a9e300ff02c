#include "app/wizards/view.h"

#include "app/screen.h"

namespace qv {

namespace {

// Without a window system a window closes as soon as it opens.
class NoDxfImport : public DxfImportView {
public:
    void ShowModal(DxfImportWindow&) override {}
};

class NoDxfFinal : public DxfFinalView {
public:
    void ShowModal(DxfFinalWindow&) override {}
};

}  // namespace

DxfImportView& SilentDxfImportView() {
    static NoDxfImport silent;
    return silent;
}

DxfFinalView& SilentDxfFinalView() {
    static NoDxfFinal silent;
    return silent;
}

}  // namespace qv
