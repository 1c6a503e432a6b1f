#pragma once
#include "Runtime/Objects/IAnimation.h"

// The animation module object: the other subsystems register their animatable property kinds
// through it, and skinned meshes of flattened hierarchies reach their animator's skeleton.
class KinemoAnimation : public IAnimation
{
public:
    bool MapBonesToSkeleton(const Component& animator, const uint32_t* boneHashes, int32_t count, uint16_t* nodes) override;
    void RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding) override;
    JobSetHandle* GetAnimatorJobFence(Component& animator) override;
};

// Module start: fills the skinned mesh renderer's animator skinning job slot and puts a
// KinemoAnimation into the module registry. Module stop undoes both.
void InitializeAnimationModule();
void CleanupAnimationModule();

// Adds the module's start (engine initialisation) and stop (engine cleanup) to the module
// lifecycle callbacks.
void RegisterAnimationModule();
