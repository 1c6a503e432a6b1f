// Loading animation clips: a clip whose muscle clip holds 1 MB of dense samples, read into its
// reserved arena, against a plain copy of the same bytes into a block allocated for it; and 200
// compressed rotation curves of 100 keys decoded on read, against reading the same curves stored
// uncompressed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animation/StoredClipBytes.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr uint32_t kDenseSamples = 1u << 18; // 1 MB of floats
constexpr int kRotationCurves = 200;
constexpr int kKeysPerCurve = 100;

void RegisterClipClasses()
{
    static const bool registered = [] {
        RegisterObjectClasses();
        RegisterAnimationClasses();
        RegisterAnimatorClasses();
        ClassRegistry::InitializeAllClasses();
        return true;
    }();
    (void)registered;
}

const std::vector<uint8_t>& DenseClipBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        RegisterClipClasses();
        AnimationClip* clip = storedclip::ProduceClip();
        const std::vector<uint8_t> plain = storedclip::WriteClip(*clip);
        Object::DestroyAndFree(clip);
        muscleclipfixture::Options muscle;
        muscle.denseSamples = kDenseSamples;
        // Room for the samples and the records around them.
        return storedclip::WithMuscleClip(plain, muscle, kDenseSamples * 4 + 16384);
    }();
    return bytes;
}

void ReadClip(benchmark::State& state, const std::vector<uint8_t>& bytes)
{
    for (auto _ : state)
    {
        AnimationClip* clip = storedclip::ProduceClip();
        MemoryBlockReader stream(bytes.data(), bytes.size());
        StreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
        clip->VirtualTransfer(reader);
        benchmark::DoNotOptimize(clip->GetMuscleClipRecord());
        Object::DestroyAndFree(clip);
    }
}
}

static void BM_ReadDenseMuscleClip(benchmark::State& state)
{
    ReadClip(state, DenseClipBytes());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DenseClipBytes().size()));
}
BENCHMARK(BM_ReadDenseMuscleClip);

static void BM_CopyDenseMuscleClipBytes(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = DenseClipBytes();
    for (auto _ : state)
    {
        // A fresh block per read, as each read clip gets its own arena.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}
BENCHMARK(BM_CopyDenseMuscleClipBytes);

static void BM_ReadCompressedRotationCurves(benchmark::State& state)
{
    RegisterClipClasses();
    static const std::vector<uint8_t> bytes = storedclip::RotationClipBytes(kRotationCurves, kKeysPerCurve, true);
    ReadClip(state, bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRotationCurves * kKeysPerCurve);
}
BENCHMARK(BM_ReadCompressedRotationCurves);

static void BM_ReadPlainRotationCurves(benchmark::State& state)
{
    RegisterClipClasses();
    static const std::vector<uint8_t> bytes = storedclip::RotationClipBytes(kRotationCurves, kKeysPerCurve, false);
    ReadClip(state, bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRotationCurves * kKeysPerCurve);
}
BENCHMARK(BM_ReadPlainRotationCurves);

QUORL_BASELINE_RATIO(BM_ReadDenseMuscleClip, BM_CopyDenseMuscleClipBytes);
QUORL_BASELINE_RATIO(BM_ReadCompressedRotationCurves, BM_ReadPlainRotationCurves);
