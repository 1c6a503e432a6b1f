#pragma once
#include <cstdint>

#include "Platform/Vaxo/VaxoString.h"
#include "ScriptingAPI/Behaviour.h"
#include "ScriptingAPI/ScriptValueTypes.h"

namespace QuorlEngine
{
// The limb a humanoid's IK goal moves.
enum class AvatarIKGoal : int32_t
{
    LeftFoot = 0,
    RightFoot = 1,
    LeftHand = 2,
    RightHand = 3,
};

// QuorlEngine.Animator: plays an animator controller; scripts set its triggers by name and, from
// OnAnimatorIK, a humanoid's IK goals and look-at target (world space, weights from 0 to 1).
struct Animator : Behaviour
{
    static int32_t StringToHash(VString* name);
    void SetTrigger(VString* name) { SetTriggerString(name); }
    void SetTriggerString(VString* name);

    void SetIKPosition(AvatarIKGoal goal, Vector3 goalPosition);
    void SetIKRotation(AvatarIKGoal goal, Quaternion goalRotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float value);
    void SetIKRotationWeight(AvatarIKGoal goal, float value);
    void SetLookAtPosition(Vector3 lookAtPosition);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f, float clampWeight = 0.5f);
};

void RegisterAnimatorClasses(const char* image);
}
