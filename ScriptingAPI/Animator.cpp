#include "ScriptingAPI/Animator.h"

#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoInternalCalls.h"

namespace QuorlEngine
{
namespace
{
Vaxo::InternalCall<int32_t (*)(VString*)> s_AnimatorStringToHash("QuorlEngine.Animator::StringToHash(System.String)");
Vaxo::InternalCall<void (*)(Animator*, VString*)> s_AnimatorSetTriggerString("QuorlEngine.Animator::SetTriggerString(System.String)");
}

int32_t Animator::StringToHash(VString* name) { return s_AnimatorStringToHash.Get()(name); }
void Animator::SetTriggerString(VString* name) { s_AnimatorSetTriggerString.Get()(this, name); }

void RegisterAnimatorClasses(const char* image)
{
    Vaxo::Class<Animator, Behaviour>(image, "QuorlEngine", "Animator")
        .Method<&Animator::StringToHash>("StringToHash")
        .Method<&Animator::SetTrigger>("SetTrigger")
        .Method<&Animator::SetTriggerString>("SetTriggerString");
}
}
