// A program simulated in Graphic mode changes nothing the machine does next.
// In the real main window against the in-process board: the operator
// switches to Graphic with the option button, runs, steps or stops the
// simulation, and switches back to Machine; the machine's next command
// finds the tool in the spindle, the outputs, the last move and the stopped
// run as the machine left them, contouring on as off. What the operator
// chooses in Graphic mode outside a simulation, through the menus and the
// tool chest, is the machine's as if chosen in Machine mode.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

#include "app/config/setup_file.h"
#include "app/display/status_bar.h"
#include "app/machine/state.h"
#include "app/mainwin/tool_chest.h"
#include "app/params/param_dialog.h"
#include "platform/devices.h"
#include "platform/text_file.h"
#include "tests/ui/machine_window_fixture.h"

namespace qv::test {
namespace {

using PauseAct = RecordingKeyPauseView::Act;

const std::string kNoRetract = "Unable to retract last move, XYZA coordinates = 0";

class Simulation : public MachineWindow {
protected:
    void SetUp() override {
        MachineWindow::SetUp();
        // The tool half an inch up, where it starts.
        gParams.ZStartPos = 0.5f;
        PlaceAt(0, 0, 1000);
    }
    void Contouring(bool on) { gParams.UseContinuousContouring = on ? -1 : 0; }
    // The operator clicks an option button of the window.
    void Click(const char* mode) {
        auto* button = main->findChild<QRadioButton*>(mode);
        ASSERT_NE(button, nullptr) << mode;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // Graphic mode as the program starts in it, the option button never
    // clicked.
    void AsStartedUp() {
        gDisplay.MachineMode = 0;
        gDisplay.GraphicsMode = 1;
        main->MainWindowChanged();
    }
    // Graphic (unless it is on already), then F5 to the program's end.
    void Simulate(const std::vector<std::string>& program) {
        if (gDisplay.MachineMode != 0) Click("optGraphicsMode");
        ASSERT_EQ(gDisplay.MachineMode, 0);
        Program(program);
        const size_t from = wire.size();
        Choose("mnuRunAutoRun");
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{}) << "a simulation moves nothing";
    }
    // Graphic, then Step from line 1; the pauses' answers `acts`, the last
    // Stop Program.
    void SimulateSteps(const std::vector<std::string>& program, std::initializer_list<PauseAct> acts) {
        Click("optGraphicsMode");
        ASSERT_EQ(gDisplay.MachineMode, 0);
        Program(program);
        Menu(MenuId::mnuRunFromFirstLine).Checked = -1;
        screen.keyPause.Script(acts);
        const size_t from = wire.size();
        Choose("mnuRunStep");
        EXPECT_EQ(screen.keyPause.PendingActs(), 0u) << "a pause for each act";
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{}) << "a simulation moves nothing";
    }
    void BackToMachine() {
        Click("optMachineMode");
        ASSERT_EQ(gDisplay.MachineMode, 1);
        dialogs.Clear();
    }
    // The commands the board got from command `from` on that switch output
    // `output` on (the QB710 takes the inverted level).
    size_t SwitchedOn(size_t from, int output) const {
        const std::string on = "C" + std::to_string(output) + ",0";
        return static_cast<size_t>(std::count(wire.begin() + static_cast<std::ptrdiff_t>(from), wire.end(), on));
    }
};

// Contouring on or off; and the simulation from Machine mode, or in the
// Graphic mode the program starts in.
class AfterASimulation : public Simulation, public ::testing::WithParamInterface<std::tuple<bool, bool>> {
protected:
    void SetUp() override {
        Simulation::SetUp();
        Contouring(std::get<0>(GetParam()));
        if (std::get<1>(GetParam())) AsStartedUp();
    }
    // Tool 1, an end mill, in the spindle; tool 2 a drill. A change pauses
    // for its prompt with the tool lifted by the clearance.
    void TwoTools() {
        gParams.ToolChangePause = -1;
        gParams.ToolChgUseZ = 0;
        gParams.ToolChgClearance = 1.5f;
        gParams.ToolNumberKey = 2;
        gParams.ToolName[1] = "End Mill";
        gParams.ToolName[2] = "Drill";
        gMachine.CurrentTool = 1;
    }
};

// The tool: the simulation changed tool 1 for tool 2, without the prompt
// and the moves only the machine's change has. Back in Machine mode tool 1
// is in the spindle, and the Machine run asks for the change, lifts the
// tool for it and makes it.
TEST_P(AfterASimulation, AMachineRunAsksForItsToolChange) {
    TwoTools();
    const std::vector<std::string> program = {"G90",           "G00 X0 Y0 Z0.1", "M06 T2", "G01 Z-0.05 F300",
                                              "G01 X0.5 F100", "G00 Z0.1",       "M02"};
    Simulate(program);
    if (HasFatalFailure()) return;
    EXPECT_EQ(screen.yesNoDialog.shown.size(), 0u) << "a simulation asks nothing";
    // Once the simulation is over the window shows the machine's tool.
    EXPECT_EQ(gMachine.CurrentTool, 1);
    EXPECT_EQ(StatusText(1), "TOOL # 1 END MILL");
    BackToMachine();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gMachine.CurrentTool, 1);
    EXPECT_EQ(StatusText(1), "TOOL # 1 END MILL");

    Program(program);
    screen.yesNoDialog.Script({YesNoAct::Yes});
    const size_t from = wire.size();
    Choose("mnuRunAutoRun");
    EXPECT_EQ(screen.yesNoDialog.shown.size(), 1u) << "the tool change's prompt";
    ExpectEndOfProgram();
    EXPECT_EQ(gMachine.CurrentTool, 2);
    EXPECT_EQ(StatusText(1), "TOOL # 2 DRILL");
    const std::vector<std::string> moves = MovesSince(from);
    EXPECT_NE(std::find(moves.begin(), moves.end(), "M0,3000,0,0"), moves.end())
        << "lifted by the clearance for the prompt: " << ::testing::PrintToString(moves);
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 0, 200}));
    ExpectBoardStaysPut();
}

// A block typed in Graphic mode (Run > Interactive Command) is a simulation
// too: its tool change stays in it.
TEST_P(AfterASimulation, ATypedToolChangeStaysInTheSimulation) {
    gParams.ToolChangePause = -1;
    gParams.ToolNumberKey = 2;
    gMachine.CurrentTool = 1;
    if (gDisplay.MachineMode != 0) Click("optGraphicsMode");
    ASSERT_EQ(gDisplay.MachineMode, 0);
    screen.interactiveCommand.Script(
        {{InteractiveAct::Type, "M06 T2"}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
    Choose("mnuRunInterCmd");
    EXPECT_EQ(gMachine.CurrentTool, 1) << "the machine's tool, once the typed block is done";
    EXPECT_EQ(screen.yesNoDialog.shown.size(), 0u) << "a simulation asks nothing";
    BackToMachine();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gMachine.CurrentTool, 1);
    ExpectBoardStaysPut();
}

// The tool chest shows and changes the machine's tool in Graphic mode too.
// The simulation changed tool 1 for tool 2; the chest opens on tool 1, the
// machine's, and tool 2 picked there is the machine's once Machine mode is
// back: the Machine run's M06 T2 asks for nothing and lifts nothing.
TEST_P(AfterASimulation, AToolPickedInTheChestIsTheMachines) {
    gParams.CurrentSetupFile = "MILL.qvs";
    TwoTools();
    gParams.ToolLength[2] = 0.25f;
    const std::vector<std::string> program = {"G90", "M06 T2", "G00 X0.5", "M02"};
    Simulate(program);
    if (HasFatalFailure()) return;
    ASSERT_EQ(gMachine.CurrentTool, 1) << "the machine's tool, once the simulation is over";
    int16_t shownAsCurrent = 0;
    screen.toolChest.operate = [&](ToolChest& chest) {
        shownAsCurrent = chest.selectedTool;
        chest.optSelected_Click(1);  // tool 2
        chest.cmdAccept_Click();
    };
    Choose("mnuToolsToolGeom");
    screen.toolChest.operate = nullptr;
    EXPECT_EQ(shownAsCurrent, 1) << "the chest opens on the machine's tool";
    EXPECT_EQ(screen.yesNoDialog.shown.size(), 0u) << "Graphic mode asks nothing";
    BackToMachine();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gMachine.CurrentTool, 2);
    EXPECT_EQ(StatusText(1), "TOOL # 2 DRILL");

    Program(program);
    const size_t from = wire.size();
    Choose("mnuRunAutoRun");
    EXPECT_EQ(screen.yesNoDialog.shown.size(), 0u) << "no tool change to ask for";
    ExpectEndOfProgram();
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{"M1000,0,0,0"});
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 0, 1000}));
    ExpectBoardStaysPut();
}

// The outputs: the simulation switched the coolant on (M08) and came back
// to its stop M01. The coolant is off, as the machine left it: its button
// switches it on, and the Machine run's M01 switches nothing on again
// before the program's own M08.
TEST_P(AfterASimulation, NoOutputComesOnThatTheMachineDidNotSwitch) {
    const std::vector<std::string> program = {"G90 G70", "G00 X0.5 Y0.5", "M01", "G01 X1 F20", "M08",
                                              "G01 X1.5", "M02"};
    screen.stopDialog.Script({StopAct::Continue});
    Simulate(program);
    if (HasFatalFailure()) return;
    EXPECT_EQ(gMachine.CoolantState, 0) << "the machine's coolant, once the simulation is over";
    BackToMachine();
    if (HasFatalFailure()) return;
    EXPECT_EQ(gMachine.CoolantState, 0);

    Program(program);
    screen.stopDialog.Script({StopAct::Continue});
    const size_t from = wire.size();
    size_t atTheCut = 0;  // the commands sent when the cut after M01 began
    clock.OnPump([&] {
        if (atTheCut == 0 && Counter(sim::kX) > 1000) atTheCut = wire.size();
    });
    Choose("mnuRunAutoRun");
    clock.OnPump(nullptr);
    ExpectEndOfProgram();
    ASSERT_GT(atTheCut, from) << "the cut after M01";
    EXPECT_EQ(SwitchedOn(from, 2) - SwitchedOn(atTheCut, 2), 0u) << "the coolant before the program's M08";
    EXPECT_GE(SwitchedOn(atTheCut, 2), 1u) << "the program's M08";
    EXPECT_EQ(XYZ(), (std::vector<int32_t>{3000, 1000, 1000}));
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(Modes, AfterASimulation, ::testing::Combine(::testing::Bool(), ::testing::Bool()),
                         [](const ::testing::TestParamInfo<std::tuple<bool, bool>>& info) {
                             return std::string(std::get<0>(info.param) ? "Contouring" : "WithoutContouring") +
                                    (std::get<1>(info.param) ? "FromStartUp" : "FromMachineMode");
                         });

// The simulation's last move, which would take the tool diagonally to its
// start, X1 Y1.
const std::vector<std::string> kDiagonalStart = {"G90 G70", "G00 X1 Y1", "G01 X2 Y1 F20", "M02"};
// The machine's run: along X at a tenth of an inch a second; stopped 5 s
// into the motion, half-way along.
const std::vector<std::string> kAlongX = {"G90", "G01 X1 F60", "G01 Y1", "M02"};

struct LastMove {
    const char* name;
    bool machineStopped;               // the machine's run was stopped half-way along X first
    bool refused;  // Retract Last Move sends nothing and says it cannot; else it
                   // goes straight back along X to X0
    // Graphic mode's simulation is Control > Return to Start, not a run.
    bool returnedToStart = false;
};

void PrintTo(const LastMove& c, std::ostream* os) { *os << c.name; }

class RetractAfterASimulation : public Simulation,
                                public ::testing::WithParamInterface<std::tuple<LastMove, bool>> {};

// Retract Last Move goes back along the machine's own last move, or
// refuses where the machine has made none, whatever was simulated since.
TEST_P(RetractAfterASimulation, GoesBackAlongTheMachinesOwnLastMove) {
    const LastMove& c = std::get<0>(GetParam());
    const bool contouring = std::get<1>(GetParam());
    if (c.machineStopped) {
        RunAndStopAfter(kAlongX, contouring, 5);
        if (HasFatalFailure()) return;
    }
    Contouring(contouring);
    if (c.returnedToStart) {
        Click("optGraphicsMode");
        Choose("mnuCtrlRetToStrt");
    } else {
        Simulate(kDiagonalStart);
    }
    if (HasFatalFailure()) return;
    BackToMachine();
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    const size_t from = wire.size();
    Choose("mnuRetractLastMove");
    if (c.refused) {
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{});
        EXPECT_EQ(Texts(), std::vector<std::string>{kNoRetract});
        EXPECT_EQ(XYZ(), at);
    } else {
        EXPECT_EQ(MovesSince(from), std::vector<std::string>{"M" + std::to_string(-at[0]) + ",0,0,0"});
        EXPECT_EQ(Texts(), std::vector<std::string>{});
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{0, 0, 1000}));
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Machines, RetractAfterASimulation,
    ::testing::Combine(::testing::Values(
                           // Nothing to go back along: not the simulation's
                           // diagonal to X1 Y1.
                           LastMove{"WithNoMoveOfItsOwn", false, true},
                           // Back along X to where the machine's block began.
                           LastMove{"StoppedHalfWayAlongX", true, false},
                           // The return drawn in Graphic mode forgets no
                           // move of the machine's.
                           LastMove{"StoppedHalfWayAlongXThenReturnedToStart", true, false, true}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<LastMove, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// A square from X0.5 Y0.5 at F20 (1/30 of an inch a second, 15 s a side).
const std::vector<std::string> kSquare = {"G90 G70", "G00 X0.5 Y0.5", "G01 X1 F20", "G01 Y1",
                                          "G01 X0.5", "G01 Y0.5"};

struct StoppedRun {
    const char* name;
    bool machineStopped;  // the machine's run was stopped on line 3 at X 0.7 first
    // Continue: the box it shows (nullptr: none; it finishes line 3 along X
    // first and runs the program to its end at X0.5 Y0.5).
    const char* refusal;
    // The simulation ran the program to its end instead of two steps.
    bool simulatedToItsEnd = false;
};

void PrintTo(const StoppedRun& c, std::ostream* os) { *os << c.name; }

class ContinueAfterASimulation : public Simulation,
                                 public ::testing::WithParamInterface<std::tuple<StoppedRun, bool>> {};

// Two steps of the square simulated and stopped: Continue in Machine mode
// goes on from the machine's own stop, or refuses where it has none.
TEST_P(ContinueAfterASimulation, GoesOnFromTheMachinesOwnStop) {
    const StoppedRun& c = std::get<0>(GetParam());
    const bool contouring = std::get<1>(GetParam());
    if (c.machineStopped) {
        RunAndStopWhen(kSquare, contouring, [&] { return Counter(sim::kX) >= 1400; });
        if (HasFatalFailure()) return;
    }
    Contouring(contouring);
    if (c.simulatedToItsEnd) {
        Simulate(kSquare);
    } else {
        SimulateSteps(kSquare, {PauseAct::Step, PauseAct::Step, PauseAct::Stop});
    }
    if (HasFatalFailure()) return;
    BackToMachine();
    if (HasFatalFailure()) return;
    const std::vector<int32_t> at = XYZ();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    const std::vector<std::string> moves = MovesSince(from);
    if (c.refusal != nullptr) {
        EXPECT_EQ(moves, std::vector<std::string>{});
        EXPECT_EQ(Texts(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(XYZ(), at);
    } else {
        ASSERT_FALSE(moves.empty());
        EXPECT_EQ(moves.front(), "M" + std::to_string(2000 - at[0]) + ",0,0,0") << "the rest of line 3";
        ExpectEndOfProgram();
        EXPECT_EQ(XYZ(), (std::vector<int32_t>{1000, 1000, 1000}));
    }
    ExpectBoardStaysPut();
}

INSTANTIATE_TEST_SUITE_P(
    Machines, ContinueAfterASimulation,
    ::testing::Combine(::testing::Values(
                           // No run of the machine's to go on with: not the
                           // simulation's lines 4 to 6 cut from X0 Y0.
                           StoppedRun{"WithNoRunOfItsOwn", false, "No Lines left to execute."},
                           // The rest of line 3 first, along X from X 0.7.
                           StoppedRun{"StoppedOnItsThirdLine", true, nullptr},
                           // The simulation's end is not the machine's: the
                           // rest of line 3 is still to cut.
                           StoppedRun{"StoppedOnItsThirdLineThenSimulatedToTheEnd", true, nullptr, true}),
                       ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<StoppedRun, bool>>& info) {
        return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "" : "WithoutContouring");
    });

// What the operator chooses in Graphic mode outside a simulation is the
// machine's, as if chosen in Machine mode: the units and the variables a
// program opened there sets, the units chosen in the machine parameters or
// by a setup loaded there. Then the machine's typed block moves by them.
enum class Act {
    None,
    OpenMillimetreProgram,
    OpenInchProgram,
    OpenVariableProgram,
    NewProgram,
    ChooseMetric,
    LoadMillimetreSetup,
};

// Where Graphic mode's act comes after: the switch from Machine mode alone,
// or a simulation of an inch program (from Machine mode, or in the Graphic
// mode the program starts in).
enum class Before { Switch, SimulationFromMachineMode, SimulationFromStartUp };

struct OperatorsChoice {
    const char* name;
    Act act;
    // Before Graphic mode the machine's units were set by a millimetre
    // program opened in Machine mode; else inches. Or its run left G91.
    enum Machine { Inches, Millimetres, Incremental } machine;
    // The simulation's program, when one runs; none: a plain inch program.
    std::vector<std::string> simulated;
    // Machine mode is back through Both rather than Machine.
    bool throughBoth;
    const char* typed;
    std::vector<std::string> moves;  // what the typed block moves on the board
    const char* unit;                // the Unit label then
    const char* refusal = nullptr;   // the typed block's box instead
};

void PrintTo(const OperatorsChoice& c, std::ostream* os) { *os << c.name; }

const std::vector<std::string> kPlainInchProgram = {"G90", "G70", "G00 X0.5 Y0.5", "G01 X1 F20", "M02"};

class GraphicModeActs : public Simulation {
protected:
    void SetUp() override {
        Simulation::SetUp();
        // The machine parameters' Accept opens the board's link again, on
        // the port the setup names.
        gParams.ControllerComPort = 1;
        gParams.ControllerBaud = 115200;
        gParams.CurrentSetupFile = "MILL.qvs";
        // The blank the work area shows when it is laid out again.
        gParams.PartDimX = 12;
        gParams.PartDimY = 8;
        folder.Write("MM.CNC", "/*  {UNITS}:  MM\r\nG90\r\nG00 X0 Y0 Z2\r\nG01 X10 F500\r\nG00 Z2\r\nM02\r\n");
        folder.Write("INCH.CNC", "/*  {UNITS}:  INCH\r\nG90\r\nG01 X1 F10\r\nM02\r\n");
        folder.Write("DEFVAR.CNC", "/*  {DEFVAR}:  DX, 0.5\r\nG01 X(DX) F10\r\nM02\r\n");
    }
    // File > Open of a program of the program folder: No to saving the
    // program in the editor, when asked; Yes to "Restore Graphics ?".
    void Open(const char* name) {
        dialogs.Clear();
        const bool asked = gInterp.ProgSaved == 0;
        if (asked) dialogs.Answer(vbNo);
        dialogs.AnswerFile(folder.File(name));
        dialogs.Answer(vbYes);
        Choose("mnuFileOpen");
        ASSERT_EQ(dialogs.PendingAnswers(), 0u) << dialogs.LastMessageText();
        ASSERT_EQ(gInterp.CncFileName, name);
        ASSERT_EQ(Texts().size(), asked ? 2u : 1u) << dialogs.LastMessageText();
        EXPECT_NE(Texts().back().find("Restore Graphics ?"), std::string::npos) << Texts().back();
    }
    // Options > Machine Parameters: `operate`, then Accept.
    void InMachineParameters(std::function<void(MachParamDialog&)> operate) {
        screen.machParam.operate = [&](MachParamDialog& dialog) {
            operate(dialog);
            dialog.cmdGlobalApply_Click();
        };
        Choose("mnuOptMachParam");
        screen.machParam.operate = nullptr;
    }
    void Do(Act act) {
        switch (act) {
            case Act::None: return;
            case Act::OpenMillimetreProgram: return Open("MM.CNC");
            case Act::OpenInchProgram: return Open("INCH.CNC");
            case Act::OpenVariableProgram: return Open("DEFVAR.CNC");
            case Act::NewProgram:
                // No to saving the program in the editor.
                dialogs.Clear();
                dialogs.Answer(vbNo);
                Choose("mnuFileNew");
                ASSERT_EQ(dialogs.PendingAnswers(), 0u);
                ASSERT_EQ(Texts(), std::vector<std::string>{"Part program not saved! Save now?"});
                return;
            case Act::ChooseMetric:
                return InMachineParameters([](MachParamDialog& dialog) { dialog.Select("optUnitsMetric"); });
            case Act::LoadMillimetreSetup:
                return InMachineParameters([](MachParamDialog& dialog) {
                    dialog.selectedSetupFile = "MM.qvs";
                    dialog.cmdLoad_Click();
                });
        }
    }
    std::string UnitLabel() {
        QApplication::processEvents();
        auto* label = main->findChild<QLabel*>("lblUnitStat");
        return label != nullptr ? label->text().toStdString() : "(no label)";
    }
    Installed<SerialPort> installedPort{gDevices.MSComm1, port};
};

class InGraphicMode : public GraphicModeActs,
                      public ::testing::WithParamInterface<std::tuple<OperatorsChoice, Before, bool>> {};

TEST_P(InGraphicMode, WhatTheOperatorChoosesIsTheMachines) {
    const OperatorsChoice& c = std::get<0>(GetParam());
    const Before before = std::get<1>(GetParam());
    Contouring(std::get<2>(GetParam()));
    // The example's setup in millimetres, as a copy saved under another name.
    {
        const MachineParameterSet inches = gParams;
        gParams.Units = "m";
        ASSERT_TRUE(SaveSetupFile(folder.File("MM.qvs")));
        gParams = inches;
    }
    if (c.machine == OperatorsChoice::Millimetres) Open("MM.CNC");
    if (c.machine == OperatorsChoice::Incremental) {
        Program({"G91", "G01 X0.5 F10", "M02"});
        Choose("mnuRunAutoRun");
        ExpectEndOfProgram();
        ASSERT_EQ(Counter(sim::kX), 1000);
        dialogs.Clear();
    }
    if (HasFatalFailure()) return;
    if (before == Before::SimulationFromStartUp) AsStartedUp();
    if (before == Before::Switch) {
        Click("optGraphicsMode");
        ASSERT_EQ(gDisplay.MachineMode, 0);
    } else {
        Simulate(c.simulated.empty() ? kPlainInchProgram : c.simulated);
    }
    if (HasFatalFailure()) return;
    Do(c.act);
    if (HasFatalFailure()) return;
    Click(c.throughBoth ? "optMachandGraphMode" : "optMachineMode");
    ASSERT_EQ(gDisplay.MachineMode, 1);
    dialogs.Clear();
    EXPECT_EQ(UnitLabel(), c.unit);

    const std::vector<int32_t> at = XYZ();
    screen.interactiveCommand.Script(
        {{InteractiveAct::Type, c.typed}, {InteractiveAct::Accept}, {InteractiveAct::Cancel}});
    const size_t from = wire.size();
    Choose("mnuRunInterCmd");
    EXPECT_EQ(MovesSince(from), c.moves);
    if (c.refusal != nullptr) {
        EXPECT_EQ(Texts(), std::vector<std::string>{c.refusal});
        EXPECT_EQ(XYZ(), at);
    }
    ExpectBoardStaysPut();
}

const OperatorsChoice kChoices[] = {
    // 10 mm: 788 steps, not 10 inches.
    OperatorsChoice{"AMillimetreProgramOpened", Act::OpenMillimetreProgram, OperatorsChoice::Inches, {}, false,
                    "G01 X10 F500", {"M788,0,0,0"}, "mm"},
    OperatorsChoice{"AMillimetreProgramOpenedBackThroughBoth", Act::OpenMillimetreProgram, OperatorsChoice::Inches,
                    {}, true, "G01 X10 F500", {"M788,0,0,0"}, "mm"},
    // 1 inch after a millimetre program: 2000 steps, not 1 mm.
    OperatorsChoice{"AnInchProgramOpened", Act::OpenInchProgram, OperatorsChoice::Millimetres,
                    {"G90", "G00 X5", "M02"}, false, "G01 X1 F10", {"M2000,0,0,0"}, "IN"},
    OperatorsChoice{"MetricChosenInTheMachineParameters", Act::ChooseMetric, OperatorsChoice::Inches, {}, false,
                    "G01 X10 F500", {"M788,0,0,0"}, "mm"},
    OperatorsChoice{"AMillimetreSetupLoaded", Act::LoadMillimetreSetup, OperatorsChoice::Inches, {}, true,
                    "G01 X10 F500", {"M788,0,0,0"}, "mm"},
    // A new program starts in G90, as in Machine mode: X1 from X0.5, not
    // another inch.
    OperatorsChoice{"ANewProgram", Act::NewProgram, OperatorsChoice::Incremental, {}, false, "G01 X1 F10",
                    {"M1000,0,0,0"}, "IN"},
    // The variable the program's meta line defines.
    OperatorsChoice{"AVariableAProgramDefines", Act::OpenVariableProgram, OperatorsChoice::Inches, {}, false,
                    "G01 X(DX) F10", {"M1000,0,0,0"}, "IN"},
    // What the simulation's own blocks set stays in the simulation:
    // its millimetres and its variable.
    OperatorsChoice{"NotTheUnitsASimulationSet", Act::None, OperatorsChoice::Inches, {"G90", "G71", "G00 X5", "M02"},
                    false, "G01 X1 F10", {"M2000,0,0,0"}, "IN"},
    OperatorsChoice{"NotAVariableASimulationSet", Act::None, OperatorsChoice::Inches, {"G28 (DY)=0.5", "M02"}, false,
                    "G01 X(DY) F10", {}, "IN", "Variable not defined:  DY"}};

std::string ChoiceName(const ::testing::TestParamInfo<std::tuple<OperatorsChoice, Before, bool>>& info) {
    static const char* const kBefore[] = {"AfterTheSwitch", "AfterASimulation", "AfterASimulationFromStartUp"};
    return std::string(std::get<0>(info.param).name) + kBefore[static_cast<int>(std::get<1>(info.param))] +
           (std::get<2>(info.param) ? "" : "WithoutContouring");
}

INSTANTIATE_TEST_SUITE_P(
    Acts, InGraphicMode,
    ::testing::Combine(
        ::testing::ValuesIn(kChoices),
        ::testing::Values(Before::Switch, Before::SimulationFromMachineMode, Before::SimulationFromStartUp),
        ::testing::Bool()),
    ChoiceName);

// A setup saved in Graphic mode after a simulation in millimetres holds the
// machine's units, inches, as saved in Machine mode.
TEST_F(GraphicModeActs, ASetupSavedHoldsTheMachinesUnits) {
    Simulate({"G90", "G71", "G00 X5", "M02"});
    if (HasFatalFailure()) return;
    ASSERT_EQ(UnitLabel(), "IN") << "the machine's units, once the simulation is over";
    screen.machParam.operate = [](MachParamDialog& dialog) { dialog.cmdGlobalSave_Click(); };
    Choose("mnuOptMachParam");
    screen.machParam.operate = nullptr;
    EXPECT_EQ(UnitLabel(), "IN");
    std::string units;
    for (const std::string& line : SplitLines(folder.Read("MILL.qvs")))
        if (line.rfind("units =", 0) == 0) units = line;
    EXPECT_EQ(units, "units =I");
    BackToMachine();
    if (HasFatalFailure()) return;
    EXPECT_EQ(UnitLabel(), "IN");
}

// A simulation stopped at its M00 leaves the window on the machine's inches;
// Continue in Graphic mode takes the simulation's own state back and goes on
// from it: X10 in its millimetres, not ten inches.
TEST_F(GraphicModeActs, AStoppedSimulationGoesOnFromItsOwnState) {
    screen.stopDialog.Script({StopAct::Stop});
    Simulate({"G90", "G71", "G00 X5", "M00", "G01 X10 F500", "M02"});
    if (HasFatalFailure()) return;
    EXPECT_EQ(UnitLabel(), "IN") << "the machine's units, once the simulation is over";
    dialogs.Clear();
    const size_t from = wire.size();
    Choose("mnuRunCont");
    EXPECT_EQ(MovesSince(from), std::vector<std::string>{}) << "a simulation moves nothing";
    ExpectEndOfProgram();
    EXPECT_EQ(UnitLabel(), "IN");
    EXPECT_NEAR(gDisplay.XGraphPos, 10 / 25.4, 1e-4) << "the tool drawn at X10 mm";
}

}  // namespace
}  // namespace qv::test
