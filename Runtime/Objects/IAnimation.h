#pragma once
#include <cstdint>

class Animator;
class IAnimationBinding;
struct JobSetHandle;

// The animation module as the core and the other subsystems see it (GetKinemoAnimationModule
// answers null when animation is not part of the build).
class IAnimation
{
public:
    // The avatar skeleton node of each bone path hash of a skinned mesh driven by an animator with
    // a flattened hierarchy; false when the bones cannot be mapped.
    virtual bool MapBonesToSkeleton(const Animator& animator, const uint32_t* boneHashes, int32_t count, uint16_t* nodes) = 0;
    // Makes a kind of animatable property of a class known to the curve binders.
    virtual void RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding) = 0;
    // The fence other systems' work on the animator's output chains behind.
    virtual JobSetHandle* GetAnimatorJobFence(Animator& animator) = 0;

    virtual ~IAnimation() = default;
};
