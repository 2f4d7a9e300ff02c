// The output buttons of the real main window as the output logic refreshes
// them, with our own pictures in the program folder.
#include <QImage>
#include <QToolButton>
#include <optional>
#include <string>

#include "app/display/output_indicators.h"
#include "app/machine/state.h"
#include "app/machine/view.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/ui/drawn_pictures.h"
#include "tests/support/installed.h"
#include "tests/ui/main_window_fixture.h"

namespace qv::test {
namespace {

class OutputButtonsWindow : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        for (const std::string& name : ProgramPictureNames())
            if (name != "aux2-on") { ASSERT_TRUE(ProgramPicture(name, 32).save(Q(folder.File(name + ".ico")), "ICO")); }
        Install();
        buttons.emplace(gScreen.outputButtons, *window);
    }
    void TearDown() override {
        buttons.reset();
        MainWindowFixture::TearDown();
    }
    static QString Q(const std::string& s) { return QString::fromStdString(s); }
    QToolButton* Button(const char* name) const { return window->findChild<QToolButton*>(name); }
    // The picture a button shows, as pixels.
    static QImage Shown(QToolButton* b) {
        return b->icon().pixmap(QSize(32, 32)).toImage().convertToFormat(QImage::Format_ARGB32);
    }
    QImage File(const std::string& name) const {
        return QImage(Q(folder.File(name))).convertToFormat(QImage::Format_ARGB32);
    }

    std::optional<Installed<OutputButtonsView>> buttons;
};

TEST_F(OutputButtonsWindow, EachButtonShowsItsPictureAndTipAndAMissingPictureKeepsTheOldOne) {
    struct Row {
        const char* button;
        const char* off;
        const char* offTip;
        const char* on;
        const char* onTip;
    } rows[] = {
        {"cmdSpindleCtrl", "out1-off.ico", "Spindle is OFF", "out1-on.ico", "Spindle is ON"},
        {"cmdCoolantCtrl", "cool-off.ico", "Coolant is OFF", "cool-on.ico", "Coolant is ON"},
        {"cmdVacuumCtrl", "out4-off.ico", "Vacuum is OFF", "out4-on.ico", "Vacuum is ON"},
        {"cmdAux1Ctrl", "aux1-off.ico", "AUX 1 is OFF", "aux1-on.ico", "AUX 1 is ON"},
        // aux2-on.ico is missing: the button keeps the off picture.
        {"cmdAux2Ctrl", "aux2-off.ico", "AUX 2 is OFF", "aux2-off.ico", "AUX 2 is ON"},
        {"cmdChuckCtrl", "out2-off.ico", "Chuck is OPEN", "out2-on.ico", "Chuck is CLOSED"},
        {"cmdAux3Ctrl", "aux3-off.ico", "AUX 3 is OFF", "aux3-on.ico", "AUX 3 is ON"},
        {"cmdAux4Ctrl", "aux4-off.ico", "AUX 4 is OFF", "aux4-on.ico", "AUX 4 is ON"},
    };
    RefreshOutputIcons();
    for (const Row& r : rows) {
        QToolButton* b = Button(r.button);
        ASSERT_NE(b, nullptr) << r.button;
        EXPECT_EQ(b->toolTip().toStdString(), r.offTip) << r.button;
        EXPECT_EQ(Shown(b), File(r.off)) << r.button;
    }

    MachineState& m = gMachine;
    m.SpindleState = 2;
    m.CoolantState = m.VacuumState = m.Aux1State = m.Aux2State = m.ChuckState = m.Aux3State = m.Aux4State = 1;
    RefreshOutputIcons();
    for (const Row& r : rows) {
        QToolButton* b = Button(r.button);
        EXPECT_EQ(b->toolTip().toStdString(), r.onTip) << r.button;
        EXPECT_EQ(Shown(b), File(r.on)) << r.button;
        if (std::string(r.on) != r.off) { EXPECT_NE(File(r.on), File(r.off)) << r.button; }
    }
}

}  // namespace
}  // namespace qv::test
