/*
 * Times one Update call on each of 10,000 script components, dispatched by the behaviour manager
 * or called in a plain loop. Scripts() starts the engine and makes the components on first use,
 * and both benchmarks then work on those same objects. Tick counts therefore add up across runs,
 * so each benchmark records them before its loop and ScriptsMissed compares the growth with the
 * iteration count. A correct run reports 0.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "BaselineRatio.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/Behaviour/BehaviourManager.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "ScriptingAPI/ComponentClasses.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// 10,000 script components' Update as the player loop calls it (the behaviour manager's pass,
// MonoBehaviour::CallUpdateMethod and the script invocation) against a loop of direct C++ calls of
// the same Update on the same managed objects. Both must tick every script once an iteration.
namespace
{
constexpr int kScriptCount = 10000;
constexpr const char* kBenchImage = "BenchScripts.dll";

struct Ticker : QuorlEngine::MonoBehaviour
{
    int32_t ticks;

    // Kept out of line so that the direct loop makes a real call per script; inlined, it would
    // shrink to bare increments and no longer measure calls.
    __attribute__((noinline)) void Update() { ++ticks; }
};

void RegisterBenchScripts()
{
    Vaxo::Class<Ticker, QuorlEngine::MonoBehaviour>(kBenchImage, "Bench", "Ticker").Field<&Ticker::ticks>("ticks").Method<&Ticker::Update>("Update");
    Vaxo::FinishImage(kBenchImage);
}

// Script components on active game objects, entered in the update manager by their enabling.
std::vector<Ticker*> MakeScripts()
{
    // The behaviour managers are created before any component, since enabling a component enters
    // it in one. Both script images are registered before the runtime starts, and the manager is
    // given both assembly names before OnPostLoad.
    CurrentThread::InitMainThreadID();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    CreateBehaviourManagers();
    AddScriptImageRegistration(&RegisterQuorlEngineImage);
    AddScriptImageRegistration(&RegisterBenchScripts);
    const char* arguments[] = {""};
    AddEngineAreaInternalCalls();
    InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
    auto* manager = static_cast<MonoManager*>(Object::Produce(MonoManager::kClassID, kInstanceIDNone, kMemManager, kCreateObjectDefault));
    manager->SetAssemblyNames({"QuorlEngine.dll", kBenchImage});
    manager->OnPostLoad(0);

    std::vector<Ticker*> scripts;
    for (int i = 0; i < kScriptCount; ++i)
    {
        auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // The object is already active when the component is added below, so the component can be
        // enabled on being added.
        gameObject->Activate();
        auto* behaviour = static_cast<MonoBehaviour*>(Object::Produce(MonoBehaviour::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        // The class is set before the component joins the object, and the managed instance is
        // fetched only after both steps.
        behaviour->SetScriptClass(VClassOf<Ticker>::Get());
        gameObject->AddComponentInternal(behaviour);
        scripts.push_back(static_cast<Ticker*>(behaviour->GetInstance()));
    }
    return scripts;
}

std::vector<Ticker*>& Scripts()
{
    // Built once and returned by reference, so both benchmarks tick the same 10,000 objects in the
    // same order.
    static std::vector<Ticker*> scripts = MakeScripts();
    return scripts;
}

std::vector<int32_t> TicksOf(const std::vector<Ticker*>& scripts)
{
    std::vector<int32_t> ticks;
    for (const Ticker* script : scripts)
        ticks.push_back(script->ticks);
    return ticks;
}

// The scripts a run did not tick once an iteration, since their ticks before it.
uint64_t ScriptsMissed(const std::vector<int32_t>& before, const benchmark::State& state)
{
    const std::vector<int32_t> after = TicksOf(Scripts());
    uint64_t missed = 0;
    // Counts scripts, not ticks: with 100 iterations, a script going from 5 to 105 adds 0, while
    // one reaching only 104, or 106, adds 1. The subtraction is unsigned and the iteration count
    // is cut to 32 bits, so both sides are compared modulo 2^32. Index i is the same script in
    // both lists, as both follow the order of Scripts().
    for (size_t i = 0; i < after.size(); ++i)
        missed += uint32_t(after[i]) - uint32_t(before[i]) != uint32_t(state.iterations()) ? 1 : 0;
    return missed;
}

void BM_ScriptUpdateThroughBehaviourManager(benchmark::State& state)
{
    // The first call to Scripts() does the whole startup, so it has to come before the timed loop.
    const std::vector<int32_t> before = TicksOf(Scripts());
    for (auto _ : state)
        GetBehaviourManager().Update();
    benchmark::DoNotOptimize(Scripts().front()->ticks);
    state.SetItemsProcessed(state.iterations() * kScriptCount);
    QUORL_CHECK_RESULT(state, ScriptsMissed(before, state));
}
// The library picks the number of iterations for each side, so total ticks may differ; this is why
// the result checked is the number of scripts missed.
BENCHMARK(BM_ScriptUpdateThroughBehaviourManager);

void BM_DirectCallsOfTheSameUpdate(benchmark::State& state)
{
    std::vector<Ticker*>& scripts = Scripts();
    const std::vector<int32_t> before = TicksOf(scripts);
    for (auto _ : state)
    {
        for (Ticker* script : scripts)
            script->Update();
    }
    benchmark::DoNotOptimize(scripts.front()->ticks);
    // Counts one item per script per iteration, as on the other side, so the reported rates are
    // Update calls per second.
    state.SetItemsProcessed(state.iterations() * kScriptCount);
    QUORL_CHECK_RESULT(state, ScriptsMissed(before, state));
}
BENCHMARK(BM_DirectCallsOfTheSameUpdate);
}

QUORL_BASELINE_RATIO(BM_ScriptUpdateThroughBehaviourManager, BM_DirectCallsOfTheSameUpdate);
