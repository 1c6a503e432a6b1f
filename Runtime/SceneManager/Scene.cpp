/*
 * Holds one scene's root transforms and the settings managers that belong to it. Roots are linked
 * through a node inside the transform, so joining, leaving or moving between scenes relinks nodes
 * without copying. Managers are kept as instance IDs: they are collected after loading, installed
 * in the global manager table when the scene becomes active, and destroyed on unload.
 */
#include "Runtime/SceneManager/Scene.h"

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/LevelGameManager.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

namespace
{
Object* ProduceLevelManager(ClassID classID)
{
    Object* manager = Object::Produce(classID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault);
    if (manager == nullptr)
        return nullptr;
    manager->ResetToDefaults();
    manager->OnPostLoad(0);
    manager->SetName(ClassRegistry::GetClassName(classID));
    return manager;
}
}

Scene::Scene(int32_t handle, const EngineString& path, const EngineString& sharedAssetsPath, const Identifier& identifier,
             int32_t buildIndex)
    : m_Handle(handle), m_Path(path), m_Name(NameFromPath(path)), m_SharedAssetsPath(sharedAssetsPath),
      m_Identifier(identifier), m_BuildIndex(buildIndex)
{
}

// The settings managers are held by ID only and are not destroyed here; DestroyLevelManagers has
// to run first for that.
Scene::~Scene() = default;

// The folder part is cut first, so a dot in a folder name does no harm: "a.b/Cave.01.unity" gives
// "Cave.01".
EngineString Scene::NameFromPath(const EngineString& path)
{
    const size_t slash = path.rfind('/');
    EngineString name = slash == EngineString::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    return dot == EngineString::npos ? name : name.substr(0, dot);
}

Scene* Scene::GetSceneOfRoot(Transform& transform)
{
    // The cast relies on the root list being the base of a Scene; that base is private, so the
    // cast has to be made inside this class.
    return static_cast<Scene*>(transform.GetSceneRootNode().scene);
}

void Scene::CollectLevelManagers(const PostLoadQueue& loaded)
{
    const auto& managers = loaded.GetQueue(PostLoadQueue::kGameManagers);
    for (int i = 0; i < ManagerTable::kLevelManagerCount; ++i)
    {
        m_LevelManagers[i] = kInstanceIDNone;
        const ClassID classID = GetManagerTable().GetClassID(ManagerTable::kFirstLevelManagerSlot + i);
        // This slot has no class, so its ID stays none.
        if (classID == -1)
            continue;
        for (const PostLoadQueue::Entry& entry : managers)
        {
            if (entry.classID != classID || !entry.object->IsDerivedFromClass(kClassIDLevelGameManager))
                continue;
            // The first manager of a class wins; each further one is logged and left out of the
            // slot.
            if (m_LevelManagers[i] == kInstanceIDNone)
                m_LevelManagers[i] = entry.instanceID;
            else
                ErrorString(EngineString("Multiple managers are loaded of type: ") + ClassRegistry::GetClassName(classID));
        }
        if (m_LevelManagers[i] == kInstanceIDNone)
            if (Object* created = ProduceLevelManager(classID))
                m_LevelManagers[i] = created->GetInstanceID();
    }
}

GameManager* Scene::GetLevelManager(int index) const
{
    return static_cast<GameManager*>(PPtrBase::Dereference(m_LevelManagers[index]));
}

void Scene::InstallLevelManagers()
{
    // Slots for which this scene has no manager are not written.
    for (int i = 0; i < ManagerTable::kLevelManagerCount; ++i)
        if (GameManager* manager = GetLevelManager(i))
            GetManagerTable().Set(ManagerTable::kFirstLevelManagerSlot + i, manager);
}

void Scene::DestroyLevelManagers()
{
    for (InstanceID& id : m_LevelManagers)
    {
        Object::DestroyAndFree(PPtrBase::Dereference(id));
        id = kInstanceIDNone;
    }
}

void Scene::AddRootTransform(Transform& transform)
{
    // A transform already in a list, even another scene's, stays there; RemoveRootTransform must
    // come first to move it.
    if (!transform.GetSceneRootNode().IsLinked())
        Add(transform.GetSceneRootNode());
}

void Scene::RemoveRootTransform(Transform& transform)
{
    transform.GetSceneRootNode().Unlink();
}

std::vector<Transform*> Scene::GetRoots() const
{
    // The result is a copy, so the caller may change the root list while walking it.
    std::vector<Transform*> transforms;
    roots.ForEach([&](const SceneRootNode& node) {
        transforms.push_back(node.owner);
        return true;
    });
    return transforms;
}

void Scene::DestroyRoots()
{
    // The first root is fetched anew each time, since destroying one object may change the list.
    // Unlinking before destroying ensures that the loop advances.
    while (SceneRootNode* first = First())
    {
        Transform& transform = *first->owner;
        RemoveRootTransform(transform);
        DestroyObjectImmediate(transform.GetGameObjectPtr(), kDestroyObjectSkipDependencyCheck);
    }
}

void Scene::DetachRoots()
{
    while (SceneRootNode* first = First())
        first->Unlink();
}

void Scene::TakeRootsOf(Scene& other)
{
    // Add must take the node out of the other list, or this would not end. AddRootTransform would
    // not do, as it skips linked nodes.
    while (SceneRootNode* first = other.First())
        Add(*first);
}
