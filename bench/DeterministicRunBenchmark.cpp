// A replayed session is only useful when it runs faster than it was played: the demo's 600 frames
// headless under --frame-time (frames unpaced, the engine's asynchronous work finished at fixed
// points of each frame), against the same 600 frames paced by the display at 60 Hz (10 s).
// Each iteration is one run of the built player; the "fps" counter is its frames per second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "BaselineRatio.h"

namespace
{
constexpr int kDemoRunFrames = 600;

std::filesystem::path DemoPlayerProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Tools" / "quorl-player";
}

// Seconds of one headless run of the demo bundle in a fresh home; negative when it failed.
double RunDemoPlayerSeconds(const std::string& options)
{
    char pattern[] = "/tmp/quorl-bench-XXXXXX";
    const char* home = mkdtemp(pattern);
    if (home == nullptr)
        return -1.0;
    // The small screen keeps llvmpipe's drawing from hiding the pacing the benchmark compares.
    const std::string command = "QUORL_HOME='" + std::string(home) + "' '" + DemoPlayerProgram().string() + "' --headless --screen 240x160 --frames " +
                                std::to_string(kDemoRunFrames) + " " + options + " >/dev/null 2>&1";
    const auto start = std::chrono::steady_clock::now();
    const int status = std::system(command.c_str());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::filesystem::remove_all(home);
    return status == 0 ? seconds : -1.0;
}

void MeasureDemoRuns(benchmark::State& state, const std::string& options)
{
    double total = 0.0;
    for (auto _ : state)
    {
        const double seconds = RunDemoPlayerSeconds(options);
        if (seconds < 0.0)
        {
            state.SkipWithError("the player run failed");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    state.SetItemsProcessed(state.iterations() * kDemoRunFrames);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()) * kDemoRunFrames / total);
}

void BM_DemoRunUnderFixedFrameTime(benchmark::State& state)
{
    MeasureDemoRuns(state, "--frame-time 0.016666667");
}
BENCHMARK(BM_DemoRunUnderFixedFrameTime)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DemoRunPacedAt60Hz(benchmark::State& state)
{
    MeasureDemoRuns(state, "");
}
BENCHMARK(BM_DemoRunPacedAt60Hz)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
}

QUORL_BASELINE_RATIO(BM_DemoRunUnderFixedFrameTime, BM_DemoRunPacedAt60Hz);
