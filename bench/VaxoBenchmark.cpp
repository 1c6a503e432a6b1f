#include <benchmark/benchmark.h>
#include <cstdlib>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoRuntime.h"

// The runtime's hot paths against their plain C++ baselines: small-object allocation, a managed
// virtual call through the method table, and an internal call through its resolved slot.
namespace
{
struct BenchShape : VObject
{
    int32_t sides;
    int32_t Sides() { return sides; }
};

struct BenchSquare : BenchShape
{
    int32_t Sides() { return 4; }
};

struct NativeShape
{
    virtual ~NativeShape() = default;
    virtual int32_t Sides() { return 0; }
};

struct NativeSquare : NativeShape
{
    int32_t Sides() override { return 4; }
};

__attribute__((noinline)) int32_t AddNative(int32_t a, int32_t b) { return a + b; }

void StartBenchRuntime()
{
    static bool started = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        Vaxo::Class<BenchShape>("Bench.dll", "Bench", "Shape").Field<&BenchShape::sides>("sides").Virtual<&BenchShape::Sides>("Sides");
        Vaxo::Class<BenchSquare, BenchShape>("Bench.dll", "Bench", "Square").Override<&BenchSquare::Sides>("Sides");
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

static void BM_CppVirtualCall(benchmark::State& state)
{
    NativeShape* square = new NativeSquare();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(square->Sides());
    }
    delete square;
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
