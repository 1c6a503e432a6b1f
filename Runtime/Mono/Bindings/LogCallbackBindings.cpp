/*
 * Puts a native forwarder into the global log-message callback list or takes it out again, and
 * turns each message the forwarder gets into one managed call. The class table is built before
 * registration, because the forwarder uses only a table that already exists and drops the message
 * otherwise.
 */
#include "Runtime/Mono/Bindings/LogCallbackBindings.h"

#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Mono/ScriptingManager.h"

namespace LogCallbackBindings
{
void SetLogCallbackDefined(bool defined)
{
    LogCallbackList& callbacks = GlobalCallbacks::Get().logMessage;
    if (!defined)
        callbacks.Unregister(&ForwardLogMessageToScripts);
    else if (!callbacks.IsRegistered(&ForwardLogMessageToScripts))
    {
        // Built here, on the subscribing thread, rather than by the first message of any thread.
        ScriptingClassTable::Get();
        callbacks.Register(&ForwardLogMessageToScripts);
    }
}

void ForwardLogMessageToScripts(const char* message, const char* stackTrace, LogType type, bool isMainThread)
{
    ManagedDomainPtr domain = GetManagedRootDomain();
    const ScriptingClassTable* table = ScriptingClassTable::GetIfBuilt();
    if (ScriptingManager::Get() == nullptr || domain == nullptr || table == nullptr)
        return;
    // Messages can come from any thread, so the logging thread is attached to the domain for the
    // rest of this scope; building the arguments and making the call both need that.
    ScopedManagedThreadAttachment attachment(domain);
    if (!attachment.CanCallManagedCode())
        return;
    ScriptingInvocation invocation(table->application_CallLogCallback);
    invocation.arguments.AddString(message);
    invocation.arguments.AddString(stackTrace);
    invocation.arguments.AddInt(type);
    invocation.arguments.AddBool(isMainThread);
    invocation.reportUnhandled = false;
    InvokeIfArgumentsValid(invocation);
}
}
