#include "Runtime/Mono/Bindings/ObjectBindings.h"
#include "Runtime/Mono/Bindings/UnhandledExceptionBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

namespace
{
template<class Fn>
constexpr const void* Body(Fn* function)
{
    return reinterpret_cast<const void*>(function);
}

// By managed class, classes in alphabetical order of their full names. Each binding issue adds
// its class's rows here.
const InternalCallRegistration kCoreInternalCalls[] = {
    { "QuorlEngine.Object::DoesObjectWithInstanceIDExist", Body(&ObjectBindings::DoesObjectWithInstanceIDExist) },
    { "QuorlEngine.Object::EnsureRunningOnMainThread", Body(&ObjectBindings::EnsureRunningOnMainThread) },
    { "QuorlEngine.Object::GetOffsetOfInstanceIDInCPlusPlusObject", Body(&ObjectBindings::GetOffsetOfInstanceIDInCPlusPlusObject) },
    { "QuorlEngine.Object::ToString", Body(&ObjectBindings::ToString) },
    { "QuorlEngine.Object::get_hideFlags", Body(&ObjectBindings::GetHideFlags) },
    { "QuorlEngine.Object::get_name", Body(&ObjectBindings::GetName) },
    { "QuorlEngine.Object::set_hideFlags", Body(&ObjectBindings::SetHideFlags) },
    { "QuorlEngine.Object::set_name", Body(&ObjectBindings::SetName) },
    { "QuorlEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler", Body(&UnhandledExceptionBindings::NativeUnhandledExceptionHandler) },
};
}

InternalCallModule GetCoreInternalCalls()
{
    return { "Core", kCoreInternalCalls, sizeof(kCoreInternalCalls) / sizeof(kCoreInternalCalls[0]) };
}
