// Every act outside a simulation works on the machine's state, whatever was
// simulated before it. The acts are the window's own: every item of its menu
// table, every button of its toolbar and every output button, so that an act
// added later is tried here too. Each is made after a simulation that
// changes all it can (its units, G91, a G92 offset, a tool change, the
// coolant and two variables), stopped at its M00 or run to its end: in
// Graphic mode, as the simulation left it, and in Machine mode, switched to
// after it. It is compared with the same act made with no simulation before
// it: the state it finds, what its boxes and windows show, the files it
// leaves, byte for byte, and what reaches the board (in Machine mode the acts
// that switch an output, load the counters or move the machine send the
// board what the machine's state makes of it: a simulation's last move left
// to the machine would have Retract Last Move move it). Only the simulations
// themselves go on from what the simulation left.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QToolButton>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "app/config/setup_file.h"
#include "app/display/status_bar.h"
#include "app/machine/state.h"
#include "app/mainwin/material_size.h"
#include "app/mainwin/menus.h"
#include "app/mainwin/tool_chest.h"
#include "app/mainwin/tool_start.h"
#include "app/machine/tool_table.h"
#include "app/mainwin/toolbar.h"
#include "app/params/param_dialog.h"
#include "app/vb/vb.h"
#include "app/wizards/bolt_circle_window.h"
#include "app/wizards/engrave_window.h"
#include "app/wizards/pocketing_window.h"
#include "platform/devices.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// An act of the window: a menu item or a toolbar button (a QAction), or an
// output button, by its object name.
struct WindowAct {
    std::string name;
    std::string caption;  // for the failure message
    bool button = false;  // an output button
};

void PrintTo(const WindowAct& act, std::ostream* os) { *os << act.name << " (" << act.caption << ")"; }

// The acts that are simulations themselves: they go on from what the
// simulation left, as a simulation should.
const std::set<std::string> kSimulations = {
    "mnuRunAutoRun",         "mnuRunStep",           "mnuRunCont", "mnuRunInterCmd", "mnuCtrlRetToStrt",
    "Toolbar1.Buttons(15)",  // Start Execution
    "Toolbar1.Buttons(17)",  // Step-Run
    "Toolbar1.Buttons(20)",  // Return Tool to Start
};

// Every item a menu opens and every toolbar button, from the window's tables.
std::vector<WindowAct> EveryAct() {
    std::vector<WindowAct> acts;
    for (const MenuDesign& item : MenuTable()) {
        const bool topLevel = item.parent == item.id;
        if (topLevel || std::string(item.caption) == "-") continue;
        if (kSimulations.count(item.name) != 0) continue;
        acts.push_back({item.name, item.caption});
    }
    const auto& buttons = ToolbarTable();
    for (int i = 1; i < static_cast<int>(buttons.size()); ++i) {
        if (buttons[i].style == ToolbarStyle::Separator) continue;
        const std::string name = "Toolbar1.Buttons(" + std::to_string(i) + ")";
        if (kSimulations.count(name) != 0) continue;
        acts.push_back({name, buttons[i].toolTip});
    }
    for (const char* name : OutputButtonNames()) acts.push_back({name, "output button", true});
    return acts;
}

// The simulation: everything it can change, then its M00.
const std::vector<std::string> kSimulated = {"/*  {DEFVAR}:  DV, 0.5", "G28 (DW)=0.25", "G71", "G91",
                                             "G92 X10 Y10", "M06 T2", "M08", "G01 X5 F100", "M00",
                                             "G00 X1", "M02"};

// The program in the editor and in its file.
const std::vector<std::string> kProgram = {"G90", "G70", "G00 X0.5 Y0.5", "G01 X1 F20", "M02"};

enum class Before { Nothing, SimulationStoppedAtItsM00, SimulationRunToItsEnd };
// The mode the act is made in: Graphic, as after the simulation, or Machine,
// switched to after it.
enum class Mode { Graphic, Machine };

class EveryActAfterASimulation : public MachineWindow,
                                 public ::testing::WithParamInterface<std::tuple<WindowAct, Before, Mode>> {
protected:
    // The machine as the example setup leaves it, in inches, tool 1 in the
    // spindle; its setup file and the part program on disk, as saved.
    void Arrange() {
        PlaceAt(0, 0, 1000);
        gParams.ControllerComPort = 1;
        gParams.ControllerBaud = 115200;
        gParams.CurrentSetupFile = "MILL.qvs";
        gParams.PartDimX = 6;
        gParams.PartDimY = 4;
        gParams.PartDimZ = 0.75f;
        gParams.ZStartPos = 0.5f;
        gParams.ToolChangePause = -1;
        gParams.ToolNumberKey = 2;
        gParams.ToolName[1] = "End Mill";
        gParams.ToolName[2] = "Drill";
        gParams.ToolDiameter[1] = 0.25f;
        gParams.ToolDiameter[2] = 0.201f;
        gParams.ToolLength[2] = 0.125f;
        gMachine.CurrentTool = 1;
        ShowToolStatus(1);
        ASSERT_TRUE(SaveSetupFile(folder.File("MILL.qvs")));
        std::string text;
        for (const std::string& line : kProgram) text += line + "\r\n";
        folder.Write("PART.CNC", text);
        Program(kProgram);
        gInterp.ProgSaved = -1;
        // The operator's windows: each shows what it shows, and the operator
        // takes it as shown (the values saved and written where it offers).
        screen.materialSize.operate = [this](MaterialSizeDialog& d) {
            shown_.push_back("Material Size: " + d.txtLengthX + " " + d.txtWidthY + " " + d.txtHeightZ);
            d.chkSaveValues = d.chkWriteValues = true;
            d.cmdApply_Click();
        };
        screen.toolStart.operate = [this](ToolStartDialog& d) {
            shown_.push_back("Tool Start: " + d.txtXstart + " " + d.txtYstart + " " + d.txtZstart);
            d.chkSaveValues = true;
            d.cmdAccept_Click();
        };
        screen.toolChest.operate = [this](ToolChest& chest) {
            shown_.push_back("Tool Chest: tool " + std::to_string(chest.selectedTool));
            chest.cmdAccept_Click();
        };
        screen.machParam.operate = [](MachParamDialog& dialog) { dialog.cmdGlobalSave_Click(); };
        screen.engrave.operate = [this](EngraveWindow& w) {
            shown_.push_back("Engrave: " + w.txtSize + " " + w.txtDepth);
            w.txtEngraveTxt = "A";
            w.cmdOK_Click();
        };
        screen.pocketing.onShow = [this](PocketingWindow& w) {
            shown_.push_back("Pocketing: " + w.txtToolDiameter + (w.optIncremental ? " INC" : " ABS"));
        };
        screen.boltCircle.onShow = [this](BoltCircleWindow& w) {
            shown_.push_back(std::string("Bolt Circle: ") + (w.optIncremental ? "INC" : "ABS"));
        };
        // An act made in Graphic mode is not switched to Machine mode by its
        // question: the act in Machine mode is tried on its own.
        dialogs.onMessage = [this](const RecordedBox& box) {
            if (box.text.find("requires Machine Mode") != std::string::npos) dialogs.Answer(vbCancel);
        };
        Click("optGraphicsMode", 0);
    }
    void Click(const char* mode, int16_t machine) {
        auto* button = main->findChild<QRadioButton*>(mode);
        ASSERT_NE(button, nullptr) << mode;
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(gDisplay.MachineMode, machine);
    }
    void Simulate(Before before) {
        if (before == Before::Nothing) return;
        Program(kSimulated);
        screen.stopDialog.Script(
            {before == Before::SimulationStoppedAtItsM00 ? StopAct::Stop : StopAct::Continue});
        const size_t from = wire.size();
        Choose("mnuRunAutoRun");
        ASSERT_EQ(MovesSince(from), std::vector<std::string>{}) << "a simulation moves nothing";
        ASSERT_EQ(screen.stopDialog.PendingActs(), 0u) << "the simulation reached its M00";
        // The operator's program is back in the editor, as saved.
        Program(kProgram);
        gInterp.ProgSaved = -1;
    }
    // What an act reads of the program-wide state, and the labels that show
    // it.
    std::vector<std::string> StateNow() {
        QApplication::processEvents();
        const MachineParameterSet& p = gParams;
        std::vector<std::string> s;
        std::ostringstream o;
        o << "units " << p.Units << "; blank " << p.PartDimX << " " << p.PartDimY << " " << p.PartDimZ << "; start "
          << p.XStartPos << " " << p.YStartPos << " " << p.ZStartPos << "; tools " << p.ToolDiameter[1] << "/"
          << p.ToolLength[1] << " " << p.ToolDiameter[2] << "/" << p.ToolLength[2] << "; setup changed "
          << p.SetupChanged;
        s.push_back(o.str());
        o.str("");
        o << "tool " << gMachine.CurrentTool << "; spindle " << gMachine.SpindleState << "; coolant "
          << gMachine.CoolantState << "; mode " << gInterp.IncrementalMode << "; offsets " << gLink.XOffset << " "
          << gLink.YOffset;
        s.push_back(o.str());
        for (int i = 1; i <= kCncVarSlots; ++i)
            if (!gInterp.CncVarNames[i].empty())
                s.push_back("variable " + gInterp.CncVarNames[i] + " = " + std::to_string(gInterp.CncVarValues[i]));
        for (const char* label : {"lblUnitStat", "lblModeStat"}) {
            auto* shown = main->findChild<QLabel*>(label);
            s.push_back(std::string(label) + " " + (shown != nullptr ? shown->text().toStdString() : "(none)"));
        }
        s.push_back("status " + StatusText(1));
        return s;
    }
    // Every file of the program folder, with its bytes.
    std::map<std::string, std::string> Files() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::recursive_directory_iterator(folder.Path())) {
            if (!entry.is_regular_file()) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream bytes;
            bytes << in.rdbuf();
            files[fs::relative(entry.path(), folder.Path()).string()] = bytes.str();
        }
        return files;
    }
    void PutBackFiles(const std::map<std::string, std::string>& files) const {
        for (const auto& entry : fs::directory_iterator(folder.Path())) fs::remove_all(entry.path());
        for (const auto& [name, bytes] : files) {
            fs::create_directories((fs::path(folder.Path()) / name).parent_path());
            std::ofstream(fs::path(folder.Path()) / name, std::ios::binary) << bytes;
        }
    }

    struct Outcome {
        std::vector<std::string> before;  // the state the act finds
        std::vector<std::string> shown;   // its boxes and windows
        std::map<std::string, std::string> files;
        std::vector<std::string> wire;
        std::vector<std::string> after;   // the state it leaves
    };
    Outcome Try(const WindowAct& act, Before before, Mode mode) {
        Outcome out;
        Arrange();
        if (HasFatalFailure()) return out;
        Simulate(before);
        if (HasFatalFailure()) return out;
        if (mode == Mode::Machine) Click("optMachineMode", 1);
        if (HasFatalFailure()) return out;
        out.before = StateNow();
        // Exit asks to save what was changed, as after Material Size.
        gParams.SetupChanged = -1;
        dialogs.Clear();
        shown_.clear();
        const size_t from = wire.size();
        if (act.button) {
            auto* button = main->findChild<QToolButton*>(act.name.c_str());
            EXPECT_NE(button, nullptr) << act.name;
            if (button != nullptr) QTest::mouseClick(button, Qt::LeftButton);
        } else {
            Choose(act.name.c_str());
        }
        QApplication::processEvents();
        for (const RecordedBox& box : dialogs.Boxes()) shown_.push_back(box.title + ": " + box.text);
        out.shown = shown_;
        out.files = Files();
        out.wire.assign(wire.begin() + static_cast<std::ptrdiff_t>(from), wire.end());
        out.after = StateNow();
        return out;
    }
    // The fixture afresh, as a new start of the program, the board where it
    // was put and the program folder as it was.
    void Afresh(const std::map<std::string, std::string>& files) {
        MachineWindow::TearDown();
        port.Close();
        PutBackFiles(files);
        MachineWindow::SetUp();
    }

    std::vector<std::string> shown_;
    Installed<SerialPort> installedPort{gDevices.MSComm1, port};
};

TEST_P(EveryActAfterASimulation, WorksOnTheMachinesStateAsWithNoSimulation) {
    const WindowAct& act = std::get<0>(GetParam());
    const Before before = std::get<1>(GetParam());
    const Mode mode = std::get<2>(GetParam());
    const std::map<std::string, std::string> files = Files();
    const Outcome alone = Try(act, Before::Nothing, mode);
    if (HasFatalFailure()) return;
    Afresh(files);
    if (HasFatalFailure()) return;
    const Outcome simulated = Try(act, before, mode);
    if (HasFatalFailure()) return;
    EXPECT_EQ(simulated.before, alone.before) << "the state the act finds";
    EXPECT_EQ(simulated.shown, alone.shown) << "what the act shows";
    EXPECT_EQ(simulated.wire, alone.wire) << "what reaches the board";
    EXPECT_EQ(simulated.after, alone.after) << "the state the act leaves";
    std::set<std::string> names;
    for (const auto& [name, bytes] : alone.files) names.insert(name);
    for (const auto& [name, bytes] : simulated.files) names.insert(name);
    for (const std::string& name : names) {
        // The simulation's own work file and run log are no act's.
        if (name == "Autorun.tmp" || name == "PART.TIM" || name == "Autorun.TIM") continue;
        const auto a = alone.files.find(name), s = simulated.files.find(name);
        EXPECT_TRUE(a != alone.files.end() && s != simulated.files.end() && a->second == s->second)
            << name << " after the act alone:\n"
            << (a != alone.files.end() ? a->second : "(none)") << "\nafter the simulation:\n"
            << (s != simulated.files.end() ? s->second : "(none)");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Acts, EveryActAfterASimulation,
    ::testing::Combine(::testing::ValuesIn(EveryAct()),
                       ::testing::Values(Before::SimulationStoppedAtItsM00, Before::SimulationRunToItsEnd),
                       ::testing::Values(Mode::Graphic, Mode::Machine)),
    [](const ::testing::TestParamInfo<std::tuple<WindowAct, Before, Mode>>& info) {
        std::string name;
        for (const char c : std::get<0>(info.param).name)
            if (std::isalnum(static_cast<unsigned char>(c))) name += c;
        return name + (std::get<1>(info.param) == Before::SimulationStoppedAtItsM00 ? "AfterAStop" : "AfterTheEnd") +
               (std::get<2>(info.param) == Mode::Machine ? "InMachineMode" : "");
    });

}  // namespace
}  // namespace qv::test
