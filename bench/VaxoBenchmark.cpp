#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Platform/Vaxo/VaxoVirtual.h"

// The runtime's hot paths against their plain C++ baselines: small-object allocation, managed
// virtual calls (by method record and typed), an interface call against a class virtual, and an
// internal call through its resolved slot. The run ends by printing the two dispatch ratios
// against their goals: a typed virtual call within 1.3x of a C++ virtual call, an interface call
// within 1.2x of a class virtual call.
// Outside the anonymous namespace, so other translation units could derive from them and the
// compiler cannot prove the dynamic type.
namespace vaxobench
{
struct NativeShape
{
    virtual ~NativeShape() = default;
    virtual int32_t Sides() { return 0; }
};

struct NativeSquare : NativeShape
{
    int32_t Sides() override { return 4; }
};
}

namespace
{
using vaxobench::NativeShape;
using vaxobench::NativeSquare;

struct BenchShape : VObject
{
    int32_t sides;
    int32_t Sides() { return sides; }
};

struct BenchSquare : BenchShape
{
    int32_t Sides() { return 4; }
    int32_t Corners() { return 4; }
};

struct IBenchCornered
{
    int32_t Corners();
};

// Read through a volatile each time, so the compiler cannot see the dynamic type and skip the
// virtual call: the baseline is a real indirect call, as across translation units.
NativeShape* volatile g_NativeShape = nullptr;

__attribute__((noinline)) int32_t AddNative(int32_t a, int32_t b) { return a + b; }

void StartBenchRuntime()
{
    static bool started = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        Vaxo::Class<BenchShape>("Bench.dll", "Bench", "Shape").Field<&BenchShape::sides>("sides").Virtual<&BenchShape::Sides>("Sides");
        Vaxo::Interface<IBenchCornered>("Bench.dll", "Bench", "ICornered").Abstract<&IBenchCornered::Corners>("Corners");
        Vaxo::Class<BenchSquare, BenchShape>("Bench.dll", "Bench", "Square")
            .Implements<IBenchCornered>()
            .Override<&BenchSquare::Sides>("Sides")
            .Virtual<&BenchSquare::Corners>("Corners");
        Vaxo::FinishImage("Bench.dll");
        Vaxo::RegisterInternalCall("Bench.Math::Add", &AddNative);
        return true;
    }();
    (void)started;
}
}

static void BM_GCHeapSmallObject(benchmark::State& state)
{
    StartBenchRuntime();
    VClass* klass = VClassOf<BenchShape>::Get();
    for (auto _ : state)
        benchmark::DoNotOptimize(Vaxo::NewObject(klass));
}
BENCHMARK(BM_GCHeapSmallObject);

static void BM_MallocSmallObject(benchmark::State& state)
{
    for (auto _ : state)
    {
        void* memory = std::calloc(1, sizeof(BenchShape));
        benchmark::DoNotOptimize(memory);
        std::free(memory);
    }
}
BENCHMARK(BM_MallocSmallObject);

static void BM_ManagedVirtualCall(benchmark::State& state)
{
    StartBenchRuntime();
    VObject* square = Vaxo::NewObject(VClassOf<BenchSquare>::Get());
    const VMethod* sides = Vaxo::FindMethod(VClassOf<BenchShape>::Get(), "Sides", 0);
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(Vaxo::CallVirtual<int32_t>(square, sides));
    }
}
BENCHMARK(BM_ManagedVirtualCall);

static void BM_TypedVirtualCall(benchmark::State& state)
{
    StartBenchRuntime();
    auto* square = static_cast<BenchShape*>(Vaxo::NewObject(VClassOf<BenchSquare>::Get()));
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(Vaxo::Virtual<&BenchShape::Sides>::Call(square));
    }
}
BENCHMARK(BM_TypedVirtualCall);

static void BM_TypedInterfaceCall(benchmark::State& state)
{
    StartBenchRuntime();
    VObject* square = Vaxo::NewObject(VClassOf<BenchSquare>::Get());
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(Vaxo::Virtual<&IBenchCornered::Corners>::Call(square));
    }
}
BENCHMARK(BM_TypedInterfaceCall);

__attribute__((optimize("no-devirtualize-speculatively"))) static void BM_CppVirtualCall(benchmark::State& state)
{
    g_NativeShape = new NativeSquare();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_NativeShape->Sides());
    delete g_NativeShape;
}
BENCHMARK(BM_CppVirtualCall);

static void BM_InternalCallThroughSlot(benchmark::State& state)
{
    StartBenchRuntime();
    static Vaxo::InternalCall<int32_t (*)(int32_t, int32_t)> add("Bench.Math::Add(System.Int32,System.Int32)");
    int32_t a = 1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(add.Get()(a, 2));
    }
}
BENCHMARK(BM_InternalCallThroughSlot);

static void BM_DirectCall(benchmark::State& state)
{
    int32_t a = 1;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(AddNative(a, 2));
    }
}
BENCHMARK(BM_DirectCall);

namespace
{
// Keeps each benchmark's time per iteration for the ratios printed at the end.
class RatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs)
            m_Times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }

    void PrintRatio(const char* what, const char* measured, const char* baseline, double goal) const
    {
        auto a = m_Times.find(measured);
        auto b = m_Times.find(baseline);
        if (a == m_Times.end() || b == m_Times.end() || b->second <= 0.0)
            return;
        const double ratio = a->second / b->second;
        std::printf("%s: %.2fx (goal within %.1fx) %s\n", what, ratio, goal, ratio <= goal ? "ok" : "MISSED");
    }

private:
    std::map<std::string, double> m_Times;
};
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("typed virtual call / C++ virtual call", "BM_TypedVirtualCall", "BM_CppVirtualCall", 1.3);
    reporter.PrintRatio("interface call / class virtual call", "BM_TypedInterfaceCall", "BM_TypedVirtualCall", 1.2);
    benchmark::Shutdown();
    return 0;
}
