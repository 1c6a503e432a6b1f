/*
 * Times two features of the script runtime beside their standard C++ counterparts and checks that
 * both sides of a pair reach the same result. Tables, probes, the format string and the boxed
 * argument are made before the timed loops, so only lookups and formatting are measured. After
 * each loop an untimed step turns the answers into one number for QUORL_CHECK_RESULT. The inputs
 * of a pair have to change together, or those numbers part.
 */
#include <benchmark/benchmark.h>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <unordered_map>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoDictionary.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Platform/Vaxo/VaxoStringFormat.h"
#include "BaselineRatio.h"

// The class library's hot paths for scripts against plain C++: string-keyed lookups in a small
// table (an animation-state sized one, 13 keys; goal within 2x of std::unordered_map) and a
// two-decimal composite format (goal within 3x of snprintf).
namespace
{
// A name's position is the value stored for it. The count 13 and the last index 12 are written out
// in both lookup benchmarks, so a longer or shorter list needs them changed there too.
const char* const kStateNames[] = { "idle", "walk", "run", "jump", "fall", "land", "crouch", "slide", "climb", "swim", "dive", "hurt", "die" };

void StartBenchRuntime()
{
    // A function-local static is initialised once, so the first call starts the runtime and later
    // calls, from either runtime benchmark, do nothing.
    static bool started = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        return true;
    }();
    (void)started;
}

void BM_DictionaryStringLookup(benchmark::State& state)
{
    StartBenchRuntime();
    auto* table = Vaxo::NewDictionary<VString*, int32_t>();
    VString* probes[13];
    for (int32_t i = 0; i < 13; ++i)
    {
        table->Add(Vaxo::NewStringUtf8(kStateNames[i]), i);
        probes[i] = Vaxo::NewStringUtf8(kStateNames[i]);   // equal text, another object
    }
    int32_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(table->get_Item(probes[i]));
        i = i == 12 ? 0 : i + 1;
    }
    uint64_t found = 0;
    // Each value fits one hex digit, so the 13 answers fill 52 of the 64 bits: 0, 1, 2 up to 12
    // give 0x0123456789ABC, and a wrong or swapped answer changes its digit.
    for (VString* probe : probes)
        found = found * 16 + uint64_t(table->get_Item(probe));
    QUORL_CHECK_RESULT(state, found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DictionaryStringLookup);

void BM_UnorderedMapStringLookup(benchmark::State& state)
{
    std::unordered_map<std::u16string, int> table;
    std::u16string probes[13];
    for (int32_t i = 0; i < 13; ++i)
    {
        // Widens the name char by char, which is right only while the names are ASCII.
        std::u16string key(kStateNames[i], kStateNames[i] + std::char_traits<char>::length(kStateNames[i]));
        table.emplace(key, i);
        probes[i] = key;
    }
    int32_t i = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(table.at(probes[i]));
        i = i == 12 ? 0 : i + 1;
    }
    // Both sides must find each name's number.
    uint64_t found = 0;
    for (const std::u16string& probe : probes)
        found = found * 16 + uint64_t(table.at(probe));
    QUORL_CHECK_RESULT(state, found);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_UnorderedMapStringLookup);

void BM_StringFormatFixed(benchmark::State& state)
{
    StartBenchRuntime();
    VString* format = Vaxo::NewStringUtf8("{0:F2}");
    auto* args = Vaxo::NewArrayOf<VObject*>(1);
    double value = 1234.5678;
    Vaxo::ArrayAt<VObject*>(args, 0) = Vaxo::Box(VClassOf<double>::Get(), &value);
    VString* formatted = nullptr;
    for (auto _ : state)
        benchmark::DoNotOptimize(formatted = Vaxo::FormatString(format, args));
    const std::string text = Vaxo::StringToUtf8(formatted);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(text.data(), text.size()));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StringFormatFixed);

void BM_SnprintfFixed(benchmark::State& state)
{
    double value = 1234.5678;
    char text[64];
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(std::snprintf(text, sizeof(text), "%.2f", value));
        // Keeps the written characters as well as the returned length, so the compiler must really
        // fill the buffer.
        benchmark::DoNotOptimize(text);
    }
    // Both sides must write the same digits.
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(text, std::strlen(text)));
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SnprintfFixed);
}

QUORL_BASELINE_RATIO(BM_DictionaryStringLookup, BM_UnorderedMapStringLookup);
QUORL_BASELINE_RATIO(BM_StringFormatFixed, BM_SnprintfFixed);
