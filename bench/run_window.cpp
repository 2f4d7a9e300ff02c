// The real main window simulating a part program: the window, its QScintilla
// editor, work area and ruler installed as the program installs them, shown
// on Qt's offscreen platform, over the generated 1,000,000-line program of
// straight feed moves in graphic mode; beside it the same run on the null
// canvas with no window (the engine's own figure).
//   bench_run_window [--benchmark_repetitions=N]
// Environment QV_BENCH_LINES runs a shorter program. Counters: lines a
// second; resident memory after the load and after the run (the window must
// not grow with the lines it has run), and the process's peak.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <cstdlib>

#include "app/display/resize.h"
#include "app/display/ui/work_area_widgets.h"
#include "app/display/work_area_setup.h"
#include "app/mainwin/install_hooks.h"
#include "app/mainwin/ui/main_window.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/screen.h"
#include "app/ui/qt_clock.h"
#include "bench/generated_run.h"
#include "platform/devices.h"

namespace {

using namespace qv;
using namespace qv::bench;

int Lines() {
    const char* lines = std::getenv("QV_BENCH_LINES");
    return lines && std::atoi(lines) > 0 ? std::atoi(lines) : 1000000;
}

// Lets the window catch up with everything that is pending.
void Settle() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

void Report(benchmark::State& state, int32_t lines, double seconds, double afterLoad, double afterRun) {
    state.counters["lines_per_s"] = static_cast<double>(lines) * static_cast<double>(state.iterations()) / seconds;
    state.counters["MB_after_load"] = afterLoad;
    state.counters["MB_after_run"] = afterRun;
    state.counters["run_per_load"] = afterRun / afterLoad;
    state.counters["MB_peak"] = PeakResidentMegabytes();
}

// The engine alone: no window, every view silent.
void BM_EngineNullCanvas(benchmark::State& state) {
    const std::string path = GeneratedProgram(Lines());
    double seconds = 0, afterLoad = 0, afterRun = 0;
    int32_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareMachine();
        LoadProgram(path);
        lines = gInterp.ProgLineCount;
        afterLoad = ResidentMegabytes();
        state.ResumeTiming();
        seconds += RunLoaded();
        afterRun = ResidentMegabytes();
    }
    Report(state, lines, seconds, afterLoad, afterRun);
}

// The window the program shows, at 1024 x 768 pixels.
MainWindow& Window() {
    static MainWindow* window = [] {
        auto* w = new MainWindow;
        Screen& screen = gScreen;
        screen.shell = w;
        screen.editor = w->editor();
        screen.display = w;
        screen.outputButtons = w;
        screen.canvas = &w->workArea()->canvas();
        screen.ruler = &w->rulerFrame()->ruler().canvas();
        return w;
    }();
    return *window;
}

void ShowWindow(MainWindow& window) {
    gMainWin.Visible = -1;
    gMainWin.Placement = {0, 0, 1024 * gMainWin.Screen.TwipsPerPixelX, 768 * gMainWin.Screen.TwipsPerPixelY, vbNormal};
    ++gMainWin.PlacementSerial;
    window.MainWindowChanged();
    Settle();
    Form_Resize();
    MillSetupScreen();
    Settle();
}

void BM_WindowGraphic(benchmark::State& state) {
    const std::string path = GeneratedProgram(Lines());
    MainWindow& window = Window();
    double seconds = 0, afterLoad = 0, afterRun = 0;
    int32_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareMachine();
        ShowWindow(window);
        LoadProgram(path);
        Settle();
        lines = gInterp.ProgLineCount;
        afterLoad = ResidentMegabytes();
        state.ResumeTiming();
        seconds += RunLoaded();
        state.PauseTiming();
        Settle();
        afterRun = ResidentMegabytes();
        state.ResumeTiming();
    }
    Report(state, lines, seconds, afterLoad, afterRun);
}

BENCHMARK(BM_EngineNullCanvas)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_WindowGraphic)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::InstallHooks();
    QApplication app(argc, argv);
    qv::QtClock clock;
    qv::gDevices.clock = &clock;
    qv::bench::BenchFolder();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
