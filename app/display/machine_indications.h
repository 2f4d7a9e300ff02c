#pragma once
// The main window's controls that show the machine type and the units: the
// tool picture Image2, the torch picture Picture3, the captions of the Z and A
// counters and the units label. The Qt program installs the view; without one
// nothing is shown and every picture loads.
#include <string>

namespace qv {

enum class MainPicture { Image2, Picture3 };

class MachineIndicationsView {
public:
    virtual ~MachineIndicationsView() = default;
    virtual void ClearPicture(MainPicture picture) = 0;
    virtual void SetPictureVisible(MainPicture picture, bool visible) = 0;
    // Loads an image file into the picture: 0, or the VB error number
    // (53 file not found, 481 invalid picture).
    virtual int LoadPicture(MainPicture picture, const std::string& path) = 0;
    // lblCounterZ, lblCounterA, Label3 and Label4 (greyed for a torch).
    virtual void SetZAndACountersEnabled(bool enabled) = 0;
    // lblUnitStat: "IN" or "mm".
    virtual void SetUnitStat(const std::string& text) = 0;
};

MachineIndicationsView& GetMachineIndicationsView();
// nullptr restores the silent default.
void SetMachineIndicationsView(MachineIndicationsView* view);

}  // namespace qv
