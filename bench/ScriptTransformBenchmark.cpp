/*
 * Times reading a transform's world position, adding 1 to x and writing it back, through the
 * managed property and through direct calls. BenchTransform starts the engine and makes the one
 * transform on first use, and BenchWrapper puts a managed object over that same transform. The
 * position carries on from one benchmark to the next, so each notes where it started and MovedBy
 * digests only the distance covered.
 */
#include <benchmark/benchmark.h>

#include "BaselineRatio.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "ScriptingAPI/Transform.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// A script's transform.position read and write: the managed property, its internal-call wrapper
// and the native body, against the same Transform calls made directly. Both move the same transform
// by the same million steps, and must move it as far.
namespace
{
Transform& BenchTransform()
{
    // The whole startup runs once, on the first call. The transform is attached to its game object
    // before anyone can get hold of it.
    static Transform* transform = [] {
        RegisterObjectClasses();
        RegisterMonoClasses();
        ClassRegistry::InitializeAllClasses();
        ClassRegistry::CallStaticInitializers();
        CreateMessageDispatchTable();
        BuildMessageDispatchTable();
        AddScriptImageRegistration(&RegisterQuorlEngineImage);
        const char* arguments[] = { "" };
        AddEngineAreaInternalCalls();
        InitializeScriptingRuntime("Data/Managed", "Data/Managed", 1, arguments);
        auto* gameObject = static_cast<GameObject*>(Object::Produce(GameObject::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        auto* made = static_cast<Transform*>(Object::Produce(Transform::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
        gameObject->AddComponentInternal(made);
        return made;
    }();
    return *transform;
}

QuorlEngine::Transform* BenchWrapper()
{
    // One wrapper is made and kept for the process. The benchmark fetches it before its loop, so
    // creating it is not timed.
    static auto* const wrapper = Vaxo::KeptForever(static_cast<QuorlEngine::Transform*>(NewManagedWrapperFor(VClassOf<QuorlEngine::Transform>::Get(), &BenchTransform())));
    return wrapper;
}
}

// How far the transform moved from where a run started, as one number.
static uint64_t MovedBy(const Vector3f& start)
{
    // The digest is of raw bytes, so the distance must come out exact. Floats hold whole numbers
    // exactly up to 16,777,216: a run from x = 0 to 1,000,000 and the next from there to 2,000,000
    // both give 1,000,000.
    const Vector3f moved = BenchTransform().GetWorldPosition() - start;
    return BaselineRatio::DigestOf(&moved, sizeof(moved));
}

static void BM_ManagedPositionReadWrite(benchmark::State& state)
{
    QuorlEngine::Transform* transform = BenchWrapper();
    const Vector3f start = BenchTransform().GetWorldPosition();
    for (auto _ : state)
    {
        // This is a copy, so adding to x moves nothing until set_position writes it back.
        QuorlEngine::Vector3 position = transform->get_position();
        position.x += 1.0f;
        transform->set_position(position);
        benchmark::DoNotOptimize(position);
    }
    QUORL_CHECK_RESULT(state, MovedBy(start));
}
// The count is fixed, and equal to the direct side's, because the distance moved is the checked
// result; counts chosen by the library could differ between the two.
BENCHMARK(BM_ManagedPositionReadWrite)->Iterations(1000000);

static void BM_DirectPositionReadWrite(benchmark::State& state)
{
    Transform& transform = BenchTransform();
    const Vector3f start = transform.GetWorldPosition();
    for (auto _ : state)
    {
        Vector3f position = transform.GetWorldPosition();
        position.x += 1.0f;
        transform.SetWorldPosition(position);
        benchmark::DoNotOptimize(position);
    }
    QUORL_CHECK_RESULT(state, MovedBy(start));
}
BENCHMARK(BM_DirectPositionReadWrite)->Iterations(1000000);

QUORL_BASELINE_RATIO(BM_ManagedPositionReadWrite, BM_DirectPositionReadWrite);
