#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "BenchCameraScene.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Camera/Cameras/CameraBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "ScriptingAPI/Camera.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// A script's camera.WorldToScreenPoint: the managed method, its internal-call wrapper and the
// native body, against the same Camera call made directly. Both run the same million steps and must
// end at the same point, bit for bit.
namespace
{
constexpr int kScreenWidth = 960;
constexpr int kScreenHeight = 640;

// The engine's classes, the camera bindings, the scripting runtime and one camera at the origin.
Camera& BenchCamera()
{
    static Camera* camera = [] {
        SetUpEngineWithNullScreen(kScreenWidth, kScreenHeight);
        AddInternalCallModule(CameraBindings::GetInternalCalls());
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
        return MakeBenchCamera();
    }();
    return *camera;
}

QuorlEngine::Camera* BenchWrapper()
{
    static auto* const wrapper = Vaxo::KeptForever(static_cast<QuorlEngine::Camera*>(NewManagedWrapperFor(VClassOf<QuorlEngine::Camera>::Get(), &BenchCamera())));
    return wrapper;
}
}

static void BM_ManagedWorldToScreenPoint(benchmark::State& state)
{
    QuorlEngine::Camera* camera = BenchWrapper();
    QuorlEngine::Vector3 point { 1.0f, 2.0f, 10.0f };
    for (auto _ : state)
    {
        const QuorlEngine::Vector3 screen = camera->WorldToScreenPoint(point);
        point.x += screen.z * 1e-9f;
        benchmark::DoNotOptimize(screen);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&point, sizeof(point)));
}
BENCHMARK(BM_ManagedWorldToScreenPoint)->Iterations(1000000);

static void BM_DirectWorldToScreenPoint(benchmark::State& state)
{
    Camera& camera = BenchCamera();
    Vector3f point(1.0f, 2.0f, 10.0f);
    for (auto _ : state)
    {
        Vector3f screen;
        camera.WorldToScreenPoint(point, screen);
        point.x += screen.z * 1e-9f;
        benchmark::DoNotOptimize(screen);
    }
    QUORL_CHECK_RESULT(state, BaselineRatio::DigestOf(&point, sizeof(point)));
}
BENCHMARK(BM_DirectWorldToScreenPoint)->Iterations(1000000);

QUORL_BASELINE_RATIO(BM_ManagedWorldToScreenPoint, BM_DirectWorldToScreenPoint);
