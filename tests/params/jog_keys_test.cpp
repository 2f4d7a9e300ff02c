// Jog-key assignment: the key table, the assignment dialog and the key-cap
// pictures of the Jog Keys page.
#include <gtest/gtest.h>

#include "app/params/jog_key_assignment.h"
#include "app/params/param_dialog.h"
#include "app/params/state.h"
#include "platform/keys.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

// What a key shows in the dialog.
TEST(JogKeyTable, ScanCodes) {
    const struct {
        const char* key;
        int virtualKey;
        int16_t scanCode;
    } cases[] = {
        {"A", 'A', 30},
        {"Z", 'Z', 44},
        {"0", '0', 11},
        {"comma", VK_OEM_COMMA, 51},
        {"backquote", VK_OEM_3, 41},
        {"apostrophe", VK_OEM_7, 40},
        {"keypad Enter", VK_SEPARATOR, 28},
        {"keypad 7", VK_NUMPAD0 + 7, 71},
        {"keypad /", VK_DIVIDE, 53},
        {"F10", VK_F1 + 9, 68},
        {"Space", VK_SPACE, 57},
        {"Ctrl", VK_CONTROL, 29},
        // Keys without a code: never folded onto another key's code.
        {"Enter", VK_RETURN, 0},
        {"Esc", VK_ESCAPE, 0},
        {"Left", VK_LEFT, 0},
        {"F11", VK_F1 + 10, 0},
        {"NumLock (144 would fold onto Shift)", VK_NUMLOCK, 0},
        {"Scroll Lock (145 would fold onto Ctrl)", 145, 0},
        {"a media key (176 would fold onto digit 0)", 176, 0},
        {"out of range", 100000, 0},
        {"negative", -1, 0},
    };
    for (const auto& c : cases) EXPECT_EQ(ScanCodeOfKey(c.virtualKey), c.scanCode) << c.key;
    EXPECT_EQ(PunctuationKeyAt(51), VK_OEM_COMMA);
    EXPECT_EQ(PunctuationKeyAt(30), 0);
}

class JogKeys : public test::ParamEditorTest {
protected:
    // Opens the assignment for a slot; `keys` are pressed, then OK or CANCEL.
    void Assign(MachParamDialog& dialog, const std::string& slot, std::vector<int> keys, bool ok) {
        screen.assignJogKey.operate = [keys, ok, this](AssignJogKeyDialog& d) {
            EXPECT_EQ(d.headingBackground, kHeadingGrey);
            for (int key : keys) d.Form_KeyDown(key);
            last = d.heading;
            lastImage = d.keyCapImage;
            if (ok) d.lblAccept_Click();
            else d.lblCancel_Click();
        };
        dialog.AssignJogKey(slot);
    }
    std::string last;
    int lastImage = 0;
};

// Each slot writes its setting and its box; the Z buttons cross over.
TEST_F(JogKeys, SlotsWriteTheirSettingAndBox) {
    const struct {
        const char* slot;
        int16_t MachineParameterSet::*setting;
        const char* box;
    } cases[] = {
        {"XP", &MachineParameterSet::XPlusKey, "txtJKXleft"},
        {"XM", &MachineParameterSet::XMinusKey, "txtJKXright"},
        {"YP", &MachineParameterSet::YPlusKey, "txtJKYout"},
        {"YM", &MachineParameterSet::YMinusKey, "txtJKYin"},
        {"ZM", &MachineParameterSet::ZPlusKey, "txtJKZup"},
        {"ZP", &MachineParameterSet::ZMinusKey, "txtJKZdown"},
        {"AP", &MachineParameterSet::APlusKey, "txtJKAplus"},
        {"AM", &MachineParameterSet::AMinusKey, "txtJKAminus"},
    };
    for (const auto& c : cases) {
        MachParamDialog dialog;
        dialog.Form_Load();
        Assign(dialog, c.slot, {'A'}, true);
        EXPECT_EQ(last, "SCAN code: 30") << c.slot;
        EXPECT_EQ(lastImage, 30) << c.slot;
        EXPECT_EQ(gParams.*c.setting, 30) << c.slot;
        EXPECT_EQ(dialog.c(c.box).text, "30") << c.slot;
        EXPECT_EQ(gParamsEditor.PendingJogKeySlot, "") << c.slot;
        EXPECT_EQ(gParamsEditor.JogKeyText, "") << c.slot;
    }
}

// An invalid key cannot be accepted; a cancelled key is assigned by a later
// OK; OK without a key clears the slot.
TEST_F(JogKeys, InvalidCancelledAndEmpty) {
    MachParamDialog dialog;
    dialog.Form_Load();
    Assign(dialog, "XP", {VK_RETURN}, true);
    EXPECT_EQ(last, "SCAN code: INVALID");
    EXPECT_EQ(lastImage, 1);
    EXPECT_EQ(MessageTexts(), std::vector<std::string>{"You have selected an Invalid Key for use with Jogging\r"
                                                       "Please select another key and click 'Accept'"});
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Quarvik Pro");
    EXPECT_EQ(gParams.XPlusKey, 77);

    Assign(dialog, "XP", {VK_OEM_COMMA}, false);
    EXPECT_EQ(gParams.XPlusKey, 77);
    EXPECT_EQ(gParamsEditor.JogKeyText, "51");
    Assign(dialog, "YM", {}, true);
    EXPECT_EQ(gParams.YMinusKey, 51);
    EXPECT_EQ(dialog.c("txtJKYin").text, "51");

    Assign(dialog, "AP", {}, true);
    EXPECT_EQ(gParams.APlusKey, 0);
    EXPECT_EQ(dialog.c("txtJKAplus").text, "");
    EXPECT_EQ(dialog.keyPictures["imgAP"], 1);
}

// The page's pictures follow its boxes, chosen again with the page.
TEST_F(JogKeys, PicturesFollowTheBoxes) {
    const struct {
        const char* text;
        int image;
    } cases[] = {{"94", 94}, {"1", 1}, {"95", 1}, {"0", 1}, {"-3", 1}, {"abc", 1}, {"", 1}, {"30", 30}};
    for (const auto& c : cases) {
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.SetText("txtJKZup", c.text);
        EXPECT_EQ(dialog.keyPictures.count("imgZP"), 0u) << "no pictures before the page is chosen";
        dialog.TabStrip1_Click(6);
        EXPECT_EQ(dialog.keyPictures["imgZP"], c.image) << c.text;
        EXPECT_EQ(dialog.keyPictures["imgXP"], 77) << c.text;
    }
}

}  // namespace
}  // namespace qv
