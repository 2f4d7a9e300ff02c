#pragma once
// ControlResizer: moves and sizes a window's controls in proportion to the
// window, steered by each control's Tag "order,left,top,width,height": the
// order number (1..50) and one rule character per edge and size:
//   "1" scale by the window's change in percent, "2" add the change,
//   "3" add the change but never below 0, anything else leaves it alone.
// The x values (left, width) follow the width, the y values the height.
#include <cstdint>
#include <string>
#include <vector>

namespace qv {

inline constexpr int32_t kErrResizerNotInitiated = 80000;
inline constexpr const char* kResizerNotInitiatedText = "Initiate resize module before resizing";

struct ResizableControl {
    std::string Tag;
    float Left = 0, Top = 0, Width = 0, Height = 0;
};

struct ResizableWindow {
    double ScaleWidth = 0, ScaleHeight = 0;
    int16_t WindowState = 0;  // 0 normal, 1 minimised, 2 maximised
    std::vector<ResizableControl> Controls;
};

class ControlResizer {
public:
    // Takes the window's size as the reference and records which control
    // carries which order number.
    void InitResizer(const ResizableWindow& window);
    // Adjusts the controls to the window's size now. 0, or
    // kErrResizerNotInitiated before InitResizer.
    int32_t FormResized(ResizableWindow& window);

private:
    int32_t referenceWidth_ = 0, referenceHeight_ = 0;
    int16_t order_[51] = {};
    int16_t initialised_ = 0;   // Boolean
    int16_t wasMinimised_ = 0;  // Boolean
};

}  // namespace qv
