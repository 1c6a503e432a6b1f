// A replayed session is only useful when it runs faster than it was played: the demo's 600 frames
// headless under --frame-time (frames unpaced, the engine's asynchronous work finished at fixed
// points of each frame), against the same 600 frames paced by the display at 60 Hz (10 s). The
// pair is a variant, the player against itself run in real time, not against a baseline: its
// ratio says how many times faster than played a replay runs. Each iteration is one run of the
// built player, which must end its 600 frames without an error; the "fps" counter is its frames
// per second.
#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "DemoPlayerRun.h"

namespace
{
void BM_DemoRunUnderFixedFrameTime(benchmark::State& state)
{
    DemoPlayerRun::MeasureDemoRuns(state, "--frame-time 0.016666667");
}
BENCHMARK(BM_DemoRunUnderFixedFrameTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DemoRunPacedAt60Hz(benchmark::State& state)
{
    DemoPlayerRun::MeasureDemoRuns(state, "");
}
BENCHMARK(BM_DemoRunPacedAt60Hz)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

QUORL_VARIANT_RATIO(BM_DemoRunUnderFixedFrameTime, BM_DemoRunPacedAt60Hz);
