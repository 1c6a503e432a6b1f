#include "Runtime/Mono/Bindings/ObjectBindings.h"
#include "Runtime/Mono/Bindings/UnhandledExceptionBindings.h"
#include "Runtime/Mono/InternalCallRegistration.h"

namespace
{
// By managed class, classes in alphabetical order of their full names. Each binding issue adds
// its class's rows here.
const InternalCallRegistration kCoreInternalCalls[] = {
    { "QuorlEngine.Object::DoesObjectWithInstanceIDExist", Vaxo::BodyOf(&ObjectBindings::DoesObjectWithInstanceIDExist) },
    { "QuorlEngine.Object::EnsureRunningOnMainThread", Vaxo::BodyOf(&ObjectBindings::EnsureRunningOnMainThread) },
    { "QuorlEngine.Object::GetOffsetOfInstanceIDInCPlusPlusObject", Vaxo::BodyOf(&ObjectBindings::GetOffsetOfInstanceIDInCPlusPlusObject) },
    { "QuorlEngine.Object::ToString", Vaxo::BodyOf(&ObjectBindings::ToString) },
    { "QuorlEngine.Object::get_hideFlags", Vaxo::BodyOf(&ObjectBindings::GetHideFlags) },
    { "QuorlEngine.Object::get_name", Vaxo::BodyOf(&ObjectBindings::GetName) },
    { "QuorlEngine.Object::set_hideFlags", Vaxo::BodyOf(&ObjectBindings::SetHideFlags) },
    { "QuorlEngine.Object::set_name", Vaxo::BodyOf(&ObjectBindings::SetName) },
    { "QuorlEngine.UnhandledExceptionHandler::NativeUnhandledExceptionHandler", Vaxo::BodyOf(&UnhandledExceptionBindings::NativeUnhandledExceptionHandler) },
};
}

InternalCallModule GetCoreInternalCalls()
{
    return { "Core", kCoreInternalCalls, sizeof(kCoreInternalCalls) / sizeof(kCoreInternalCalls[0]) };
}
