/*
 * Ties a native AnimationState to a single managed wrapper, using a GC handle kept in the state
 * and a back pointer kept in the wrapper. Get reuses or creates the pair, and Release cuts both
 * links.
 */
#include "Runtime/Animation/AnimationStateWrapper.h"

#include "Runtime/Animation/AnimationState.h"
#include "Runtime/Animation/AnimationModuleClasses.h"
#include "Runtime/Mono/ScriptingGlue.h"

ManagedObjectPtr GetAnimationStateWrapper(AnimationState* state)
{
    if (state == nullptr)
        return nullptr;
    if (state->GetScriptWrapperHandle() != 0)
    {
        if (ManagedObjectPtr alive = GetGCHandleTarget(state->GetScriptWrapperHandle()))
            return alive;
        // The handle no longer leads to an object, so it is freed before a new wrapper takes its
        // place.
        FreeGCHandle(state->GetScriptWrapperHandle());
        state->SetScriptWrapperHandle(0);
    }
    ManagedClassPtr klass = GetAnimationModuleClasses().animationState;
    ManagedObjectPtr wrapper = klass != nullptr ? NewManagedObject(klass) : nullptr;
    // The stored handle is still 0 here, so a later request tries again.
    if (wrapper == nullptr)
        return nullptr;
    state->SetScriptWrapperHandle(NewPinnedGCHandle(wrapper));
    static_cast<ManagedAnimationStateLayout*>(wrapper)->nativeState = state;
    return wrapper;
}

void ReleaseAnimationStateWrapper(AnimationState& state)
{
    if (state.GetScriptWrapperHandle() == 0)
        return;
    // Scripts may still hold the wrapper, so its pointer is cleared while the handle can still
    // find it.
    if (ManagedObjectPtr wrapper = GetGCHandleTarget(state.GetScriptWrapperHandle()))
        static_cast<ManagedAnimationStateLayout*>(wrapper)->nativeState = nullptr;
    FreeGCHandle(state.GetScriptWrapperHandle());
    state.SetScriptWrapperHandle(0);
}
