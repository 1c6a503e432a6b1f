/*
 * Looks the method up by name at every call, keeping no cache, and runs it with its exception
 * captured.
 */
#include "Runtime/Mono/StaticMethodInvocation.h"

#include "Platform/Vaxo/VaxoClasses.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
VClass* FindClassInLoadedImages(const char* nameSpace, const char* className)
{
    if (VClass* klass = Vaxo::FindClassInCoreLibrary(nameSpace, className))
        return klass;
    // The first image that has the class wins, even if that class turns out to lack the method.
    for (VImage* image : Vaxo::GetImages())
    {
        if (VClass* klass = Vaxo::FindClass(image, nameSpace, className))
            return klass;
    }
    return nullptr;
}
}

void InvokeStaticManagedMethod(const char* nameSpace, const char* className, const char* methodName)
{
    if (!Vaxo::IsRuntimeStarted())
        return;
    VClass* klass = FindClassInLoadedImages(nameSpace, className);
    VMethod* method = klass != nullptr ? Vaxo::FindMethod(klass, methodName, 0) : nullptr;
    // A missing class also ends here with a null method. Instance methods are turned away because
    // the call below supplies no object.
    if (method == nullptr || !method->IsStatic())
        return;
    ManagedObjectPtr exception = nullptr;
    InvokeManagedMethod(method, nullptr, nullptr, &exception);
    if (exception != nullptr)
        Vaxo::LogManagedException(exception);
}
