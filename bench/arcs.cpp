// Chords a second of full circles in graphic mode at the default chord count
// (360 to the circle), drawn on the silent canvas: what a graphic run of an
// arc-heavy program costs per chord, from the chord point through the time
// estimate and the run statistics to the drawing call.
#include <benchmark/benchmark.h>

#include "app/interp/circular_interpolation.h"
#include "app/interp/state.h"
#include "tests/interp/arc_machine.h"

namespace {

using namespace qv;

// The chords of one full circle: the loop's 361 points (the first is the
// start point) and the chord to the exact end point.
constexpr int64_t kChordsPerCircle = 361 + 1;

void BM_FullCircleChords(benchmark::State& state) {
    test::UseArcMachine(360);
    int64_t chords = 0;
    for (auto _ : state) {
        gInterp.GCode = 2;
        gInterp.Plane = 1;
        gInterp.LastXParam = gInterp.XParam = 1;
        gInterp.LastYParam = gInterp.YParam = 0;
        gInterp.IParam = -1;
        gInterp.JParam = 0;
        CircularMove();
        chords += kChordsPerCircle;
    }
    benchmark::DoNotOptimize(gInterp.EstRunTime);
    state.counters["chords_per_s"] = benchmark::Counter(static_cast<double>(chords), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FullCircleChords);

}  // namespace

BENCHMARK_MAIN();
