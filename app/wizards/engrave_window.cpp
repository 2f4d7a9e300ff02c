#include "app/wizards/engrave_window.h"

#include "app/interp/state.h"
#include "app/link/controller_startup.h"
#include "app/program/editor_insert.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "app/wizards/engrave_generator.h"
#include "app/wizards/wizard_number_text.h"

namespace qv {

EngraveKept gEngraveKept;

namespace {

class SilentView : public EngraveView {
public:
    void ShowModal(EngraveWindow&) override {}
};

void Keep(const std::string& text, double& kept) {
    double v = 0;
    if (NumberFromText(text, v)) kept = v;
}

// A field's number for the generator: the number the text begins with, 0
// when there is none (or it is beyond the single range).
float Leading(const std::string& text) {
    const vb::Checked<float> v = vb::ValSingle(text);
    return v.ok() ? v.value : 0;
}

// Sets the run flags for the length of the generation and puts back what
// they were, whichever way it ends.
class RunFlags {
public:
    RunFlags() : running_(gInterp.ProgramRunning), engraving_(gInterp.EngraveRunning) {
        gInterp.ProgramRunning = -1;
        gInterp.EngraveRunning = -1;
    }
    ~RunFlags() {
        gInterp.ProgramRunning = running_;
        gInterp.EngraveRunning = engraving_;
    }
    RunFlags(const RunFlags&) = delete;
    RunFlags& operator=(const RunFlags&) = delete;

private:
    int16_t running_, engraving_;
};

}  // namespace

EngraveView& SilentEngraveView() {
    static SilentView view;
    return view;
}

void EngraveWindow::Form_Load() {
    *this = EngraveWindow();
    loaded = true;
    const EngraveKept& k = gEngraveKept;
    if (k.size != 0) txtSize = vb::Format(k.size, "0.######");
    if (k.spacing != 0) txtSpacing = vb::Format(k.spacing, "0.######");
    if (k.depth != 0) txtDepth = vb::Format(k.depth, "0.######");
    if (!k.text.empty()) txtEngraveTxt = k.text;
}

void EngraveWindow::KeepValues() {
    Keep(txtSize, gEngraveKept.size);
    Keep(txtSpacing, gEngraveKept.spacing);
    Keep(txtDepth, gEngraveKept.depth);
    gEngraveKept.text = txtEngraveTxt;
}

void EngraveWindow::Form_Unload() {
    if (!loaded) return;
    KeepValues();
    loaded = false;
}

void EngraveWindow::cmdCancel_Click() {
    KeepValues();
    txtEngraveTxt.clear();
    Form_Unload();
}

void EngraveWindow::cmdOK_Click() {
    KeepValues();
    JogOff();
    {
        const RunFlags flags;
        const float size = Leading(txtSize);
        const float spacing = Leading(txtSpacing);
        const float depth = Leading(txtDepth);
        // At most 70 characters, without the blanks at its end.
        const std::string text = vb::RTrim(txtEngraveTxt.substr(0, kEngraveMaxCharacters));
        InsertBlockAtCaret(Engrave(text, size, spacing, depth));
        Form_Unload();
    }
    // The run flags kept the editor's change notice from marking the program
    // changed: without this an Exit would not offer to save the engraving.
    gInterp.ProgSaved = 0;
}

}  // namespace qv
