// The tool path of a 1,000,000-move program in graphic mode, drawn move by
// move through RunMoveStep: once into a picture box nobody sees (the cost of
// everything but the drawing) and once into the Qt work area shown on the
// (offscreen) screen, with window events let through every 5 ms as a run's
// pumping does. The counters give moves a second and the drawing's share:
// the Qt run's time over the silent run's, less 1.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdlib>

#include "app/mainwin/install_hooks.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/ui/work_area_widgets.h"
#include "app/display/work_area_setup.h"
#include "app/interp/state.h"
#include "app/link/linear_move.h"
#include "app/link/state.h"
#include "app/screen.h"
#include "platform/clock.h"

namespace {

constexpr int kMoves = 1000000;

// The operating system's clock, letting Qt's events run at most every 5 ms.
class PacedQtClock : public qv::OsClock {
public:
    void PumpEvents() override {
        if (++calls_ % 64 != 0) return;
        const double now = MonotonicSeconds();
        if (now - last_ < 0.005) return;
        last_ = now;
        QCoreApplication::processEvents();
    }

private:
    long calls_ = 0;
    double last_ = 0;
};

void SetUpMill() {
    qv::MachineParameterSet& p = qv::gParams;
    p = qv::MachineParameterSet{};
    p.MachineType = "mill";
    p.Units = "i";
    p.PartDimX = 10;
    p.PartDimY = 6;
    p.PartDimZ = 1;
    p.XOrigin = p.YOrigin = p.ZOrigin = 1;
    p.ToolDiameter[0] = 0.25f;
    p.ShowGrid = 1;
    p.AutoGrid = 1;
    p.XPolarity = p.YPolarity = p.ZPolarity = 1;
    p.XScrewPitch = p.YScrewPitch = p.ZScrewPitch = 5;
    p.XStepsPerRev = p.YStepsPerRev = p.ZStepsPerRev = 400;
    p.UnitsFactor = 1;
    p.MachiningScale = 1;
    p.maxspeed = 2000;
    p.maxrampedspeed = 20000;
    p.MaxStepRate = 40000;
    qv::gDisplay = qv::DisplayState{};
    qv::gDisplay.GraphicsMode = 1;
    qv::gDisplay.MachineMode = 0;
    qv::gInterp = qv::InterpState{};
    qv::gInterp.RotaryScale = 1;
    qv::gInterp.FeedRate = 10;
    qv::gLink = qv::LinkState{};
}

// A pocket cleared in passes 0.1 deep: a plunge, then rows across the blank
// in short feed moves (0.02 inch, about a pixel), a rapid back over the top
// between passes.
void Program(int i) {
    constexpr int kRow = 400;  // moves a row
    const int pass = (i / (kRow * 40)) % 5;
    const int row = (i / kRow) % 40;
    const int step = i % kRow;
    qv::LinkState& l = qv::gLink;
    qv::gInterp.LastZParam = l.ZTarget;
    if (step == 0 && row == 0) {
        qv::gInterp.GCode = 0;
        l.XTarget = 1;
        l.YTarget = 1;
        l.ZTarget = 0.1f;
        return;
    }
    qv::gInterp.GCode = 1;
    const float x = 1 + 8.0f * ((row % 2 == 0) ? step : kRow - step) / kRow;
    l.XTarget = x;
    l.YTarget = 1 + 4.0f * row / 40;
    l.ZTarget = -0.1f * (pass + 1);
}

void RunProgram(benchmark::State& state, bool qt) {
    PacedQtClock clock;
    qv::gDevices.clock = &clock;
    std::unique_ptr<qv::WorkAreaWidget> workArea;
    std::unique_ptr<qv::ZRulerFrame> ruler;
    if (qt) {
        workArea = std::make_unique<qv::WorkAreaWidget>();
        ruler = std::make_unique<qv::ZRulerFrame>();
        workArea->resize(1000, 700);
        ruler->resize(89, 700);
        ruler->ruler().setGeometry(8, 16, 73, 680);
        workArea->show();
        ruler->show();
        QCoreApplication::processEvents();
        qv::gScreen.canvas = &workArea->canvas();
        qv::gScreen.ruler = &ruler->ruler().canvas();
    } else {
        qv::gScreen.canvas = &qv::SilentCanvas(0);
        qv::gScreen.ruler = &qv::SilentCanvas(1);
    }
    double seconds = 0;
    for (auto _ : state) {
        SetUpMill();
        qv::MillSetupScreen();
        qv::gInterp.ProgramRunning = -1;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < kMoves; ++i) {
            Program(i);
            int16_t status = 0;
            qv::RunMoveStep(status);
        }
        QCoreApplication::processEvents();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["moves_per_s"] = benchmark::Counter(double(kMoves) * state.iterations() / seconds);
    state.counters["us_per_move"] = benchmark::Counter(seconds * 1e6 / (double(kMoves) * state.iterations()));
    qv::gScreen = qv::Screen{};
    qv::gDevices = qv::Devices{};
}

void BM_GraphicRunSilentCanvas(benchmark::State& state) { RunProgram(state, false); }
void BM_GraphicRunQtCanvas(benchmark::State& state) { RunProgram(state, true); }
BENCHMARK(BM_GraphicRunSilentCanvas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
BENCHMARK(BM_GraphicRunQtCanvas)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qv::InstallHooks();
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
