#pragma once
// The screen's mouse pointer, in the VB codes the program's routines use. The
// value lives in gPlatform.MousePointer; SetMousePointer (app/screen.h)
// changes it and tells the pointer view, which shows it.

namespace qv {

constexpr int vbDefault = 0;
constexpr int vbHourglass = 11;
// A picture of its own (a control's MouseIcon).
constexpr int vbCustom = 99;

class MousePointer {
public:
    virtual ~MousePointer() = default;
    // gPlatform.MousePointer changed: show it.
    virtual void MousePointerChanged() = 0;
};

// Shows nothing.
MousePointer& SilentMousePointer();

}  // namespace qv
