/*
 * Destroys the scene's game objects at once, working from a list of instance IDs rather than
 * pointers, because destroying one object may take others on the list with it. Roots go first,
 * then whatever is left, and sceneObjectsUnloaded is invoked before the elapsed time is printed.
 */
#include "Runtime/Player/UnloadCurrentSceneObjects.h"

#include <vector>

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Time/MonotonicClock.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Player/DestroyObjectImmediate.h"
#include "Runtime/Player/InitializeEngine.h"

namespace
{
GameObject* FindGameObject(InstanceID id)
{
    // An ID whose object is already gone gives null, which both passes below skip.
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
    // Catches objects the first pass skipped for having a parent and that still exist.
    for (InstanceID id : ids)
        if (GameObject* gameObject = FindGameObject(id))
            DestroyObjectImmediate(gameObject, kDestroyObjectSkipDependencyCheck);
    GlobalCallbacks::Get().sceneObjectsUnloaded.Invoke();
    PrintConsole("UnloadTime: %f ms\n", static_cast<float>(GetMonotonicSeconds() - start) * 1000.0f);
}
