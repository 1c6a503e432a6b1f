#pragma once
// What a bundle load needs of the engine outside a player: the start-up table, the build's classes
// (the bundle object among them), the file system, the read manager and the stored-value converters.
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Serialize/TypeTree/ScalarConverterRegistry.h"

namespace bundletest
{
inline void StartBundleLoadingServices()
{
    RunInitCallbacks();
    RegisterAllClasses();
    ClassRegistry::InitializeAllClasses();
    CreateVirtualFileSystem();
    CreateAsyncReadManager();
    GetScalarConverterRegistry().RegisterStandardConverters();
}
}
