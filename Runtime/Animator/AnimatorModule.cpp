/*
 * Passes the internal call tables of three binding groups to the scripting registration in a
 * single call: playables, then animators, then animation components.
 */
#include "Runtime/Animator/AnimatorModule.h"

#include "Runtime/Animator/AnimationComponentBindings.h"
#include "Runtime/Animator/AnimatorBindings.h"
#include "Runtime/Animator/Director/PlayableBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

void RegisterAnimatorModule()
{
    AddInternalCallModules({
        PlayableBindings::GetInternalCalls(),
        AnimatorBindings::GetInternalCalls(),
        AnimationComponentBindings::GetInternalCalls(),
    });
}
