/*
 * Owns the process-wide physics kit objects and controls the order in which they are made and
 * released. Start-up creates the foundation, the SDK, cooking and a scene, then installs the
 * simulation hooks and a callback for scene unloads. Shutdown goes the other way and nulls each
 * pointer, which is how the getters tell other code that physics is unavailable. A scene can be
 * destroyed and created again while the SDK lives on.
 */
#include "Runtime/Physics/PhysicsWorld.h"

#include "Platform/PhysicsKit/Cooking.h"
#include "Platform/PhysicsKit/Foundation.h"
#include "Platform/PhysicsKit/Material.h"
#include "Platform/PhysicsKit/Physics.h"
#include "Platform/PhysicsKit/Scene.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Physics/CharacterControllerManager.h"
#include "Runtime/Physics/ErrorStream.h"
#include "Runtime/Physics/NovodexAllocator.h"
#include "Runtime/Physics/PhysicsFilterShader.h"
#include "Runtime/Physics/PhysicsManager.h"
#include "Runtime/Physics/PhysicsSimulationHooks.h"
#include "Runtime/Physics/PhysxJobDispatcher.h"
#include "Runtime/Physics/VisualDebuggerLink.h"

namespace
{
// Handed to the foundation and the scene by reference or address, so these objects have to outlive
// both.
NovodexAllocator g_Allocator;
ErrorStream g_ErrorStream;
PhysxJobDispatcher g_Dispatcher;

PhysicsKit::Foundation* g_Foundation = nullptr;
PhysicsKit::Physics* g_SDK = nullptr;
PhysicsKit::Cooking* g_Cooking = nullptr;
PhysicsKit::Scene* g_Scene = nullptr;

// Every kit diagnostic but debug and performance warnings.
constexpr int32_t kFoundationErrorLevel = static_cast<int32_t>(0xFFFFFF7D);
const PhysicsKit::Vec3 kDefaultKitGravity{0.0f, -9.81f, 0.0f};

// Adapts ResetSceneIfEmpty to the callback's signature; the handle is not needed.
void ResetSceneAfterUnload(int32_t /*sceneHandle*/) { ResetSceneIfEmpty(); }

PhysicsKit::SceneDesc MakeSceneDesc(bool adaptiveForce)
{
    // Reads the scale from the SDK, which must therefore exist already.
    PhysicsKit::SceneDesc desc(g_SDK->getTolerancesScale());
    desc.gravity = kDefaultKitGravity;
    desc.filterShader = &PhysicsFilterShader;
    desc.broadPhaseType = PhysicsKit::kBroadPhaseSweepAndPrune;
    desc.frictionType = PhysicsKit::kFrictionPatch;
    desc.flags = PhysicsKit::kSceneEnableCcd | (adaptiveForce ? PhysicsKit::kSceneAdaptiveForce : 0u);
    desc.cpuDispatcher = &g_Dispatcher;
    desc.staticStructure = PhysicsKit::kPruningDynamicAabbTree;
    desc.dynamicStructure = PhysicsKit::kPruningDynamicAabbTree;
    desc.dynamicTreeRebuildRateHint = 100;
    desc.solverBatchSize = 128;
    desc.nbContactDataBlocks = 1;
    desc.maxNbContactDataBlocks = 65536;
    desc.contactReportStreamBufferSize = 8192;
    desc.ccdMaxPasses = 1;
    desc.simulationOrder = PhysicsKit::kSimulationCollideSolve;
    desc.wakeCounterResetValue = 0.4f;
    return desc;
}

// Each step needs the one before it. If the SDK fails, g_SDK stays null while the foundation is
// kept until ShutdownPhysics releases it.
void CreateKitObjects()
{
    g_Foundation = PhysicsKit::CreateFoundation(PhysicsKit::kVersion, g_Allocator, g_ErrorStream);
    if (g_Foundation == nullptr)
    {
        QUORL_LOG_AT("Couldn't load physics", kLogModeCorruptedData, 0);
        return;
    }
    g_Foundation->setErrorLevel(kFoundationErrorLevel);
    const PhysicsKit::TolerancesScale scale;
    g_SDK = PhysicsKit::CreatePhysics(PhysicsKit::kVersion, *g_Foundation, scale, false);
    if (g_SDK == nullptr)
    {
        QUORL_LOG_AT("Couldn't load physics", kLogModeCorruptedData, 0);
        return;
    }
    // A failure here is only logged and start-up carries on, unlike a missing foundation or SDK.
    if (!PhysicsKit::InitExtensions(*g_SDK))
        QUORL_LOG_AT("PxInitExtensions failed!", kLogModeCorruptedData, 0);
    // Cooking gets the same scale as the SDK, so that meshes are cooked with the tolerances the
    // simulation uses.
    PhysicsKit::CookingParams params(scale);
    params.targetPlatform = PhysicsKit::kPlatformArm;
    g_Cooking = PhysicsKit::CreateCooking(PhysicsKit::kVersion, *g_Foundation, params);
    PhysicsKit::InitVehicleSDK(*g_SDK);
    CreatePhysicsScene(false);
    CreateControllerManager();
}
}

PhysicsKit::Physics* GetPhysicsSDK() { return g_SDK; }
PhysicsKit::Scene* GetPhysicsScene() { return g_Scene; }
PhysicsKit::Cooking* GetPhysicsCooking() { return g_Cooking; }

void StartupPhysics()
{
    CreateKitObjects();
    // CreateKitObjects returns nothing, so the SDK pointer tells whether it worked; without it
    // neither hooks nor callback are installed.
    if (g_SDK == nullptr)
        return;
    InstallPhysicsSimulationHooks();
    CallbackArray<int32_t>& unloaded = GlobalCallbacks::Get().sceneUnloaded;
    if (!unloaded.IsRegistered(&ResetSceneAfterUnload))
        unloaded.Register(&ResetSceneAfterUnload);
}

void CreatePhysicsScene(bool adaptiveForce)
{
    // Overwrites g_Scene without releasing it, so an earlier scene must go through
    // DestroyPhysicsScene first. It is set before the calls below, which work with the current
    // scene.
    g_Scene = g_SDK->createScene(MakeSceneDesc(adaptiveForce));
    RecreateControllerManager();
    ConnectVisualDebugger();
    g_Scene->setGravity(kDefaultKitGravity);
    // Materials belong to the SDK and outlive a scene: when the scene is recreated, the first one
    // is found again and reset instead of another being added.
    if (PhysicsKit::Material* material = g_SDK->getMaterial(0))
    {
        material->setStaticFriction(1.0f);
        material->setDynamicFriction(1.0f);
        material->setRestitution(0.01f);
    }
    else
        g_SDK->createMaterial(1.0f, 1.0f, 0.01f);
}

void DestroyPhysicsScene()
{
    // The debugger is disconnected while the scene still exists.
    DisconnectVisualDebugger();
    if (g_Scene != nullptr)
        g_Scene->release();
    g_Scene = nullptr;
}

// Releases dependants before what they depend on: controllers, scene, cooking, extensions, SDK,
// and the foundation last. The null tests cover a start-up that failed halfway and a repeated
// call.
void ShutdownPhysics()
{
    GlobalCallbacks::Get().sceneUnloaded.Unregister(&ResetSceneAfterUnload);
    if (g_SDK != nullptr)
    {
        ReleaseControllerManager();
        DestroyPhysicsScene();
        if (g_Cooking != nullptr)
            g_Cooking->release();
        g_Cooking = nullptr;
        PhysicsKit::CloseExtensions();
        PhysicsKit::CloseVehicleSDK();
        g_SDK->release();
        g_SDK = nullptr;
    }
    if (g_Foundation != nullptr)
        g_Foundation->release();
    g_Foundation = nullptr;
}
