#include <benchmark/benchmark.h>

#include <vector>

#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"
#include "Runtime/Serialize/Loading/PreloadData.h"
#include "BaselineRatio.h"

// Unloading thousands of assets until every object is freed: with the destructors on the
// "BatchDeleteObjects" thread, against destroying every object on the main thread.
namespace
{
constexpr int kObjectCount = 4096;

void RegisterClassesOnce()
{
    static const bool registered = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterPlayerClasses();
        ClassRegistry::InitializeAllClasses();
        return true;
    }();
    benchmark::DoNotOptimize(registered);
}

// Assets with something to free, as loaded assets have.
std::vector<InstanceID> MakeAssets()
{
    std::vector<InstanceID> ids;
    ids.reserve(kObjectCount);
    for (int i = 0; i < kObjectCount; ++i)
    {
        auto* asset = static_cast<PreloadData*>(Object::Produce(PreloadData::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        for (int entry = 0; entry < 64; ++entry)
            asset->m_Assets.push_back(PPtr<Object>(entry * 2));
        ids.push_back(asset->GetInstanceID());
    }
    return ids;
}

// The objects of ids still registered: both sides must leave none.
uint64_t LivingObjects(const std::vector<InstanceID>& ids)
{
    ObjectRegistryLockScope lock;
    uint64_t living = 0;
    for (InstanceID id : ids)
        living += GetInstanceIDMap().Find(id) != nullptr;
    return living;
}

// Timed until the thread has freed the last object: stopping the thread drains its records.
void BM_DeleteOnTheBatchThread(benchmark::State& state)
{
    RegisterClassesOnce();
    uint64_t living = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<InstanceID> ids = MakeAssets();
        StartBatchDeleteThread();
        state.ResumeTiming();
        DeleteObjectsByID(ids.data(), ids.size());
        StopBatchDeleteThread();
        state.PauseTiming();
        living += LivingObjects(ids);
        state.ResumeTiming();
    }
    QUORL_CHECK_RESULT(state, living);
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

void BM_DeleteOnTheMainThreadBaseline(benchmark::State& state)
{
    RegisterClassesOnce();
    uint64_t living = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        std::vector<InstanceID> ids = MakeAssets();
        state.ResumeTiming();
        for (InstanceID id : ids)
            Object::DestroyAndFree(PPtr<Object>(id).Get());
        state.PauseTiming();
        living += LivingObjects(ids);
        state.ResumeTiming();
    }
    QUORL_CHECK_RESULT(state, living);
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}
}

BENCHMARK(BM_DeleteOnTheBatchThread)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_DeleteOnTheMainThreadBaseline)->Unit(benchmark::kMicrosecond)->UseRealTime();

QUORL_BASELINE_RATIO(BM_DeleteOnTheBatchThread, BM_DeleteOnTheMainThreadBaseline);
