#include "app/display/machine_indications.h"

namespace qv {

namespace {

class SilentView : public MachineIndicationsView {
public:
    void ClearPicture(MainPicture) override {}
    void SetPictureVisible(MainPicture, bool) override {}
    int LoadPicture(MainPicture, const std::string&) override { return 0; }
    void SetZAndACountersEnabled(bool) override {}
    void SetUnitStat(const std::string&) override {}
};

SilentView gSilent;
MachineIndicationsView* gView = &gSilent;

}  // namespace

MachineIndicationsView& GetMachineIndicationsView() { return *gView; }
void SetMachineIndicationsView(MachineIndicationsView* view) { gView = view ? view : &gSilent; }

}  // namespace qv
