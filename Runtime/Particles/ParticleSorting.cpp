#include "Runtime/Particles/ParticleSorting.h"

#include <algorithm>
#include <cstring>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Matrix4x4f.h"
#include "Runtime/Particles/ParticleRendererSettings.h"
#include "Runtime/Particles/ParticleSystemParticles.h"

namespace
{
// The largest key of the distance sort: every key stays a negative float, so behind the camera
// plane still sorts after every particle in front.
constexpr float kNearestDistanceKey = -1.1920929e-7f;

// The particle's index and its key's bit pattern; after ordering, the key word holds the target.
struct SortRecord
{
    uint32_t index;
    uint32_t key;
};
static_assert(sizeof(SortRecord) == 8);

uint32_t KeyBits(float key)
{
    uint32_t bits;
    std::memcpy(&bits, &key, sizeof(bits));
    return bits;
}

void FillDistanceKeys(const Matrix4x4f& particleToCamera, const ParticleSystemParticles& particles, SortRecord* records)
{
    const Vector3f n = Normalize(Vector3f(particleToCamera.Get(2, 0), particleToCamera.Get(2, 1), particleToCamera.Get(2, 2)));
    Matrix4x4f cameraToParticle;
    particleToCamera.InvertAffine(cameraToParticle);
    const float d = -Dot(n, cameraToParticle.GetPosition());
    for (size_t i = 0; i < particles.GetCount(); ++i)
        records[i] = {static_cast<uint32_t>(i), KeyBits(std::min(Dot(n, particles.GetPosition(i)) + d, kNearestDistanceKey))};
}

void FillLifeKeys(const ParticleSystemParticles& particles, bool remaining, SortRecord* records)
{
    for (size_t i = 0; i < particles.GetCount(); ++i)
    {
        const float progress = particles.lifetimeProgress[i];
        records[i] = {static_cast<uint32_t>(i), KeyBits(remaining ? 100.0f - progress : progress)};
    }
}
}

void SortParticles(const Matrix4x4f& particleToCamera, ParticleSystemParticles& particles, uint16_t sortMode)
{
    const size_t count = particles.GetCount();
    if (count < 2 || sortMode == kParticleSortNone || sortMode > kParticleSortByAge)
        return;
    dynamic_array<SortRecord> records(kMemTempJobAlloc);
    records.resize_uninitialized(count);
    if (sortMode == kParticleSortByDistance)
        FillDistanceKeys(particleToCamera, particles, records.data());
    else
        FillLifeKeys(particles, sortMode == kParticleSortByRemainingLife, records.data());
    // Greater bit patterns first: the farthest (most negative) distance, the largest life value.
    std::sort(records.begin(), records.end(), [](const SortRecord& a, const SortRecord& b) { return a.key > b.key; });
    for (size_t i = 0; i < count; ++i)
        records[records[i].index].key = static_cast<uint32_t>(i);
    // Every swap puts one particle at its target.
    for (size_t i = 0; i < count; ++i)
        while (records[i].key != i)
        {
            const uint32_t target = records[i].key;
            particles.SwapParticles(i, target);
            std::swap(records[i], records[target]);
        }
}
