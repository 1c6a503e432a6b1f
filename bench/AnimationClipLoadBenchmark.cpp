// Loading animation clips: a clip whose muscle clip holds 1 MB of dense samples, read into its
// reserved arena, against a plain copy of the same bytes into a block allocated for it; and 200
// compressed rotation curves of 100 keys decoded on read, against reading the same curves stored
// uncompressed. Each pair's sides check they read the same samples or keys.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animation/StoredClipBytes.h"
#include "Runtime/Kinemo/Clip.h"
#include "Runtime/Kinemo/ClipMuscleConstant.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
constexpr uint32_t kDenseSamples = 1u << 18; // 1 MB of floats
constexpr int kRotationCurves = 200;
constexpr int kKeysPerCurve = 100;
constexpr float kRotationKeyTolerance = 0.01f;

void RegisterClipClasses()
{
    static const bool registered = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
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

AnimationClip* ReadClip(const std::vector<uint8_t>& bytes)
{
    AnimationClip* clip = storedclip::ProduceClip();
    MemoryBlockReader stream(bytes.data(), bytes.size());
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
    clip->VirtualTransfer(reader);
    return clip;
}

// Reads the clip each iteration, then once more untimed for the result it hands back.
template<class Result>
auto ReadClips(benchmark::State& state, const std::vector<uint8_t>& bytes, Result result)
{
    for (auto _ : state)
    {
        AnimationClip* clip = ReadClip(bytes);
        benchmark::DoNotOptimize(clip->GetMuscleClipRecord());
        Object::DestroyAndFree(clip);
    }
    AnimationClip* clip = ReadClip(bytes);
    const auto read = result(*clip);
    Object::DestroyAndFree(clip);
    return read;
}

const kinemo::DenseClip& DenseClipOf(const AnimationClip& clip)
{
    return clip.GetMuscleClipRecord()->m_Clip->m_DenseClip;
}

// Where the dense samples lie in the stored bytes, found once from a read clip: the plain copy
// shows it holds the same samples there.
size_t DenseSamplesOffset()
{
    static const size_t offset = [] {
        const std::vector<uint8_t>& bytes = DenseClipBytes();
        AnimationClip* clip = ReadClip(bytes);
        const kinemo::DenseClip& dense = DenseClipOf(*clip);
        const uint8_t* samples = reinterpret_cast<const uint8_t*>(dense.m_SampleArray.Get());
        const size_t found = size_t(std::search(bytes.begin(), bytes.end(), samples, samples + dense.m_SampleArraySize * 4) - bytes.begin());
        Object::DestroyAndFree(clip);
        return found;
    }();
    return offset;
}

// Every rotation key's time and value.
std::vector<float> RotationKeys(AnimationClip& clip)
{
    std::vector<float> keys;
    for (const QuaternionCurve& curve : clip.GetRotationCurves())
        for (int i = 0; i < curve.curve.GetKeyCount(); ++i)
        {
            const KeyframeTpl<Quaternionf>& key = curve.curve.GetKey(i);
            keys.insert(keys.end(), { key.time, key.value.x, key.value.y, key.value.z, key.value.w });
        }
    return keys;
}
}

// Both sides check they hold the same dense samples.
static void BM_ReadDenseMuscleClip(benchmark::State& state)
{
    const uint64_t samples = ReadClips(state, DenseClipBytes(), [](const AnimationClip& clip) {
        const kinemo::DenseClip& dense = DenseClipOf(clip);
        return BaselineRatio::DigestOf(dense.m_SampleArray.Get(), dense.m_SampleArraySize * sizeof(float));
    });
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(DenseClipBytes().size()));
    QUORL_CHECK_RESULT(state, samples);
}
BENCHMARK(BM_ReadDenseMuscleClip);

static void BM_CopyDenseMuscleClipBytes(benchmark::State& state)
{
    const std::vector<uint8_t>& bytes = DenseClipBytes();
    const auto copied = [&bytes] {
        // A fresh block per read, as each read clip gets its own arena.
        std::unique_ptr<uint8_t[]> copy(new uint8_t[bytes.size()]);
        std::memcpy(copy.get(), bytes.data(), bytes.size());
        return copy;
    };
    for (auto _ : state)
    {
        std::unique_ptr<uint8_t[]> copy = copied();
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(copied().get() + DenseSamplesOffset(), size_t(kDenseSamples) * sizeof(float)));
}
BENCHMARK(BM_CopyDenseMuscleClipBytes);

// The compressed curves are decoded back to keys within the compression's step of the plain ones.
static void BM_ReadCompressedRotationCurves(benchmark::State& state)
{
    RegisterClipClasses();
    static const std::vector<uint8_t> bytes = storedclip::RotationClipBytes(kRotationCurves, kKeysPerCurve, true);
    const std::vector<float> keys = ReadClips(state, bytes, RotationKeys);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRotationCurves * kKeysPerCurve);
    QUORL_CHECK_CLOSE_RESULT(state, keys, kRotationKeyTolerance);
}
BENCHMARK(BM_ReadCompressedRotationCurves);

static void BM_ReadPlainRotationCurves(benchmark::State& state)
{
    RegisterClipClasses();
    static const std::vector<uint8_t> bytes = storedclip::RotationClipBytes(kRotationCurves, kKeysPerCurve, false);
    const std::vector<float> keys = ReadClips(state, bytes, RotationKeys);
    state.SetItemsProcessed(int64_t(state.iterations()) * kRotationCurves * kKeysPerCurve);
    QUORL_CHECK_CLOSE_RESULT(state, keys, kRotationKeyTolerance);
}
BENCHMARK(BM_ReadPlainRotationCurves);

QUORL_BASELINE_RATIO(BM_ReadDenseMuscleClip, BM_CopyDenseMuscleClipBytes);
QUORL_BASELINE_RATIO(BM_ReadCompressedRotationCurves, BM_ReadPlainRotationCurves);
