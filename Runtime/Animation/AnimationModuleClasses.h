#pragma once
#include "Runtime/Mono/ScriptingTypes.h"

// The managed classes the animation module makes objects of, found by name in "QuorlEngine.dll" on
// first need and found again whenever the scripting layer rebuilds its class caches. An absent
// class is null; the ones native code cannot do without are reported when missing.
struct alignas(16) AnimationModuleClasses
{
    ManagedClassPtr animationEvent = nullptr;
    ManagedClassPtr animationState = nullptr;
    ManagedClassPtr animator = nullptr;
    ManagedClassPtr animatorClipInfo = nullptr;
    ManagedClassPtr animatorStateInfo = nullptr;
    ManagedClassPtr animatorTransitionInfo = nullptr;
    ManagedClassPtr animationClipPlayable = nullptr;
    ManagedClassPtr animationLayerMixerPlayable = nullptr;
    ManagedClassPtr animationMixerPlayable = nullptr;
    ManagedClassPtr animationPlayable = nullptr;
    ManagedClassPtr animatorControllerPlayable = nullptr;
    ManagedClassPtr customAnimationPlayable = nullptr;
    ManagedClassPtr humanBone = nullptr;
    ManagedClassPtr skeletonBone = nullptr;
};
static_assert(sizeof(AnimationModuleClasses) == 14 * sizeof(ManagedClassPtr));

// The table, built on first use.
const AnimationModuleClasses& GetAnimationModuleClasses();
// Fills a new table from the images loaded now.
void BuildAnimationModuleClasses();
// Frees the table; the next use builds it again.
void ClearAnimationModuleClasses();
