#pragma once
#include <initializer_list>

#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "tests/TestSupport/EngineAreaInternalCalls.h"

// The scripting runtime started with the given image registrations, without a player or a
// bundle: for tests, benchmarks and fuzz targets of script classes that need no engine objects.
// Call once per process; false when the runtime did not start.
inline bool StartScriptRuntimeAlone(std::initializer_list<void (*)()> registrations)
{
    CurrentThread::InitMainThreadID();
    for (void (*registration)() : registrations)
        AddScriptImageRegistration(registration);
    const char* arguments[] = {""};
    AddEngineAreaInternalCalls();
    return InitializeScriptingRuntime("Bundle/Data/Managed", "Bundle/Data/Managed", 1, arguments);
}
