/*
 * Holds the process-wide state of the runtime: the started flag, the options and the delegate of
 * unhandled exception handlers. StartRuntime brings up the heap first and attaches the calling
 * thread last, and ShutdownRuntime runs finalizers before it resets the static state. Handlers are
 * combined into a single delegate, which ReportUnhandledException invokes.
 */
#include "Platform/Vaxo/VaxoRuntime.h"

#include <atomic>

#include "Platform/Vaxo/VaxoCoreLibrary.h"
#include "Platform/Vaxo/VaxoDelegate.h"
#include "Platform/Vaxo/VaxoException.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Platform/Vaxo/VaxoNullReferenceFault.h"
#include "Platform/Vaxo/VaxoStaticRoots.h"
#include "Platform/Vaxo/VaxoStaticState.h"
#include "Platform/Vaxo/VaxoThread.h"
#include "Platform/Vaxo/VaxoTypeTraits.h"

namespace Vaxo
{
namespace
{
std::atomic<bool> g_Started { false };
VRuntimeOptions g_Options;
VDelegate* g_UnhandledExceptionHandlers = nullptr;
// The handlers are held by a native static, so it is registered as a root to keep the delegate
// alive across collections.
const StaticRoot kUnhandledExceptionHandlersRoot { &g_UnhandledExceptionHandlers };
}

bool StartRuntime(const VRuntimeOptions& options)
{
    // A repeated start succeeds but leaves the first options in force; the new ones are ignored.
    if (g_Started.load())
        return true;
    g_Options = options;
    InitializeHeap();
    InstallNullReferenceFaultHandler();
    SetRootDomainName(options.rootDomainName.c_str());
    RegisterCoreLibrary();
    AttachThread(GetRootDomain());
    // Set last, so IsRuntimeStarted answers true only once every step above is done.
    g_Started.store(true);
    return true;
}

void ShutdownRuntime()
{
    // The exchange lets a single caller do the teardown; a second call, or one without a start,
    // returns here.
    if (!g_Started.exchange(false))
        return;
    // Cleared before the finalizers run, so an exception reported from one is logged instead of
    // entering managed handlers.
    g_UnhandledExceptionHandlers = nullptr;
    RunPendingFinalizers();
    ResetStaticState();
}

bool IsRuntimeStarted() { return g_Started.load(); }
const VRuntimeOptions& GetRuntimeOptions() { return g_Options; }

void AddUnhandledExceptionHandler(VDelegate* handler)
{
    g_UnhandledExceptionHandlers = CombineDelegates(g_UnhandledExceptionHandlers, handler);
}

void RemoveUnhandledExceptionHandler(VDelegate* handler)
{
    g_UnhandledExceptionHandlers = RemoveDelegate(g_UnhandledExceptionHandlers, handler);
}

void ReportUnhandledException(VObject* exception)
{
    if (g_UnhandledExceptionHandlers == nullptr)
    {
        LogManagedException(exception);
        return;
    }
    VUnhandledExceptionEventArgs* args = static_cast<VUnhandledExceptionEventArgs*>(NewObject(VClassOf<VUnhandledExceptionEventArgs>::Get()));
    args->exception = exception;
    args->isTerminating = true;
    try
    {
        InvokeDelegate<void>(g_UnhandledExceptionHandlers, static_cast<VObject*>(nullptr), args);
    }
    catch (const VaxoExceptionWrapper& wrapper)
    {
        // What a handler raises is logged and not reported again, which would call the same
        // handlers once more.
        LogManagedException(wrapper.GetException());
    }
}
}
