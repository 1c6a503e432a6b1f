/*
 * Creates the animation module object at engine initialisation, publishes it through the module
 * interface and deletes it at cleanup. Property bindings registered on the object go straight to
 * the AnimationBindingCache, so the module keeps no state of its own.
 */
#include "Runtime/Animation/KinemoAnimation.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
void CreateAnimationModule()
{
    SetKinemoAnimationModule(QUORL_NEW(KinemoAnimation, kMemAnimation));
}

void SecondInitializeAnimationModule()
{
}

void DestroyAnimationModule()
{
    QUORL_DELETE(static_cast<KinemoAnimation*>(GetKinemoAnimationModule()), kMemAnimation);
    // Cleared after the deletion, so that the interface does not hand out a dangling pointer.
    SetKinemoAnimationModule(nullptr);
}
}

void KinemoAnimation::RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding)
{
    // The cache pointer is used without a check, so the cache must exist before the first
    // registration.
    AnimationBindingCache::Get()->RegisterCustomBinding(classID, customKind, binding);
}

void RegisterAnimationModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&CreateAnimationModule);
    callbacks.secondInitialize.Register(&SecondInitializeAnimationModule);
    callbacks.cleanup.Register(&DestroyAnimationModule);
}
