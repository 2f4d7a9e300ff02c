#pragma once
// The jog windows in their plain form until manual motion builds them: the
// window opens with its name and caption and the operator closes it.
#include "app/manual/view.h"

namespace qv {

class PlainJogWindows : public JogWindowView {
public:
    void ShowModal(JogWindowKind kind) override;
};

}  // namespace qv
