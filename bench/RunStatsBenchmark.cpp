// The player's --stats readout is to cost under 1 % of the frame time: the demo's 600 frames
// headless and unpaced (--frame-time) with it, against the same run without it. A ratio of 0.99
// or more holds the goal; one iteration of a whole run moves by about as much, so read it over
// a few --benchmark_repetitions.
#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "DemoPlayerRun.h"

namespace
{
void BM_DemoRunWithStats(benchmark::State& state)
{
    DemoPlayerRun::MeasureDemoRuns(state, "--frame-time 0.016666667 --stats");
}
BENCHMARK(BM_DemoRunWithStats)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DemoRunWithoutStats(benchmark::State& state)
{
    DemoPlayerRun::MeasureDemoRuns(state, "--frame-time 0.016666667");
}
BENCHMARK(BM_DemoRunWithoutStats)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

// A budget: the run with its readout against the same run without it.
QUORL_BUDGET_RATIO(BM_DemoRunWithStats, BM_DemoRunWithoutStats);
