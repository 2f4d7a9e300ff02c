// The Serial Spindle page: its enabling and the detection over the drive links.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/machine/state.h"
#include "app/params/param_dialog.h"
#include "tests/params/param_fixture.h"

namespace qv {
namespace {

class SpindleDetection : public test::ParamEditorTest {
protected:
    void TearDown() override {
        ::unsetenv("QVKWN_COM3");
        ParamEditorTest::TearDown();
    }
};

// With no drive answering, every baud rate and framing is tried and the
// failure is reported; the dialog is disabled and waits meanwhile, and is
// whole again afterwards.
TEST_F(SpindleDetection, NoDriveAnswers) {
    ::setenv("QVKWN_COM3", "/dev/null", 1);
    MachParamDialog dialog;
    dialog.Form_Load();
    dialog.SetCheck("ChkSerialSpindle", 1);
    dialog.Select("opt7300CV");
    dialog.ChooseItem("lst2COMPort", "3");
    std::vector<std::string> seen;
    screen.machParam.onChange = [&] { seen.push_back(dialog.enabled ? "enabled" : "disabled"); };
    bool disabledAtTheBox = false;
    screen.dialogs.onMessage = [&](const test::RecordedBox&) {
        disabledAtTheBox = !dialog.enabled && dialog.c("lblWait").visible;
    };
    dialog.cmdGetSpindleCommSettings_Click();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "disabled");
    EXPECT_EQ(seen.back(), "enabled");
    EXPECT_TRUE(disabledAtTheBox);
    ASSERT_EQ(screen.dialogs.Messages().size(), 1u);
    EXPECT_EQ(screen.dialogs.Messages()[0].text, "The detection could not determine the Serial Spindle settings.");
    EXPECT_EQ(screen.dialogs.Messages()[0].title, "Detection Not Successful");
    EXPECT_EQ(screen.dialogs.Messages()[0].style, vbInformation);
    EXPECT_TRUE(dialog.enabled);
    EXPECT_FALSE(dialog.c("lblWait").visible);
    EXPECT_EQ(gMachine.TecoConnected, 0);
    EXPECT_EQ(GetMousePointer(), vbDefault);
}

// The enable box and the drive options switch the page's controls.
TEST_F(SpindleDetection, PageEnabling) {
    const struct {
        const char* reason;
        bool tecoUp;
        int16_t enable;
        const char* option;
        bool getSettings, write;
    } cases[] = {
        {"off greys everything", false, 0, "optBR100", false, false},
        {"on with the Brisano: no default write", false, 1, "optBR100", true, false},
        {"on with a TECO that is not connected: the write stays off", false, 1, "opt7300CV", true, false},
        {"on with the connected TECO: the write is offered", true, 1, "opt7300CV", true, true},
    };
    for (const auto& c : cases) {
        gParams.TecoSelected = c.tecoUp ? -1 : 0;
        gMachine.TecoConnected = c.tecoUp ? -1 : 0;
        gParams.BrisanoSelected = 0;
        MachParamDialog dialog;
        dialog.Form_Load();
        dialog.Select(c.option);
        dialog.SetCheck("ChkSerialSpindle", 1 - c.enable);
        dialog.SetCheck("ChkSerialSpindle", c.enable);
        EXPECT_EQ(dialog.c("cmdGetSpindleCommSettings").enabled, c.getSettings) << c.reason;
        EXPECT_EQ(dialog.c("cmdWriteVFDSettings").enabled, c.write) << c.reason;
        EXPECT_EQ(dialog.c("txtGear").enabled, c.enable != 0) << c.reason;
    }

    MachParamDialog dialog;
    dialog.Form_Load();
    gParams.TecoSelected = 0;
    gMachine.TecoConnected = 0;
    dialog.cmdWriteVFDSettings_Click();
    EXPECT_EQ(MessageTexts(),
              std::vector<std::string>{"Teco 7300 is not yet connected.\r\n\r\nPress \"Get Settings\" to connect."});
}

}  // namespace
}  // namespace qv
