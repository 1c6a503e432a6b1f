/*
 * Connects the animation module to the rest of the engine. Registration only stores callbacks; the
 * initialize callback then installs the skinning job and publishes the module object, and cleanup
 * takes both away again. The module's methods are thin forwards that turn a general Component into
 * an Animator.
 */
#include "Runtime/Animator/KinemoAnimation.h"

#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animator/Animator.h"
#include "Runtime/Animator/AnimatorSkinning.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Objects/ModuleInterfaces.h"

namespace
{
// Adapts the typed job to a function taking void*; the record must really be an
// AnimatorSkinningJob.
void RunAnimatorSkinningJobRecord(void* record)
{
    RunAnimatorSkinningJob(static_cast<AnimatorSkinningJob*>(record));
}

void SecondInitializeAnimationModule()
{
}
}

bool KinemoAnimation::MapBonesToSkeleton(const Component& animator, const uint32_t* boneHashes, int32_t count, uint16_t* nodes)
{
    // The leading :: selects the free function, as the plain name would find this method. The cast
    // is unchecked, so the component has to be an Animator.
    return ::MapBonesToSkeleton(static_cast<const Animator&>(animator), boneHashes, count, nodes);
}

void KinemoAnimation::RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding)
{
    AnimationBindingCache::Get()->RegisterCustomBinding(classID, customKind, binding);
}

JobSetHandle* KinemoAnimation::GetAnimatorJobFence(Component& animator)
{
    return &static_cast<Animator&>(animator).GetJobFence();
}

void InitializeAnimationModule()
{
    SkinnedMeshRenderer::SetAnimatorSkinningJob(&RunAnimatorSkinningJobRecord);
    SetKinemoAnimationModule(QUORL_NEW(KinemoAnimation, kMemAnimation));
}

void CleanupAnimationModule()
{
    // The hook is cleared before the module is deleted, so no skinning job is handed out through
    // it from then on.
    SkinnedMeshRenderer::SetAnimatorSkinningJob(nullptr);
    // The getter's result is cast back so that the delete works on the concrete type created in
    // InitializeAnimationModule.
    QUORL_DELETE(static_cast<KinemoAnimation*>(GetKinemoAnimationModule()), kMemAnimation);
    SetKinemoAnimationModule(nullptr);
}

void RegisterAnimationModule()
{
    ModuleLifecycleCallbacks& callbacks = ModuleLifecycleCallbacks::Get();
    callbacks.initialize.Register(&InitializeAnimationModule);
    callbacks.secondInitialize.Register(&SecondInitializeAnimationModule);
    callbacks.cleanup.Register(&CleanupAnimationModule);
}
