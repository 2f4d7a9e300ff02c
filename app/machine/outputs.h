#pragma once
// The controller outputs as the main window shows them.
#include <cstdint>

namespace qv {

// The main window's output buttons; the Qt program installs the view.
class OutputButtonsView {
public:
    virtual ~OutputButtonsView() = default;
    // states[1..8]: 1 on, 0 off.
    virtual void ShowOutputStates(const int16_t (&states)[9]) = 0;
};

void SetOutputButtonsView(OutputButtonsView* view);

// Brings the icons and tool tips of every output button up to date with the
// output states.
void RefreshOutputIcons();

}  // namespace qv
