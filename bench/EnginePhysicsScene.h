/*
 * Setup has to come before the first object, because Make and MakeBox produce objects by class ID
 * and so rely on the registered classes. MakeBox returns a plain reference and keeps no list, so
 * what it makes is later found again by class and destroyed through DestroyAllOfClass. The only
 * state held here is the flag that setup has run.
 */
#pragma once
// The engine side of the physics benchmarks: the classes registered once, game objects with box
// colliders made through the object system, and everything of a class destroyed afterwards.
#include <vector>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Physics/BoxCollider.h"
#include "Runtime/Physics/RegisterPhysicsClasses.h"
#include "Runtime/Physics/Rigidbody.h"
#include "Runtime/Player/Startup/RegisterPlayerClasses.h"

namespace EnginePhysicsScene
{
inline void SetUpEngineOnce()
{
    // The static is initialised on the first call only, so repeated calls register nothing twice.
    static const bool done = [] {
        RegisterPlayerClasses();
        RegisterPhysicsComponentClasses();
        RegisterObjectClasses();
        RegisterMonoClasses();
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
        return true;
    }();
    (void)done;
}

template<class T>
T* Make()
{
    // The cast is unchecked; it holds because the class ID comes from T itself.
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

inline GameObject& MakeBox(const Vector3f& position, const Vector3f& size, bool dynamic, const Quaternionf& rotation = Quaternionf::Identity())
{
    GameObject& gameObject = *Make<GameObject>();
    Transform& transform = *Make<Transform>();
    gameObject.AddComponentInternal(&transform);
    transform.SetWorldPositionAndRotation(position, rotation);
    BoxCollider& collider = *Make<BoxCollider>();
    gameObject.AddComponentInternal(&collider);
    collider.SetSize(size);
    if (dynamic)
        gameObject.AddComponentInternal(Make<Rigidbody>());
    // Activation comes last, when the pose, collider size and optional rigidbody are already in
    // place.
    gameObject.Activate();
    return gameObject;
}

inline void DestroyAllOfClass(ClassID classID)
{
    // The list is complete before the first destruction, so the loop walks its own vector.
    std::vector<Object*> objects;
    Object::FindAllObjectsOfClass(classID, objects, false);
    for (Object* object : objects)
        Object::DestroyAndFree(object);
}
}
