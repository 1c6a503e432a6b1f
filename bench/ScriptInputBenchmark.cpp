#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "BenchCameraScene.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/Input/InputManager.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "ScriptingAPI/Input.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "ScriptingAPI/Time.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// What a script's Update reads most: Time.deltaTime and Input.GetMouseButton(0), through the
// managed members, their internal-call wrappers and the native bodies, against the same
// TimeManager and InputManager calls made directly. Both must read the same time step and button.
namespace
{
template<class Manager>
Manager* InstallManager()
{
    auto* manager = MakeBenchObject<Manager>();
    GetManagerTable().Set(Manager::kManagerTableSlot, manager);
    return manager;
}

void SetUpScriptInput()
{
    static const bool ready = [] {
        SetUpEngineWithNullScreen(960, 640);
        InstallManager<TimeManager>();
        InstallManager<InputManager>();
        AddInternalCallModule(GetCoreInternalCalls());
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
        return true;
    }();
    (void)ready;
}
}

// One more pair of reads after a run, as one number.
static uint64_t ReadsResult(float deltaTime, bool pressed)
{
    return BaselineRatio::DigestOf(&deltaTime, sizeof(deltaTime), pressed ? 1 : 0);
}

static void BM_ManagedTimeAndMouseReads(benchmark::State& state)
{
    SetUpScriptInput();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(QuorlEngine::Time::get_deltaTime());
        benchmark::DoNotOptimize(QuorlEngine::Input::GetMouseButton(0));
    }
    QUORL_CHECK_RESULT(state, ReadsResult(QuorlEngine::Time::get_deltaTime(), QuorlEngine::Input::GetMouseButton(0)));
}
BENCHMARK(BM_ManagedTimeAndMouseReads)->Iterations(1000000);

static void BM_DirectTimeAndMouseReads(benchmark::State& state)
{
    SetUpScriptInput();
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(TimeManager::Get()->GetDeltaTime());
        benchmark::DoNotOptimize(InputManager::Get()->GetMouseButton(0));
    }
    QUORL_CHECK_RESULT(state, ReadsResult(TimeManager::Get()->GetDeltaTime(), InputManager::Get()->GetMouseButton(0)));
}
BENCHMARK(BM_DirectTimeAndMouseReads)->Iterations(1000000);

QUORL_BASELINE_RATIO(BM_ManagedTimeAndMouseReads, BM_DirectTimeAndMouseReads);
