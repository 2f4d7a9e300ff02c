/*
 * Catches one key for a jog direction and carries its scan code into the parameters. AssignJogKey
 * records the pending slot and shows the small dialog, Form_KeyDown keeps the code and its text in
 * gParamsEditor, and lblAccept_Click writes the setting and the page's box for that slot. The key
 * pictures are worked out from the boxes, so a box must be written before LoadJKpics runs.
 */
#include "app/params/jog_key_assignment.h"

#include "app/config/product.h"
#include "app/params/param_dialog.h"
#include "app/params/state.h"
#include "app/params/view.h"
#include "app/screen.h"
#include "app/vb/vb.h"
#include "platform/keys.h"

namespace qv {

using P = MachineParameterSet;

const JogKeySlot kJogKeySlots[8] = {
    {"XM", "AssignXM", &P::XMinusKey, "txtJKXright", "imgXM", "X -"},
    {"XP", "AssignXP", &P::XPlusKey, "txtJKXleft", "imgXP", "X +"},
    {"YM", "AssignYM", &P::YMinusKey, "txtJKYin", "imgYM", "Y -"},
    {"YP", "AssignYP", &P::YPlusKey, "txtJKYout", "imgYP", "Y +"},
    {"ZM", "AssignZM", &P::ZPlusKey, "txtJKZup", "imgZP", "Z +"},
    {"ZP", "AssignZP", &P::ZMinusKey, "txtJKZdown", "imgZM", "Z -"},
    {"AM", "AssignAM", &P::AMinusKey, "txtJKAminus", "imgAM", "A -"},
    {"AP", "AssignAP", &P::APlusKey, "txtJKAplus", "imgAP", "A +"},
};

int KeyCapImageOf(const std::string& text) {
    const double v = vb::Val(text);
    // Written so that a NaN fails the test too. The range is checked again after rounding: 94.7
    // passes here, rounds to 95 and ends as picture 1.
    if (!(v > 0 && v < 95)) return 1;
    const vb::Checked<int16_t> n = vb::CInt(v);
    return n.ok() && n.value >= 1 && n.value <= 94 ? n.value : 1;
}

void AssignJogKeyDialog::Form_Load() { headingBackground = kHeadingGrey; }

void AssignJogKeyDialog::Form_KeyDown(int virtualKey) {
    ParamsState& s = gParamsEditor;
    s.AssignedScanCode = ScanCodeOfKey(virtualKey);
    // The text is what lblAccept_Click tests for "INVALID"; it does not look at the scan code
    // itself.
    s.JogKeyText = s.AssignedScanCode != 0 ? std::to_string(s.AssignedScanCode) : "INVALID";
    LoadScanCodeImg();
}

void AssignJogKeyDialog::LoadScanCodeImg() {
    const ParamsState& s = gParamsEditor;
    headingBackground = kHeadingGrey;
    const bool invalid = s.JogKeyText == "INVALID";
    heading = "SCAN code: " + (invalid ? std::string("INVALID") : std::to_string(s.AssignedScanCode));
    keyCapImage = invalid ? 1 : KeyCapImageOf(std::to_string(s.AssignedScanCode));
}

bool AssignJogKeyDialog::lblAccept_Click() {
    ParamsState& s = gParamsEditor;
    if (s.JogKeyText == "INVALID") {
        MsgBox("You have selected an Invalid Key for use with Jogging\rPlease select another key and click 'Accept'",
               vbOKOnly, kAppTitle);
        return false;
    }
    for (const JogKeySlot& slot : kJogKeySlots) {
        if (s.PendingJogKeySlot != slot.slot) continue;
        // The setting in gParams changes here, ahead of the parameter dialog's own Accept, and
        // keeps its value if the text yields no 16-bit number.
        if (const vb::Checked<int16_t> code = vb::ValInt16(s.JogKeyText); code.ok()) gParams.*slot.setting = code.value;
        owner_.SetText(slot.box, s.JogKeyText);
    }
    s.PendingJogKeySlot.clear();
    s.JogKeyText.clear();
    owner_.LoadJKpics();
    closed = true;
    return true;
}

void MachParamDialog::AssignJogKey(const std::string& slot) {
    // Set before the dialog opens, because lblAccept_Click finds the row to write by this name.
    gParamsEditor.PendingJogKeySlot = slot;
    AssignJogKeyDialog dialog(*this);
    dialog.Form_Load();
    gScreen.assignJogKey->ShowModal(dialog);
    Changed();
}

void MachParamDialog::LoadJKpics() {
    static const char* const kPairs[8][2] = {
        {"txtJKXright", "imgXM"}, {"txtJKYin", "imgYM"}, {"txtJKZdown", "imgZM"}, {"txtJKAminus", "imgAM"},
        {"txtJKXleft", "imgXP"},  {"txtJKYout", "imgYP"}, {"txtJKZup", "imgZP"},   {"txtJKAplus", "imgAP"},
    };
    for (const auto& pair : kPairs) keyPictures[pair[1]] = KeyCapImageOf(c(pair[0]).text);
    Changed();
}

}  // namespace qv
