#pragma once
#include <cstdint>

#include "ScriptingAPI/AnimationClasses.h"
#include "ScriptingAPI/Animator.h"
#include "ScriptingAPI/Experimental/Director/AnimationPlayable.h"
#include "ScriptingAPI/ScriptableObject.h"

namespace QuorlEngine
{
// QuorlEngine.StateMachineBehaviour: the base of scripts that animator states and state machines
// run. Its fourteen handlers of the animator's messages do nothing; scripts override the ones they
// need, each in the plain form or with the controller playable that sent the message last.
struct StateMachineBehaviour : ScriptableObject
{
    using ControllerPlayable = Experimental::Director::AnimatorControllerPlayable;

    void OnStateEnter(Animator*, AnimatorStateInfo, int32_t) {}
    void OnStateEnter(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    void OnStateUpdate(Animator*, AnimatorStateInfo, int32_t) {}
    void OnStateUpdate(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    void OnStateExit(Animator*, AnimatorStateInfo, int32_t) {}
    void OnStateExit(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    void OnStateMove(Animator*, AnimatorStateInfo, int32_t) {}
    void OnStateMove(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    void OnStateIK(Animator*, AnimatorStateInfo, int32_t) {}
    void OnStateIK(Animator*, AnimatorStateInfo, int32_t, ControllerPlayable) {}
    void OnStateMachineEnter(Animator*, int32_t) {}
    void OnStateMachineEnter(Animator*, int32_t, ControllerPlayable) {}
    void OnStateMachineExit(Animator*, int32_t) {}
    void OnStateMachineExit(Animator*, int32_t, ControllerPlayable) {}
};

void RegisterStateMachineBehaviourClass(const char* image);
}
