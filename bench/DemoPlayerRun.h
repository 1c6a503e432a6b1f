#pragma once
// Whole runs of the built player on the demo bundle, for benchmarks that compare two ways of running it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace DemoPlayerRun
{
constexpr int kDemoRunFrames = 600;

inline std::filesystem::path DemoPlayerProgram()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "Tools" / "quorl-player";
}

// Seconds of one headless run of the demo bundle in a fresh home; negative when it failed.
inline double RunDemoPlayerSeconds(const std::string& options)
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

inline void MeasureDemoRuns(benchmark::State& state, const std::string& options)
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
}
