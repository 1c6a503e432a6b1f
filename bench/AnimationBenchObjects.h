/*
 * Builds engine objects straight from code, with no scene file to load. StartEngineClasses has to
 * run first, because Produce and MakeNode create objects by class ID and do not start the classes
 * themselves. MakeNode then links each new transform to its parent, so repeated calls grow a
 * hierarchy.
 */
#pragma once
// What the animation benchmarks share: the engine's object classes started once per program and
// game objects with transforms made from code.
#include <string>

#include "Runtime/Animation/RegisterAnimationClasses.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Meshes/RegisterMeshClasses.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/ObjectClassDefinition.h"
#include "Runtime/Objects/RegisterObjectClasses.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/RegisterShaderClasses.h"

namespace animbench
{
inline void StartEngineClasses()
{
    // The initializer of a local static runs once even if several threads arrive together, so
    // later calls cost only a check.
    static const bool started = [] {
        RunInitCallbacks();
        if (!FastPropertyNameTable::Exists())
            FastPropertyNameTable::Create();
        RegisterObjectClasses();
        RegisterAnimationClasses();
        RegisterLegacyAnimationClasses();
        RegisterShaderClasses();
        RegisterMeshComponentClasses();
        ClassRegistry::InitializeAllClasses();
        // The table exists before the static initializers run and is built only after they have
        // finished.
        CreateMessageDispatchTable();
        ClassRegistry::CallStaticInitializers();
        BuildMessageDispatchTable();
        return true;
    }();
    (void)started;
}

template<class T>
T* Produce()
{
    return static_cast<T*>(Object::Produce(T::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
}

inline Transform& MakeNode(const std::string& name, Transform* parent)
{
    auto* gameObject = Produce<GameObject>();
    gameObject->SetName(name.c_str());
    auto* transform = Produce<Transform>();
    gameObject->AddComponentInternal(transform);
    // A null parent leaves the node as the root of a new hierarchy.
    if (parent != nullptr)
        transform->SetParent(parent, false);
    return *transform;
}
}
