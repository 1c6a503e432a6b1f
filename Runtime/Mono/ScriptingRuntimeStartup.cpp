#include "Runtime/Mono/ScriptingRuntimeStartup.h"

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Core/Logging/StackTrace.h"
#include "Runtime/Mono/InternalCallRegistration.h"
#include "Runtime/Mono/ManagedHeapReferenceScanner.h"
#include "Runtime/Mono/ManagedExceptionLog.h"
#include "Runtime/Mono/ScriptImageRegistry.h"

namespace
{
constexpr const char* kRootDomainName = "VAXO Root Domain";
}

bool InitializeScriptingRuntime(const char* configFolder, const char* dataFolder, int argumentCount, const char* const* arguments)
{
    RegisterAllInternalCalls();
    VRuntimeOptions options;
    options.flags = 0;
    for (int i = 0; i < argumentCount && arguments != nullptr; ++i)
        options.commandLine.emplace_back(arguments[i] != nullptr ? arguments[i] : "");
    options.configFolder = configFolder != nullptr ? configFolder : "";
    options.dataFolder = dataFolder != nullptr ? dataFolder : "";
    options.rootDomainName = kRootDomainName;
    Vaxo::StartRuntime(options);
    RegisterScriptImages();
    InstallManagedHeapReferenceScanner();
    return true;
}

void ShutdownScriptingRuntime()
{
    SetStackTraceProvider(nullptr);
    RemoveManagedHeapReferenceScanner();
    Vaxo::ShutdownRuntime();
    ForgetManagedProjectFolder();
}
