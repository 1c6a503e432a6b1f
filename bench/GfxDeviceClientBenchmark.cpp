// Small state commands (1M per iteration) and draws (10k) into a device that does nothing: called
// directly, through a device client without a worker thread, and through a threaded client, whose
// main thread only writes records into the ring. A memcpy of the bytes the threaded client writes
// is the floor. Goal: the threaded client's main-thread time per state command within 3x of a
// direct call (its ratio against the direct run at least 0.33). The state commands' sides must leave
// the device that does the work in the same state.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/threaded/GfxDeviceClient.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"
#include "bench/BaselineRatio.h"

namespace
{
constexpr int kStateCommands = 1000000;
constexpr int kDraws = 10000;
// Id and value of one cull-mode record.
constexpr size_t kStateRecordBytes = 8;

GfxDevice* CreateNullThreadableDevice(GfxRendererKind)
{
    return QUORL_NEW(GfxDeviceNull, kMemGfxDevice, kGfxRendererOpenGLES3x);
}

// Every path makes a real virtual call into the device it was given. Without this, g++ guesses the
// null device's body, inlines it behind a check of the vtable slot, and the direct baseline
// becomes a plain store instead of a call.
#if defined(__GNUC__) && !defined(__clang__)
#define QUORL_BENCH_KEEP_VIRTUAL_CALLS __attribute__((optimize("no-devirtualize-speculatively")))
#else
#define QUORL_BENCH_KEEP_VIRTUAL_CALLS
#endif

enum class Path
{
    kDirect,
    kClient,
    kThreadedClient,
};

// The device a run records into, made and destroyed outside the timing.
struct BenchDevice
{
    explicit BenchDevice(Path path) : path(path)
    {
        if (path == Path::kDirect)
            device = CreateNullThreadableDevice(kGfxRendererOpenGLES3x);
        else
            device = CreateGfxDeviceWithClient(kGfxRendererOpenGLES3x, path == Path::kThreadedClient ? kGfxCreateThreaded : 0u,
                                               &CreateNullThreadableDevice);
    }
    ~BenchDevice() { QUORL_DELETE(device, kMemGfxDevice); }
    // Lets the worker catch up, so that no run pays for the previous one's backlog.
    void Settle() { device->Finish(); }
    // The device the commands end in: behind the client where there is one.
    GfxDevice& Real() const { return path == Path::kDirect ? *device : static_cast<GfxDeviceClient*>(device)->GetRealDevice(); }

    Path path;
    GfxDevice* device;
};

// Answers the cull mode the working device was left in.
QUORL_BENCH_KEEP_VIRTUAL_CALLS uint64_t StateCommands(benchmark::State& state, Path path)
{
    BenchDevice bench(path);
    for (auto _ : state)
    {
        for (int i = 0; i < kStateCommands; ++i)
            bench.device->SetForceCullMode(i & 1);
        state.PauseTiming();
        bench.Settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kStateCommands);
    return uint64_t(uint32_t(bench.Real().GetForceCullMode()));
}

QUORL_BENCH_KEEP_VIRTUAL_CALLS void Draws(benchmark::State& state, Path path)
{
    BenchDevice bench(path);
    const DrawBuffersRange range;
    for (auto _ : state)
    {
        for (int i = 0; i < kDraws; ++i)
            bench.device->DrawBuffers(nullptr, nullptr, 0, &range, 1, nullptr, 0);
        state.PauseTiming();
        bench.Settle();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kDraws);
    // The calling thread's time per draw (the goal is 10 ns at most for the threaded client).
    state.counters["seconds_per_draw"] = benchmark::Counter(double(state.iterations()) * kDraws, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_DirectStateCommands(benchmark::State& state) { QUORL_CHECK_RESULT(state, StateCommands(state, Path::kDirect)); }
void BM_ClientStateCommands(benchmark::State& state) { QUORL_CHECK_RESULT(state, StateCommands(state, Path::kClient)); }
void BM_ThreadedClientStateCommands(benchmark::State& state) { QUORL_CHECK_RESULT(state, StateCommands(state, Path::kThreadedClient)); }
void BM_DirectDraws(benchmark::State& state) { Draws(state, Path::kDirect); }
void BM_ThreadedClientDraws(benchmark::State& state) { Draws(state, Path::kThreadedClient); }

void BM_MemcpyOfTheRecords(benchmark::State& state)
{
    std::vector<uint8_t> source(size_t(kStateCommands) * kStateRecordBytes, 1);
    std::vector<uint8_t> target(source.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), source.data(), source.size());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStateCommands);
}
}

BENCHMARK(BM_DirectStateCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClientStateCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadedClientStateCommands)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemcpyOfTheRecords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectDraws)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThreadedClientDraws)->Unit(benchmark::kMillisecond);
QUORL_BASELINE_RATIO(BM_ThreadedClientStateCommands, BM_DirectStateCommands);
QUORL_BASELINE_RATIO(BM_ClientStateCommands, BM_DirectStateCommands);
// A budget: the threaded client's state commands against the bytes of their records copied, without
// making the records or handing them on (nothing of the device's to compare).
QUORL_BUDGET_RATIO(BM_ThreadedClientStateCommands, BM_MemcpyOfTheRecords);
// A variant: the same null device's draws through the threaded client against the device called
// directly; a null device keeps nothing of a draw to compare.
QUORL_VARIANT_RATIO(BM_ThreadedClientDraws, BM_DirectDraws);
