// Merging the bindings of a controller's clips: 100 clips of 300 bindings each (half of them
// shared by every clip, half each clip's own) through the engine's dense hash map, against the
// same merge over std::unordered_map. Both must merge the same bindings in the same order.
#include <benchmark/benchmark.h>

#include <unordered_map>
#include <vector>

#include <sparsehash/dense_hash_map>

#include "BaselineRatio.h"
#include "Runtime/Animator/AnimationSetMerge.h"

namespace
{
constexpr int kClips = 100;
constexpr int kBindingsPerClip = 300;

const std::vector<dynamic_array<GenericBinding>>& ClipBindings()
{
    // Built on the first call and kept for the process, so both maps are fed the same bindings in
    // the same order.
    static const std::vector<dynamic_array<GenericBinding>> clips = [] {
        std::vector<dynamic_array<GenericBinding>> made;
        for (int clip = 0; clip < kClips; ++clip)
        {
            dynamic_array<GenericBinding> bindings(kMemTempAlloc);
            for (int i = 0; i < kBindingsPerClip; ++i)
            {
                GenericBinding binding;
                const bool shared = i % 2 == 0;
                // Even i gives a path that doesn't depend on the clip, while odd i takes it from
                // the binding's index over all clips: clip 2, i 5 multiplies 605. Both factors are
                // odd, so the wrapping 32-bit product keeps different indices different. That
                // leaves at most 150 + 100 * 150 = 15150 distinct bindings out of 30000.
                binding.path = shared ? 0x9E3779B9u * uint32_t(i) : 0x85EBCA6Bu * uint32_t(clip * kBindingsPerClip + i);
                binding.classID = i % 3 == 0 ? kClassIDTransform : 95;
                binding.attribute = i % 3 == 0 ? 1 + i % 4 : 0xC2B2AE35u * uint32_t(i);
                bindings.push_back(binding);
            }
            made.push_back(std::move(bindings));
        }
        return made;
    }();
    return clips;
}

// The merged bindings, in order, as one number.
uint64_t MergedDigest(const std::vector<setmerge::MergedBinding>& merged)
{
    uint64_t digest = BaselineRatio::DigestOf(nullptr, 0);
    for (const setmerge::MergedBinding& entry : merged)
    {
        // Widening each field to 64 bits keeps struct padding out of the digest. The slot goes
        // through uint32_t first, so -1 would count as 4294967295 rather than be sign-extended.
        const uint64_t fields[] = { entry.binding.path, entry.binding.attribute, entry.binding.classID,
                                    uint64_t(entry.state), entry.kind, uint64_t(uint32_t(entry.slot)) };
        digest = BaselineRatio::DigestOf(fields, sizeof(fields), digest);
    }
    return digest;
}

template<class Map>
uint64_t Merge(benchmark::State& state, Map& map)
{
    std::vector<setmerge::MergedBinding> merged;
    for (auto _ : state)
    {
        // Both are emptied together, or a later iteration would find every binding already merged
        // and measure lookups alone.
        map.clear();
        merged.clear();
        for (const dynamic_array<GenericBinding>& bindings : ClipBindings())
            setmerge::MergeClipBindings(bindings, nullptr, map, merged);
        benchmark::DoNotOptimize(merged.data());
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kClips * kBindingsPerClip);
    // Taken after the timed loop, so it covers the last iteration's merge and costs no measured
    // time.
    return MergedDigest(merged);
}
}

static void BM_MergeSetBindingsDenseHashMap(benchmark::State& state)
{
    google::dense_hash_map<GenericBinding, uint32_t, setmerge::BindingHash, setmerge::SameBinding> map(32);
    // dense_hash_map needs its empty key before the first insert or clear, and that key may never
    // be inserted as a real binding.
    map.set_empty_key(setmerge::EmptyBindingKey());
    QUORL_CHECK_RESULT(state, Merge(state, map));
}
BENCHMARK(BM_MergeSetBindingsDenseHashMap);

static void BM_MergeSetBindingsUnorderedMap(benchmark::State& state)
{
    std::unordered_map<GenericBinding, uint32_t, setmerge::BindingHash, setmerge::SameBinding> map(32);
    QUORL_CHECK_RESULT(state, Merge(state, map));
}
BENCHMARK(BM_MergeSetBindingsUnorderedMap);

QUORL_BASELINE_RATIO(BM_MergeSetBindingsDenseHashMap, BM_MergeSetBindingsUnorderedMap);
