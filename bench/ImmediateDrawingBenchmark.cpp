// Geometry the device rebuilds every frame, on a device that only keeps buffers in memory:
// - 768 immediate-mode vertices (one full buffer, 67,584 bytes) against a memcpy of as many
//   bytes; the recorder should keep at least a third of the copy's rate;
// - a dynamic batch of 100 meshes of 300 vertices against a plain matrix transform of the same
//   vertices; the batch should keep at least two thirds of the loop's rate.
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
        return offset + size <= bytes.size() ? bytes.data() + offset : nullptr;
    }
    void DeleteBuffer(GfxBuffer* buffer) override { QUORL_DELETE(static_cast<Buffer*>(buffer), kMemGfxDevice); }
    DynamicVBO* CreateDynamicVBO() override
    {
        return QUORL_NEW(GenericDynamicVBO, kMemGfxDevice, *this, GenericDynamicVBO::kBufferPerChunk, 0, 0);
    }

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
}

static void BM_ImmediateVertices768(benchmark::State& state)
{
    BenchDevice bench;
    GfxDevice& device = *bench.device;
    for (auto _ : state)
    {
        device.ImmediateBegin(kPrimitivePoints, nullptr);
        for (uint32_t i = 0; i < ImmediateModeRecorder::kMaxVertices; ++i)
            device.ImmediateVertex(float(i), 1.0f, 2.0f);
        device.ImmediateEnd();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ImmediateModeRecorder::kBufferBytes);
}
BENCHMARK(BM_ImmediateVertices768);

static void BM_MemcpyImmediateBuffer(benchmark::State& state)
{
    std::vector<uint8_t> source(ImmediateModeRecorder::kBufferBytes, 7);
    std::vector<uint8_t> destination(ImmediateModeRecorder::kBufferBytes);
    for (auto _ : state)
    {
        std::memcpy(destination.data(), source.data(), source.size());
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * ImmediateModeRecorder::kBufferBytes);
}
BENCHMARK(BM_MemcpyImmediateBuffer);
QUORL_BASELINE_RATIO(BM_ImmediateVertices768, BM_MemcpyImmediateBuffer);

static void BM_DynamicBatch100Meshes(benchmark::State& state)
{
    BenchDevice bench;
    GfxDevice& device = *bench.device;
    BatchMeshes meshes;
    VertexChannelBinding binding;
    binding.Clear();
    binding.Bind(kVertexChannelPosition, 0);
    for (auto _ : state)
    {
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
        device.NextFrameDynamicVBO(DynamicVBO::AdvanceFrame());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatchMeshes * kBatchMeshVertices);
}
BENCHMARK(BM_DynamicBatch100Meshes);

static void BM_MatrixTransformLoop(benchmark::State& state)
{
    BatchMeshes meshes;
    for (auto _ : state)
    {
        Vector3f* out = meshes.out.data();
        for (uint32_t m = 0; m < kBatchMeshes; ++m)
            for (const Vector3f& position : meshes.positions)
                *out++ = meshes.matrices[m].MultiplyPoint3(position);
        benchmark::DoNotOptimize(meshes.out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatchMeshes * kBatchMeshVertices);
}
BENCHMARK(BM_MatrixTransformLoop);
QUORL_BASELINE_RATIO(BM_DynamicBatch100Meshes, BM_MatrixTransformLoop);
