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

namespace {

using namespace qv;

constexpr int kLines = 1000000;

// A mill of 2000 steps an inch, a blank under every X and Y of the generated
// program and deep enough for every Z.
void PrepareMachine() {
    gParams = MachineParameterSet{};
    gConfig = ConfigState{};
    gDisplay = DisplayState{};
    gInterp = InterpState{};
    gLink = LinkState{};
    gMotion = MotionState{};
    gMachine = MachineState{};
    gMainWin = MainWinState{};
    gParams.XPolarity = gParams.YPolarity = gParams.ZPolarity = 1;
    gParams.XScrewPitch = gParams.YScrewPitch = gParams.ZScrewPitch = 5;
    gParams.XStepsPerRev = gParams.YStepsPerRev = gParams.ZStepsPerRev = 400;
    gParams.UnitsFactor = 1;
    gParams.MachiningScale = 1;
    gParams.Units = "i";
    gParams.maxspeed = 2000;
    gParams.maxrampedspeed = 20000;
    gParams.MaxStepRate = 40000;
    gParams.MachineType = "mill";
    gParams.PartDimX = 13;
    gParams.PartDimY = 11;
    gParams.PartDimZ = 10;
    gParams.XOrigin = gParams.YOrigin = gParams.ZOrigin = 1;
    gDisplay.GraphicsMode = 1;
}

std::string Folder() {
    static const std::string folder = [] {
        char name[] = "/tmp/qv_run_program_XXXXXX";
        const char* made = mkdtemp(name);
        if (!made) std::abort();
        SetProgramFolderOverride(made);
        return std::string(made);
    }();
    return folder;
}

// «G01 X.. Y.. Z.. F..» with three decimals.
const std::string& GeneratedProgram() {
    static const std::string path = [] {
        std::string text;
        text.reserve(static_cast<size_t>(kLines) * 40);
        char line[80];
        for (int i = 0; i < kLines; ++i) {
            const int n = std::snprintf(line, sizeof line, "G01 X%.3f Y%.3f Z%.3f F%.3f\r\n", (i % 997) * 0.013,
                                        ((i / 997) % 991) * 0.011, -(i % 7) * 0.017, 30.0 + i % 5);
            text.append(line, static_cast<size_t>(n));
        }
        const std::string file = JoinPath(Folder(), "GENERATED.CNC");
        std::FILE* f = std::fopen(file.c_str(), "wb");
        if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
        std::fclose(f);
        return file;
    }();
    return path;
}

void Load(const std::string& path) {
    gInterp.CncFilePath = path;
    ExtractFilename(path);
    gInterp.ProgTitle = gInterp.CncFileName;
    int16_t skipEditor = 0;
    load2(skipEditor);
}

// The run as Auto Run starts it; seconds it took.
double Run() {
    gInterp.ProgramRunning = -1;
    gInterp.WaitForUserTime = 0;
    gInterp.EstRunTime = 0;
    InitRunTimes();
    const auto start = std::chrono::steady_clock::now();
    int16_t resume = 0;
    RunProgram(resume);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

// The run on the canvases installed as the work area and the ruler; with a
// drawing, the blank and grid are drawn before each run as a load does.
void RunGenerated(benchmark::State& state, Canvas& canvas, Canvas& ruler, bool drawn) {
    const std::string& path = GeneratedProgram();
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
        Load(path);
        storeBytes = gInterp.ProgLines.MemoryBytes();
        lines = gInterp.ProgLineCount;
        state.ResumeTiming();
        seconds += Run();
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
    Load(path);
    const int32_t lines = gInterp.ProgLineCount;
    const double seconds = Run();
    std::printf("%d lines  %.3f s  %.0f lines/s  %.1f MB peak resident\n", lines, seconds, lines / seconds,
                PeakResidentMegabytes());
    return lines > 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::InstallHooks();
    QGuiApplication app(argc, argv);
    qv::QtClock clock;
    qv::gDevices.clock = &clock;
    Folder();
    if (argc == 2 && argv[1][0] != '-') return RunFile(argv[1]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
