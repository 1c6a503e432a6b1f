#pragma once
// Every benchmark program measures the engine's code and its baseline in the same run. Each program
// names its pairs with QUORL_BASELINE_RATIO(engine, baseline); after the runs one line per pair and
// argument set prints the engine's throughput as a multiple of the baseline's (items or bytes per
// second when both count them, else inverse real time per iteration), so one run shows whether a
// goal holds.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace BaselineRatio
{
struct Pair
{
    std::string engine;
    std::string baseline;
};

inline std::vector<Pair>& Pairs()
{
    static std::vector<Pair> pairs;
    return pairs;
}

inline bool Register(const char* engine, const char* baseline)
{
    Pairs().push_back({ engine, baseline });
    return true;
}

// Work per second of one run: its items or bytes counter, or iterations per second of real time.
inline double Throughput(const benchmark::BenchmarkReporter::Run& run)
{
    for (const char* counter : { "items_per_second", "bytes_per_second" })
    {
        auto found = run.counters.find(counter);
        if (found != run.counters.end())
            return found->second.value;
    }
    double seconds = run.GetAdjustedRealTime() * benchmark::GetTimeUnitMultiplier(run.time_unit);
    return seconds > 0 ? 1.0 / seconds : 0.0;
}

class Reporter : public benchmark::ConsoleReporter
{
public:
    // Colours only on a terminal, so that piped output stays plain text.
    Reporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            // Repeated runs: the mean stands for the pair.
            bool plain = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
            bool mean = run.run_type == Run::RT_Aggregate && run.aggregate_name == "mean";
            if (!run.error_occurred && (plain || mean))
                m_Throughputs[run.run_name.str()] = Throughput(run);
        }
    }

    void PrintRatios() const
    {
        for (const Pair& pair : Pairs())
            for (const auto& [name, engineThroughput] : m_Throughputs)
            {
                if (name.compare(0, pair.engine.size(), pair.engine) != 0)
                    continue;
                std::string arguments = name.substr(pair.engine.size());
                if (!arguments.empty() && arguments[0] != '/')
                    continue;
                auto baseline = m_Throughputs.find(pair.baseline + arguments);
                if (baseline == m_Throughputs.end() || baseline->second <= 0)
                    continue;
                std::printf("ratio %s against %s: %.3gx the baseline's throughput\n", name.c_str(),
                            baseline->first.c_str(), engineThroughput / baseline->second);
            }
    }

private:
    std::map<std::string, double> m_Throughputs;
};

// The whole of a benchmark program's main.
inline int RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Reporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatios();
    benchmark::Shutdown();
    return 0;
}
}

#define QUORL_BASELINE_RATIO_NAME2(line) s_BaselineRatio##line
#define QUORL_BASELINE_RATIO_NAME(line) QUORL_BASELINE_RATIO_NAME2(line)
#define QUORL_BASELINE_RATIO(engine, baseline) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#engine, #baseline)
