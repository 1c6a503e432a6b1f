#include <benchmark/benchmark.h>

#include <cstdint>

#include "BaselineRatio.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingLookup.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// A managed method called from native code through a ScriptingInvocation (argument block, the
// runtime's invoker, boxing of the result, exception capture) against a direct C++ call of the
// same method on the same object; and a method without arguments or result, the shape of every
// life-cycle message, through ScriptingInvocationNoArgs against a call of its thunk.
namespace
{
struct BenchCounter : VObject
{
    int32_t total;

    __attribute__((noinline)) int32_t Add(int32_t amount)
    {
        total += amount;
        return total;
    }

    __attribute__((noinline)) void Tick() { ++total; }
};

void RegisterBenchImage()
{
    Vaxo::Class<BenchCounter>("BenchGame.dll", "Bench", "Counter").Field<&BenchCounter::total>("total").Method<&BenchCounter::Add>("Add").Method<&BenchCounter::Tick>("Tick");
}

// Every call of a side reaches the method once: the counter's total less the iterations, which
// both sides must bring to 0.
uint64_t CallsMissed(const BenchCounter& counter, const benchmark::State& state) { return uint64_t(counter.total) - uint64_t(state.iterations()); }

BenchCounter* NewCounter()
{
    static bool started = [] {
        AddScriptImageRegistration(&RegisterBenchImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        return InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
    }();
    (void)started;
    return static_cast<BenchCounter*>(Vaxo::NewObject(VClassOf<BenchCounter>::Get()));
}
}

static void BM_ScriptingInvocationOfManagedMethod(benchmark::State& state)
{
    BenchCounter* counter = NewCounter();
    const ScriptMethodRef add = FindManagedMethodOfClass(VClassOf<BenchCounter>::Get(), "Add");
    for (auto _ : state)
    {
        ScriptingInvocation invocation(counter, add);
        invocation.arguments.AddInt(1);
        benchmark::DoNotOptimize(invocation.InvokeInt());
    }
    QUORL_CHECK_RESULT(state, CallsMissed(*counter, state));
}
BENCHMARK(BM_ScriptingInvocationOfManagedMethod);

static void BM_DirectCallOfTheSameMethod(benchmark::State& state)
{
    BenchCounter* counter = NewCounter();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(counter);
        benchmark::DoNotOptimize(counter->Add(1));
    }
    QUORL_CHECK_RESULT(state, CallsMissed(*counter, state));
}
BENCHMARK(BM_DirectCallOfTheSameMethod);

static void BM_ScriptingInvocationWithoutArguments(benchmark::State& state)
{
    BenchCounter* counter = NewCounter();
    const ScriptMethodRef tick = FindManagedMethodOfClass(VClassOf<BenchCounter>::Get(), "Tick");
    for (auto _ : state)
    {
        ScriptingInvocationNoArgs invocation(counter, tick);
        benchmark::DoNotOptimize(invocation.Invoke());
    }
    QUORL_CHECK_RESULT(state, CallsMissed(*counter, state));
}
BENCHMARK(BM_ScriptingInvocationWithoutArguments);

static void BM_ThunkCallOfTheSameMethod(benchmark::State& state)
{
    BenchCounter* counter = NewCounter();
    const ScriptMethodRef tick = FindManagedMethodOfClass(VClassOf<BenchCounter>::Get(), "Tick");
    auto thunk = reinterpret_cast<void (*)(VObject*)>(tick.method->thunk);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(thunk);
        thunk(counter);
    }
    QUORL_CHECK_RESULT(state, CallsMissed(*counter, state));
}
BENCHMARK(BM_ThunkCallOfTheSameMethod);

QUORL_BASELINE_RATIO(BM_ScriptingInvocationOfManagedMethod, BM_DirectCallOfTheSameMethod);
QUORL_BASELINE_RATIO(BM_ScriptingInvocationWithoutArguments, BM_ThunkCallOfTheSameMethod);
