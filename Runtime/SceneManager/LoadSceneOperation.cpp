/*
 * Loads one scene in two stages. Perform reads the preload list, the shared assets file and the
 * level file; assets are queued for integration at once, while the scene's own objects are held
 * back in m_SceneObjects. IntegrateMainThread then finishes the queued assets and activates the
 * held objects, either beside the current world or in place of it. m_Scene is set to null after
 * activation, which tells the destructor that there is no half-made scene left to remove. An
 * unreadable level file does not stop the load: its message is kept in m_LevelFileError and handed
 * to the callbacks at the end.
 */
#include "Runtime/SceneManager/LoadSceneOperation.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/SceneManager/UnloadCurrentSceneObjects.h"
#include "Runtime/SceneManager/RuntimeSceneManager.h"
#include "Runtime/SceneManager/SceneLoadCompletion.h"
#include "Runtime/Serialize/Loading/PreloadData.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"

namespace
{
constexpr int kDontDestroyHideFlag = 4;
constexpr int kPhysicsManagerSlot = 9;
// Progress rests at this value after the read and reaches 1 only when the scene has been
// activated.
constexpr float kPerformedProgress = 0.9f;

// A procedural material binds its package asset when it is integrated, which is early: the
// package comes with it rather than with the held-back scene objects.
bool IsHeldBackUntilActivation(ClassID classID)
{
    // The classes named here are integrated early with the other assets; an object of any other
    // class waits for activation.
    return !IsDerivedFrom(classID, kClassIDMaterial) && !IsDerivedFrom(classID, kClassIDAnimationClip) &&
           !IsDerivedFrom(classID, kClassIDTexture) && !IsDerivedFrom(classID, kClassIDMesh) && classID != 213 &&
           classID != kClassIDSubstanceArchive;
}

// The search goes by class and not by scene, so active game objects kept from the previous world
// get the message as well as the new ones.
void SendLevelWasLoaded(int32_t buildIndex)
{
    std::vector<Object*> gameObjects;
    Object::FindAllObjectsOfClass(kClassIDGameObject, gameObjects, false);
    for (Object* object : gameObjects)
    {
        GameObject& gameObject = static_cast<GameObject&>(*object);
        if (!gameObject.IsActiveInHierarchy())
            continue;
        MessageData data = MessageData::ForInt(buildIndex);
        gameObject.SendMessage(kOnLevelWasLoaded, &data);
    }
}
}

LoadSceneOperation::LoadSceneOperation(Scene& scene, const EngineString& levelPath, int32_t mode, bool mustCompleteNextFrame)
    : m_Scene(&scene), m_LevelPath(levelPath), m_SharedAssetsPath(scene.GetSharedAssetsPath()), m_BuildIndex(scene.GetBuildIndex()),
      m_Mode(mode), m_SceneObjects(kMemSerialization), m_MustCompleteNextFrame(mustCompleteNextFrame)
{
    HideKeyboardForSceneLoad();
}

// An operation dropped before activation takes its half-made scene with it.
LoadSceneOperation::~LoadSceneOperation()
{
    // The load state check spares a scene that has got past loading, and HasSceneManager covers an
    // operation destroyed when no manager exists.
    if (m_Scene != nullptr && HasSceneManager() && m_Scene->GetLoadState() == Scene::kLoading)
        GetSceneManager().RemoveScene(m_Scene);
}

// Object 1 of the shared assets file holds the list. The result is empty when the scene has no
// such file, or when that object cannot be had or is of another class.
std::vector<InstanceID> LoadSceneOperation::ReadPreloadList()
{
    std::vector<InstanceID> preload;
    if (m_SharedAssetsPath.empty())
        return preload;
    PersistentManager& manager = GetPersistentManager();
    const InstanceID id = manager.GetInstanceIDForFileObject(m_SharedAssetsPath.c_str(), 1);
    Object* object;
    {
        // The lock covers only the lookup and is released before the file read below.
        ObjectRegistryLockScope lock;
        object = GetInstanceIDMap().Find(id);
    }
    if (object == nullptr)
        object = manager.ReadObjectFromFile(id);
    if (object != nullptr && object->IsDerivedFromClass(kClassIDPreloadData))
        for (const PPtr<Object>& asset : static_cast<PreloadData*>(object)->m_Assets)
            preload.push_back(asset.GetInstanceID());
    return preload;
}

// Fills selection with the file's objects to load, and scenePositions with the indices in
// selection of those to hold back. Positions are used because instance ids are known only after
// the load. For a game object, a global manager, a texture and a transform, selection gets three
// entries and scenePositions gets 0 and 2.
void LoadSceneOperation::SelectLevelObjects(std::vector<int64_t>& selection, std::vector<size_t>& scenePositions)
{
    std::vector<int64_t> localIDs;
    std::vector<int> classIDs;
    GetPersistentManager().ListObjectsOfFile(m_LevelPath.c_str(), localIDs, classIDs);
    for (size_t i = 0; i < localIDs.size(); ++i)
    {
        if (IsDerivedFrom(classIDs[i], kClassIDGlobalGameManager))
            continue;
        if (IsHeldBackUntilActivation(classIDs[i]))
            scenePositions.push_back(selection.size());
        selection.push_back(localIDs[i]);
    }
}

void LoadSceneOperation::Perform()
{
    PersistentManager& manager = GetPersistentManager();
    std::vector<InstanceID> preload = ReadPreloadList();

    // A level of the build that is not there would load as an empty scene without a word.
    bool alreadyLogged = false;
    // The message is kept even if it was logged before; alreadyLogged only prevents a second log
    // line.
    m_LevelFileError = manager.GetFileErrorMessage(m_LevelPath.c_str(), &alreadyLogged);
    if (m_LevelFileError.empty() && !manager.FileExists(m_LevelPath.c_str()))
        m_LevelFileError = FormatString("Failed to load '%s': the file is missing.", m_LevelPath.c_str());
    if (!m_LevelFileError.empty() && !alreadyLogged)
        ErrorString(m_LevelFileError);

    std::vector<int64_t> selection;
    std::vector<size_t> scenePositions;
    manager.LockLoading();
    SelectLevelObjects(selection, scenePositions);
    manager.UnlockLoading();

    // The total needs both lists, so the level's objects are selected before anything is loaded:
    // 40 preload ids and 60 selected objects give 100.
    LoadProgress progress = MakeProgress(static_cast<float>(preload.size() + selection.size()));
    manager.LoadObjects(preload.data(), preload.size(), progress);
    if (!m_SharedAssetsPath.empty())
        manager.LoadWholeFile(m_SharedAssetsPath.c_str(), nullptr, nullptr, -1, 0, progress);
    // Assets loaded so far are queued before the level is read, so they need not wait for it.
    QueuePendingObjects();

    manager.LockLoading();
    // Parallel to selection: loaded[k] receives the id of selection[k], and a position that is not
    // filled stays kInstanceIDNone.
    std::vector<InstanceID> loaded(selection.size(), kInstanceIDNone);
    if (!selection.empty())
        manager.LoadWholeFile(m_LevelPath.c_str(), selection.data(), loaded.data(), static_cast<int>(selection.size()),
                              PersistentManager::kPreallocateIDs, progress);
    std::vector<InstanceID> sceneObjects;
    for (size_t position : scenePositions)
        sceneObjects.push_back(loaded[position]);
    // The scene objects must be taken out of the pending set before the next line queues what
    // remains; otherwise they would be integrated early along with the assets.
    manager.TakePendingObjects(sceneObjects.data(), sceneObjects.size(), m_SceneObjects);
    QueuePendingObjects();
    for (const EngineString& path : { m_LevelPath, m_SharedAssetsPath })
        if (!path.empty() && !manager.IsEmbeddedFileOpen(path.c_str()))
            manager.CloseFile(path.c_str(), true);
    manager.UnlockLoading();
    m_Progress = kPerformedProgress;
}

// The first time everything is integrated after the read, the operation answers "not ready" once,
// so activation happens at a later attempt: the next frame at the earliest.
bool LoadSceneOperation::IsReadyToIntegrate(int32_t budgetMs)
{
    if (!LoadOperation::IsReadyToIntegrate(budgetMs))
        return false;
    // Until the state is kPerformed the base answer stands, so assets can be integrated while the
    // read is still going on.
    if (m_ActivationDelayedOnce || GetState() != kPerformed)
        return true;
    m_ActivationDelayedOnce = true;
    return false;
}

void LoadSceneOperation::IntegrateMainThread()
{
    if (IAudio* audio = GetAudioModule())
        audio->VisitPlayersOnLoad();
    RuntimeSceneManager& scenes = GetSceneManager();
    scenes.PushLoadingScene(m_Scene);
    // Assets still queued are integrated first, so the scene objects find them ready when they are
    // activated below.
    LoadOperation::IntegrateMainThread();
    if (m_Mode == RuntimeSceneManager::kLoadAdditive)
        ActivateAdditive();
    else
        ActivateSingle();
    if (m_Mode == RuntimeSceneManager::kLoadStartupScene)
        if (GameManager* physics = GetManagerTable().Get(kPhysicsManagerSlot))
            physics->OnPostLoad(0);
    scenes.PopLoadingScene();
    // From here on the destructor leaves the scene alone.
    m_Scene = nullptr;
    m_SceneObjects.Clear();
    m_Progress = 1.0f;
    if (!m_LevelFileError.empty())
        GlobalCallbacks::Get().sceneFileUnreadable.Invoke(m_LevelFileError.c_str());
    CompleteLoadedScene();
}

// Both callers register the scene objects first, because the post-load step goes through them by
// id. An additive load collects its level managers but does not install them, so the current ones
// stay in force.
void LoadSceneOperation::SetUpScene()
{
    m_Scene->CollectLevelManagers(m_SceneObjects);
    if (m_Mode != RuntimeSceneManager::kLoadAdditive)
        m_Scene->InstallLevelManagers();
    GlobalCallbacks::Get().sceneLoadedBeforeAwake.Invoke(m_Scene, m_SceneObjects, m_Mode);
    m_SceneObjects.PostLoadAllById();
    GlobalCallbacks::Get().sceneLoadedAfterAwake.Invoke(m_Scene, m_SceneObjects, m_Mode);
}

void LoadSceneOperation::ActivateAdditive()
{
    m_SceneObjects.RegisterAll();
    SetUpScene();
}

// The objects kept across the load are flagged so that the world teardown spares them; those
// that carried the flag already keep it.
void LoadSceneOperation::DestroyWorldExcept(const std::vector<InstanceID>& kept)
{
    std::vector<Object*> flagged;
    for (InstanceID id : kept)
    {
        Object* object = GetInstanceIDMap().Find(id);
        // Objects that already carry the flag are skipped, so flagged holds only those whose bit
        // was added here. Hide flags of 1 become 5 and later return to 1, while an original 4 is
        // left untouched.
        if (object == nullptr || (object->GetHideFlags() & kDontDestroyHideFlag) != 0)
            continue;
        object->SetHideFlags(object->GetHideFlags() | kDontDestroyHideFlag);
        flagged.push_back(object);
    }
    UnloadCurrentSceneObjects();
    // These raw pointers outlive the teardown only because the flag kept their objects from being
    // destroyed.
    for (Object* object : flagged)
        object->SetHideFlags(object->GetHideFlags() & ~kDontDestroyHideFlag);
}

// Order matters: the kept objects are collected while the old world still exists, and the new
// objects are registered only after the old world and its scenes are gone, so that the teardown
// does not meet them.
void LoadSceneOperation::ActivateSingle()
{
    RuntimeSceneManager& scenes = GetSceneManager();
    InstanceIDSet keptSet;
    scenes.CollectDontDestroyOnLoadObjects(keptSet);
    DestroyWorldExcept(std::vector<InstanceID>(keptSet.begin(), keptSet.end()));
    scenes.UnloadAllScenesForSingleLoad();
    m_SceneObjects.RegisterAll();
    SetUpScene();
    // The startup scene replaces no earlier level, so this message is not sent for it;
    // worldReplaced and the time manager are notified in either mode.
    if (m_Mode != RuntimeSceneManager::kLoadStartupScene)
        SendLevelWasLoaded(m_BuildIndex);
    GlobalCallbacks::Get().worldReplaced.Invoke();
    if (TimeManager* time = TimeManager::Get())
        time->OnLevelLoaded();
}
