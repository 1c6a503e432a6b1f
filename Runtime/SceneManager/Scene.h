#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "Runtime/Core/Strings/EngineString.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Objects/Transform/SceneRoots.h"

class GameManager;
class PostLoadQueue;
class Transform;

// A set of game objects loaded together from one level file, with the scene's own settings
// managers. Owned by the scene manager. Every root transform is in the root list of exactly one
// scene, unless its game object is kept across loads.
class Scene : private SceneRoots
{
public:
    enum LoadState : int32_t
    {
        kNotLoaded = 0,
        kLoading = 1,
        kLoaded = 2,
    };
    using Identifier = std::array<uint8_t, 16>;

    Scene(int32_t handle, const EngineString& path, const EngineString& sharedAssetsPath, const Identifier& identifier,
          int32_t buildIndex);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The last path component without its extension.
    static EngineString NameFromPath(const EngineString& path);
    // The scene whose root list holds the transform, or null.
    static Scene* GetSceneOfRoot(Transform& transform);
    // The root list the transforms join, for the transform hierarchy.
    SceneRoots& GetRootList() { return *this; }

    int32_t GetHandle() const { return m_Handle; }
    const EngineString& GetPath() const { return m_Path; }
    const EngineString& GetName() const { return m_Name; }
    void SetName(const EngineString& name) { m_Name = name; }
    const EngineString& GetSharedAssetsPath() const { return m_SharedAssetsPath; }
    const Identifier& GetIdentifier() const { return m_Identifier; }
    int32_t GetBuildIndex() const { return m_BuildIndex; }
    LoadState GetLoadState() const { return m_LoadState; }
    void SetLoadState(LoadState state) { m_LoadState = state; }

    // Takes the managers of the per-scene slots from the loaded objects; creates the missing ones.
    void CollectLevelManagers(const PostLoadQueue& loaded);
    void InstallLevelManagers();
    void DestroyLevelManagers();
    // The manager of per-scene slot 23 + index, loaded on demand; null when the scene has none.
    GameManager* GetLevelManager(int index) const;
    InstanceID GetLevelManagerID(int index) const { return m_LevelManagers[index]; }

    // Appends the transform when it is in no root list.
    void AddRootTransform(Transform& transform);
    // Takes the transform out of whatever root list holds it.
    static void RemoveRootTransform(Transform& transform);
    // Destroys the game object of each root, first to last.
    void DestroyRoots();
    // Every root leaves the list and belongs to no scene.
    void DetachRoots();
    // Moves every root of the other scene to the end of this one's list, in order.
    void TakeRootsOf(Scene& other);
    // The root transforms, first to last.
    std::vector<Transform*> GetRoots() const;

private:
    int32_t m_Handle;
    EngineString m_Path;
    EngineString m_Name;
    EngineString m_SharedAssetsPath;
    Identifier m_Identifier;
    int32_t m_BuildIndex;
    LoadState m_LoadState = kNotLoaded;
    InstanceID m_LevelManagers[ManagerTable::kLevelManagerCount] = {};
};
