// Loading a 10k-vertex mesh stored compressed against the same mesh stored plain, and 16M floats
// through the half-precision tables against the compiler's half casts with F16C instructions. Both
// loads must give the same vertices, to the compression's precision (the high level keeps 10 bits
// of a position: a step of 0.1 over the grid's 100 units), and both conversions the same halves.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "BaselineRatio.h"
#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Core/Utilities/HalfPrecision.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/TransferSlots.h"

namespace
{
// The vertices form a 100 by 100 grid. StoredMesh narrows its indices to 16 bits, so the count
// must not pass 65536.
constexpr uint32_t kVertexCount = 10000;
// 16777216 values, so a conversion pass reads 64 MiB of floats and writes 32 MiB of halves.
constexpr size_t kFloatCount = size_t(1) << 24;
// Ten bits give 1023 steps, and the grid's x and z run from 0 to 99, so one step is about 0.097.
// The same tolerance is applied to the heights and texture coordinates, whose ranges are far
// smaller.
constexpr float kCompressionStep = 0.1f;

// The caller owns the mesh and must end it with Object::DestroyAndFree, as StoredMesh and LoadMesh
// do.
Mesh* ProduceMesh()
{
    // The classes must be registered and initialised before Produce is asked for one. The static's
    // initialiser runs on the first call alone, whichever load benchmark makes it.
    static const bool registered = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterMeshClasses();
        ClassRegistry::InitializeAllClasses();
        return true;
    }();
    (void)registered;
    return static_cast<Mesh*>(Object::Produce(Mesh::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// A wavy grid with normals, tangents, one UV set and four-bone skin, at the given compression.
dynamic_array<uint8_t> StoredMesh(uint8_t compression)
{
    Mesh* mesh = ProduceMesh();
    SharedMeshData& data = mesh->GetWritableSharedData();
    // Every vertex gets the same four bones, with weights that add up to 1.
    data.skin.resize_initialized(kVertexCount, BoneInfluence{{0.4f, 0.3f, 0.2f, 0.1f}, {0, 1, 2, 3}});
    const uint32_t channels = ChannelBit(kVertexChannelPosition) | ChannelBit(kVertexChannelNormal) |
                              ChannelBit(kVertexChannelTexCoord0) | ChannelBit(kVertexChannelTangent);
    // The four channels have to exist before the views below are taken, and the loop then writes
    // the vertices through those views.
    mesh->ResizeVertices(kVertexCount, channels);
    const auto positions = mesh->GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3);
    const auto normals = mesh->GetChannelView<Vector3f>(kVertexChannelNormal, kChannelFormatFloat, 3);
    const auto uvs = mesh->GetChannelView<Vector2f>(kVertexChannelTexCoord0, kChannelFormatFloat, 2);
    const auto tangents = mesh->GetChannelView<Vector4f>(kVertexChannelTangent, kChannelFormatFloat, 4);
    for (uint32_t v = 0; v < kVertexCount; ++v)
    {
        // Column and row of the grid: v = 250 gives x = 50, z = 2.
        const float x = float(v % 100), z = float(v / 100);
        positions[v] = Vector3f(x, std::sin(x * 0.1f) * std::cos(z * 0.1f), z);
        normals[v] = Vector3f(0.0f, 1.0f, 0.0f);
        uvs[v] = Vector2f(x / 100.0f, z / 100.0f);
        tangents[v] = Vector4f(1.0f, 0.0f, 0.0f, 1.0f);
    }
    dynamic_array<uint8_t>& indices = mesh->GetWritableSharedData().indexBuffer;
    // One triangle for every second vertex, joining it to its right neighbour and to the vertex
    // one row on. As v is even, v + 1 stays in the same row: v = 98 gives 98, 99, 198. The last v
    // is 9898, which makes 4950 triangles and a highest index of 9998.
    for (uint32_t v = 0; v + 101 < kVertexCount; v += 2)
        for (uint32_t index : {v, v + 1, v + 100})
        {
            const uint16_t value = uint16_t(index);
            // The buffer holds bytes, so each index goes in low byte first: 300 (0x012C) becomes
            // 0x2C, 0x01.
            indices.push_back(uint8_t(value));
            indices.push_back(uint8_t(value >> 8));
        }
    // Two bytes an index: 29700 bytes make 14850 indices.
    mesh->GetWritableSharedData().subMeshes[0].indexCount = uint32_t(indices.size() / 2);
    // Set before the mesh is written. LoadMesh sets no level on its own mesh, so the choice
    // reaches it only through the bytes.
    mesh->SetMeshCompression(compression);
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    WriteObjectToBytes(*mesh, bytes, kTransferNoOptions);
    Object::DestroyAndFree(mesh);
    return bytes;
}

// A loaded mesh's positions and texture coordinates, in vertex order.
std::vector<float> VerticesOf(Mesh& mesh)
{
    const auto positions = mesh.GetChannelView<Vector3f>(kVertexChannelPosition, kChannelFormatFloat, 3);
    const auto uvs = mesh.GetChannelView<Vector2f>(kVertexChannelTexCoord0, kChannelFormatFloat, 2);
    std::vector<float> values;
    // Vertex v starts at value 5 * v: vertex 101 puts about 1, 0.099, 1, 0.01, 0.01 at 505.
    // Normals, tangents and skin are not part of the comparison.
    for (uint32_t v = 0; v < mesh.GetVertexCount(); ++v)
        values.insert(values.end(), { positions[v].x, positions[v].y, positions[v].z, uvs[v].x, uvs[v].y });
    return values;
}

// Stores the mesh untimed, times only the reading, and returns the vertices of the last load for
// the caller to check.
std::vector<float> LoadMesh(benchmark::State& state, uint8_t compression)
{
    const dynamic_array<uint8_t> bytes = StoredMesh(compression);
    Mesh* mesh = ProduceMesh();
    for (auto _ : state)
    {
        // A new reader for each pass starts again at the first byte, while the one mesh is filled
        // over and over. Producing and freeing a mesh therefore stay out of the timing.
        MemoryBlockReader stream(bytes.data(), bytes.size());
        StreamReadTransfer reader(stream, kTransferNoOptions, kMemBaseObject);
        mesh->VirtualTransfer(reader);
        benchmark::DoNotOptimize(mesh->GetSharedData().vertexData.GetData());
    }
    state.SetItemsProcessed(state.iterations() * kVertexCount);
    // The values are copied out because the mesh is freed before they are returned.
    std::vector<float> vertices = VerticesOf(*mesh);
    Object::DestroyAndFree(mesh);
    return vertices;
}

// A named function, not a lambda in the static's initialiser, which the compiler would try to
// evaluate as a constant expression (about 1.9 s of this file's compile time).
std::vector<float> MakeFloats()
{
    std::vector<float> made(kFloatCount);
    // The mantissa runs from 1 to 2 and the exponent from -12 to 11, so magnitudes lie between
    // 2^-12 and 4096, inside the normal range of a half: nothing overflows or turns subnormal. Odd
    // indices are positive, so i = 999 gives 2 * 2^3 = 16 and i = 0 gives -2^-12.
    for (size_t i = 0; i < kFloatCount; ++i)
        made[i] = std::ldexp(float(i % 1000) / 999.0f + 1.0f, int(i % 24) - 12) * (i % 2 ? 1.0f : -1.0f);
    return made;
}

// Both conversions read this one array, which is built on the first call, before either timed loop
// starts.
std::vector<float>& Floats()
{
    static std::vector<float> values = MakeFloats();
    return values;
}

// The attribute turns F16C on for this function alone, and the processor that runs it must have
// those instructions.
__attribute__((target("f16c"))) void CastToHalves(const float* in, uint16_t* out, size_t count)
{
    for (size_t i = 0; i < count; ++i)
    {
        const _Float16 half = static_cast<_Float16>(in[i]);
        // Copies the bit pattern, which a plain assignment to uint16_t would replace with the
        // converted number.
        __builtin_memcpy(out + i, &half, sizeof(half));
    }
}
}

static void BM_LoadCompressedMesh(benchmark::State& state)
{
    // LoadMesh holds the timed loop, so evaluating this argument is what runs the benchmark.
    QUORL_CHECK_CLOSE_RESULT(state, LoadMesh(state, 3), kCompressionStep);
}
BENCHMARK(BM_LoadCompressedMesh);

static void BM_LoadPlainMesh(benchmark::State& state)
{
    QUORL_CHECK_CLOSE_RESULT(state, LoadMesh(state, 0), kCompressionStep);
}
BENCHMARK(BM_LoadPlainMesh);

static void BM_HalfPrecisionTables(benchmark::State& state)
{
    const std::vector<float>& in = Floats();
    std::vector<uint16_t> out(kFloatCount);
    for (auto _ : state)
    {
        for (size_t i = 0; i < kFloatCount; ++i)
            out[i] = HalfPrecision::ConvertFloatToHalf(in[i]);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFloatCount));
    // The digest is over the raw bytes, so unlike the mesh check it leaves no tolerance: both
    // sides must round alike.
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(out.data(), out.size() * sizeof(uint16_t)));
}
BENCHMARK(BM_HalfPrecisionTables)->Unit(benchmark::kMillisecond);

static void BM_CompilerHalfCastsF16C(benchmark::State& state)
{
    const std::vector<float>& in = Floats();
    std::vector<uint16_t> out(kFloatCount);
    for (auto _ : state)
    {
        CastToHalves(in.data(), out.data(), kFloatCount);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * int64_t(kFloatCount));
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(out.data(), out.size() * sizeof(uint16_t)));
}
BENCHMARK(BM_CompilerHalfCastsF16C)->Unit(benchmark::kMillisecond);

QUORL_BASELINE_RATIO(BM_LoadCompressedMesh, BM_LoadPlainMesh);
QUORL_BASELINE_RATIO(BM_HalfPrecisionTables, BM_CompilerHalfCastsF16C);
