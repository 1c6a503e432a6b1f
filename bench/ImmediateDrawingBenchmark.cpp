// Geometry the device rebuilds every frame, on a device that only keeps buffers in memory:
// - 768 immediate-mode vertices (one full buffer, 67,584 bytes) against a memcpy of the same
//   bytes; the recorder should keep at least a third of the copy's rate;
// - a dynamic batch of 100 meshes of 300 vertices against a plain matrix transform of the same
//   vertices and a copy of their indices moved past the meshes before them; the batch should keep
//   at least two thirds of the loop's rate.
// Both sides of each pair check they wrote the same vertices (and indices).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GenericDynamicVBO.h"
#include "Runtime/GfxDevice/ImmediateModeRecorder.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/MeshBatchItem.h"
#include "Runtime/GfxDevice/null/GfxDeviceNull.h"

namespace
{
constexpr uint32_t kBatchMeshes = 100;
constexpr uint32_t kBatchMeshVertices = 300;

// Buffers are plain memory; draws do nothing.
class MemoryBufferDevice : public GfxDeviceNull
{
public:
    class Buffer : public GfxBuffer
    {
    public:
        using GfxBuffer::GfxBuffer;
        std::vector<uint8_t> bytes;
    };
    ~MemoryBufferDevice() override
    {
        DestroyDynamicVBO();
        ReleaseDeviceResources();
    }
    GfxBuffer* CreateIndexBuffer() override { return New(kGfxBufferKindIndex); }
    GfxBuffer* CreateVertexBuffer() override { return New(kGfxBufferKindVertex); }
    void UpdateBuffer(GfxBuffer* buffer, int32_t, int32_t, uint32_t size, const void* data, uint32_t) override
    {
        std::vector<uint8_t>& bytes = static_cast<Buffer*>(buffer)->bytes;
        bytes.resize(size);
        if (data != nullptr)
            std::memcpy(bytes.data(), data, size);
        buffer->SetBufferSize(size);
    }
    void* BeginBufferWrite(GfxBuffer* buffer, uint32_t offset, uint32_t size) override
    {
        std::vector<uint8_t>& bytes = static_cast<Buffer*>(buffer)->bytes;
        if (offset + size > bytes.size())
            return nullptr;
        (buffer->GetKind() == kGfxBufferKindIndex ? lastIndexWrite : lastVertexWrite) = { bytes.data() + offset, size };
        return bytes.data() + offset;
    }
    void DeleteBuffer(GfxBuffer* buffer) override { QUORL_DELETE(static_cast<Buffer*>(buffer), kMemGfxDevice); }
    DynamicVBO* CreateDynamicVBO() override
    {
        return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    }

    // The last vertex and index bytes handed out for writing, which the benchmarks read back.
    struct Write
    {
        const uint8_t* bytes = nullptr;
        uint32_t size = 0;
    };
    Write lastVertexWrite;
    Write lastIndexWrite;

private:
    GfxBuffer* New(GfxBufferKind kind) { return QUORL_NEW(Buffer, kMemGfxDevice, kind); }
};

// A device made the main one for one benchmark; immediate mode through its own buffer.
class BenchDevice
{
public:
    BenchDevice()
    {
        GetDeviceCapabilities().Reset();
        GetDeviceCapabilities().usesImmediateDynamicVBO = false;
        device = QUORL_NEW(MemoryBufferDevice, kMemGfxDevice);
        SetMainGfxDevice(device);
    }
    ~BenchDevice() { DestroyMainGfxDevice(); }
    MemoryBufferDevice* device;
};

// 100 position-only meshes of 300 vertices, 100 triangles each.
struct BatchMeshes
{
    std::vector<Vector3f> positions = std::vector<Vector3f>(kBatchMeshVertices);
    std::vector<uint16_t> indices = std::vector<uint16_t>(kBatchMeshVertices);
    std::vector<Matrix4x4f> matrices = std::vector<Matrix4x4f>(kBatchMeshes);
    std::vector<Vector3f> out = std::vector<Vector3f>(kBatchMeshes * kBatchMeshVertices);

    BatchMeshes()
    {
        for (uint32_t v = 0; v < kBatchMeshVertices; ++v)
        {
            positions[v] = Vector3f(float(v % 17), float(v % 5), float(v % 3));
            indices[v] = uint16_t(v);
        }
        for (uint32_t m = 0; m < kBatchMeshes; ++m)
        {
            matrices[m] = Matrix4x4f::Identity();
            matrices[m].SetTranslate(Vector3f(float(m), 1.0f, 2.0f));
        }
    }
};

void RecordImmediateVertices(GfxDevice& device)
{
    device.ImmediateBegin(kPrimitivePoints, nullptr);
    for (uint32_t i = 0; i < ImmediateModeRecorder::kMaxVertices; ++i)
        device.ImmediateVertex(float(i), 1.0f, 2.0f);
    device.ImmediateEnd();
}

// The bytes of one full buffer of the benchmark's vertices, as the recorder writes them.
const std::vector<uint8_t>& ImmediateVertexBytes()
{
    static const std::vector<uint8_t> bytes = [] {
        BenchDevice bench;
        RecordImmediateVertices(*bench.device);
        const MemoryBufferDevice::Write& written = bench.device->lastVertexWrite;
        return std::vector<uint8_t>(written.bytes, written.bytes + written.size);
    }();
    return bytes;
}
}

static void BM_ImmediateVertices768(benchmark::State& state)
{
    BenchDevice bench;
    for (auto _ : state)
        RecordImmediateVertices(*bench.device);
    state.SetBytesProcessed(int64_t(state.iterations()) * ImmediateModeRecorder::kBufferBytes);
    const MemoryBufferDevice::Write& written = bench.device->lastVertexWrite;
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(written.bytes, written.size));
}
BENCHMARK(BM_ImmediateVertices768);

// The copy moves the very bytes the recorder writes.
static void BM_MemcpyImmediateBuffer(benchmark::State& state)
{
    const std::vector<uint8_t>& source = ImmediateVertexBytes();
    std::vector<uint8_t> destination(ImmediateModeRecorder::kBufferBytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ImmediateModeRecorder::kBufferBytes);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(destination.data(), destination.size()));
}
BENCHMARK(BM_MemcpyImmediateBuffer);
QUORL_BASELINE_RATIO(BM_ImmediateVertices768, BM_MemcpyImmediateBuffer);

// A batch's positions, then its indices, as floats.
static std::vector<float> BatchResult(const Vector3f* positions, const uint16_t* indices)
{
    std::vector<float> result(&positions->x, &positions->x + 3 * kBatchMeshes * kBatchMeshVertices);
    result.insert(result.end(), indices, indices + kBatchMeshes * kBatchMeshVertices);
    return result;
}

static void BM_DynamicBatch100Meshes(benchmark::State& state)
{
    BenchDevice bench;
    GfxDevice& device = *bench.device;
    BatchMeshes meshes;
    VertexChannelBinding binding;
    binding.Clear();
    binding.Bind(kVertexChannelPosition, 0);
    const auto batch = [&] {
        device.BeginDynamicBatch(binding, ChannelBit(kVertexChannelPosition), 12, nullptr, kBatchMeshes * kBatchMeshVertices,
                                 kBatchMeshes * kBatchMeshVertices, kPrimitiveTriangles);
        for (uint32_t m = 0; m < kBatchMeshes; ++m)
        {
            MeshBatchItem item;
            item.worldMatrix = meshes.matrices[m];
            item.vertices.positions = reinterpret_cast<const uint8_t*>(meshes.positions.data());
            item.vertices.positionStride = 12;
            item.vertexCount = kBatchMeshVertices;
            item.indices = meshes.indices.data();
            item.indexCount = kBatchMeshVertices;
            device.DynamicBatchMesh(item);
        }
        device.EndDynamicBatch(0);
    };
    for (auto _ : state)
    {
        batch();
        device.NextFrameDynamicVBO(DynamicVBO::AdvanceFrame());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatchMeshes * kBatchMeshVertices);
    batch();
    QUORL_CHECK_CLOSE_RESULT(state, BatchResult(reinterpret_cast<const Vector3f*>(bench.device->lastVertexWrite.bytes),
                                                reinterpret_cast<const uint16_t*>(bench.device->lastIndexWrite.bytes)), 1e-4f);
}
BENCHMARK(BM_DynamicBatch100Meshes);

// Each mesh's vertices transformed, and its indices moved past the meshes before it, as a batch
// writes both.
static void BM_MatrixTransformLoop(benchmark::State& state)
{
    BatchMeshes meshes;
    std::vector<uint16_t> indices(kBatchMeshes * kBatchMeshVertices);
    for (auto _ : state)
    {
        Vector3f* out = meshes.out.data();
        uint16_t* outIndex = indices.data();
        for (uint32_t m = 0; m < kBatchMeshes; ++m)
        {
            for (const Vector3f& position : meshes.positions)
                *out++ = meshes.matrices[m].MultiplyPoint3(position);
            for (uint16_t index : meshes.indices)
                *outIndex++ = uint16_t(index + m * kBatchMeshVertices);
        }
        benchmark::DoNotOptimize(meshes.out.data());
        benchmark::DoNotOptimize(indices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatchMeshes * kBatchMeshVertices);
    QUORL_CHECK_CLOSE_RESULT(state, BatchResult(meshes.out.data(), indices.data()), 1e-4f);
}
BENCHMARK(BM_MatrixTransformLoop);
QUORL_BASELINE_RATIO(BM_DynamicBatch100Meshes, BM_MatrixTransformLoop);
