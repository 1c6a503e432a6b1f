/*
 * Runs the engine core's start-up in a fixed order: class registration, manager slots, worker
 * services, modules, then the frame services. Later steps build on earlier ones, so classes are
 * queued before the registry initialises them, and modules are registered before their start-up
 * callbacks run. StartModulesOnce is separate because CleanupEngine calls it too.
 */
#include "Runtime/Player/Startup/InitializeEngine.h"

#include "Runtime/Core/Callbacks/ModuleLifecycleCallbacks.h"
#include "Runtime/Core/Files/AsyncReadManager.h"
#include "Runtime/Core/Startup/InitCleanup.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/Services/BatchDeleteObjects.h"
#include "Runtime/Player/Loop/EngineFrameServices.h"
#include "Runtime/Player/Startup/RegisterAllClasses.h"
#include "Runtime/Player/Startup/RegisterAllModules.h"
#include "Runtime/Player/Shell/ScreenManagerIPhone.h"
#include "Runtime/Shaders/ShaderSystemStartup.h"

namespace
{
// Not reset by engine cleanup: a second InitializeEngine in the same process skips the start-up
// callbacks but still invokes initialize.
bool s_ModulesStarted = false;
}

void StartModulesOnce()
{
    if (s_ModulesStarted)
        return;
    RunInitCallbacks();
    ModuleLifecycleCallbacks& modules = ModuleLifecycleCallbacks::Get();
    modules.moduleStartup.Invoke(modules);
    s_ModulesStarted = true;
}

bool InitializeEngine()
{
    CurrentThread::InitMainThreadID();
    RegisterAllClasses();
    // Works on what RegisterAllClasses queued, so a class must be registered before this call.
    ClassRegistry::InitializeAllClasses();
    // The global managers file is read by manager slot, each slot expecting its class.
    InitializeManagerClassIDs();
    StartBatchDeleteThread();
    CreateAsyncReadManager();
    CreateMessageDispatchTable();
    RegisterShaderSystemStartup();
    RegisterAllModules();
    StartModulesOnce();
    ModuleLifecycleCallbacks::Get().initialize.Invoke();
    ScreenManager::Create(&ScreenManagerIPhone::Create);
    ClassRegistry::CallStaticInitializers();
    InstallEngineFrameServices();
    return true;
}
