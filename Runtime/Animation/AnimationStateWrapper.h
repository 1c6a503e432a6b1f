#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

class AnimationState;

// The managed QuorlEngine.AnimationState: the header, then the native state (null once the state
// is gone, so that script calls on a stale wrapper fail in the bindings).
struct ManagedAnimationStateLayout : VObject
{
    AnimationState* nativeState;
};

// The state's wrapper, made on first request and kept, pinned, while the state lives; null for a
// null state or without the managed class.
ManagedObjectPtr GetAnimationStateWrapper(AnimationState* state);
// Unbinds and lets go of the state's wrapper.
void ReleaseAnimationStateWrapper(AnimationState& state);
