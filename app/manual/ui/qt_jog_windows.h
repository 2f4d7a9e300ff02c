#pragma once
// The jog windows on the screen (gScreen.jogWindow): the QB710 jog window,
// and the cards' keyboard jog window.
#include "app/manual/view.h"

class QWidget;

namespace qv {

class QtJogWindows : public JogWindowView {
public:
    explicit QtJogWindows(QWidget* owner) : owner_(owner) {}
    void ShowModal(JogWindowKind kind) override;

private:
    QWidget* owner_;
};

}  // namespace qv
