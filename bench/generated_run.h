#pragma once
// What the run benchmarks share: a mill set up for the generated program of
// straight feed moves, the program loaded as File > Open loads it, the run
// as Auto Run starts it, and the process's memory.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <string>

#include "app/config/run_statistics.h"
#include "app/config/state.h"
#include "app/display/state.h"
#include "app/interp/run_loop.h"
#include "app/interp/state.h"
#include "app/link/state.h"
#include "app/machine/state.h"
#include "app/mainwin/part_files.h"
#include "app/mainwin/state.h"
#include "app/program/program_loader.h"
#include "app/program/program_store.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace qv::bench {

// A mill of 2000 steps an inch, a blank under every X and Y of the generated
// program and deep enough for every Z, a quarter-inch tool; graphic mode.
inline void PrepareMachine() {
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
    // Tool 1, a quarter-inch end mill, as the sample setup has it: the path
    // is drawn as wide as the tool, as the operator sees it.
    gParams.ToolDiameter[1] = 0.25f;
    gMachine.CurrentTool = 1;
    gDisplay.GraphicsMode = 1;
}

// A temporary program folder, made once.
inline const std::string& BenchFolder() {
    static const std::string folder = [] {
        char name[] = "/tmp/qv_bench_run_XXXXXX";
        const char* made = mkdtemp(name);
        if (!made) std::abort();
        SetProgramFolderOverride(made);
        return std::string(made);
    }();
    return folder;
}

// `lines` lines of «G01 X.. Y.. Z.. F..» with three decimals, written once
// per count into the bench folder.
inline std::string GeneratedProgram(int lines) {
    const std::string file = JoinPath(BenchFolder(), "GENERATED" + std::to_string(lines) + ".CNC");
    if (FileLength(file) > 0) return file;
    std::string text;
    text.reserve(static_cast<size_t>(lines) * 40);
    char line[80];
    for (int i = 0; i < lines; ++i) {
        const int n = std::snprintf(line, sizeof line, "G01 X%.3f Y%.3f Z%.3f F%.3f\r\n", (i % 997) * 0.013,
                                    ((i / 997) % 991) * 0.011, -(i % 7) * 0.017, 30.0 + i % 5);
        text.append(line, static_cast<size_t>(n));
    }
    std::FILE* f = std::fopen(file.c_str(), "wb");
    if (!f || std::fwrite(text.data(), 1, text.size(), f) != text.size()) std::abort();
    std::fclose(f);
    return file;
}

inline void LoadProgram(const std::string& path) {
    gInterp.CncFilePath = path;
    ExtractFilename(path);
    gInterp.ProgTitle = gInterp.CncFileName;
    int16_t skipEditor = 0;
    load2(skipEditor);
}

// The run as Auto Run starts it; seconds it took.
inline double RunLoaded() {
    gInterp.ProgramRunning = -1;
    gInterp.WaitForUserTime = 0;
    gInterp.EstRunTime = 0;
    InitRunTimes();
    const auto start = std::chrono::steady_clock::now();
    int16_t resume = 0;
    RunProgram(resume);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // A run that did not reach the last line measures nothing.
    if (gInterp.CurLine < gInterp.ProgLineCount) {
        std::fprintf(stderr, "the run stopped at line %d of %d\n", gInterp.CurLine, gInterp.ProgLineCount);
        std::abort();
    }
    return seconds;
}

// Processor seconds the process has used (all its threads).
inline double ProcessorSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

inline double ResidentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

}  // namespace qv::bench
