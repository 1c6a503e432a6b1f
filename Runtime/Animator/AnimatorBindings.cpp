#include "Runtime/Animator/AnimatorBindings.h"

#include <string>

#include "Runtime/Animator/Animator.h"
#include "Runtime/Mono/ManagedWrapper.h"

namespace AnimatorBindings
{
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
    const std::string text = name.IsNull() ? std::string() : name.ToUtf8();
    animator->SetTriggerString(name.IsNull() ? nullptr : text.c_str());
}
}

namespace
{
const InternalCallRegistration kAnimatorInternalCalls[] = {
    { "QuorlEngine.Animator::StringToHash", Vaxo::BodyOf(&AnimatorBindings::StringToHash) },
    { "QuorlEngine.Animator::SetTriggerString", Vaxo::BodyOf(&AnimatorBindings::SetTriggerString) },
};
}

InternalCallModule AnimatorBindings::GetInternalCalls()
{
    return { "Animator", kAnimatorInternalCalls, sizeof(kAnimatorInternalCalls) / sizeof(kAnimatorInternalCalls[0]) };
}
