#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoObject.h"
#include "Platform/Vaxo/VaxoRef.h"
#include "BaselineRatio.h"

// The two ways to make a null reference dereferenced in script code a NullReferenceException, on
// 10,000 updates that read through references as game scripts read their targets': unchecked
// references, whose null dereference faults and is raised from the fault (what the runtime does;
// this file is compiled as script code is, with -fnon-call-exceptions), against checked ones
// (Vaxo::Ref, a test before every dereference).
namespace
{
constexpr int kScriptCount = 10000;

template<template<class> class Reference>
struct Follower : VObject
{
    Reference<Follower> leader;
    Reference<Follower> target;
    int32_t steps = 0;

    __attribute__((noinline)) void Update() { steps += (leader->steps & 1) + (target->leader->steps & 1); }
};

template<class F>
using Unchecked = F*;

template<class Script>
void Link(std::vector<Script>& scripts)
{
    for (int i = 0; i < kScriptCount; ++i)
    {
        scripts[i].leader = &scripts[(i + 1) % kScriptCount];
        scripts[i].target = &scripts[(i + 7) % kScriptCount];
    }
}

template<class Script>
void UpdateAll(std::vector<Script>& scripts)
{
    for (Script& script : scripts)
        script.Update();
}

// Each side runs its updates, then three frames of fresh scripts, and answers their steps as one
// number: both must count the same.
template<class Script>
uint64_t FollowUpdates(benchmark::State& state)
{
    std::vector<Script> scripts(kScriptCount);
    Link(scripts);
    for (auto _ : state)
        UpdateAll(scripts);
    benchmark::DoNotOptimize(scripts.front().steps);
    state.SetItemsProcessed(state.iterations() * kScriptCount);
    std::vector<Script> fresh(kScriptCount);
    Link(fresh);
    for (int frame = 0; frame < 3; ++frame)
        UpdateAll(fresh);
    uint64_t digest = 14695981039346656037ull;
    for (const Script& script : fresh)
        digest = (digest ^ uint64_t(script.steps)) * 1099511628211ull;
    return digest;
}

void BM_UpdatesReadingThroughCheckedReferences(benchmark::State& state) { QUORL_CHECK_RESULT(state, FollowUpdates<Follower<Vaxo::Ref>>(state)); }
BENCHMARK(BM_UpdatesReadingThroughCheckedReferences);

void BM_UpdatesReadingThroughUncheckedReferences(benchmark::State& state) { QUORL_CHECK_RESULT(state, FollowUpdates<Follower<Unchecked>>(state)); }
BENCHMARK(BM_UpdatesReadingThroughUncheckedReferences);
}

QUORL_BASELINE_RATIO(BM_UpdatesReadingThroughCheckedReferences, BM_UpdatesReadingThroughUncheckedReferences);
