#include <benchmark/benchmark.h>
#include <cstdlib>

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Platform/Vaxo/VaxoVirtual.h"
#include "BaselineRatio.h"

// The runtime's hot paths against their plain C++ baselines: small-object allocation, managed
// virtual calls (by method record and typed), an interface call against a class virtual, and an
// internal call through its resolved slot. The run ends by printing the two dispatch ratios
// against their goals (below). Each call's side hands over what the call last answered (a square's
// 4 sides or corners, or 1 + 2), which its baseline must answer too.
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
    int32_t SidesBody() { return sides; }
    VAXO_DISPATCH(Sides, SidesBody)
};

struct BenchSquare : BenchShape
{
    int32_t SidesBody() { return 4; }
    int32_t Corners() { return 4; }
};

struct IBenchCornered
{
    int32_t CornersSlot();
    VAXO_DISPATCH(Corners, CornersSlot)
};

// Read through a volatile each time, so the compiler cannot see the dynamic type and skip the
// virtual call: the baseline is a real indirect call, as across translation units.
NativeShape* volatile g_NativeShape = nullptr;

__attribute__((noinline)) int32_t AddNative(int32_t a, int32_t b) { return a + b; }

void StartBenchRuntime()
{
    static bool started = [] {
        Vaxo::StartRuntime(VRuntimeOptions {});
        Vaxo::Class<BenchShape>("Bench.dll", "Bench", "Shape").Field<&BenchShape::sides>("sides").Virtual<&BenchShape::SidesBody>("Sides");
        Vaxo::Interface<IBenchCornered>("Bench.dll", "Bench", "ICornered").Abstract<&IBenchCornered::CornersSlot>("Corners");
        Vaxo::Class<BenchSquare, BenchShape>("Bench.dll", "Bench", "Square")
            .Implements<IBenchCornered>()
            .Override<&BenchSquare::SidesBody>("Sides")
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
    uint64_t missing = 0;
    for (auto _ : state)
    {
        VObject* object = Vaxo::NewObject(klass);
        benchmark::DoNotOptimize(object);
        missing += object == nullptr ? 1 : 0;
    }
    // Both heaps must give every object asked for.
    QUORL_CHECK_RESULT(state, missing);
}
BENCHMARK(BM_GCHeapSmallObject);

static void BM_MallocSmallObject(benchmark::State& state)
{
    uint64_t missing = 0;
    for (auto _ : state)
    {
        void* memory = std::calloc(1, sizeof(BenchShape));
        benchmark::DoNotOptimize(memory);
        missing += memory == nullptr ? 1 : 0;
        std::free(memory);
    }
    QUORL_CHECK_RESULT(state, missing);
}
BENCHMARK(BM_MallocSmallObject);

static void BM_ManagedVirtualCall(benchmark::State& state)
{
    StartBenchRuntime();
    VObject* square = Vaxo::NewObject(VClassOf<BenchSquare>::Get());
    const VMethod* sides = Vaxo::FindMethod(VClassOf<BenchShape>::Get(), "Sides", 0);
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(answer = Vaxo::CallVirtual<int32_t>(square, sides));
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_ManagedVirtualCall);

static void BM_TypedVirtualCall(benchmark::State& state)
{
    StartBenchRuntime();
    auto* square = static_cast<BenchShape*>(Vaxo::NewObject(VClassOf<BenchSquare>::Get()));
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(answer = Vaxo::Virtual<&BenchShape::SidesBody>::Call(square));
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_TypedVirtualCall);

// The same call written as a member call: the dispatching member adds nothing.
static void BM_NaturalVirtualCall(benchmark::State& state)
{
    StartBenchRuntime();
    auto* square = static_cast<BenchShape*>(Vaxo::NewObject(VClassOf<BenchSquare>::Get()));
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(answer = square->Sides());
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_NaturalVirtualCall);

static void BM_TypedInterfaceCall(benchmark::State& state)
{
    StartBenchRuntime();
    VObject* square = Vaxo::NewObject(VClassOf<BenchSquare>::Get());
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(square);
        benchmark::DoNotOptimize(answer = Vaxo::Virtual<&IBenchCornered::CornersSlot>::Call(square));
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_TypedInterfaceCall);

static void BM_NaturalInterfaceCall(benchmark::State& state)
{
    StartBenchRuntime();
    IBenchCornered* cornered = Vaxo::AsInterface<IBenchCornered>(Vaxo::NewObject(VClassOf<BenchSquare>::Get()));
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(cornered);
        benchmark::DoNotOptimize(answer = cornered->Corners());
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_NaturalInterfaceCall);

__attribute__((optimize("no-devirtualize-speculatively"))) static void BM_CppVirtualCall(benchmark::State& state)
{
    g_NativeShape = new NativeSquare();
    int32_t answer = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(answer = g_NativeShape->Sides());
    QUORL_CHECK_RESULT(state, uint64_t(answer));
    delete g_NativeShape;
}
BENCHMARK(BM_CppVirtualCall);

static void BM_InternalCallThroughSlot(benchmark::State& state)
{
    StartBenchRuntime();
    static Vaxo::InternalCall<int32_t (*)(int32_t, int32_t)> add("Bench.Math::Add(System.Int32,System.Int32)");
    int32_t a = 1;
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(answer = add.Get()(a, 2));
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_InternalCallThroughSlot);

static void BM_DirectCall(benchmark::State& state)
{
    int32_t a = 1;
    int32_t answer = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(a);
        benchmark::DoNotOptimize(answer = AddNative(a, 2));
    }
    QUORL_CHECK_RESULT(state, uint64_t(answer));
}
BENCHMARK(BM_DirectCall);

QUORL_BASELINE_RATIO(BM_GCHeapSmallObject, BM_MallocSmallObject);
QUORL_BASELINE_RATIO(BM_ManagedVirtualCall, BM_CppVirtualCall);
// Goal: a typed virtual call within 1.3x of a C++ virtual call (ratio at least 0.77), an interface
// call within 1.2x of a class virtual call (ratio at least 0.83).
QUORL_BASELINE_RATIO(BM_TypedVirtualCall, BM_CppVirtualCall);
QUORL_BASELINE_RATIO(BM_TypedInterfaceCall, BM_TypedVirtualCall);
QUORL_BASELINE_RATIO(BM_NaturalVirtualCall, BM_CppVirtualCall);
QUORL_BASELINE_RATIO(BM_NaturalInterfaceCall, BM_TypedVirtualCall);
QUORL_BASELINE_RATIO(BM_InternalCallThroughSlot, BM_DirectCall);
