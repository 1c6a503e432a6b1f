#include <benchmark/benchmark.h>
#include <string>

#include "Runtime/Core/Strings/EngineString.h"
#include "BaselineRatio.h"

// Building a path from pieces: engine string against the standard string.
template<class String>
static void BuildPath(benchmark::State& state)
{
    for (auto _ : state)
    {
        String path("Assets/");
        path += "Characters/";
        path += "Hero/";
        path += "Textures/Diffuse.png";
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BuildPath<EngineString>);
BENCHMARK(BuildPath<std::string>);

// Short names stay in place in both.
template<class String>
static void CopyShortName(benchmark::State& state)
{
    String name("m_LocalPosition");
    for (auto _ : state)
    {
        String copy(name);
        benchmark::DoNotOptimize(copy.data());
    }
}
BENCHMARK(CopyShortName<EngineString>);
BENCHMARK(CopyShortName<std::string>);

QUORL_BASELINE_RATIO(BuildPath<EngineString>, BuildPath<std::string>);
QUORL_BASELINE_RATIO(CopyShortName<EngineString>, CopyShortName<std::string>);
