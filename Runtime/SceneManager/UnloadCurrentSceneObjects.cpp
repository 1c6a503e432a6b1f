/*
 * Takes a snapshot of InstanceIDs, then destroys the objects in two passes: parentless ones first,
 * then whatever is still alive. IDs are kept instead of pointers because destroying one object can
 * take others on the list with it. Each ID is therefore looked up again right before use. The
 * sceneObjectsUnloaded listeners run after both passes.
 */
#include "Runtime/SceneManager/UnloadCurrentSceneObjects.h"

#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Objects/Services/DestroyObjectImmediate.h"

namespace
{
constexpr int kHideFlagNotInScene = 4;

// The InstanceIDs of every live game object that was not loaded from a file and is not hidden
// from the scene (hide flag value 4).
void CollectSceneGameObjectIDs(std::vector<InstanceID>& out)
{
    std::vector<Object*> gameObjects;
    Object::FindAllObjectsOfClass(kClassIDGameObject, gameObjects, false);
    for (const Object* object : gameObjects)
    {
        // The hide flags are tested as a bit mask: 5 (4 | 1) keeps an object out of the list,
        // while 3 does not.
        if (!object->IsPersistent() && (object->GetHideFlags() & kHideFlagNotInScene) == 0)
            out.push_back(object->GetInstanceID());
    }
}

GameObject* FindGameObject(InstanceID id)
{
    Object* object = GetInstanceIDMap().Find(id);
    return object != nullptr && object->IsDerivedFromClass(kClassIDGameObject) ? static_cast<GameObject*>(object) : nullptr;
}
}

void UnloadCurrentSceneObjects()
{
    // The engine's clock, which a run that must repeat steps only between frames.
    const double start = GetMonotonicSeconds();
    std::vector<InstanceID> ids;
    CollectSceneGameObjectIDs(ids);
    for (InstanceID id : ids)
    {
        GameObject* gameObject = FindGameObject(id);
        if (gameObject != nullptr && GetParentGameObjectOf(gameObject->FindTransformComponent()) == nullptr)
            DestroyObjectImmediate(gameObject, kDestroyObjectSkipDependencyCheck);
    }
    // Catches objects the first pass skipped because they had a parent, such as the child of an
    // object that is itself not on the list.
    for (InstanceID id : ids)
        if (GameObject* gameObject = FindGameObject(id))
            DestroyObjectImmediate(gameObject, kDestroyObjectSkipDependencyCheck);
    GlobalCallbacks::Get().sceneObjectsUnloaded.Invoke();
    PrintConsoleVerbose("UnloadTime: %f ms\n", static_cast<float>(GetMonotonicSeconds() - start) * 1000.0f);
}
