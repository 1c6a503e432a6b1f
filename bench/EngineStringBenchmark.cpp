/*
 * Times appending to a path and copying a short name, each from one template instantiated for both
 * string types, so the two sides run the same source. After its timed loop each benchmark makes
 * the string once more and passes on a digest of its characters.
 */
#include <benchmark/benchmark.h>
#include <string>

#include "Runtime/Core/Strings/EngineString.h"
#include "BaselineRatio.h"

// Building a path from pieces: engine string against the standard string; both must spell the
// same path.
template<class String>
static String BuiltPath()
{
    String path("Assets/");
    path += "Characters/";
    path += "Hero/";
    // The length grows through 7, 18 and 23 to 43 characters, past the 15 that libstdc++ keeps in
    // place.
    path += "Textures/Diffuse.png";
    return path;
}

template<class String>
static void BuildPath(benchmark::State& state)
{
    for (auto _ : state)
    {
        String path = BuiltPath<String>();
        benchmark::DoNotOptimize(path.data());
    }
    const String path = BuiltPath<String>();
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(path.data(), path.size()));
}
BENCHMARK(BuildPath<EngineString>);
BENCHMARK(BuildPath<std::string>);

// Short names stay in place in both.
template<class String>
static void CopyShortName(benchmark::State& state)
{
    // Fifteen characters, the most a libstdc++ string holds without a heap allocation.
    String name("m_LocalPosition");
    for (auto _ : state)
    {
        String copy(name);
        benchmark::DoNotOptimize(copy.data());
    }
    const String copy(name);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(copy.data(), copy.size()));
}
BENCHMARK(CopyShortName<EngineString>);
BENCHMARK(CopyShortName<std::string>);

QUORL_BASELINE_RATIO(BuildPath<EngineString>, BuildPath<std::string>);
QUORL_BASELINE_RATIO(CopyShortName<EngineString>, CopyShortName<std::string>);
