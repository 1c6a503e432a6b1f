/*
 * Gives the engine two ways into managed code: advancing an enumerator by one step and calling an
 * instance method by name. Both check their arguments before using them, and both pass the outcome
 * back to the caller, one through a result address and one as an object.
 */
#include "ScriptingAPI/SetupCoroutine.h"

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoClassBuilder.h"
#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoCoreTypes.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoReflection.h"
#include "Platform/Vaxo/VaxoString.h"

namespace QuorlEngine
{
namespace
{
// InvokeMethod | Instance | Public | NonPublic
constexpr int32_t kInvokeMemberFlags = Vaxo::kVBindingInvokeMethod | Vaxo::kVBindingInstance | Vaxo::kVBindingPublic | Vaxo::kVBindingNonPublic;

const VMethod* EnumeratorMoveNext()
{
    // Looked up once and kept. It is the interface's method, so the virtual call has to find the
    // enumerator's own implementation.
    static const VMethod* const moveNext = Vaxo::FindMethod(VClassOf<VIEnumerator>::Get(), "MoveNext", 0);
    return moveNext;
}

[[noreturn]] void RaiseZeroResultAddress()
{
    auto* exception = static_cast<VArgumentException*>(Vaxo::NewCoreException("ArgumentException", "The result address of a coroutine step must not be zero."));
    exception->paramName = Vaxo::NewStringUtf8("returnValueAddress");
    Vaxo::Raise(exception);
}
}

void SetupCoroutine::InvokeMoveNext(VIEnumerator* enumerator, void* returnValueAddress)
{
    // Checked before the step, so a call that has nowhere to put its answer doesn't advance the
    // enumerator.
    if (returnValueAddress == nullptr)
        RaiseZeroResultAddress();
    VObject* self = reinterpret_cast<VObject*>(enumerator);
    Vaxo::CheckNotNull(self);
    const bool more = Vaxo::CallVirtual<bool>(self, EnumeratorMoveNext());
    *static_cast<uint8_t*>(returnValueAddress) = more ? 1 : 0;
}

VObject* SetupCoroutine::InvokeMember(VObject* target, VString* methodName, VObject* value)
{
    // Stays null for a null value, which means a call without arguments; a null can't be passed on
    // as an argument.
    VArray* arguments = nullptr;
    if (value != nullptr)
    {
        arguments = Vaxo::NewArray(VClassOf<VObject>::Get(), 1);
        Vaxo::ArrayAt<VObject*>(arguments, 0) = value;
    }
    Vaxo::CheckNotNull(target);
    Vaxo::CheckNotNull(methodName);
    // The search starts at the target's runtime class, not at a declared base type.
    return Vaxo::InvokeMethodByName(target->klass, Vaxo::StringToUtf8(methodName).c_str(), kInvokeMemberFlags, target, arguments);
}

void RegisterSetupCoroutineClass(const char* image)
{
    Vaxo::Class<SetupCoroutine>(image, "QuorlEngine", "SetupCoroutine")
        .Method<&SetupCoroutine::InvokeMoveNext>("InvokeMoveNext")
        .Method<&SetupCoroutine::InvokeMember>("InvokeMember");
}
}
