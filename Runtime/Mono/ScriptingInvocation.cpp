/*
 * Runs managed methods for native callers and settles what becomes of the exceptions they throw.
 * Each call is checked for a method and enough arguments, goes into Vaxo::Invoke, and gives null
 * if an exception came back. Invocation objects funnel through InvokeWith, where logging and
 * reporting can be switched off one by one; InvokeWithoutArguments has both fixed on. Direct calls
 * bypass this path, and their exceptions are led back to it from the caller's catch block.
 */
#include "Runtime/Mono/ScriptingInvocation.h"

#include "Platform/Vaxo/VaxoObjectOps.h"
#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ManagedWrapper.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingLookup.h"

ManagedObjectPtr ScriptingInvocationNoArgs::Invoke(ManagedObjectPtr* exception)
{
    return InvokeWith(nullptr, 0, exception);
}

ManagedObjectPtr ScriptingInvocationNoArgs::Invoke()
{
    // The exception ends in a local, so callers of this overload read lastException instead. The
    // call below is virtual: a ScriptingInvocation passes its arguments through here too.
    ManagedObjectPtr exception = nullptr;
    return Invoke(&exception);
}

namespace
{
// Kept out of line and cold so that building the text does not bloat the check inlined into each
// call. A null method is not asked for its name.
__attribute__((noinline, cold)) void RefuseInvocation(ScriptMethodRef method)
{
    ErrorString(FormatString("Managed method '%s' not invoked: it is absent or takes more arguments than were given.",
                             method.IsNull() ? "" : GetManagedMethodName(method.method)));
}

// The runtime reads one argument per parameter: a call short of arguments is refused. Called
// every frame for every script message, so the runtime is entered directly, not through the
// out-of-line glue.
inline bool CanInvokeWith(ScriptMethodRef method, int32_t argumentCount)
{
    // Surplus arguments are let through: two for a method with one parameter pass, none for one
    // parameter is refused. The null test has to come first, as ParamCount reads the method.
    if (!method.IsNull() && argumentCount >= method.method->ParamCount()) [[likely]]
        return true;
    RefuseInvocation(method);
    return false;
}

void HandleInvocationException(ManagedObjectPtr exception, InstanceID logContext, bool logExceptions, bool reportUnhandled)
{
    if (logExceptions)
        LogManagedException(exception, logContext, nullptr);
    if (reportUnhandled)
        Vaxo::ReportUnhandledException(exception);
}
}

void LogAndReportManagedException(ManagedObjectPtr exception, InstanceID logContext)
{
    HandleInvocationException(exception, logContext, true, true);
}

ManagedObjectPtr ScriptingInvocationNoArgs::InvokeWith(void** arguments, int32_t argumentCount, ManagedObjectPtr* exception)
{
    *exception = nullptr;
    // Both exception slots are cleared before the check, so a refused call returns null with no
    // exception, and nothing from an earlier call on this object lingers.
    lastException = nullptr;
    if (!CanInvokeWith(method, argumentCount))
        return nullptr;
    ManagedObjectPtr result = Vaxo::Invoke(method.method, target, arguments, exception);
    if (*exception == nullptr)
        return result;
    // Stored before the handling, which may not return, and also when logging and reporting are
    // both off.
    lastException = *exception;
    HandleInvocationException(*exception, logContext, logExceptions, reportUnhandled);
    return nullptr;
}

ManagedObjectPtr InvokeWithoutArguments(ManagedObjectPtr target, ScriptMethodRef method, InstanceID logContext)
{
    if (!CanInvokeWith(method, 0))
        return nullptr;
    ManagedObjectPtr exception = nullptr;
    ManagedObjectPtr result = Vaxo::Invoke(method.method, target, nullptr, &exception);
    if (exception == nullptr)
        return result;
    LogAndReportManagedException(exception, logContext);
    return nullptr;
}

BehaviourDirectCall DirectMessageCallOf(ScriptMethodRef method)
{
    // The thunk is fetched only once the runtime has confirmed there is one.
    return !method.IsNull() && Vaxo::HasPlainThunk(method.method) ? Vaxo::GetPlainThunk(method.method) : nullptr;
}

void HandleDirectMessageCallFailure(InstanceID logContext)
{
    try
    {
        // Rethrows the exception being handled so that its type can be sorted out in one place.
        // This must run inside a catch block: with no exception in flight, a bare throw terminates
        // the process.
        throw;
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        LogAndReportManagedException(wrapper.GetException(), logContext);
    }
}

// A failed search leaves the method null, which does no harm until the call: Invoke then refuses
// it and AreArgumentsValid is false.
ScriptingInvocation::ScriptingInvocation(const char* assembly, const char* nameSpace, const char* className, const char* methodName)
    : ScriptingInvocationNoArgs(FindManagedMethodInAssemblies(assembly, nameSpace, className, methodName))
{
}

ScriptingInvocation::ScriptingInvocation(ManagedClassPtr klass, const char* methodName)
    : ScriptingInvocationNoArgs(FindManagedMethodOfClass(klass, methodName))
{
}

ManagedObjectPtr ScriptingInvocation::Invoke(ManagedObjectPtr* exception)
{
    return InvokeWith(arguments.GetPointers(), arguments.GetCount(), exception);
}

// Stricter than the check made by Invoke, which tolerates surplus arguments: three arguments for
// two parameters would be invoked but are not valid here.
bool ScriptingInvocation::AreArgumentsValid() const
{
    return !method.IsNull() && arguments.GetCount() == method.method->ParamCount();
}

bool ScriptingInvocation::InvokeBool()
{
    ManagedObjectPtr result = Invoke();
    // Reads the first byte of the boxed value without checking its type, so the method must return
    // a bool. Void methods and refused calls give false too.
    return result != nullptr && *static_cast<const uint8_t*>(UnboxManagedValue(result)) != 0;
}

int32_t ScriptingInvocation::InvokeInt()
{
    ManagedObjectPtr result = Invoke();
    // Reads four bytes of the boxed value, so the method must return a 32-bit integer. A 0 may
    // also stand for a failed call; lastException tells whether one threw.
    return result != nullptr ? *static_cast<const int32_t*>(UnboxManagedValue(result)) : 0;
}

ManagedObjectPtr InvokeWithObjectArgument(ScriptMethodRef method, Object* object)
{
    ScriptingInvocation invocation(method);
    invocation.arguments.AddObject(GetOrCreateManagedWrapper(object));
    return invocation.Invoke();
}

ManagedObjectPtr InvokeIfArgumentsValid(ScriptingInvocation& invocation)
{
    return invocation.AreArgumentsValid() ? invocation.Invoke() : nullptr;
}
