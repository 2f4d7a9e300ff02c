#pragma once
// The grid dialog frmGridMenu ("Grid"): the automatic or the operator's grid
// steps and whether the work area shows a grid. The view shows this model
// and calls its handlers; Accept stores into the parameter set and redraws.
#include <cstdint>
#include <string>

namespace qv {

inline constexpr const char* kGridCaption = "Grid";
inline constexpr const char* kAutoGridCaption = "Auto Grid";
inline constexpr const char* kUserGridCaption = "User Grid";
inline constexpr const char* kShowGridCaption = "Show Grid";
inline constexpr const char* kMinorGridCaption = "Minor Grid:";
inline constexpr const char* kMajorGridCaption = "Major Grid:";
inline constexpr const char* kAcceptCaption = "&Accept";
inline constexpr const char* kCancelCaption = "&Cancel";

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
