/*
 * Brings the engine core up in a fixed order: main thread, classes, file and message services,
 * script bindings, modules, then screen and frame services. Later steps work on what earlier ones
 * registered, so the sequence matters. Module startup sits behind a process-wide flag, so a second
 * caller finds it done. A separate query gathers the ids of the game objects that count as part of
 * the scene.
 */
#include "Runtime/Player/InitializeEngine.h"

#include "Runtime/Animator/AnimationComponentBindings.h"
#include "Runtime/Animator/AnimatorBindings.h"
#include "Runtime/Animator/Director/PlayableBindings.h"
#include "Runtime/AssetBundles/AssetBundleBindings.h"
#include "Runtime/AssetBundles/AssetBundleRequestBindings.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/Bindings/CameraBindings.h"
#include "Runtime/Mono/Bindings/GUIBindings.h"
#include "Runtime/Mono/Bindings/GraphicsBindings.h"
#include "Runtime/Mono/Bindings/LightBindings.h"
#include "Runtime/Mono/Bindings/ParticleSystemBindings.h"
#include "Runtime/Mono/Bindings/RendererBindings.h"
#include "Runtime/Mono/Bindings/WebRequestBindings.h"
#include "Runtime/Graphics/Texture/Texture2DBindings.h"
#include "Runtime/Graphics/Texture/WebCamTextureBindings.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Player/BatchDeleteObjects.h"
#include "Runtime/Player/EngineFrameServices.h"
#include "Runtime/Player/FullScreenMovieBindings.h"
#include "Runtime/Player/RegisterAllClasses.h"
#include "Runtime/Player/RegisterAllModules.h"
#include "Runtime/Player/ScreenManagerIPhone.h"
#include "Runtime/Shaders/ShaderSystemStartup.h"
#include "Runtime/Shaders/MaterialBindings.h"
#include "Runtime/Social/GameCenterBindings.h"

namespace
{
constexpr int kHideFlagNotInScene = 4;
bool s_ModulesStarted = false;
}

void StartModulesOnce()
{
    // Later calls return here, so neither the init callbacks nor the startup event run a second
    // time.
    if (s_ModulesStarted)
        return;
    RunInitCallbacks();
    ModuleLifecycleCallbacks& modules = ModuleLifecycleCallbacks::Get();
    modules.moduleStartup.Invoke(modules);
    s_ModulesStarted = true;
}

bool InitializeEngine()
{
    CurrentThread::InitMainThreadID();
    // Registration comes first because InitializeAllClasses works on the classes already in the
    // registry.
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    // The global managers file is read by manager slot, each slot expecting its class.
    InitializeManagerClassIDs();
    StartBatchDeleteThread();
    CreateAsyncReadManager();
    CreateMessageDispatchTable();
    RegisterShaderSystemStartup();
    // The cameras' and textures' bindings reach the rendering layers, below which the core list stays.
    AddInternalCallModule(AssetBundleBindings::GetInternalCalls());
    AddInternalCallModule(AssetBundleRequestBindings::GetInternalCalls());
    AddInternalCallModule(CameraBindings::GetInternalCalls());
    AddInternalCallModule(GUIBindings::GetInternalCalls());
    AddInternalCallModule(GraphicsBindings::GetInternalCalls());
    AddInternalCallModule(LightBindings::GetInternalCalls());
    AddInternalCallModule(MaterialBindings::GetInternalCalls());
    AddInternalCallModule(Texture2DBindings::GetInternalCalls());
    AddInternalCallModule(WebCamTextureBindings::GetInternalCalls());
    AddInternalCallModule(GetRendererInternalCalls());
    AddInternalCallModule(GetParticleSystemInternalCalls());
    AddInternalCallModule(GetGameCenterInternalCalls());
    AddInternalCallModule(PlayableBindings::GetInternalCalls());
    AddInternalCallModule(AnimatorBindings::GetInternalCalls());
    AddInternalCallModule(AnimationComponentBindings::GetInternalCalls());
    AddInternalCallModule(WebRequestBindings::GetInternalCalls());
    AddInternalCallModule(FullScreenMovieBindings::GetInternalCalls());
    // Modules have to be registered before StartModulesOnce fires moduleStartup, since that event
    // is not repeated for late arrivals.
    RegisterAllModules();
    StartModulesOnce();
    // This second phase is not behind the once flag: it is invoked on each InitializeEngine call,
    // after startup is known to have run.
    ModuleLifecycleCallbacks::Get().initialize.Invoke();
    // Passing the factory function here is what fixes the concrete screen manager.
    ScreenManager::Create(&ScreenManagerIPhone::Create);
    ClassRegistry::CallStaticInitializers();
    InstallEngineFrameServices();
    return true;
}

// Appends to out without clearing it, so a caller that reuses a vector keeps the earlier ids as
// well.
void CollectSceneGameObjectIDs(std::vector<InstanceID>& out)
{
    std::vector<Object*> gameObjects;
    Object::FindAllObjectsOfClass(kClassIDGameObject, gameObjects, false);
    for (const Object* object : gameObjects)
    {
        // The hide flag is tested as a bit: flags of 5 (4 + 1) exclude the object, flags of 3 (2 +
        // 1) do not.
        if (!object->IsPersistent() && (object->GetHideFlags() & kHideFlagNotInScene) == 0)
            out.push_back(object->GetInstanceID());
    }
}
