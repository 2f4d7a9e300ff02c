#pragma once
// Jog-key assignment: the eight buttons of the Jog Keys page, the small
// dialog frmAssignJK that catches one key and shows its scan code and key
// cap, and the key-cap pictures of the page.
#include <cstdint>
#include <string>

#include "app/config/state.h"

namespace qv {

class MachParamDialog;

struct JogKeySlot {
    const char* slot;                      // PendingJogKeySlot
    const char* button;                    // the page's button
    int16_t MachineParameterSet::*setting;
    const char* box;                       // the page's code box
    const char* picture;                   // the page's key-cap picture
    const char* caption;                   // the button's caption: the key it assigns
};

// The slots in the order of the page's buttons. The two Z buttons cross
// over: AssignZM, in the Z-up group, assigns the Z plus key, and is
// captioned by that key.
extern const JogKeySlot kJogKeySlots[8];

// The key-cap picture of a code box's text: image n for 0 < n < 95, else 1.
int KeyCapImageOf(const std::string& text);

inline constexpr const char* kAssignJogKeyHeading = "JogKey Assignment";
inline constexpr int kHeadingGrey = 0xE0E0E0;  // red, green and blue 224

class AssignJogKeyDialog {
public:
    explicit AssignJogKeyDialog(MachParamDialog& owner) : owner_(owner) {}
    void Form_Load();
    // A key went down (its virtual-key code).
    void Form_KeyDown(int virtualKey);
    void LoadScanCodeImg();
    // OK: true when the dialog closes.
    bool lblAccept_Click();
    void lblCancel_Click() { closed = true; }

    std::string heading = kAssignJogKeyHeading;  // Label1(0)
    int headingBackground = 0;
    int keyCapImage = 0;  // 0: no picture yet
    bool closed = false;

private:
    MachParamDialog& owner_;
};

}  // namespace qv
