// World-collision voxel-cache lookups of 100k particles at Medium quality (every particle served
// from the cache, as on a frame whose query budget is spent) against std::unordered_map with the
// same keys and the same hash, in the same run. Both must find the same particles' entries.
#include <benchmark/benchmark.h>

#include <random>
#include <unordered_map>
#include <vector>

#include "Runtime/Particles/Modules/ParticleCollisionVoxelCache.h"
#include "BaselineRatio.h"

namespace
{
constexpr int kCollidingParticleCount = 100000;
constexpr float kVoxelSize = 0.5f;

struct Probe
{
    Vector3f start;
    Vector3f travel;
};

// Particles of a fountain's spray over a 20 x 8 x 20 box, falling and drifting.
const std::vector<Probe>& Probes()
{
    static const std::vector<Probe> probes = [] {
        std::mt19937 random(2024);
        std::uniform_real_distribution<float> across(-10.0f, 10.0f), height(0.0f, 8.0f), drift(-1.0f, 1.0f);
        std::vector<Probe> out(kCollidingParticleCount);
        for (Probe& probe : out)
            probe = {Vector3f(across(random), height(random), across(random)), Vector3f(drift(random), -2.0f + drift(random), drift(random))};
        return out;
    }();
    return probes;
}

// Every other particle's query found the floor and stored it, as the walking window would.
template<class Store>
void FillEveryOther(Store store)
{
    const std::vector<Probe>& probes = Probes();
    for (size_t i = 0; i < probes.size(); i += 2)
        store(probes[i], ParticleCollisionCacheEntry{Plane(Vector3f(0.0f, 1.0f, 0.0f), 0.0f), static_cast<InstanceID>(i), 0});
}

// Answers which particles one more pass found, and the colliders found, as one number.
template<class Find>
uint64_t LookUpAll(benchmark::State& state, const ParticleCollisionCacheEntry& entry, Find find)
{
    const std::vector<Probe>& probes = Probes();
    for (auto _ : state)
    {
        int found = 0;
        for (const Probe& probe : probes)
            found += find(probe) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(probes.size()));
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (size_t i = 0; i < probes.size(); ++i)
        if (find(probes[i]))
        {
            const uint64_t found[] = { i, uint64_t(entry.colliderInstanceID) };
            digest = BaselineRatio::DigestOf(found, sizeof(found), digest);
        }
    return digest;
}

void BM_VoxelCache(benchmark::State& state)
{
    ParticleCollisionVoxelCache cache;
    FillEveryOther([&](const Probe& probe, const ParticleCollisionCacheEntry& entry) {
        cache.Insert(probe.start, probe.travel, entry.plane, entry.colliderInstanceID, entry.otherInstanceID, kVoxelSize);
    });
    ParticleCollisionCacheEntry entry;
    QUORL_CHECK_RESULT(state, LookUpAll(state, entry, [&](const Probe& probe) { return cache.Find(probe.start, probe.travel, kVoxelSize, entry); }));
}

void BM_VoxelStdUnorderedMap(benchmark::State& state)
{
    std::unordered_map<uint64_t, ParticleCollisionCacheEntry, ParticleCollisionVoxelCache::KeyHash> map;
    FillEveryOther([&](const Probe& probe, const ParticleCollisionCacheEntry& entry) {
        map[ParticleCollisionVoxelCache::Key(probe.start, probe.travel, kVoxelSize)] = entry;
    });
    ParticleCollisionCacheEntry entry;
    QUORL_CHECK_RESULT(state, LookUpAll(state, entry, [&](const Probe& probe) {
                           const auto found = map.find(ParticleCollisionVoxelCache::Key(probe.start, probe.travel, kVoxelSize));
                           if (found == map.end())
                               return false;
                           entry = found->second;
                           return true;
                       }));
}
}

BENCHMARK(BM_VoxelCache);
BENCHMARK(BM_VoxelStdUnorderedMap);

QUORL_BASELINE_RATIO(BM_VoxelCache, BM_VoxelStdUnorderedMap);
