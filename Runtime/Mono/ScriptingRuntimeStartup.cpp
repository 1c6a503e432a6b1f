/*
 * Brings the managed runtime up and down together with the hooks that depend on it. Start-up
 * registers the internal calls, starts the runtime, then registers the script images and installs
 * the heap scanner and the loading queue's thread calls. Shutdown takes the hooks out first and
 * stops the runtime after them.
 */
#include "Runtime/Mono/ScriptingRuntimeStartup.h"

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedHeapReferenceScanner.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Serialize/Loading/PreloadOperationQueue.h"

namespace
{
constexpr const char* kRootDomainName = "VAXO Root Domain";

bool AttachLoadingThread(ManagedDomainPtr domain)
{
    return AcquireManagedThreadAttachment(domain) != nullptr;
}

void DetachLoadingThread()
{
    ReleaseManagedThreadAttachment();
}
}

bool InitializeScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount, const char* const* arguments)
{
    RegisterAllInternalCalls();
    VRuntimeOptions options;
    options.flags = 0;
    // A null array leaves the command line empty; a null entry becomes an empty string, so later
    // arguments keep their positions.
    for (int i = 0; i < argumentCount && arguments != nullptr; ++i)
        options.commandLine.emplace_back(arguments[i] != nullptr ? arguments[i] : "");
    options.configFolder = configFolder != nullptr ? configFolder : "";
    options.dataFolder = dataFolder != nullptr ? dataFolder : "";
    options.rootDomainName = kRootDomainName;
    Vaxo::StartRuntime(options);
    RegisterScriptImages();
    InstallManagedHeapReferenceScanner();
    PreloadOperationQueue::SetManagedThreadCalls({&GetManagedRootDomain, &AttachLoadingThread, &DetachLoadingThread});
    return true;
}

void ShutdownScriptingRuntime()
{
    // The empty set replaces the three functions given at start-up, which work on the runtime's
    // domain and must not be called once it has stopped.
    PreloadOperationQueue::SetManagedThreadCalls({});
    SetStackTraceProvider(nullptr);
    RemoveManagedHeapReferenceScanner();
    Vaxo::ShutdownRuntime();
    ForgetManagedProjectFolder();
}
