#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Animation/GenericBinding.h"
#include "Runtime/Kinemo/AnimationSet.h"
#include "Runtime/Animator/RuntimeAnimatorController.h"

namespace kinemo
{
struct ControllerConstant;
}

// A transform channel of the set: attribute 1 position, 2 rotation, 3 scale, 4 Euler rotation.
struct TransformBinding
{
    uint32_t path = 0;
    uint32_t attribute = 0;
};

// The distinct bindings of all clips of a controller (or of an animator's clip list), each with a
// slot of one value array, transform bindings that hold one constant in every clip set apart, and
// the evaluation's animation set with the per-clip index maps.
struct AnimationSetBindings
{
    uint64_t floatCount = 0;
    GenericBinding* floatBindings = nullptr;
    uint64_t referenceCount = 0;
    GenericBinding* referenceBindings = nullptr;
    // Animated transform bindings come first.
    uint64_t animatedTransformCount = 0;
    uint64_t transformCount = 0;
    TransformBinding* transformBindings = nullptr;
    // The constants of the constant transform bindings in their order: 3 floats per position,
    // scale and Euler rotation, 4 per rotation.
    uint64_t constantCount = 0;
    float* constantValues = nullptr;
    kinemo::AnimationSet* animationSet = nullptr;
};

// The curves a binding takes in its clip: 4 for a rotation, 3 for a position, scale or Euler
// rotation, 1 for anything else.
uint32_t CountBindingCurves(const GenericBinding& binding);
// Whether the binding drives a muscle (the muscle pipeline reads those itself).
bool IsMuscleBinding(const GenericBinding& binding);

// clips may hold nulls; they and clips without a muscle clip contribute nothing. Null when no
// memory is left.
AnimationSetBindings* BuildAnimationSetBindings(AnimationClip* const* clips, size_t clipCount, uint32_t layerCount,
                                                const kinemo::ValueArrayConstant* parameters, kinemo::memory::Allocator& allocator);
// With the controller's layers, parameters and layer masks; null without a constant.
AnimationSetBindings* BuildControllerSetBindings(const kinemo::ControllerConstant* constant, const AnimationClipList& clips,
                                                 kinemo::memory::Allocator& allocator);
AnimationSetBindings* BuildClipSetBindings(AnimationClip* const* clips, size_t clipCount, kinemo::memory::Allocator& allocator);
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinemo::memory::Allocator& allocator);
