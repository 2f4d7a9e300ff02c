#pragma once
// The machine-parameter dialog machParam ("Machine Parameters") as a model:
// every control by its name (text, value, enabling, list entries), the
// handlers the operator's clicks run, loading from the parameter set and
// Accept back into it. The controls are the only editing buffer; the field
// table (param_fields.h) says which control shows which parameter. Created
// afresh for each opening (ShowMachParamDialog).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "app/config/state.h"

namespace qv {

inline constexpr const char* kMachParamCaption = "Machine Parameters";
inline constexpr int kTabCount = 11;
// Tab captions 1..11 and the titles of their pages' main frames.
extern const char* const kTabCaptions[kTabCount];
extern const char* const kPageTitles[kTabCount];

struct DialogControl {
    std::string text;      // a box's text, a list's chosen entry, a caption
    int16_t value = 0;     // a check box 0/1; an option button -1 selected
    bool enabled = true;
    bool visible = true;
    std::vector<std::string> items;  // a list's entries
    std::string toolTip;
    // The load put a value into it; Accept reads back only filled controls.
    bool filled = false;
};

class MachParamDialog {
public:
    MachParamDialog();

    DialogControl& c(const std::string& name);
    const DialogControl& c(const std::string& name) const;
    bool Selected(const std::string& option) const { return c(option).value != 0; }
    bool Ticked(const std::string& box) const { return c(box).value != 0; }

    // Changes as the operator or the loading code makes them: selecting an
    // option that was not selected, or changing a check box's value, runs
    // its handler.
    void Select(const std::string& option);
    void SetCheck(const std::string& box, int16_t value);
    void SetText(const std::string& box, const std::string& text);
    // A list entry chosen by the operator (runs lstCOMPort_Click).
    void ChooseItem(const std::string& list, const std::string& item);

    // Form_Load: the load sequence.
    void Form_Load();
    void LoadSetupParams();
    void CheckMachType();
    void TabStrip1_Click(int tab);  // 1..11
    void lstCOMPort_Click();
    void ChkToolChgUseZ_Click();
    void chkUseChords_Click();
    void txtGear_Change() { gearChanged = true; }
    // A jog-resolution box lost the focus: snapped to whole X steps.
    void JogResolution_LostFocus(int n);  // 1..4
    // The boxes that select their whole text when they get the focus.
    static bool SelectsAllOnFocus(const std::string& box);
    // The font size of txtSelFile for its width (twips) and text.
    void txtSelFile_Change(int widthTwips);

    // Accept ("&Accept"): the dialog into the parameter set; unloads.
    void cmdGlobalApply_Click();
    // The setup-file commands (setup_commands.cpp).
    void cmdLoad_Click();
    void cmdLoadDefaults_Click();
    void cmdGlobalSave_Click();
    // A Save As whose write fails keeps the set's name and folder as they
    // were; Set As Default names only a setup of the program folder that is
    // on disk.
    void cmdSaveAs_Click();
    void cmdSetDefaults_Click();
    void cmdGlobalCancel_Click();
    // The password page (password_page.cpp).
    void cmdSetPW_Click();
    void chkDisablePW_Click();
    // The serial-spindle page (spindle_detection.cpp).
    void ChkSerialSpindle_Click();
    void optBR100_Click();
    void opt7300CV_Click();
    void cmdGetSpindleCommSettings_Click();
    void cmdWriteVFDSettings_Click();
    // The jog-key page: the eight assignment buttons and the key pictures.
    void AssignJogKey(const std::string& slot);  // "XM" ... "AP"
    void LoadJKpics();
    // The picture each key-cap image shows ("imgXM" ... : image index).
    std::map<std::string, int> keyPictures;

    // The close box, and the end of every exit.
    void Form_QueryUnload();
    void Form_Unload();
    // Runs the two above once; the view closes when `unloaded` is set.
    void Unload();

    bool unloaded = false;
    bool enabled = true;       // the whole dialog (off while Accept or the detection runs)
    bool waitShown = false;    // lblWait "Please Wait !"
    int page = 1;              // the visible page, by tab (1..11)
    bool gearChanged = false;
    int selFileFontSize = 8;
    // The highlighted entry of the setup-file list flbSelMSU ("" none).
    std::string selectedSetupFile;
    // The setup files of the program folder, "*.qvs".
    std::vector<std::string> SetupFileList() const;
    // The hidden chords of the three trace switches, held as the dialog loads
    // (set by the view before Form_Load).
    bool boardChordHeld = false, spindleChordHeld = false, driverChordHeld = false;

    void Changed();

private:
    void ShowCurrentName();
    void OfferOnlyCancel();
    std::map<std::string, DialogControl> controls_;
    std::map<std::string, std::vector<std::string>> groupOf_;
    // The parameter set and file name as the dialog found them: Cancel puts
    // them back.
    MachineParameterSet snapshot_;
    std::string snapshotFolder_;
    bool loadFailed_ = false;
    bool lockTapSteps_ = false;
};

// Options > Machine Parameters once the lock lets it through: creates the
// dialog, loads it and shows it until it unloads.
void ShowMachParamDialog();

}  // namespace qv
