#pragma once
// Every benchmark program measures the engine's code and its baseline in the same run. Each program
// names its pairs with QUORL_BASELINE_RATIO(engine, baseline), or QUORL_BASELINE_RATIO_GOAL(engine,
// baseline, goal) where the engine must reach at least `goal` times the baseline's throughput.
// After the runs one "ratio" line per pair and argument set prints the engine's throughput as a
// multiple of the baseline's: by wall time, which is what a caller waits for, and by the measuring
// thread's CPU time beside it, which leaves out work done on other threads. Throughput is items or
// bytes per iteration when both sides count them (else one per iteration), and each side stands
// for the median of its repetitions, so one slow repetition does not move the verdict; the line
// also gives how far the wall ratio spreads over the repetitions.
// Two other kinds of pair say on their line ("budget", "variant") that they compare no engine with
// a baseline: QUORL_BUDGET_RATIO(whole, rest) is a frame against the same frame without one of its
// parts, which shows what the part costs (QUORL_BUDGET_RATIO_GOAL adds the least share of the
// rest's throughput the whole keeps); QUORL_VARIANT_RATIO(engine, variant) is the engine against
// itself run another way (unpaced against paced, say).
// QUORL_BASELINE_SCALING(engine, baseline, argument) compares how the two gain from the smallest to
// the largest value of one named argument (threads, say): its line prints the engine's gain as a
// multiple of the baseline's, with the goal 1 (the engine scales at least as well).
// Both sides of a pair check they reached the same result: with a result check of their own, or
// through CheckSameResult, which compares what each side hands it with what the other handed, or
// through QUORL_CHECK_RESULT, which finds the pair in the table by the calling function's name and
// marks the pair's ratio line "results checked", or through QUORL_CHECK_CLOSE_RESULT where the two
// sides round floating-point values their own ways (vector against scalar code, say).
// scripts/bench-ratios.sh collects these lines from every program into one table.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace BaselineRatio
{
struct Pair
{
    std::string engine;
    std::string baseline;
    double goal; // 0: none
    std::string scaledArgument; // empty: the engine against the baseline at each argument set
    std::string kind; // empty: a baseline; else "budget" or "variant"
};

inline std::vector<Pair>& Pairs()
{
    static std::vector<Pair> pairs;
    return pairs;
}

inline bool Register(const char* engine, const char* baseline, double goal = 0.0, const char* scaledArgument = "",
                     const char* kind = "")
{
    Pairs().push_back({ engine, baseline, goal, scaledArgument, kind });
    return true;
}

// The first side of a pair to finish leaves its result under the pair's name; every later one
// (the other side, and each repetition) fails unless its result is the same.
inline void CheckSameResult(benchmark::State& state, const std::string& pairName, uint64_t result)
{
    static std::map<std::string, uint64_t> results;
    auto [found, first] = results.emplace(pairName, result);
    if (!first && found->second != result)
        state.SkipWithError(("the two sides of \"" + pairName + "\" reached different results").c_str());
}

// A benchmark's function name without template arguments ("PushBackInts" of
// "PushBackInts<std::vector<int>>"), as the function itself knows its name.
inline std::string FunctionOf(const std::string& benchmark) { return benchmark.substr(0, benchmark.find('<')); }

// The benchmark functions that handed their result to CheckPairResult.
inline std::set<std::string>& CheckedSides()
{
    static std::set<std::string> sides;
    return sides;
}

// Checks a side's result against the other side's through the table of pairs: the function is
// looked up in every pair that names it, and its result at these arguments must equal what the
// pair's other side (or an earlier repetition) left there. A pair both of whose sides checked says
// so on its ratio line. Called through QUORL_CHECK_RESULT, which names the calling function.
inline void CheckPairResult(benchmark::State& state, const char* function, const std::string& arguments, uint64_t result)
{
    CheckedSides().insert(function);
    for (const Pair& pair : Pairs())
        if (FunctionOf(pair.engine) == function || FunctionOf(pair.baseline) == function)
            CheckSameResult(state, pair.engine + " against " + pair.baseline + arguments, result);
}

// As CheckPairResult, for floating-point results two sides reach by different roundings: every
// value must lie within `tolerance` of the other side's.
inline void CheckPairCloseResult(benchmark::State& state, const char* function, const std::string& arguments,
                                 const std::vector<float>& values, float tolerance)
{
    static std::map<std::string, std::vector<float>> results;
    CheckedSides().insert(function);
    for (const Pair& pair : Pairs())
    {
        if (FunctionOf(pair.engine) != function && FunctionOf(pair.baseline) != function)
            continue;
        const std::string pairName = pair.engine + " against " + pair.baseline + arguments;
        auto [found, first] = results.emplace(pairName, values);
        bool close = found->second.size() == values.size();
        for (size_t i = 0; close && !first && i < values.size(); ++i)
            close = std::fabs(values[i] - found->second[i]) <= tolerance;
        if (!close)
            state.SkipWithError(("the two sides of \"" + pairName + "\" reached results further apart than their tolerance").c_str());
    }
}

// FNV-1a over bytes: a result that is a byte sequence, as one number.
inline uint64_t DigestOf(const void* data, size_t size, uint64_t digest = 14695981039346656037ull)
{
    for (const unsigned char* byte = static_cast<const unsigned char*>(data); size-- > 0; ++byte)
        digest = (digest ^ *byte) * 1099511628211ull;
    return digest;
}

// One repetition of one benchmark, per iteration.
struct Sample
{
    double wallSeconds;
    double cpuSeconds;
    double work; // items or bytes, 0 when the benchmark counts neither
};

// The work of one iteration. The library divides a rate counter by the wall time when the benchmark
// asked for real or manual time, else by the measuring thread's CPU time; multiplying back by the
// same time gives the count the benchmark set.
inline double WorkPerIteration(const benchmark::BenchmarkReporter::Run& run)
{
    double seconds = run.run_name.time_type.empty() ? run.cpu_accumulated_time : run.real_accumulated_time;
    for (const char* counter : { "items_per_second", "bytes_per_second" })
    {
        auto found = run.counters.find(counter);
        if (found != run.counters.end() && run.iterations > 0)
            return found->second.value * seconds / static_cast<double>(run.iterations);
    }
    return 0.0;
}

inline Sample SampleOf(const benchmark::BenchmarkReporter::Run& run)
{
    double iterations = static_cast<double>(std::max<benchmark::IterationCount>(run.iterations, 1));
    return { run.real_accumulated_time / iterations, run.cpu_accumulated_time / iterations, WorkPerIteration(run) };
}

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    size_t middle = values.size() / 2;
    return values.size() % 2 != 0 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
}

// Splits "/bytes:64/threads:8" at the named argument ("threads") into the other arguments
// ("/bytes:64") and the argument's value (8); false when the arguments do not name it.
inline bool SplitArgument(const std::string& arguments, const std::string& argument, std::string& others, long& value)
{
    const std::string prefix = "/" + argument + ":";
    const size_t start = arguments.find(prefix);
    if (start == std::string::npos)
        return false;
    const size_t end = std::min(arguments.find('/', start + 1), arguments.size());
    value = std::strtol(arguments.c_str() + start + prefix.size(), nullptr, 10);
    others = arguments.substr(0, start) + arguments.substr(end);
    return true;
}

// The key that pairs an engine run with its baseline run: the function name, then its arguments and
// thread count, but not how it is timed (one side may use real time, the other CPU time).
inline std::string ArgumentsOf(const benchmark::BenchmarkName& name)
{
    std::string arguments;
    for (const std::string* part : { &name.args, &name.threads })
        if (!part->empty())
            arguments += "/" + *part;
    return arguments;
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
            if (run.error_occurred)
                continue;
            std::vector<Sample>& samples = m_Samples[run.run_name.function_name][ArgumentsOf(run.run_name)];
            if (run.run_type == Run::RT_Iteration)
                samples.push_back(SampleOf(run));
            // Only aggregates reported: their median stands for the repetitions.
            else if (run.aggregate_name == "median" && samples.empty())
                samples.push_back(SampleOf(run));
        }
    }

    void PrintRatios() const
    {
        for (const Pair& pair : Pairs())
        {
            auto engine = m_Samples.find(pair.engine);
            auto baseline = m_Samples.find(pair.baseline);
            if (engine == m_Samples.end() || baseline == m_Samples.end())
                continue;
            if (!pair.scaledArgument.empty())
            {
                PrintScalings(pair, engine->second, baseline->second);
                continue;
            }
            for (const auto& [arguments, engineSamples] : engine->second)
            {
                auto baselineSamples = baseline->second.find(arguments);
                if (baselineSamples != baseline->second.end())
                    PrintRatio(pair, arguments, engineSamples, baselineSamples->second);
            }
        }
    }

private:
    using SamplesByArguments = std::map<std::string, std::vector<Sample>>;

    struct Medians
    {
        double wall;
        double cpu;
        double work;
    };

    // The runs at the smallest and the largest value of the scaled argument, per set of the other
    // arguments.
    struct ScaledRuns
    {
        long lowValue = 0;
        long highValue = 0;
        const std::vector<Sample>* low = nullptr;
        const std::vector<Sample>* high = nullptr;
    };

    static std::map<std::string, ScaledRuns> ScaledRunsOf(const SamplesByArguments& runs, const std::string& argument)
    {
        std::map<std::string, ScaledRuns> scaled;
        for (const auto& [arguments, samples] : runs)
        {
            std::string others;
            long value;
            if (!SplitArgument(arguments, argument, others, value))
                continue;
            ScaledRuns& entry = scaled[others];
            if (entry.low == nullptr || value < entry.lowValue)
                entry.low = &samples, entry.lowValue = value;
            if (entry.high == nullptr || value > entry.highValue)
                entry.high = &samples, entry.highValue = value;
        }
        return scaled;
    }

    // Throughput per second of wall and of CPU time: work per iteration where counted, else one.
    static void ThroughputOf(const std::vector<Sample>& samples, double& wall, double& cpu)
    {
        const Medians medians = MediansOf(samples);
        const double work = medians.work > 0 ? medians.work : 1.0;
        wall = medians.wall > 0 ? work / medians.wall : 0.0;
        cpu = medians.cpu > 0 ? work / medians.cpu : 0.0;
    }

    // The gain from the low run to the high one, by wall and by CPU time.
    static void GainOf(const ScaledRuns& runs, double& wall, double& cpu)
    {
        double lowWall, lowCpu, highWall, highCpu;
        ThroughputOf(*runs.low, lowWall, lowCpu);
        ThroughputOf(*runs.high, highWall, highCpu);
        wall = lowWall > 0 ? highWall / lowWall : 0.0;
        cpu = lowCpu > 0 ? highCpu / lowCpu : 0.0;
    }

    static void PrintScalings(const Pair& pair, const SamplesByArguments& engineRuns, const SamplesByArguments& baselineRuns)
    {
        const std::map<std::string, ScaledRuns> baselineScaled = ScaledRunsOf(baselineRuns, pair.scaledArgument);
        for (const auto& [others, engine] : ScaledRunsOf(engineRuns, pair.scaledArgument))
        {
            auto baseline = baselineScaled.find(others);
            if (engine.lowValue == engine.highValue || baseline == baselineScaled.end() || baseline->second.lowValue != engine.lowValue ||
                baseline->second.highValue != engine.highValue)
                continue;
            double engineWall, engineCpu, baselineWall, baselineCpu;
            GainOf(engine, engineWall, engineCpu);
            GainOf(baseline->second, baselineWall, baselineCpu);
            if (baselineWall <= 0 || baselineCpu <= 0)
                continue;
            const std::string arguments = others + "/" + pair.scaledArgument + ":" + std::to_string(engine.lowValue) + "->" +
                                          std::to_string(engine.highValue);
            PrintLine(pair, arguments, engineWall / baselineWall, engineCpu / baselineCpu, engine.high->size(), baseline->second.high->size());
        }
    }

    static Medians MediansOf(const std::vector<Sample>& samples)
    {
        std::vector<double> wall, cpu, work;
        for (const Sample& sample : samples)
        {
            wall.push_back(sample.wallSeconds);
            cpu.push_back(sample.cpuSeconds);
            work.push_back(sample.work);
        }
        return { Median(wall), Median(cpu), Median(work) };
    }

    static void PrintRatio(const Pair& pair, const std::string& arguments, const std::vector<Sample>& engineSamples,
                           const std::vector<Sample>& baselineSamples)
    {
        Medians engine = MediansOf(engineSamples);
        Medians baseline = MediansOf(baselineSamples);
        if (engine.wall <= 0 || engine.cpu <= 0)
            return;
        // Work is compared only when both sides count it; else an iteration is one unit of work.
        const bool countsWork = engine.work > 0 && baseline.work > 0;
        double workRatio = countsWork ? engine.work / baseline.work : 1.0;
        PrintLine(pair, arguments, workRatio * baseline.wall / engine.wall, workRatio * baseline.cpu / engine.cpu, engineSamples.size(),
                  baselineSamples.size(), WallRatioRange(engineSamples, baselineSamples, countsWork));
    }

    // Wall-time throughput of each repetition, lowest and highest.
    static std::pair<double, double> WallThroughputRange(const std::vector<Sample>& samples, bool countsWork)
    {
        double lowest = 0.0, highest = 0.0;
        for (size_t i = 0; i < samples.size(); ++i)
        {
            const double throughput = (countsWork ? samples[i].work : 1.0) / samples[i].wallSeconds;
            lowest = i == 0 ? throughput : std::min(lowest, throughput);
            highest = i == 0 ? throughput : std::max(highest, throughput);
        }
        return { lowest, highest };
    }

    // How far the wall ratio could move over the repetitions: the engine's slowest against the
    // baseline's fastest, and its fastest against the baseline's slowest.
    static std::string WallRatioRange(const std::vector<Sample>& engineSamples, const std::vector<Sample>& baselineSamples, bool countsWork)
    {
        const auto [engineLowest, engineHighest] = WallThroughputRange(engineSamples, countsWork);
        const auto [baselineLowest, baselineHighest] = WallThroughputRange(baselineSamples, countsWork);
        if (!(baselineLowest > 0 && baselineHighest > 0))
            return "";
        char range[64];
        std::snprintf(range, sizeof(range), "; wall %.3g-%.3gx over the runs", engineLowest / baselineHighest, engineHighest / baselineLowest);
        return range;
    }

    static void PrintLine(const Pair& pair, const std::string& arguments, double wallRatio, double cpuRatio, size_t engineCount,
                          size_t baselineCount, const std::string& spread = "")
    {
        std::printf("ratio %s%s against %s%s: %.3gx wall, %.3gx cpu", pair.engine.c_str(), arguments.c_str(),
                    pair.baseline.c_str(), arguments.c_str(), wallRatio, cpuRatio);
        if (pair.goal > 0)
            std::printf(", goal %.3gx %s", pair.goal, wallRatio >= pair.goal ? "met" : "missed");
        if (!pair.kind.empty())
            std::printf(", %s", pair.kind.c_str());
        if (CheckedSides().count(FunctionOf(pair.engine)) != 0 && CheckedSides().count(FunctionOf(pair.baseline)) != 0)
            std::printf(", results checked");
        std::printf(" (medians of %zu and %zu%s)\n", engineCount, baselineCount, spread.c_str());
    }

    // Function name, then arguments and threads, then one sample per repetition.
    std::map<std::string, std::map<std::string, std::vector<Sample>>> m_Samples;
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
    std::fflush(stdout);
    benchmark::Shutdown();
    return 0;
}
}

// Hands the calling benchmark's result (a uint64_t) to BaselineRatio::CheckPairResult; the _AT form
// names the arguments ("/1000") when the pair runs at several.
#define QUORL_CHECK_RESULT(state, result) BaselineRatio::CheckPairResult(state, __func__, "", result)
#define QUORL_CHECK_RESULT_AT(state, arguments, result) BaselineRatio::CheckPairResult(state, __func__, arguments, result)
#define QUORL_CHECK_CLOSE_RESULT(state, values, tolerance) BaselineRatio::CheckPairCloseResult(state, __func__, "", values, tolerance)
#define QUORL_BASELINE_RATIO_NAME2(line) s_BaselineRatio##line
#define QUORL_BASELINE_RATIO_NAME(line) QUORL_BASELINE_RATIO_NAME2(line)
#define QUORL_BASELINE_RATIO(engine, baseline) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#engine, #baseline)
#define QUORL_BASELINE_RATIO_GOAL(engine, baseline, goal) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#engine, #baseline, goal)
#define QUORL_BUDGET_RATIO(whole, rest) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#whole, #rest, 0.0, "", "budget")
#define QUORL_BUDGET_RATIO_GOAL(whole, rest, goal) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#whole, #rest, goal, "", "budget")
#define QUORL_VARIANT_RATIO(engine, variant) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#engine, #variant, 0.0, "", "variant")
#define QUORL_BASELINE_SCALING(engine, baseline, argument) \
    static const bool QUORL_BASELINE_RATIO_NAME(__COUNTER__) = BaselineRatio::Register(#engine, #baseline, 1.0, argument)
