/*
 * Keeps the running game's list of scenes and takes them through not loaded, loading and loaded. A
 * name or build index is first resolved to file paths; the scene made from them is pushed while
 * its objects are woken and popped afterwards, which marks it loaded and makes it active if no
 * other scene is. On unloading, another loaded scene becomes active before the old one's objects
 * and settings managers are destroyed. Scripts hear of these changes through global callbacks that
 * the constructor registers. One static instance holds all this state and owns the scenes.
 */
#include "Runtime/SceneManager/RuntimeSceneManager.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "Runtime/AssetBundles/AssetBundleManager.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/SceneScriptEvents.h"
#include "Runtime/Objects/BuildSettings.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/RuntimeInstanceID.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/SceneManager/GenericSlowGarbageCollector.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

namespace
{
RuntimeSceneManager* s_SceneManager = nullptr;

void TellScriptsSceneLoaded(Scene* scene, PostLoadQueue&, int32_t mode)
{
    // Handle 0 stands for "no scene", as it does for the previous scene in SetActiveScene.
    GetSceneScriptEvents().SceneLoaded(scene != nullptr ? scene->GetHandle() : 0, mode);
}
void TellScriptsSceneUnloaded(int32_t handle) { GetSceneScriptEvents().SceneUnloaded(handle); }
void TellScriptsActiveSceneChanged(int32_t previous, int32_t current) { GetSceneScriptEvents().ActiveSceneChanged(previous, current); }

// The unused-asset collector never unloads a scene's settings managers.
void MarkLevelManagers(GenericSlowGarbageCollector& collector)
{
    // The constructor registers this hook before CreateSceneManager has stored the pointer, so
    // null is possible here.
    if (s_SceneManager == nullptr)
        return;
    for (const Scene* scene : s_SceneManager->GetScenes())
        for (int i = 0; i < ManagerTable::kLevelManagerCount; ++i)
            collector.MarkInstanceID(scene->GetLevelManagerID(i));
}

// A component gives its game object and a game object gives itself; null or an object of another
// class gives null, which DontDestroyOnLoad answers with its warning.
GameObject* GameObjectConcerned(Object* object)
{
    if (object == nullptr)
        return nullptr;
    if (object->IsDerivedFromClass(kClassIDComponent))
        return static_cast<Component*>(object)->GetGameObjectPtr();
    if (object->IsDerivedFromClass(kClassIDGameObject))
        return static_cast<GameObject*>(object);
    return nullptr;
}
}

RuntimeSceneManager::RuntimeSceneManager()
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.sceneLoadedAfterAwake.Register(&TellScriptsSceneLoaded);
    callbacks.sceneUnloaded.Register(&TellScriptsSceneUnloaded);
    callbacks.activeSceneChanged.Register(&TellScriptsActiveSceneChanged);
    callbacks.garbageCollectAdditionalRoots.Register(&MarkLevelManagers);
}

RuntimeSceneManager::~RuntimeSceneManager()
{
    GlobalCallbacks& callbacks = GlobalCallbacks::Get();
    callbacks.sceneLoadedAfterAwake.Unregister(&TellScriptsSceneLoaded);
    callbacks.sceneUnloaded.Unregister(&TellScriptsSceneUnloaded);
    callbacks.activeSceneChanged.Unregister(&TellScriptsActiveSceneChanged);
    callbacks.garbageCollectAdditionalRoots.Unregister(&MarkLevelManagers);
    for (Scene* scene : m_Scenes)
        delete scene;
}

bool RuntimeSceneManager::ResolveSceneOfAssetBundle(const EngineString& name, SceneLoadInfo& info)
{
    AssetBundleManager* bundles = GetAssetBundleManager();
    const std::string path = bundles != nullptr ? bundles->GetScenePath(name.c_str()) : std::string();
    // A path known to the bundle manager is not enough: the level file must also be open, or the
    // name is left to the build settings.
    if (path.empty() || !GetPersistentManager().IsEmbeddedFileOpen(path))
        return false;
    // Both paths are the same for a bundled scene, and the shared assets sit beside it: "x/Cave"
    // gives "x/Cave.sharedAssets".
    info.path = info.levelFile = EngineString(path.c_str());
    info.sharedAssetsPath = EngineString((path + ".sharedAssets").c_str());
    return true;
}

bool RuntimeSceneManager::ResolveSceneToLoad(const EngineString& name, int32_t buildIndex, SceneLoadInfo& info)
{
    // Clears whatever the caller's struct held, because the tests on buildIndex and the paths
    // below read it as the result of this search.
    info = SceneLoadInfo();
    const BuildSettings* build = BuildSettings::Get();
    const size_t sceneCount = build != nullptr ? build->GetSceneCount() : 0;
    if (buildIndex == -1)
    {
        // Bundles come first, so a bundled scene hides one of the same name in the build settings.
        if (ResolveSceneOfAssetBundle(name, info))
            return true;
        const int32_t index = build != nullptr ? build->GetSceneIndex(name.c_str()) : -1;
        if (index >= 0 && static_cast<size_t>(index) < sceneCount)
            info.buildIndex = index;
    }
    else
    {
        // The unsigned cast rejects negative indices too: -2 becomes 4294967294. Without build
        // settings sceneCount is 0 and every index fails, so build is not null where it is used
        // below.
        if (static_cast<uint32_t>(buildIndex) >= sceneCount)
            return false;
        info.buildIndex = buildIndex;
    }
    if (info.buildIndex >= 0)
    {
        info.path = build->GetScenes()[static_cast<size_t>(info.buildIndex)];
        info.levelFile = build->GetLevelPathName(info.buildIndex);
    }
    if (info.path.empty() && info.levelFile.empty())
    {
        ReportSceneNotInBuildSettings(name, buildIndex);
        return false;
    }
    // Build index 3 gives "sharedassets3.assets".
    info.sharedAssetsPath = EngineString(("sharedassets" + std::to_string(info.buildIndex) + ".assets").c_str());
    return true;
}

Scene* RuntimeSceneManager::AddScene(const SceneLoadInfo& info, const Scene::Identifier& identifier)
{
    // The handle is a fresh run-time instance ID. The scene starts as kNotLoaded, and the caller
    // sets the state that fits.
    Scene* scene = new Scene(AllocateRuntimeInstanceID(), info.path, info.sharedAssetsPath, identifier, info.buildIndex);
    m_Scenes.push_back(scene);
    return scene;
}

Scene* RuntimeSceneManager::CreateEmptyScene()
{
    Scene* scene = AddScene(SceneLoadInfo(), Scene::Identifier {});
    // With an empty queue there is nothing to collect, so default managers are created for the
    // per-scene slots.
    scene->CollectLevelManagers(PostLoadQueue(kMemTempAlloc));
    scene->SetLoadState(Scene::kLoaded);
    return scene;
}

bool RuntimeSceneManager::CreateAndActivateEmptyScene()
{
    return SetActiveScene(CreateEmptyScene());
}

bool RuntimeSceneManager::SetActiveScene(Scene* scene)
{
    // Only a fully loaded scene can become active; choosing the one already active returns false
    // and sends no event.
    if (scene == nullptr || scene->GetLoadState() != Scene::kLoaded || scene == m_ActiveScene)
        return false;
    Scene* previous = m_ActiveScene;
    m_ActiveScene = scene;
    SetActiveSceneRoots(&scene->GetRootList());
    scene->InstallLevelManagers();
    // Sent last, so listeners already find the new scene's roots and settings managers in place.
    GlobalCallbacks::Get().activeSceneChanged.Invoke(previous != nullptr ? previous->GetHandle() : 0, scene->GetHandle());
    return true;
}

Scene* RuntimeSceneManager::GetActiveScene() const
{
    if (m_ActiveScene != nullptr)
        return m_ActiveScene;
    return m_LoadingScenes.empty() ? nullptr : m_LoadingScenes.back();
}

bool RuntimeSceneManager::Contains(const Scene* scene) const
{
    return std::find(m_Scenes.begin(), m_Scenes.end(), scene) != m_Scenes.end();
}

int RuntimeSceneManager::CountLoadedScenes() const
{
    return static_cast<int>(std::count_if(m_Scenes.begin(), m_Scenes.end(),
                                          [](const Scene* scene) { return scene->GetLoadState() == Scene::kLoaded; }));
}

bool RuntimeSceneManager::UnloadScene(Scene* scene)
{
    if (!Contains(scene))
        return false;
    // Already unloaded counts as success, so that UnloadAndRemoveScene can still remove such a
    // scene.
    if (scene->GetLoadState() == Scene::kNotLoaded)
        return true;
    if (scene->GetLoadState() == Scene::kLoading)
        return false;
    // The scene itself is loaded at this point, so a count of 1 means that no other scene could
    // take over.
    if (CountLoadedScenes() == 1)
    {
        WarningString(FormatString("Unloading the last scene %s(build index: %d), is not supported. Please use "
                             "SceneManager.LoadScene()/EditorSceneManager.OpenScene() to switch to another scene.",
                             scene->GetPath().c_str(), scene->GetBuildIndex()));
        return false;
    }
    // The successor is activated first, so its managers are in the manager table before this
    // scene's are destroyed. The count above guarantees that the loop finds one.
    if (scene == m_ActiveScene)
    {
        for (Scene* other : m_Scenes)
        {
            if (other != scene && other->GetLoadState() == Scene::kLoaded)
            {
                SetActiveScene(other);
                break;
            }
        }
    }
    scene->DestroyRoots();
    // The scene is still in the list here, so a listener can look its handle up; its roots are
    // already gone.
    GlobalCallbacks::Get().sceneUnloaded.Invoke(scene->GetHandle());
    scene->DestroyLevelManagers();
    scene->SetLoadState(Scene::kNotLoaded);
    return true;
}

bool RuntimeSceneManager::UnloadAndRemoveScene(Scene* scene)
{
    return UnloadScene(scene) && RemoveScene(scene);
}

bool RuntimeSceneManager::RemoveScene(Scene* scene)
{
    auto found = std::find(m_Scenes.begin(), m_Scenes.end(), scene);
    if (found == m_Scenes.end())
        return false;
    m_Scenes.erase(found);
    if (m_ActiveScene == scene)
        m_ActiveScene = nullptr;
    delete scene;
    return true;
}

void RuntimeSceneManager::UnloadAllScenesForSingleLoad()
{
    // Every loaded scene is announced before the first is deleted, so listeners can still find all
    // the handles.
    for (Scene* scene : m_Scenes)
        if (scene->GetLoadState() == Scene::kLoaded)
            GlobalCallbacks::Get().sceneUnloaded.Invoke(scene->GetHandle());
    std::vector<Scene*> kept;
    for (Scene* scene : m_Scenes)
    {
        // The scene that this load is bringing in is itself in the list and must survive; its
        // kLoading state is what protects it.
        if (scene->GetLoadState() == Scene::kLoading)
        {
            kept.push_back(scene);
            continue;
        }
        if (scene->GetLoadState() == Scene::kLoaded)
            scene->DestroyLevelManagers();
        delete scene;
    }
    m_Scenes.swap(kept);
    // With no active scene left, the next PopLoadingScene makes its scene the active one.
    m_ActiveScene = nullptr;
    SetActiveSceneRoots(nullptr);
}

Scene* RuntimeSceneManager::FindSceneByHandle(int32_t handle) const
{
    for (Scene* scene : m_Scenes)
        if (scene->GetHandle() == handle)
            return scene;
    return nullptr;
}

bool RuntimeSceneManager::MergeScenes(Scene* source, Scene* destination)
{
    // The two must differ: TakeRootsOf would never empty a list that it appends to itself.
    if (!Contains(source) || !Contains(destination) || source == destination)
        return false;
    // The roots move before the unload, which would otherwise destroy them with the source.
    destination->TakeRootsOf(*source);
    return UnloadAndRemoveScene(source);
}

// Transforms that become roots while a scene's objects are woken join that scene.
void RuntimeSceneManager::PushLoadingScene(Scene* scene)
{
    m_LoadingScenes.push_back(scene);
    SetLastLoadedSceneRoots(&scene->GetRootList());
}

void RuntimeSceneManager::PopLoadingScene()
{
    if (m_LoadingScenes.empty())
        return;
    Scene* scene = m_LoadingScenes.back();
    m_LoadingScenes.pop_back();
    // Loads can nest: when an inner scene is done, new roots join the outer scene again.
    SetLastLoadedSceneRoots(m_LoadingScenes.empty() ? nullptr : &m_LoadingScenes.back()->GetRootList());
    // Must come before SetActiveScene, which refuses a scene that is not loaded. In an additive
    // load the active scene normally exists already and stays.
    scene->SetLoadState(Scene::kLoaded);
    if (m_ActiveScene == nullptr)
        SetActiveScene(scene);
}

bool RuntimeSceneManager::DontDestroyOnLoad(Object* object)
{
    GameObject* gameObject = GameObjectConcerned(object);
    Component* transform = gameObject != nullptr ? gameObject->FindTransformComponent() : nullptr;
    if (gameObject == nullptr || GetParentGameObjectOf(transform) != nullptr)
    {
        WarningString("DontDestroyOnLoad only work for root GameObjects or components on root GameObjects.");
        return false;
    }
    // Kept by instance ID, not by pointer, so an object destroyed later is noticed and dropped in
    // CollectDontDestroyOnLoadObjects.
    m_DontDestroy.push_back(gameObject->GetInstanceID());
    // Out of its scene's root list, the object is no longer reached by that scene's DestroyRoots.
    if (transform != nullptr)
        Scene::RemoveRootTransform(static_cast<Transform&>(*transform));
    return true;
}

// Fills the set with what the kept objects refer to, and drops entries whose object is gone.
void RuntimeSceneManager::CollectDontDestroyOnLoadObjects(InstanceIDSet& objects)
{
    objects.clear();
    for (size_t i = 0; i < m_DontDestroy.size();)
    {
        Object* object = PPtrBase::Dereference(m_DontDestroy[i]);
        if (object == nullptr)
        {
            // The last entry fills the gap and i stays, because that entry has not been looked at
            // yet: with the second of three gone, the third moves to index 1 and is examined next.
            // Order is not kept.
            m_DontDestroy[i] = m_DontDestroy.back();
            m_DontDestroy.pop_back();
            continue;
        }
        CollectReferencedObjects(*object, objects);
        ++i;
    }
}

// Valid only between CreateSceneManager and DestroySceneManager; elsewhere ask HasSceneManager
// first.
RuntimeSceneManager& GetSceneManager()
{
    return *s_SceneManager;
}

bool HasSceneManager()
{
    return s_SceneManager != nullptr;
}

void CreateSceneManager()
{
    // A second call keeps the existing manager and its scenes.
    if (s_SceneManager == nullptr)
        s_SceneManager = new RuntimeSceneManager();
}

void DestroySceneManager()
{
    // The pointer stays set while the destructor runs and is cleared after it, so that a new
    // manager can be created later.
    delete s_SceneManager;
    s_SceneManager = nullptr;
}

void ReportSceneNotInBuildSettings(const EngineString& name, int32_t buildIndex)
{
    ErrorString(FormatString("Scene '%s' (%d) couldn't be loaded because it has not been added to the build settings or the "
                             "AssetBundle has not been loaded.\nTo add a scene to the build settings use the menu File->Build Settings...",
                             name.c_str(), buildIndex));
}
