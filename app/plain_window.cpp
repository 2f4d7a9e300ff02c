#include "app/plain_window.h"

#include "app/screen.h"

namespace qv {

namespace {

// No window system: a window closes as soon as it opens.
class NoPlainWindows : public PlainWindowView {
public:
    void Show(const PlainWindow&) override {}
};

}  // namespace

PlainWindowView& SilentPlainWindowView() {
    static NoPlainWindows silent;
    return silent;
}

void ShowPlainWindow(const PlainWindow& window) { gScreen.plainWindows->Show(window); }

}  // namespace qv
