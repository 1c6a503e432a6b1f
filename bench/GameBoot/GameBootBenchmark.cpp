#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BaselineRatio.h"
#include "Game/Core/ResourceRegistry.h"
#include "Game/GameImages.h"
#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "ScriptingAPI/Resources.h"
#include "tests/TestSupport/PlayerProcess.h"
#include "tests/TestSupport/ScriptWorldBundle.h"
#include "tests/TestSupport/TemporaryHome.h"

// The game's start-up loads on the game's own bundle, with the whole player started in this
// process (headless, an empty home): the resource registry's loads of every prefab, texture and
// sound (its soft and strict takes and its shared clip fields included), against Resources.Load of
// the same paths, in the same order, in a plain loop. Both must load the same objects from the same
// paths.
namespace
{
constexpr int kBootFrames = 90;
constexpr double kFrameSeconds = 1.0 / 60.0;

VArrayOf<VString*>* s_Paths = nullptr;
std::vector<std::string> s_Recorded;
const Vaxo::StaticRoot kPathsRoot {&s_Paths};

QuorlEngine::Object* RecordPath(VString* path, QuorlEngine::Object* loaded)
{
    s_Recorded.push_back(Vaxo::StringToUtf8(path));
    return loaded;
}

// The paths loaded and the objects they gave, in load order, as one number.
uint64_t s_Loads = 0;

void AddLoad(VString* path, QuorlEngine::Object* loaded)
{
    const std::string text = Vaxo::StringToUtf8(path);
    s_Loads = BaselineRatio::DigestOf(text.data(), text.size(), s_Loads);
    s_Loads = BaselineRatio::DigestOf(&loaded, sizeof(loaded), s_Loads);
}

QuorlEngine::Object* DigestLoad(VString* path, QuorlEngine::Object* loaded)
{
    AddLoad(path, loaded);
    return loaded;
}

void IgnoreStop() {}

void Start()
{
    static const bool started = [] {
        // Kept for the whole process: the player runs until the process ends.
        static std::unique_ptr<TemporaryHome> home = std::make_unique<TemporaryHome>();
        AddGameScriptImageRegistrations();
        SetMonotonicClockSource(&scriptworld::InjectedClock);
        scriptworld::StartPlayerInProcess(ToolsFolder() / "GameBundle", "GameBootBenchmark", &IgnoreStop);
        scriptworld::StepPlayerFrames(kBootFrames, kFrameSeconds);
        QuorlEngine::Resources::loadHook = &RecordPath;
        Game::ResourceRegistry::LoadEverything();
        QuorlEngine::Resources::loadHook = nullptr;
        s_Paths = Vaxo::NewArrayOf<VString*>(static_cast<int32_t>(s_Recorded.size()));
        for (size_t i = 0; i < s_Recorded.size(); ++i)
            Vaxo::ArrayAt<VString*>(s_Paths, static_cast<int32_t>(i)) = Vaxo::NewStringUtf8(s_Recorded[i].c_str());
        s_Recorded.clear();
        return true;
    }();
    (void)started;
}

void BM_RegistryLoadsEverything(benchmark::State& state)
{
    Start();
    for (auto _ : state)
        Game::ResourceRegistry::LoadEverything();
    state.counters["loads"] = static_cast<double>(Game::ResourceRegistry::loadCount);
    state.SetItemsProcessed(state.iterations());
    s_Loads = BaselineRatio::DigestOf(nullptr, 0);
    QuorlEngine::Resources::loadHook = &DigestLoad;
    Game::ResourceRegistry::LoadEverything();
    QuorlEngine::Resources::loadHook = nullptr;
    QUORL_CHECK_RESULT(state, s_Loads);
}
BENCHMARK(BM_RegistryLoadsEverything)->Unit(benchmark::kMicrosecond);

void BM_ResourcesLoadOfTheSamePaths(benchmark::State& state)
{
    Start();
    for (auto _ : state)
        for (int32_t i = 0; i < s_Paths->length; ++i)
            benchmark::DoNotOptimize(QuorlEngine::Resources::Load(Vaxo::ArrayAt<VString*>(s_Paths, i)));
    state.counters["loads"] = static_cast<double>(s_Paths->length);
    state.SetItemsProcessed(state.iterations());
    s_Loads = BaselineRatio::DigestOf(nullptr, 0);
    for (int32_t i = 0; i < s_Paths->length; ++i)
        AddLoad(Vaxo::ArrayAt<VString*>(s_Paths, i), QuorlEngine::Resources::Load(Vaxo::ArrayAt<VString*>(s_Paths, i)));
    QUORL_CHECK_RESULT(state, s_Loads);
}
BENCHMARK(BM_ResourcesLoadOfTheSamePaths)->Unit(benchmark::kMicrosecond);

QUORL_BASELINE_RATIO(BM_RegistryLoadsEverything, BM_ResourcesLoadOfTheSamePaths);
}
