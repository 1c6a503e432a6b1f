/*
 * Takes the player down in stages: scripts are told of the quit, preferences are committed,
 * objects are destroyed, and then modules, graphics and worker services go. Objects are destroyed
 * in three passes, with the managers removed between the second and the third, so that ordinary
 * objects can still reach them. Later stages rely on earlier ones being finished, so the order of
 * the calls matters.
 */
#include "Runtime/Player/PlayerShutdown.h"

#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Jobs/BackgroundWorker.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Mono/ScriptingRuntime.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Player/InitializeEngine.h"
#include "Runtime/Player/ManagerSlots.h"
#include "Runtime/Player/PlayerContentLoader.h"
#include "Runtime/Player/PlayerFrameServices.h"
#include "Runtime/Player/PlayerPauseState.h"
#include "Runtime/Player/PlayerPrefs.h"
#include "Runtime/Player/PlayerStartup.h"

namespace
{
// Objects with this hide flag (header bit 16) are kept out of the first pass.
constexpr int kHideFlagDontUnload = 4;

enum class DestroyPass
{
    kSceneObjects, // not a manager, no kHideFlagDontUnload
    kNonManagers,
    kEverything,
};

// An object with hide flags 4 is passed over in the first pass and taken in the second; one with
// flags 3 goes in the first. Managers are taken only by kEverything.
bool SelectedBy(const Object& object, DestroyPass pass)
{
    if (pass == DestroyPass::kEverything)
        return true;
    if (object.IsDerivedFromClass(kClassIDGameManager))
        return false;
    return pass == DestroyPass::kNonManagers || (object.GetHideFlags() & kHideFlagDontUnload) == 0;
}

void DestroyObjects(DestroyPass pass)
{
    // By id: destroying one object may take others (its components) with it.
    std::vector<InstanceID> ids;
    Object::FindAllObjectIDsOfClass(kClassIDObject, ids, false);
    for (InstanceID id : ids)
    {
        // The id is looked up again at each step, so an object that went with an earlier one is
        // found as null and skipped.
        Object* object = GetInstanceIDMap().Find(id);
        if (object != nullptr && SelectedBy(*object, pass))
            Object::DestroyAndFree(object);
    }
}

// Goes from the last slot down to 1; slot 0 is not visited.
void DestroyManagers()
{
    ManagerTable& table = GetManagerTable();
    for (int slot = kManagerSlotLast; slot >= 1; --slot)
    {
        if (GameManager* manager = table.Get(slot))
        {
            // The slot is emptied first, so code that runs during the destruction finds no manager
            // instead of a half-destroyed one.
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

// Without player settings in the manager table, no message is sent and loading is not stopped. The
// result is true either way.
bool ProcessQuitRequest()
{
    if (!GetManagerTable().HasManager(kManagerSlotPlayerSettings))
        return true;
    // Set before the message goes out, so the flag already holds while OnApplicationQuit handlers
    // run.
    GetPlayerInputService().SetQuitRequested(true);
    GetPlayerSceneMessageService().SendMessageToEveryActiveGameObject("OnApplicationQuit", GameObjectMessageData::None());
    NotifyNetworkManagersOfQuit();
    GetPlayerContentLoader().StopLoading();
    return true;
}

bool ShutdownPlayer()
{
    StorePlayerPauseState(kPlayerDeepPaused);
    ProcessQuitRequest();
    GlobalCallbacks::Get().playerQuit.Invoke();
    // Needed for the case where ProcessQuitRequest returned early and did not stop the loading.
    GetPlayerContentLoader().StopLoading();
    // Comes after the quit message and callbacks, so preferences they set are committed too.
    PlayerPrefs::Sync();
    CleanupEngine();
    // Script components are destroyed in CleanupEngine, so the scripting runtime has to stay up
    // until then.
    ShutdownScriptingRuntime();
    GetPlayerContentLoader().DestroyPersistentManager();
    return true;
}

void CleanupEngine()
{
    if (HasMainGfxDevice())
        GetMainGfxDevice().FinishRendering();
    // Runs while the graphics device still exists, so objects can release what they hold on it.
    DestroyAllObjects();
    ClassRegistry::CleanupAllClasses();
    // Makes sure module start has run before the cleanup callbacks, even if the engine goes down
    // early.
    StartModulesOnce();
    ModuleLifecycleCallbacks::Get().cleanup.Invoke();
    CleanupEngineGraphics();
    DestroyMainGfxDevice();
    DestroyBackgroundWorker();
    if (HasWorkerJobQueue())
        DestroyWorkerJobQueue();
    DestroyAsyncReadManager();
}

void DestroyAllObjects()
{
    GlobalCallbacks::Get().beforeDestroyAllObjects.Invoke();
    // Held to the end of the function, so the callback between the passes runs under the lock,
    // while the first callback runs before it is taken.
    ObjectRegistryLockScope lock;
    DestroyObjects(DestroyPass::kSceneObjects);
    GlobalCallbacks::Get().afterDestroySceneObjects.Invoke();
    DestroyObjects(DestroyPass::kNonManagers);
    DestroyManagers();
    DestroyObjects(DestroyPass::kEverything);
}
