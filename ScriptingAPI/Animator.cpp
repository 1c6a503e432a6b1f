/*
 * Passes script calls on the animator to the engine's internal calls and registers the enum and
 * the class with the scripting runtime. The methods hand their arguments straight to the matching
 * handle and add no range check, null test or state of their own. SetTrigger takes one step more:
 * it is inline in the header and goes through SetTriggerString.
 */
#include "ScriptingAPI/Animator.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
// A static managed method: the function takes the string alone, without the Animator that comes
// first in the calls after it.
Vaxo::InternalCall<int32_t (*)(VString*)> s_AnimatorStringToHash("QuorlEngine.Animator::StringToHash(System.String)");
Vaxo::InternalCall<void (*)(Animator*, VString*)> s_AnimatorSetTriggerString("QuorlEngine.Animator::SetTriggerString(System.String)");
// The INTERNAL_CALL_ forms take their struct by reference (Vector3& here), so the C++ type has a
// pointer. Their signature also names the Animator, which the plain instance calls leave out.
Vaxo::InternalCall<void (*)(Animator*, AvatarIKGoal, Vector3*)> s_SetIKPosition(
    "QuorlEngine.Animator::INTERNAL_CALL_SetIKPosition(QuorlEngine.Animator,QuorlEngine.AvatarIKGoal,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Animator*, AvatarIKGoal, Quaternion*)> s_SetIKRotation(
    "QuorlEngine.Animator::INTERNAL_CALL_SetIKRotation(QuorlEngine.Animator,QuorlEngine.AvatarIKGoal,QuorlEngine.Quaternion&)");
Vaxo::InternalCall<void (*)(Animator*, AvatarIKGoal, float)> s_SetIKPositionWeight(
    "QuorlEngine.Animator::SetIKPositionWeight(QuorlEngine.AvatarIKGoal,System.Single)");
Vaxo::InternalCall<void (*)(Animator*, AvatarIKGoal, float)> s_SetIKRotationWeight(
    "QuorlEngine.Animator::SetIKRotationWeight(QuorlEngine.AvatarIKGoal,System.Single)");
Vaxo::InternalCall<void (*)(Animator*, Vector3*)> s_SetLookAtPosition(
    "QuorlEngine.Animator::INTERNAL_CALL_SetLookAtPosition(QuorlEngine.Animator,QuorlEngine.Vector3&)");
Vaxo::InternalCall<void (*)(Animator*, float, float, float, float, float)> s_SetLookAtWeight(
    "QuorlEngine.Animator::SetLookAtWeight(System.Single,System.Single,System.Single,System.Single,System.Single)");
}

int32_t Animator::StringToHash(VString* name) { return s_AnimatorStringToHash.Get()(name); }
void Animator::SetTriggerString(VString* name) { s_AnimatorSetTriggerString.Get()(this, name); }
// goalPosition is this call's own copy, so the pointer given to the engine is good only until the
// method returns.
void Animator::SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition) { s_SetIKPosition.Get()(this, goal, &goalPosition); }
void Animator::SetIKRotation(AvatarIKGoal goal, Quaternion goalRotation) { s_SetIKRotation.Get()(this, goal, &goalRotation); }
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float value) { s_SetIKPositionWeight.Get()(this, goal, value); }
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float value) { s_SetIKRotationWeight.Get()(this, goal, value); }
void Animator::SetLookAtPosition(Vector3 lookAtPosition) { s_SetLookAtPosition.Get()(this, &lookAtPosition); }
// Five floats in a row: a swapped pair still compiles, so keep the order. With the header's
// defaults, SetLookAtWeight(0.8f) sends 0.8, 0, 1, 0, 0.5.
void Animator::SetLookAtWeight(float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    s_SetLookAtWeight.Get()(this, weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}

void RegisterAnimatorClasses(const char* image)
{
    Vaxo::Enum<AvatarIKGoal>(image, "QuorlEngine", "AvatarIKGoal")
        .Value("LeftFoot", AvatarIKGoal::LeftFoot).Value("RightFoot", AvatarIKGoal::RightFoot)
        .Value("LeftHand", AvatarIKGoal::LeftHand).Value("RightHand", AvatarIKGoal::RightHand);
    // Behaviour is named as the base class. SetLookAtWeight is registered with all five
    // parameters, as default arguments are not part of a C++ function's type.
    Vaxo::Class<Animator, Behaviour>(image, "QuorlEngine", "Animator")
        .Method<&Animator::StringToHash>("StringToHash")
        .Method<&Animator::SetTrigger>("SetTrigger")
        .Method<&Animator::SetTriggerString>("SetTriggerString")
        .Method<&Animator::SetIKPosition>("SetIKPosition")
        .Method<&Animator::SetIKRotation>("SetIKRotation")
        .Method<&Animator::SetIKPositionWeight>("SetIKPositionWeight")
        .Method<&Animator::SetIKRotationWeight>("SetIKRotationWeight")
        .Method<&Animator::SetLookAtPosition>("SetLookAtPosition")
        .Method<&Animator::SetLookAtWeight>("SetLookAtWeight");
}
}
