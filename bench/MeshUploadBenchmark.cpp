// Mesh geometry on its way to the GPU:
// - a sprite layer of 4096 quads (positions, colours, first texture coordinates) rebuilt as a
//   script does (Assign* then UploadToDevice) on the OpenGL ES device on Mesa, against a memcpy of
//   the same vertex bytes plus one glBufferData per stream on the same context; the engine should
//   keep at least half the baseline's rate;
// - the batch transform's vectorised path against its general loop on the same layout; the fast
//   path should reach at least 1.5 times the general loop's rate.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/opengles/GfxDeviceGLES.h"
#include "Runtime/GfxDevice/opengles/GlApi.h"
#include "Runtime/GfxDevice/opengles/GlHeaders.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/GfxDevice/MeshVertexFormat.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/GfxDevice/TransformBatchVertices.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "BaselineRatio.h"

namespace
{
constexpr uint32_t kQuads = 4096;
constexpr uint32_t kVertices = kQuads * 4;

// The mesh classes and a Mesa device as the main one, made once for the whole run.
bool MeshEnvironmentReady()
{
    static const bool s_Ready = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterMeshClasses();
        ClassRegistry::InitializeAllClasses();
        MeshVertexFormatManager::Create();
        SetConsolePrintHook([](int, const char*, va_list) { return 0; });
        GfxDeviceGLES* device = QUORL_NEW(GfxDeviceGLES, kMemGfxDevice);
        const bool ready = device->Init(kGlContextLevelES30);
        SetConsolePrintHook(nullptr);
        SetMainGfxDevice(device);
        return ready;
    }();
    return s_Ready;
}

// One frame's sprite layer: positions, colours and texture coordinates of every quad.
struct SpriteLayer
{
    std::vector<Vector3f> positions = std::vector<Vector3f>(kVertices);
    std::vector<ColorRGBA32> colors = std::vector<ColorRGBA32>(kVertices);
    std::vector<float> uvs = std::vector<float>(2 * kVertices);

    void Animate(uint32_t frame)
    {
        for (uint32_t v = 0; v < kVertices; ++v)
        {
            const float x = float(v / 4 % 64) + float(v & 1) + 0.01f * float(frame);
            positions[v] = Vector3f(x, float(v / 256) + float((v >> 1) & 1), 0.0f);
            colors[v] = ColorRGBA32(uint8_t(v + frame), uint8_t(v >> 3), 200, 255);
            uvs[2 * v] = float(v & 1);
            uvs[2 * v + 1] = float((v >> 1) & 1);
        }
    }
};
}

// Both sides check the bytes they upload for this frame of the layer.
constexpr uint32_t kCheckedFrame = 7;

// Times the rebuilds of the layer animated frame by frame (the animation untimed), then rebuilds
// the checked frame, whose upload is the side's result.
template<class Rebuild>
static void RebuildFrames(benchmark::State& state, SpriteLayer& layer, Rebuild rebuild)
{
    uint32_t frame = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        layer.Animate(++frame);
        state.ResumeTiming();
        rebuild();
    }
    GetMainGfxDevice().Finish();
    layer.Animate(kCheckedFrame);
    rebuild();
}

static void BM_SpriteLayerRebuild(benchmark::State& state)
{
    if (!MeshEnvironmentReady())
        return state.SkipWithError("no Mesa context");
    Mesh& mesh = *static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    SpriteLayer layer;
    layer.Animate(0);
    mesh.AssignPositions(layer.positions.data(), kVertices);
    std::vector<uint32_t> triangles;
    for (uint32_t q = 0; q < kQuads; ++q)
        for (uint32_t corner : {0u, 1u, 2u, 2u, 1u, 3u})
            triangles.push_back(4 * q + corner);
    mesh.AssignSubMeshIndices(triangles.data(), uint32_t(triangles.size()), 0, kPrimitiveTriangles, 0);
    const auto rebuild = [&mesh, &layer] {
        mesh.AssignPositions(layer.positions.data(), kVertices);
        mesh.AssignColors32(layer.colors.data(), kVertices);
        mesh.AssignTexCoords(0, layer.uvs.data(), 2, kVertices);
        mesh.UploadToDevice();
    };
    RebuildFrames(state, layer, rebuild);
    const VertexData& uploaded = mesh.GetVertexData();
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(uploaded.GetData() + uploaded.GetStream(0).offset, size_t(kVertices) * 24));
    Object::DestroyAndFree(&mesh);
    state.SetBytesProcessed(state.iterations() * int64_t(kVertices) * 24);
}
BENCHMARK(BM_SpriteLayerRebuild);

static void BM_SpriteLayerMemcpyAndBufferData(benchmark::State& state)
{
    if (!MeshEnvironmentReady())
        return state.SkipWithError("no Mesa context");
    GlApi& api = *CurrentGlApi;
    SpriteLayer layer;
    std::vector<uint8_t> interleaved(size_t(kVertices) * 24);
    GLuint buffer = 0;
    api.glGenBuffers(1, &buffer);
    const auto rebuild = [&] {
        for (uint32_t v = 0; v < kVertices; ++v)
        {
            uint8_t* vertex = interleaved.data() + size_t(v) * 24;
            std::memcpy(vertex, &layer.positions[v], 12);
            std::memcpy(vertex + 12, &layer.colors[v], 4);
            std::memcpy(vertex + 16, &layer.uvs[2 * v], 8);
        }
        api.glBindBuffer(GL_ARRAY_BUFFER, buffer);
        api.glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(interleaved.size()), interleaved.data(), GL_STATIC_DRAW);
    };
    RebuildFrames(state, layer, rebuild);
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(interleaved.data(), interleaved.size()));
    api.glDeleteBuffers(1, &buffer);
    GetMainGfxDevice().ResetCachedState();
    state.SetBytesProcessed(state.iterations() * int64_t(kVertices) * 24);
}
BENCHMARK(BM_SpriteLayerMemcpyAndBufferData);
QUORL_BASELINE_RATIO(BM_SpriteLayerRebuild, BM_SpriteLayerMemcpyAndBufferData);

namespace
{
// Positions, normals and a colour word in one 28-byte stream, as batched meshes carry them.
struct BatchVertices
{
    std::vector<uint8_t> bytes = std::vector<uint8_t>(size_t(kVertices) * 28);
    std::vector<uint8_t> out = std::vector<uint8_t>(size_t(kVertices) * 28);
    BatchVertexSource source;
    Matrix4x4f matrix;

    BatchVertices()
    {
        for (size_t i = 0; i < bytes.size() / 4; ++i)
        {
            const float value = float(i % 97) * 0.25f - 12.0f;
            std::memcpy(bytes.data() + 4 * i, &value, 4);
        }
        source.positions = bytes.data();
        source.positionStride = 28;
        source.normalOffset = 12;
        source.otherChannels = bytes.data() + 24;
        source.otherByteCount = 4;
        source.otherStride = 28;
        matrix.SetScale(Vector3f(2.0f, 0.5f, 1.5f));
        matrix.Get(0, 3) = 4.0f;
    }
};
}

// Each transformed vertex's position and normal, and its colour word's bytes, as values: the two
// paths round their own ways.
static std::vector<float> TransformedValues(const std::vector<uint8_t>& out)
{
    std::vector<float> values;
    for (size_t at = 0; at < out.size(); at += 28)
    {
        float floats[6];
        std::memcpy(floats, out.data() + at, sizeof floats);
        values.insert(values.end(), floats, floats + 6);
        for (size_t byte = 24; byte < 28; ++byte)
            values.push_back(float(out[at + byte]));
    }
    return values;
}

static void BM_TransformBatchFastPath(benchmark::State& state)
{
    BatchVertices vertices;
    for (auto _ : state)
    {
        TransformBatchVertices(vertices.out.data(), vertices.matrix, kVertices, vertices.source, 0);
        benchmark::DoNotOptimize(vertices.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    QUORL_CHECK_CLOSE_RESULT(state, TransformedValues(vertices.out), 1e-4f);
}
BENCHMARK(BM_TransformBatchFastPath);

static void BM_TransformBatchGeneralLoop(benchmark::State& state)
{
    BatchVertices vertices;
    for (auto _ : state)
    {
        TransformBatchVerticesGeneral(vertices.out.data(), vertices.matrix, kVertices, vertices.source, 0);
        benchmark::DoNotOptimize(vertices.out.data());
    }
    state.SetItemsProcessed(state.iterations() * kVertices);
    QUORL_CHECK_CLOSE_RESULT(state, TransformedValues(vertices.out), 1e-4f);
}
BENCHMARK(BM_TransformBatchGeneralLoop);
// A variant: the engine's fast path against its own general loop over the same vertices.
QUORL_VARIANT_RATIO(BM_TransformBatchFastPath, BM_TransformBatchGeneralLoop);
