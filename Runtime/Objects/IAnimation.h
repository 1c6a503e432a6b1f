#pragma once
#include <cstdint>

namespace Quorl
{
class Component;
}
using Component = Quorl::Component;
class IAnimationBinding;
class Matrix4x4f;
class SharedMeshData;
struct JobSetHandle;

// One skinned mesh's skinning matrices of a frame, read from the skeleton of an animator whose
// hierarchy was flattened (its bones are nodes of the avatar skeleton, not transforms). The
// renderer makes it under the temporary job label; the module's job function fills the output,
// then frees the record and releases the mesh data's reference.
struct AnimatorSkinningJob
{
    // The Animator component.
    Component* animator = nullptr;
    const uint16_t* boneNodes = nullptr;
    int32_t rootNode = 0;
    int32_t boneCount = 0;
    // Holds the bind poses; null when they are not applied.
    SharedMeshData* meshData = nullptr;
    // The bones' global matrices as they are, without the root's frame or the bind poses.
    bool useGlobalMatrices = false;
    Matrix4x4f* output = nullptr;
};

// The animation module as the core and the other subsystems see it (GetKinemoAnimationModule
// answers null when animation is not part of the build).
class IAnimation
{
public:
    // The avatar skeleton node of each bone path hash of a skinned mesh driven by an animator with
    // a flattened hierarchy; false when the bones cannot be mapped.
    virtual bool MapBonesToSkeleton(const Component& animator, const uint32_t* boneHashes, int32_t count, uint16_t* nodes) = 0;
    // Makes a kind of animatable property of a class known to the curve binders.
    virtual void RegisterPropertyBinding(int classID, int customKind, IAnimationBinding* binding) = 0;
    // The fence other systems' work on the animator's output chains behind.
    virtual JobSetHandle* GetAnimatorJobFence(Component& animator) = 0;

    virtual ~IAnimation() = default;
};
