/*
 * Takes the player down in dependency order. ShutdownPlayer sends the quit, ends loading and calls
 * CleanupEngine, which destroys all objects before the class registry, graphics, device and worker
 * threads they may rely on. The scripting runtime and the persistent manager go after that. Object
 * destruction itself runs in passes, from scene hierarchies through managers to whatever is left.
 */
#include "Runtime/Player/Startup/PlayerShutdown.h"
#include "Runtime/Player/Loop/ScreenshotCapture.h"

#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Core/Jobs/BackgroundWorker.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Objects/CursorState.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/ITextRendering.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PersistentObjectProvider.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Player/Loop/EngineFrameServices.h"
#include "Runtime/Player/Startup/InitializeEngine.h"
#include "Runtime/Objects/ManagerSlots.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/Objects/Settings/PlayerPrefs.h"
#include "Runtime/Player/Startup/PlayerStartup.h"
#include "Runtime/Player/Input/TouchInput.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
// Objects with this hide flag (header bit 16) are kept out of the first pass.
constexpr int kHideFlagDontUnload = 4;

// Each pass selects a superset of the one before, so an object skipped early is still reached
// later.
enum class DestroyPass
{
    kSceneObjects, // not a manager, no kHideFlagDontUnload
    kNonManagers,
    kEverything,
};

bool SelectedBy(const Object& object, DestroyPass pass)
{
    if (pass == DestroyPass::kEverything)
        return true;
    if (object.IsDerivedFromClass(kClassIDGameManager))
        return false;
    // With hide flags 5, 5 & 4 is 4, so the scene pass skips the object and kNonManagers takes it.
    return pass == DestroyPass::kNonManagers || (object.GetHideFlags() & kHideFlagDontUnload) == 0;
}

void DestroyObjects(DestroyPass pass)
{
    // By id: destroying one object may take others (its components) with it.
    std::vector<InstanceID> ids;
    Object::FindAllObjectIDsOfClass(kClassIDObject, ids, false);
    for (InstanceID id : ids)
    {
        // Each id is looked up again because an earlier destruction in this loop may have removed
        // the object; a kept pointer would dangle.
        Object* object = GetInstanceIDMap().Find(id);
        if (object != nullptr && SelectedBy(*object, pass))
            Object::DestroyAndFree(object);
    }
}

bool IsRootGameObject(GameObject& gameObject)
{
    Component* transform = gameObject.FindTransformComponent();
    // A game object without a transform has no hierarchy and counts as a root.
    return transform == nullptr || GetParentGameObjectOf(transform) == nullptr;
}

// Destroys the scene's root game objects with their hierarchies; the first pass keeps those
// with kHideFlagDontUnload.
void DestroyRootGameObjects(bool includeDontUnload)
{
    std::vector<InstanceID> ids;
    Object::FindAllObjectIDsOfClass(kClassIDGameObject, ids, false);
    for (InstanceID id : ids)
    {
        auto* gameObject = static_cast<GameObject*>(GetInstanceIDMap().Find(id));
        // Children go with their root, and persistent objects are left to the DestroyObjects
        // passes.
        if (gameObject == nullptr || gameObject->IsPersistent() || !IsRootGameObject(*gameObject))
            continue;
        if (includeDontUnload || (gameObject->GetHideFlags() & kHideFlagDontUnload) == 0)
            DestroyObjectImmediate(gameObject);
    }
}

void DestroyManagers()
{
    ManagerTable& table = GetManagerTable();
    // Managers go from the last slot down to 1; slot 0 is not visited.
    for (int slot = kManagerSlotLast; slot >= 1; --slot)
    {
        if (GameManager* manager = table.Get(slot))
        {
            // The slot is cleared first, so code that runs during the destruction finds no manager
            // instead of one half destroyed.
            table.Set(slot, nullptr);
            Object::DestroyAndFree(manager);
        }
    }
}

void NotifyNetworkManagersOfQuit()
{
    for (int slot : {kManagerSlotNetworkManager, kManagerSlotMasterServerInterface})
    {
        if (GameManager* manager = GetManagerTable().Get(slot))
            manager->OnQuit();
    }
}
}

bool ProcessQuitRequest()
{
    // Without player settings there is no loaded project to notify.
    if (!GetManagerTable().HasManager(kManagerSlotPlayerSettings))
        return true;
    GetPlayerInputService().SetQuitRequested(true);
    if (IAudio* audio = GetAudioModule())
        audio->StopPlayers();
    MessageData none;
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject(kOnApplicationQuit, &none);
    NotifyNetworkManagersOfQuit();
    GetPlayerContentLoader().StopLoading();
    return true;
}

bool ShutdownPlayer()
{
    // Stays in force after shutdown until PlayerInitEngineNoGraphics stores kPlayerRunning again.
    StorePlayerPauseState(kPlayerDeepPaused);
    ProcessQuitRequest();
    GlobalCallbacks::Get().playerQuit.Invoke();
    GetPlayerContentLoader().ShutdownLoading();
    // Comes after OnApplicationQuit was sent, so preferences that scripts set in that handler are
    // already in place.
    PlayerPrefs::Sync();
    ShutdownTouchInput();
    CleanupEngine();
    ShutdownScriptingRuntime();
    // Must outlive CleanupEngine, because destroying persistent objects there still calls into
    // this manager.
    DestroyPersistentManager();
    PlayerPrefs::Close();
    return true;
}

void CleanupEngine()
{
    if (HasMainGfxDevice())
        GetMainGfxDevice().Finish();
    DestroyAllObjects();
    RemoveEngineFrameServices();
    // Class records may go only once no object is left that uses them.
    ClassRegistry::CleanupAllClasses();
    // Normally does nothing. If start-up ended before the modules ran, it starts them so that the
    // cleanup callbacks below meet started modules.
    StartModulesOnce();
    if (TextRendering::ITextRendering* text = GetTextRenderingModule())
        text->Flush();
    ModuleLifecycleCallbacks::Get().cleanup.Invoke();
    // Releases render buffers and shader resources, so it has to run while the device still
    // exists.
    CleanupEngineGraphics();
    DestroyMainGfxDevice();
    DestroyBackgroundWorker();
    StopBatchDeleteThread();
    // The queue is created by InitializeEngineGraphics, so it is absent when start-up ended before
    // that stage.
    if (HasWorkerJobQueue())
        DestroyWorkerJobQueue();
    CursorState::Destroy();
    ScreenManager::Destroy();
}

void DestroyAllObjects()
{
    StopScreenshotWriter();
    GlobalCallbacks::Get().beforeDestroyAllObjects.Invoke();
    DestroyRootGameObjects(false);
    DestroyRootGameObjects(true);
    // Destroying a persistent object makes the persistent manager forget it, under its load lock.
    PersistentLoadingLockScope loading;
    // Taken after the load lock and held through the remaining passes. The root game objects above
    // are destroyed before either lock is taken.
    ObjectRegistryLockScope lock;
    DestroyObjects(DestroyPass::kSceneObjects);
    GlobalCallbacks::Get().afterDestroySceneObjects.Invoke();
    DestroyObjects(DestroyPass::kNonManagers);
    DestroyManagers();
    DestroyObjects(DestroyPass::kEverything);
}
