#pragma once
// The grid dialog frmGridMenu ("Grid"): the automatic or the operator's grid
// steps and whether the work area shows a grid. The view shows this model
// and calls its handlers; Accept stores into the parameter set and redraws.
#include <cstdint>
#include <string>

namespace qv {

class GridDialog {
public:
    // Form_Load: the settings into the controls.
    void Load();
    // Choosing an option button (also when Load selects it).
    void optAutoGrid_Click();
    void optUserGrid_Click();
    // The check box clicked into the state it now shows.
    void chkShowGrid_Click();
    // cmdAccept: true when the dialog closes (it stays open only when a
    // number is beyond the single range, after the error routine).
    bool cmdAccept_Click();

    // The controls.
    std::string txtMinorGrid, txtMajorGrid;
    bool optAutoGrid = true, optUserGrid = false;
    int16_t chkShowGrid = 1;  // 0 unchecked, 1 checked
    bool txtMinorGridEnabled = false, txtMajorGridEnabled = false, Label1Enabled = false, Label2Enabled = false;
    bool optAutoGridEnabled = true, optUserGridEnabled = true;

private:
    void EnableSteps(bool on);
};

}  // namespace qv
