#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Vaxo/VaxoObject.h"

// Start and stop of the runtime.
struct VDelegate;

struct VRuntimeOptions
{
    uint32_t flags = 0;
    std::vector<std::string> commandLine;
    std::string configFolder;
    std::string dataFolder;
    std::string rootDomainName = "VAXO Root Domain";
};

namespace Vaxo
{
// Starts the collector, registers the core library and attaches the calling (main) thread.
// Images of the engine and the game are registered by their own functions afterwards.
bool StartRuntime(const VRuntimeOptions& options);
void ShutdownRuntime();
bool IsRuntimeStarted();
const VRuntimeOptions& GetRuntimeOptions();

// The domain's "UnhandledException" event: handlers get (null sender, UnhandledExceptionEventArgs).
void AddUnhandledExceptionHandler(VDelegate* handler);
void RemoveUnhandledExceptionHandler(VDelegate* handler);
// Raises the event for an exception that no managed code caught; the exception is logged when
// no handler is set.
void ReportUnhandledException(VObject* exception);
}
