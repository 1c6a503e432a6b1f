/*
 * Exposes a few Animator methods to scripts: each function turns managed arguments into native
 * ones and forwards the call, leaving range checks and warnings to Animator. Instance calls first
 * resolve the managed object to its native animator and do nothing further when that yields null.
 * The table at the end pairs each function with its script-side name, and GetInternalCalls hands
 * that table out for registration.
 */
#include "Runtime/Animator/AnimatorBindings.h"

#include <string>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace AnimatorBindings
{
// Needs no animator, because the hash depends on the text alone. The temporary UTF-8 string lives
// until the call returns, which is long enough for its pointer.
int32_t StringToHash(ManagedStringArg name)
{
    if (name.IsNull())
        return 0;
    return Animator::StringToHash(name.ToUtf8().c_str());
}

void SetTriggerString(ManagedObjectPtr self, ManagedStringArg name)
{
    Animator* animator = GetNativeObjectOrThrow<Animator>(self);
    if (animator == nullptr)
        return;
    // The named local keeps the UTF-8 buffer alive while the native call hashes the name and
    // perhaps prints it in a warning. A null name is passed on as null, not as an empty string.
    const std::string text = name.IsNull() ? std::string() : name.ToUtf8();
    animator->SetTriggerString(name.IsNull() ? nullptr : text.c_str());
}

// The vector arrives by pointer and is dereferenced unchecked, so the caller must pass a valid
// one; the same holds for the rotation and look-at position calls.
void SetIKPosition(ManagedObjectPtr self, int32_t goal, const Vector3f* position)
{
    if (Animator* animator = GetNativeObjectOrThrow<Animator>(self))
        animator->SetIKPosition(goal, *position);
}

void SetIKRotation(ManagedObjectPtr self, int32_t goal, const Quaternionf* rotation)
{
    if (Animator* animator = GetNativeObjectOrThrow<Animator>(self))
        animator->SetIKRotation(goal, *rotation);
}

void SetIKPositionWeight(ManagedObjectPtr self, int32_t goal, float weight)
{
    if (Animator* animator = GetNativeObjectOrThrow<Animator>(self))
        animator->SetIKPositionWeight(goal, weight);
}

void SetIKRotationWeight(ManagedObjectPtr self, int32_t goal, float weight)
{
    if (Animator* animator = GetNativeObjectOrThrow<Animator>(self))
        animator->SetIKRotationWeight(goal, weight);
}

void SetLookAtPosition(ManagedObjectPtr self, const Vector3f* position)
{
    if (Animator* animator = GetNativeObjectOrThrow<Animator>(self))
        animator->SetLookAtPosition(*position);
}

void SetLookAtWeight(ManagedObjectPtr self, float weight, float bodyWeight, float headWeight, float eyesWeight, float clampWeight)
{
    if (Animator* animator = GetNativeObjectOrThrow<Animator>(self))
        animator->SetLookAtWeight(weight, bodyWeight, headWeight, eyesWeight, clampWeight);
}
}

namespace
{
// The text is the key for a script method, so it must match the script declaration exactly. The
// INTERNAL_CALL_ prefix marks the three entries whose struct argument is passed by pointer.
const InternalCallRegistration kAnimatorInternalCalls[] = {
    { "QuorlEngine.Animator::StringToHash", Vaxo::BodyOf(&AnimatorBindings::StringToHash) },
    { "QuorlEngine.Animator::SetTriggerString", Vaxo::BodyOf(&AnimatorBindings::SetTriggerString) },
    { "QuorlEngine.Animator::INTERNAL_CALL_SetIKPosition", Vaxo::BodyOf(&AnimatorBindings::SetIKPosition) },
    { "QuorlEngine.Animator::INTERNAL_CALL_SetIKRotation", Vaxo::BodyOf(&AnimatorBindings::SetIKRotation) },
    { "QuorlEngine.Animator::SetIKPositionWeight", Vaxo::BodyOf(&AnimatorBindings::SetIKPositionWeight) },
    { "QuorlEngine.Animator::SetIKRotationWeight", Vaxo::BodyOf(&AnimatorBindings::SetIKRotationWeight) },
    { "QuorlEngine.Animator::INTERNAL_CALL_SetLookAtPosition", Vaxo::BodyOf(&AnimatorBindings::SetLookAtPosition) },
    { "QuorlEngine.Animator::SetLookAtWeight", Vaxo::BodyOf(&AnimatorBindings::SetLookAtWeight) },
};
}

InternalCallModule AnimatorBindings::GetInternalCalls()
{
    // The count is computed from the array, so a new entry needs no second edit. The array has
    // static storage, so the returned pointer stays valid.
    return { "Animator", kAnimatorInternalCalls, sizeof(kAnimatorInternalCalls) / sizeof(kAnimatorInternalCalls[0]) };
}
