#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/SceneManager/Scene.h"
#include "Runtime/SceneManager/SceneLoadInfo.h"
#include "Runtime/Serialize/Transfer/CollectReferencedObjects.h"

class Object;
class LoadSceneOperation;

// The scenes of the running game: which is active (its settings managers are in the manager
// table), which are being loaded, and which root game objects are kept across single loads.
// Main thread only.
class RuntimeSceneManager
{
public:
    enum LoadMode : int32_t
    {
        kLoadSingle = 0,
        kLoadAdditive = 1,
        kLoadStartupScene = 2,
    };

    RuntimeSceneManager();
    virtual ~RuntimeSceneManager();
    RuntimeSceneManager(const RuntimeSceneManager&) = delete;
    RuntimeSceneManager& operator=(const RuntimeSceneManager&) = delete;

    // By name when buildIndex is -1, else by index.
    bool ResolveSceneToLoad(const EngineString& name, int32_t buildIndex, SceneLoadInfo& info);
    // A scene of that name in a loaded asset bundle: its level file there and its shared assets beside it.
    bool ResolveSceneOfAssetBundle(const EngineString& name, SceneLoadInfo& info);
    // The caller owns one reference to the operation.
    LoadSceneOperation* LoadSceneAsync(const SceneLoadInfo& info, const Scene::Identifier& identifier, LoadMode mode,
                                       bool mustCompleteNextFrame, Scene** sceneOut);
    // Loads and waits until the loading queue is empty; levelFileError, when given, gets why the
    // level file could not be read (empty when it was).
    Scene* LoadScene(const SceneLoadInfo& info, const Scene::Identifier& identifier, LoadMode mode, std::string* levelFileError = nullptr);

    Scene* CreateEmptyScene();
    bool CreateAndActivateEmptyScene();
    bool SetActiveScene(Scene* scene);
    // The active scene, else the scene being integrated, else null.
    Scene* GetActiveScene() const;

    bool UnloadScene(Scene* scene);
    bool UnloadAndRemoveScene(Scene* scene);
    bool RemoveScene(Scene* scene);
    // After a single load destroyed the old world: every scene not being loaded goes.
    void UnloadAllScenesForSingleLoad();

    virtual Scene* FindSceneByHandle(int32_t handle) const;
    virtual bool MergeScenes(Scene* source, Scene* destination);

    void PushLoadingScene(Scene* scene);
    void PopLoadingScene();

    bool DontDestroyOnLoad(Object* object);
    void CollectDontDestroyOnLoadObjects(InstanceIDSet& objects);
    void ClearDontDestroyOnLoad() { m_DontDestroy.clear(); }

    const std::vector<Scene*>& GetScenes() const { return m_Scenes; }
    const std::vector<InstanceID>& GetDontDestroyList() const { return m_DontDestroy; }

private:
    bool Contains(const Scene* scene) const;
    Scene* AddScene(const SceneLoadInfo& info, const Scene::Identifier& identifier);
    int CountLoadedScenes() const;

    std::vector<Scene*> m_Scenes;
    Scene* m_ActiveScene = nullptr;
    std::vector<Scene*> m_LoadingScenes;
    std::vector<InstanceID> m_DontDestroy;
};

// The one scene manager, made by the run-time initialisation; null outside it.
RuntimeSceneManager& GetSceneManager();
bool HasSceneManager();
void CreateSceneManager();
void DestroySceneManager();

// Logs that the scene (by name, or by build index with the name empty) is not in the build settings.
void ReportSceneNotInBuildSettings(const EngineString& name, int32_t buildIndex);
