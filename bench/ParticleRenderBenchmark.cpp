// The particle geometry job's two hot loops on 100k particles, each against its baseline in the
// same run:
// - billboards (render mode 0, camera-aligned, one shared rotation) written into a buffer as big
//   as the device's mapped chunk (5.2 MB), against a memcpy of the same bytes and a plain loop that
//   writes the same vertices for this case (one shared orientation, so the two corner axes and the
//   corner normals are computed once);
// - the distance sort applied to every particle array, on shuffled and on nearly sorted input,
//   against std::sort of (key, index) pairs followed by a gather of the same arrays (goal: within
//   1.5x).
// Both sides of each pair check they wrote the same vertices (the copy copies the engine's) or left
// the particles in the same order.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Particles/ParticleGeometry.h"
#include "Runtime/Particles/ParticleRendererSettings.h"
#include "Runtime/Particles/ParticleSorting.h"
#include "Runtime/Particles/ParticleSystemParticles.h"
#include "BaselineRatio.h"

namespace
{
constexpr size_t kRenderedParticleCount = 100000;

// A cloud of particles in front of the camera (which looks down -z from the origin); nearly
// sorted input is already in drawing order but for one swap in every hundred.
void FillRenderParticles(ParticleSystemParticles& particles, bool nearlySorted)
{
    particles.Reserve((kRenderedParticleCount + 63) & ~size_t(63));
    particles.Resize(kRenderedParticleCount);
    std::mt19937 random(73);
    std::uniform_real_distribution<float> across(-20.0f, 20.0f);
    for (size_t i = 0; i < kRenderedParticleCount; ++i)
    {
        const float depth = nearlySorted ? -100.0f + 99.0f * float(i) / float(kRenderedParticleCount) : -1.0f - 99.0f * float(random() % 100000) / 1e5f;
        particles.SetPosition(i, Vector3f(across(random), across(random), depth));
        particles.SetVelocity(i, Vector3f(0.0f, 1.0f, 0.0f));
        for (int axis = 0; axis < 3; ++axis)
            particles.animatedVelocity[axis][i] = 0.0f;
        particles.rotation[2][i] = 0.0f;
        particles.size[0][i] = 1.0f;
        particles.color[i] = ColorRGBA32(255, 128, 64, 255);
        particles.randomSeed[i] = uint32_t(i);
        particles.lifetimeProgress[i] = 50.0f;
        particles.inverseStartLifetime[i] = 1.0f;
    }
    if (nearlySorted)
        for (size_t i = 0; i + 1 < kRenderedParticleCount; i += 100)
            particles.SwapParticles(i, i + 1);
}

const ParticleSystemParticles& QuadParticles()
{
    static ParticleSystemParticles* particles = [] {
        auto* made = new ParticleSystemParticles();
        FillRenderParticles(*made, false);
        return made;
    }();
    return *particles;
}

std::vector<ParticleQuadVertex>& MappedChunk()
{
    static std::vector<ParticleQuadVertex> chunk(kRenderedParticleCount * 4);
    return chunk;
}

void SetQuadBytes(benchmark::State& state)
{
    state.SetBytesProcessed(state.iterations() * int64_t(kRenderedParticleCount * 4 * sizeof(ParticleQuadVertex)));
}

// The billboard parameters of a camera at the origin looking down -z, sizes limited on screen.
ParticleRenderParams BillboardParams()
{
    ParticleRenderParams params;
    params.depthRow = Vector4f(0.0f, 0.0f, 1.0f, 0.0f);
    params.orthoMax = 1000.0f;
    params.normalFactor = 0.70710677f;
    params.uniformRotation = true;
    return params;
}

// The render-time copies of the particles' colours and sizes the geometry job reads.
struct QuadRenderCache
{
    explicit QuadRenderCache(const ParticleSystemParticles& particles)
        : colors(particles.color.begin(), particles.color.end()), sizes(particles.size[0].begin(), particles.size[0].end())
    {
        cache.color = colors.data();
        cache.size[0] = cache.size[1] = cache.size[2] = sizes.data();
    }

    std::vector<ColorRGBA32> colors;
    std::vector<float> sizes;
    ParticleRenderCache cache;
};

// Every vertex's position, normal, colour and texture coordinates, which the two writers round
// their own ways.
std::vector<float> QuadValues(const ParticleQuadVertex* vertices, size_t count)
{
    std::vector<float> values;
    for (const ParticleQuadVertex& v : std::vector<ParticleQuadVertex>(vertices, vertices + count))
        values.insert(values.end(), { v.position.x, v.position.y, v.position.z, v.normal.x, v.normal.y, v.normal.z, float(v.color.r),
                                      float(v.color.g), float(v.color.b), float(v.color.a), v.uv.x, v.uv.y, v.uvNextAndBlend.x,
                                      v.uvNextAndBlend.y, v.uvNextAndBlend.z, v.uvNextAndBlend.w });
    return values;
}

constexpr float kVertexTolerance = 1e-4f;

// The engine's quads of the benchmark's particles, written once.
const std::vector<ParticleQuadVertex>& EngineQuads()
{
    static const std::vector<ParticleQuadVertex> quads = [] {
        const ParticleSystemParticles& particles = QuadParticles();
        std::vector<ParticleQuadVertex> written(MappedChunk().size());
        const QuadRenderCache cache(particles);
        GenerateParticleQuads(BillboardParams(), ParticleRendererSettings(), particles, cache.cache, written.data());
        return written;
    }();
    return quads;
}

void BM_GenerateParticleQuads(benchmark::State& state)
{
    const ParticleSystemParticles& particles = QuadParticles();
    const QuadRenderCache cache(particles);
    const ParticleRenderParams params = BillboardParams();
    ParticleRendererSettings settings;
    for (auto _ : state)
    {
        GenerateParticleQuads(params, settings, particles, cache.cache, MappedChunk().data());
        benchmark::ClobberMemory();
    }
    SetQuadBytes(state);
    QUORL_CHECK_CLOSE_RESULT(state, QuadValues(MappedChunk().data(), MappedChunk().size()), kVertexTolerance);
}

// The copy moves the very quads the engine writes.
void BM_MemcpyQuadBytes(benchmark::State& state)
{
    const std::vector<ParticleQuadVertex>& source = EngineQuads();
    for (auto _ : state)
    {
        std::memcpy(MappedChunk().data(), source.data(), source.size() * sizeof(ParticleQuadVertex));
        benchmark::ClobberMemory();
    }
    SetQuadBytes(state);
    QUORL_CHECK_CLOSE_RESULT(state, QuadValues(MappedChunk().data(), MappedChunk().size()), kVertexTolerance);
}

// Camera-aligned quads without rotation: every corner is the centre plus the half size along the
// camera's two axes, and the four normals are the same for every particle.
void WritePlainBillboards(const ParticleRenderParams& params, const ParticleSystemParticles& particles, ParticleQuadVertex* out)
{
    const Vector3f axisX = params.cameraToWorld.MultiplyVector3(Vector3f(1.0f, 0.0f, 0.0f));
    const Vector3f axisY = params.cameraToWorld.MultiplyVector3(Vector3f(0.0f, 1.0f, 0.0f));
    const Vector3f n0 = Normalize(axisY - axisX), n1 = Normalize(axisY + axisX);
    const Vector3f normals[4] = {params.baseNormal + params.normalFactor * n0, params.baseNormal + params.normalFactor * n1,
                                 params.baseNormal - params.normalFactor * n0, params.baseNormal - params.normalFactor * n1};
    const float corners[4][2] = {{-1.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, -1.0f}};
    const Vector2f uvs[4] = {{0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}, {0.0f, 0.0f}};
    const Vector4f& depth = params.depthRow;
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        const Vector3f p = particles.GetPosition(i);
        const float z = depth.x * p.x + depth.y * p.y + depth.z * p.z + depth.w;
        const float lo = params.perspectiveMin * z + params.orthoMin;
        const float hi = params.perspectiveMax * z + params.orthoMax;
        float half = lo >= 0.0f ? std::max(particles.size[0][i], lo) * 0.5f : 0.0f;
        if (hi >= 0.0f && hi * 0.5f < half)
            half = hi * 0.5f;
        const Vector3f x = axisX * half, y = axisY * half;
        for (int corner = 0; corner < 4; ++corner)
        {
            ParticleQuadVertex& v = out[i * 4 + size_t(corner)];
            v.position = p + corners[corner][0] * x + corners[corner][1] * y;
            v.normal = normals[corner];
            v.color = particles.color[i];
            v.uv = uvs[corner];
            v.uvNextAndBlend = Vector4f(uvs[corner].x, uvs[corner].y, 0.0f, 0.0f);
        }
    }
}

void BM_PlainBillboardWriter(benchmark::State& state)
{
    const ParticleSystemParticles& particles = QuadParticles();
    const ParticleRenderParams params = BillboardParams();
    for (auto _ : state)
    {
        WritePlainBillboards(params, particles, MappedChunk().data());
        benchmark::ClobberMemory();
    }
    SetQuadBytes(state);
    QUORL_CHECK_CLOSE_RESULT(state, QuadValues(MappedChunk().data(), MappedChunk().size()), kVertexTolerance);
}

ParticleSystemParticles& SortInput(bool nearlySorted)
{
    static ParticleSystemParticles* inputs[2] = {};
    ParticleSystemParticles*& input = inputs[nearlySorted ? 1 : 0];
    if (input == nullptr)
    {
        input = new ParticleSystemParticles();
        FillRenderParticles(*input, nearlySorted);
    }
    return *input;
}

// Every iteration sorts a fresh copy of the input; the copy is not timed.
void RestoreSortInput(benchmark::State& state, ParticleSystemParticles& work, bool nearlySorted)
{
    state.PauseTiming();
    const ParticleSystemParticles& input = SortInput(nearlySorted);
    work.Resize(0);
    work.Reserve(input.GetCapacity());
    work.Resize(input.GetCount());
    work.AppendFrom(input, 0, false, false);
    state.ResumeTiming();
}

// The sorted depths in order, and every particle's position, colour and seed kept together, as one
// number. Particles of equal depth may come in either order.
uint64_t SortedParticles(const ParticleSystemParticles& work)
{
    uint64_t together = 0;
    for (size_t i = 0; i < work.GetCount(); ++i)
    {
        const Vector3f position = work.GetPosition(i);
        const uint64_t particle = BaselineRatio::DigestOf(&position, sizeof position, BaselineRatio::DigestOf(&work.randomSeed[i], sizeof(uint32_t)));
        together += BaselineRatio::DigestOf(&work.color[i], sizeof(ColorRGBA32), particle);
    }
    return BaselineRatio::DigestOf(work.position[2].data(), work.GetCount() * sizeof(float), together);
}

void BM_SortParticlesByDistance(benchmark::State& state)
{
    const bool nearlySorted = state.range(0) != 0;
    ParticleSystemParticles work;
    for (auto _ : state)
    {
        RestoreSortInput(state, work, nearlySorted);
        SortParticles(Matrix4x4f::Identity(), work, kParticleSortByDistance);
    }
    benchmark::DoNotOptimize(work.position[2][0]);
    state.SetItemsProcessed(state.iterations() * int64_t(kRenderedParticleCount));
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), SortedParticles(work));
}

template<class T>
void GatherArray(dynamic_array<T>& values, const std::vector<std::pair<float, uint32_t>>& order, std::vector<T>& scratch)
{
    scratch.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        scratch[i] = values[order[i].second];
    std::copy(scratch.begin(), scratch.end(), values.begin());
}

// Farthest first by the camera-space depth, then every array the sort moves gathered in order.
void BM_StdSortPairsAndGather(benchmark::State& state)
{
    const bool nearlySorted = state.range(0) != 0;
    ParticleSystemParticles work;
    std::vector<std::pair<float, uint32_t>> order(kRenderedParticleCount);
    std::vector<float> floats;
    std::vector<ColorRGBA32> colors;
    std::vector<uint32_t> words;
    for (auto _ : state)
    {
        RestoreSortInput(state, work, nearlySorted);
        for (size_t i = 0; i < work.GetCount(); ++i)
            order[i] = {work.position[2][i], uint32_t(i)};
        std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (dynamic_array<float>* group : {work.position, work.velocity, work.animatedVelocity})
            for (int axis = 0; axis < 3; ++axis)
                GatherArray(group[axis], order, floats);
        for (dynamic_array<float>* single : {&work.rotation[2], &work.size[0], &work.lifetimeProgress, &work.inverseStartLifetime})
            GatherArray(*single, order, floats);
        GatherArray(work.color, order, colors);
        GatherArray(work.randomSeed, order, words);
    }
    benchmark::DoNotOptimize(work.position[2][0]);
    state.SetItemsProcessed(state.iterations() * int64_t(kRenderedParticleCount));
    QUORL_CHECK_RESULT_AT(state, "/" + std::to_string(state.range(0)), SortedParticles(work));
}
}

BENCHMARK(BM_GenerateParticleQuads);
BENCHMARK(BM_MemcpyQuadBytes);
BENCHMARK(BM_PlainBillboardWriter);
BENCHMARK(BM_SortParticlesByDistance)->Arg(0)->Arg(1);
BENCHMARK(BM_StdSortPairsAndGather)->Arg(0)->Arg(1);

QUORL_BASELINE_RATIO(BM_GenerateParticleQuads, BM_PlainBillboardWriter);
QUORL_BASELINE_RATIO(BM_GenerateParticleQuads, BM_MemcpyQuadBytes);
QUORL_BASELINE_RATIO_GOAL(BM_SortParticlesByDistance, BM_StdSortPairsAndGather, 0.67);
