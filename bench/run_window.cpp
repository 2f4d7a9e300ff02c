// The real main window simulating a part program: the window, its QScintilla
// editor, work area and ruler installed as the program installs them, shown
// on Qt's offscreen platform, over the generated 1,000,000-line program of
// straight feed moves in graphic mode; beside it the same run on the null
// canvas with no window (the engine's own figure).
//   bench_run_window [--benchmark_repetitions=N]
//   bench_run_window FILE        FILE instead, once each, one line apiece
// Environment QV_BENCH_LINES runs a shorter generated program. Counters:
// lines a second; resident memory after the load and after the run (the
// window must not grow with the lines it has run), and the process's peak;
// for the window the longest time events waited between two pumps (a Stop
// pressed during the run waits that long at most).
// QT_QPA_PLATFORM picks the platform (offscreen when unset): with xcb on an X
// server (bench/run_window_x11.sh starts one) the window pays what a desktop
// does, the painting on the display and the X server's round trips.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <algorithm>
#include <cstdio>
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
#include "platform/large_buffers.h"

namespace {

using namespace qv;
using namespace qv::bench;

int Lines() {
    const char* lines = std::getenv("QV_BENCH_LINES");
    return lines && std::atoi(lines) > 0 ? std::atoi(lines) : 1000000;
}

// The program run: the file named on the command line, else the generated one.
std::string gFile;
std::string ProgramPath() { return gFile.empty() ? GeneratedProgram(Lines()) : gFile; }

// How long events wait: a timer due at once fires on every pass of the event
// loop, so the longest time between two firings is the longest time the loop
// was kept from running; over the whole run (its start saves the program and
// its end puts it back) and while its lines ran (where a Stop lands). On a
// busy machine the process also waits for a processor: the processor time
// the thread used within the longest gap tells what was its own.
class PumpGaps {
public:
    PumpGaps() {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Mark(); });
    }
    void Start() {
        longest_ = longestInLines_ = longestInLinesWorked_ = 0;
        lastWorked_ = ThreadNanoseconds();
        clock_.start();
        last_ = 0;
        lastInLines_ = false;
        timer_.start();
    }
    void Stop() {
        Mark();
        timer_.stop();
    }
    // Milliseconds.
    double Longest() const { return static_cast<double>(longest_) / 1e6; }
    double LongestInLines() const { return static_cast<double>(longestInLines_) / 1e6; }
    double LongestInLinesWorked() const { return static_cast<double>(longestInLinesWorked_) / 1e6; }

private:
    static bool InLines() { return gInterp.CurLine >= 1 && gInterp.CurLine <= gInterp.ProgLineCount; }
    static qint64 ThreadNanoseconds() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<qint64>(t.tv_sec) * 1000000000 + t.tv_nsec;
    }
    void Mark() {
        const qint64 now = clock_.nsecsElapsed(), worked = ThreadNanoseconds();
        const bool inLines = InLines();
        longest_ = std::max(longest_, now - last_);
        if (inLines && lastInLines_ && now - last_ > longestInLines_) {
            longestInLines_ = now - last_;
            longestInLinesWorked_ = worked - lastWorked_;
        }
        last_ = now;
        lastWorked_ = worked;
        lastInLines_ = inLines;
    }
    QTimer timer_;
    QElapsedTimer clock_;
    qint64 last_ = 0, longest_ = 0, longestInLines_ = 0, lastWorked_ = 0, longestInLinesWorked_ = 0;
    bool lastInLines_ = false;
};

// Lets the window catch up with everything that is pending.
void Settle() {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < 100) QApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Figures {
    int32_t lines = 0;
    double seconds = 0, afterLoad = 0, afterRun = 0, longestGapMs = -1, longestGapInLinesMs = -1,
           longestGapWorkedMs = -1, processor = 0;
};

void Report(benchmark::State& state, const Figures& f) {
    state.counters["lines_per_s"] = static_cast<double>(f.lines) * static_cast<double>(state.iterations()) / f.seconds;
    state.counters["MB_after_load"] = f.afterLoad;
    state.counters["MB_after_run"] = f.afterRun;
    state.counters["run_per_load"] = f.afterRun / f.afterLoad;
    state.counters["MB_peak"] = PeakResidentMegabytes();
    if (f.longestGapMs >= 0) state.counters["longest_pump_gap_ms"] = f.longestGapMs;
    if (f.longestGapInLinesMs >= 0) {
        state.counters["longest_pump_gap_in_lines_ms"] = f.longestGapInLinesMs;
        state.counters["its_processor_ms"] = f.longestGapWorkedMs;
    }
}

void PrintFigures(const char* what, const Figures& f) {
    std::printf("%s: %d lines  %.3f s  %.0f lines/s  %.1f MB after load  %.1f MB after run  run/load %.3f", what,
                f.lines, f.seconds, f.lines / f.seconds, f.afterLoad, f.afterRun, f.afterRun / f.afterLoad);
    if (f.longestGapMs >= 0)
        std::printf("  longest pump gap %.1f ms (%.1f ms while lines ran, %.1f ms of it on the processor)",
                    f.longestGapMs, f.longestGapInLinesMs, f.longestGapWorkedMs);
    std::printf("  (processor %.2f s)", f.processor);
    std::printf("\n");
}

// The engine alone: no window, every view silent.
Figures RunEngine() {
    Figures f;
    PrepareMachine();
    LoadProgram(ProgramPath());
    f.lines = gInterp.ProgLineCount;
    f.afterLoad = ResidentMegabytes();
    f.processor = ProcessorSeconds();
    f.seconds = RunLoaded();
    f.processor = ProcessorSeconds() - f.processor;
    f.afterRun = ResidentMegabytes();
    return f;
}

void BM_EngineNullCanvas(benchmark::State& state) {
    Figures total;
    for (auto _ : state) {
        const Figures f = RunEngine();
        total.seconds += f.seconds;
        total.lines = f.lines;
        total.afterLoad = f.afterLoad;
        total.afterRun = f.afterRun;
        state.SetIterationTime(f.seconds);
    }
    Report(state, total);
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

// The run in the window, with the time until it has shown everything.
Figures RunWindow() {
    static PumpGaps gaps;
    MainWindow& window = Window();
    Figures f;
    PrepareMachine();
    ShowWindow(window);
    LoadProgram(ProgramPath());
    Settle();
    f.lines = gInterp.ProgLineCount;
    f.afterLoad = ResidentMegabytes();
    gaps.Start();
    f.processor = ProcessorSeconds();
    f.seconds = RunLoaded();
    f.processor = ProcessorSeconds() - f.processor;
    gaps.Stop();
    f.longestGapMs = gaps.Longest();
    f.longestGapInLinesMs = gaps.LongestInLines();
    f.longestGapWorkedMs = gaps.LongestInLinesWorked();
    Settle();
    f.afterRun = ResidentMegabytes();
    return f;
}

void BM_WindowGraphic(benchmark::State& state) {
    Figures total;
    for (auto _ : state) {
        const Figures f = RunWindow();
        total.seconds += f.seconds;
        total.lines = f.lines;
        total.afterLoad = f.afterLoad;
        total.afterRun = f.afterRun;
        total.longestGapMs = std::max(total.longestGapMs, f.longestGapMs);
        if (f.longestGapInLinesMs > total.longestGapInLinesMs) {
            total.longestGapInLinesMs = f.longestGapInLinesMs;
            total.longestGapWorkedMs = f.longestGapWorkedMs;
        }
        state.SetIterationTime(f.seconds);
    }
    Report(state, total);
}

BENCHMARK(BM_EngineNullCanvas)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();
BENCHMARK(BM_WindowGraphic)->Unit(benchmark::kSecond)->Iterations(1)->UseManualTime();

}  // namespace

int main(int argc, char** argv) {
    // As the program does.
    qv::ReturnLargeBuffersWhenFreed();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    qv::InstallHooks();
    QApplication app(argc, argv);
    qv::QtClock clock;
    qv::gDevices.clock = &clock;
    qv::bench::BenchFolder();
    if (argc == 2 && argv[1][0] != '-') {
        gFile = argv[1];
        PrintFigures("engine", RunEngine());
        PrintFigures("window", RunWindow());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
