#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "BaselineRatio.h"

// Reading stored data through the stream readers against copying the same bytes: the cost the
// field-by-field protocol adds over the memory traffic itself.

namespace
{
constexpr size_t kFloatCount = 1 << 20;
constexpr size_t kTransformCount = 10000;

// A transform's stored state: rotation, position and scale, each field transferred on its own.
// Stored as its ten floats one after the other, as it lies in memory (no padding between them).
struct TransformData
{
    float rotation[4] = {0, 0, 0, 1};
    float position[3] = {};
    float scale[3] = {1, 1, 1};

    static const char* GetTypeString() { return "TransformData"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        static const char* const kNames[] = {"x", "y", "z", "w"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(rotation[i], kNames[i]);
        for (int i = 0; i < 3; ++i)
            transfer.Transfer(position[i], kNames[i]);
        for (int i = 0; i < 3; ++i)
            transfer.Transfer(scale[i], kNames[i]);
    }
};

constexpr size_t kFloatsPerTransform = sizeof(TransformData) / sizeof(float);

// Transforms whose every float differs, so that a read that missed one shows.
std::vector<TransformData> DistinctTransforms()
{
    std::vector<TransformData> transforms(kTransformCount);
    for (size_t i = 0; i < transforms.size(); ++i)
    {
        float values[kFloatsPerTransform];
        for (size_t k = 0; k < kFloatsPerTransform; ++k)
            values[k] = float(i * kFloatsPerTransform + k);
        std::memcpy(&transforms[i], values, sizeof values);
    }
    return transforms;
}

template<class T>
dynamic_array<uint8_t> StoredBytes(T& value)
{
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    writer.Transfer(value, "value");
    stream.Complete();
    return bytes;
}

dynamic_array<uint8_t> FloatArrayBytes()
{
    dynamic_array<float> floats;
    floats.resize_initialized(kFloatCount, 1.25f);
    return StoredBytes(floats);
}

// The same array as stored by a machine of the other byte order: every 4-byte word reversed.
dynamic_array<uint8_t> SwappedFloatArrayBytes()
{
    dynamic_array<uint8_t> bytes = FloatArrayBytes();
    for (size_t at = 0; at + sizeof(uint32_t) <= bytes.size(); at += sizeof(uint32_t))
        std::reverse(bytes.data() + at, bytes.data() + at + sizeof(uint32_t));
    return bytes;
}

template<class Reader, class T>
void ReadAll(benchmark::State& state, const dynamic_array<uint8_t>& bytes, T& value)
{
    for (auto _ : state)
    {
        MemoryBlockReader stream(bytes.data(), bytes.size());
        Reader reader(stream, kTransferNoOptions, kMemDefault);
        reader.Transfer(value, "value");
        benchmark::DoNotOptimize(value.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
}

// Answers the copy, so that a side can check what it holds.
std::vector<uint8_t> CopyAll(benchmark::State& state, const dynamic_array<uint8_t>& bytes)
{
    std::vector<uint8_t> target(bytes.size());
    for (auto _ : state)
    {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(bytes.size()));
    return target;
}

// The floats a float-array side holds, as one number: the read array, or the copy's bytes after
// the stored length. Both sides of each float pair must hold the same values.
uint64_t FloatsDigest(const float* floats, size_t count) { return BaselineRatio::DigestOf(floats, count * sizeof(float)); }
}

static void StreamReadFloatArray(benchmark::State& state)
{
    dynamic_array<uint8_t> bytes = FloatArrayBytes();
    dynamic_array<float> floats;
    ReadAll<StreamReadTransfer>(state, bytes, floats);
    QUORL_CHECK_RESULT(state, FloatsDigest(floats.data(), floats.size()));
}
BENCHMARK(StreamReadFloatArray);

static void MemcpyFloatArray(benchmark::State& state)
{
    const std::vector<uint8_t> copy = CopyAll(state, FloatArrayBytes());
    QUORL_CHECK_RESULT(state, FloatsDigest(reinterpret_cast<const float*>(copy.data() + sizeof(int32_t)), (copy.size() - sizeof(int32_t)) / sizeof(float)));
}
BENCHMARK(MemcpyFloatArray);

static void StreamReadTransforms(benchmark::State& state)
{
    std::vector<TransformData> stored = DistinctTransforms();
    dynamic_array<uint8_t> bytes = StoredBytes(stored);
    std::vector<TransformData> transforms(kTransformCount);
    ReadAll<StreamReadTransfer>(state, bytes, transforms);
    QUORL_CHECK_RESULT(state, FloatsDigest(reinterpret_cast<const float*>(transforms.data()), transforms.size() * kFloatsPerTransform));
}
BENCHMARK(StreamReadTransforms);

static void MemcpyTransforms(benchmark::State& state)
{
    std::vector<TransformData> stored = DistinctTransforms();
    const std::vector<uint8_t> copy = CopyAll(state, StoredBytes(stored));
    QUORL_CHECK_RESULT(state, FloatsDigest(reinterpret_cast<const float*>(copy.data() + sizeof(int32_t)), kTransformCount * kFloatsPerTransform));
}
BENCHMARK(MemcpyTransforms);

static void SwappedStreamReadFloatArray(benchmark::State& state)
{
    dynamic_array<uint8_t> bytes = SwappedFloatArrayBytes();
    dynamic_array<float> floats;
    ReadAll<SwappedStreamReadTransfer>(state, bytes, floats);
    QUORL_CHECK_RESULT(state, FloatsDigest(floats.data(), floats.size()));
}
BENCHMARK(SwappedStreamReadFloatArray);

static void ByteSwapLoopFloatArray(benchmark::State& state)
{
    dynamic_array<uint8_t> bytes = SwappedFloatArrayBytes();
    std::vector<uint32_t> words(kFloatCount);
    for (auto _ : state)
    {
        const uint8_t* source = bytes.data() + sizeof(int32_t);
        for (size_t i = 0; i < kFloatCount; ++i)
        {
            uint32_t word;
            std::memcpy(&word, source + i * sizeof(word), sizeof(word));
            words[i] = __builtin_bswap32(word);
        }
        benchmark::DoNotOptimize(words.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kFloatCount * sizeof(uint32_t)));
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(words.data(), words.size() * sizeof(uint32_t)));
}
BENCHMARK(ByteSwapLoopFloatArray);

QUORL_BASELINE_RATIO(StreamReadFloatArray, MemcpyFloatArray);
QUORL_BASELINE_RATIO(StreamReadTransforms, MemcpyTransforms);
QUORL_BASELINE_RATIO(SwappedStreamReadFloatArray, ByteSwapLoopFloatArray);
