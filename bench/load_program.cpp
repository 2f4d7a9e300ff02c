// Opening a large part program: a generated 1,000,000-line program (about
// 33 MB) read through load2 into the program store and the QScintilla
// editor, as File > Open does; then Replace All over it. Prints the seconds of the load and the
// resident memory it added, against the file's size:
//   bench_load_program            the generated program
//   bench_load_program FILE       FILE instead
// Run with QT_QPA_PLATFORM=offscreen on a machine without a display.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QApplication>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <fstream>
#include <string>

#include "app/mainwin/install_hooks.h"
#include "app/interp/state.h"
#include "app/mainwin/find_replace.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/state.h"
#include "app/mainwin/ui/program_editor_view.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "app/screen.h"
#include "platform/paths.h"

namespace {

using namespace qv;

constexpr int kLines = 1000000;

// Time used by the whole process, all threads together, so it can exceed the elapsed seconds when
// several threads work and falls below them when the process waits.
double CpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The first two fields of statm are total and resident size in pages; only the second is used.
// With 4096-byte pages, 25600 resident pages give 100 MB. If the file cannot be read, both stay 0
// and so does the answer.
double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Writes the program to a file whose name carries the process id, so that two benches running at
// once do not share it. The stream closes on return, so the text is flushed before the path is
// used; main deletes the file.
std::string GeneratedProgram() {
    const std::string path = "/tmp/qv_bench_load_" + std::to_string(getpid()) + ".CNC";
    std::ofstream out(path, std::ios::binary);
    out << "G90 G20\r\n";
    for (int i = 1; i < kLines; ++i)
        out << "N" << i << " G01 X" << (i % 100) << ".125 Y" << (i % 37) << ".5 F30\r\n";
    return path;
}

std::string gPath;

void BM_OpenProgram(benchmark::State& state) {
    for (auto _ : state) {
        ProgramEditorView editor;
        gScreen.editor = &editor;
        gInterp = InterpState{};
        gMainWin = MainWinState{};
        // Taken once the editor and the fresh states exist, so their own memory is not counted as
        // added by the load.
        const double before = ResidentMegabytes();
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        gInterp.CncFilePath = gPath;
        ExtractFilename(gPath);
        int16_t skipEditor = 0;
        const bool read = load2(skipEditor);
        // Both clocks are read before the memory and the file size, which keeps those queries out
        // of the load's time.
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuStart;
        const double added = ResidentMegabytes() - before;
        const double fileMb = static_cast<double>(FileLength(gPath)) / (1024.0 * 1024.0);
        state.counters["seconds"] = seconds;
        state.counters["cpu_seconds"] = cpu;
        state.counters["added_MB"] = added;
        state.counters["file_MB"] = fileMb;
        std::printf("%s: %d lines, %.1f MB file, loaded in %.2f s (%.2f s of processor time), %.0f MB resident added "
                    "(%.1f times the file)\n",
                    read ? "read" : "NOT READ", gInterp.ProgLineCount, fileMb, seconds, cpu, added, added / fileMb);
        // The editor is local to this pass, so the global pointer must leave it before it is
        // destroyed.
        gScreen.editor = &SilentProgramEditor();
        gInterp = InterpState{};
    }
}
BENCHMARK(BM_OpenProgram)->Iterations(1)->Unit(benchmark::kSecond);

// Edit > Replace, Replace All on the loaded program: every "G01" becomes "G1"
// (one match a line), in the QScintilla editor as in the window.
void BM_ReplaceAll(benchmark::State& state) {
    for (auto _ : state) {
        // Building the editor and loading the program are setup here and stay out of the library's
        // timing.
        state.PauseTiming();
        ProgramEditorView editor;
        gScreen.editor = &editor;
        gInterp = InterpState{};
        gMainWin = MainWinState{};
        gInterp.CncFilePath = gPath;
        ExtractFilename(gPath);
        int16_t skipEditor = 0;
        load2(skipEditor);
        mnuEditReplace_Click();
        // Each match shortens its line by one byte, so replacing all 999,999 moves of the
        // generated program takes 999,999 bytes off the text.
        gMainWin.FindReplace.txtFindWhat = "G01";
        gMainWin.FindReplace.txtReplaceWith = "G1";
        state.ResumeTiming();
        // Separate clocks around the handler alone, so that elapsed and processor time cover the
        // same span.
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = CpuSeconds();
        cmdReplaceAll_Click();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = CpuSeconds() - cpuStart;
        state.counters["seconds"] = seconds;
        state.counters["cpu_seconds"] = cpu;
        std::printf("Replace All: %lld bytes after, in %.2f s (%.2f s of processor time)\n",
                    static_cast<long long>(editor.TextLength()), seconds, cpu);
        state.PauseTiming();
        gScreen.editor = &SilentProgramEditor();
        gInterp = InterpState{};
        gMainWin = MainWinState{};
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ReplaceAll)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    qv::InstallHooks();
    QApplication app(argc, argv);
    // Read after QApplication has taken its own options out of argv. A first argument that starts
    // with a dash is a benchmark option, not a file, and the program is still generated.
    const bool generated = argc < 2 || argv[1][0] == '-';
    gPath = generated ? GeneratedProgram() : argv[1];
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Only the generated file is removed; a FILE given by the user stays.
    if (generated) unlink(gPath.c_str());
    return 0;
}
