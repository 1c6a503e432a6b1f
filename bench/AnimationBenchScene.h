/*
 * Prepares the engine for benchmarks that bind or play animation on hierarchies made in code.
 * StartAnimationClasses comes first, as BindingScene's constructor shows; Produce and MakeNode
 * rely on it and do not call it. Objects made here are not tracked, so the caller destroys them,
 * as BindingScene does through its root's game object.
 */
#pragma once
// What the animation benchmarks share: the engine classes they need, registered once, and
// hierarchies of named transforms.
#include <string>

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/RegisterAnimatorClasses.h"
#include "Runtime/Animator/Director/DirectorManager.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/Behaviour/RegisterBehaviourClasses.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Mono/RegisterMonoClasses.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"

namespace animationbench
{
// The object, animation (legacy and animator, with the Animator's controller and avatar assets),
// shader and mesh classes, and the director that plays animators.
inline void StartAnimationClasses()
{
    static const bool started = [] {
        RunInitCallbacks();
        // Created only when absent, so a table that is already there is kept.
        if (!FastPropertyNameTable::Exists())
            FastPropertyNameTable::Create();
        RegisterObjectClasses();
        RegisterMonoClasses();
        RegisterAnimationClasses();
        RegisterAnimatorClasses();
        RegisterLegacyAnimationClasses();
        RegisterBehaviourClasses();
        RegisterShaderClasses();
        RegisterMeshComponentClasses();
        // These two classes are queued one by one beside the group registrations, and like them
        // must be in before InitializeAllClasses.
        QueueClassRegistrationOf<DirectorPlayer>();
        ClassRegistry::QueueClassRegistration(Animator::kClassID, &Animator::InitClassRecord, &Animator::InitializeClass, nullptr, nullptr);
        ClassRegistry::InitializeAllClasses();
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
        // Comes last, once the classes are initialized and the message table is built.
        DirectorManager::Create();
        return true;
    }();
    (void)started;
}

// T must supply kClassID; the cast is unchecked, so that ID has to name T itself or a class
// derived from it.
template<class T>
T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

// The name becomes one step of a lookup path: a node "d1" under "b0" under the root is found from
// the root as "b0/d1".
inline Transform& MakeNode(const std::string& name, Transform* parent)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->SetName(name.c_str());
    auto* transform = Produce<Transform>();
    gameObject->AddComponentInternal(transform);
    if (parent != nullptr)
        transform->SetParent(parent, false);
    return *transform;
}
}
