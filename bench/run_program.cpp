// A part program loaded into the store and run in graphic mode, with the
// program's own clock (Qt's events pumped at most every 5 ms):
//   bench_run_program              a generated 1,000,000-line program of
//                                  straight feed moves, drawn once on a null
//                                  canvas and once into the Qt work area's and
//                                  ruler's images; lines a second and the
//                                  store's memory
//   bench_run_program FILE         FILE loaded and run the same way on the
//                                  null canvas; one line: lines, seconds,
//                                  lines a second, peak resident memory
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QGuiApplication>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/display/ui/qt_canvas.h"
#include "app/display/work_area_setup.h"
#include "app/interp/run_loop.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/install_hooks.h"
#include "app/mainwin/state.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "app/ui/qt_clock.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/text_file.h"
#include "bench/generated_run.h"

namespace {

using namespace qv;

constexpr int kLines = 1000000;

using bench::PrepareMachine;
using bench::PeakResidentMegabytes;

// The run on the canvases installed as the work area and the ruler; with a
// drawing, the blank and grid are drawn before each run as a load does.
void RunGenerated(benchmark::State& state, Canvas& canvas, Canvas& ruler, bool drawn) {
    const std::string path = bench::GeneratedProgram(kLines);
    const int64_t fileBytes = FileLength(path);
    const Screen previous = gScreen;
    gScreen.canvas = &canvas;
    gScreen.ruler = &ruler;
    double seconds = 0;
    size_t storeBytes = 0;
    int32_t lines = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PrepareMachine();
        if (drawn) MillSetupScreen();
        bench::LoadProgram(path);
        storeBytes = gInterp.ProgLines.MemoryBytes();
        lines = gInterp.ProgLineCount;
        state.ResumeTiming();
        seconds += bench::RunLoaded();
    }
    gScreen = previous;
    state.counters["lines_per_s"] = benchmark::Counter(static_cast<double>(lines) * state.iterations() / seconds);
    state.counters["store_bytes_per_line"] = static_cast<double>(storeBytes) / lines;
    state.counters["store_per_file_size"] = static_cast<double>(storeBytes) / static_cast<double>(fileBytes);
    state.counters["file_bytes_per_line"] = static_cast<double>(fileBytes) / lines;
}

void BM_RunProgramNullCanvas(benchmark::State& state) {
    RunGenerated(state, SilentCanvas(0), SilentCanvas(1), false);
}

// The work area and the ruler at the sizes a 1024 x 768 main window gives them.
void BM_RunProgramQtCanvas(benchmark::State& state) {
    QtCanvas canvas(1000, 700);
    QtCanvas ruler(73, 680);
    RunGenerated(state, canvas, ruler, true);
}

BENCHMARK(BM_RunProgramNullCanvas)->Unit(benchmark::kSecond)->Iterations(2);
BENCHMARK(BM_RunProgramQtCanvas)->Unit(benchmark::kSecond)->Iterations(2);

int RunFile(const std::string& path) {
    PrepareMachine();
    bench::LoadProgram(path);
    const int32_t lines = gInterp.ProgLineCount;
    const double processor = bench::ProcessorSeconds();
    const double seconds = bench::RunLoaded();
    std::printf("%d lines  %.3f s  %.0f lines/s  %.1f MB peak resident  (processor %.2f s)\n", lines, seconds,
                lines / seconds, PeakResidentMegabytes(), bench::ProcessorSeconds() - processor);
    return lines > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::InstallHooks();
    QGuiApplication app(argc, argv);
    qv::QtClock clock;
    qv::gDevices.clock = &clock;
    qv::bench::BenchFolder();
    if (argc == 2 && argv[1][0] != '-') return RunFile(argv[1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
