/*
 * Brings the player up in stages that the caller runs in order: the engine without graphics, the
 * graphics part, then the first scene. Each stage returns at its first failure without undoing
 * earlier steps, leaving that to CleanupEngine. One flag records whether the graphics part is up
 * and is shared by its start, query and cleanup. CompleteSceneLoad is handed over as a callback in
 * the first stage, before any scene can load.
 */
#include "Runtime/Player/Startup/PlayerStartup.h"

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Files/VirtualFileSystem.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/MessageDispatchTable.h"
#include "Runtime/Serialize/FileSystem/PlayerDataArchive.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/Player/Startup/InitializeEngine.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Player/Loop/PlayerLoop.h"
#include "Runtime/SceneManager/SceneLoadCompletion.h"
#include "Runtime/Objects/Settings/PlayerPauseState.h"
#include "Runtime/RenderLoops/GrabPasses.h"
#include "Runtime/Graphics/Substance/SubstanceSystem.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Shaders/BuiltinTimeVectors.h"
#include "Runtime/Shaders/Glazework/ParserGlobals.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

#ifndef QUORL_BUILD_HASH
#define QUORL_BUILD_HASH "unknown"
#endif

namespace
{
constexpr const char* kGlobalManagersFile = "globalgamemanagers";
constexpr const char* kGlobalManagersAssetsFile = "globalgamemanagers.assets";
constexpr const char* kPlayerDataArchive = "data.quorl3d";
// All 32 bits set, so no manager slot is filtered out.
constexpr uint32_t kAllManagerSlots = 0xFFFFFFFFu;

// Set by InitializeEngineGraphics and cleared by CleanupEngineGraphics, which makes both harmless
// to repeat and allows a new start after a cleanup.
bool s_EngineGraphicsInitialized = false;

// The built-in resource files are read from the bundle's data folder.
void RegisterBuiltinResourceRemaps(const std::string& bundlePath)
{
    PersistentManager& persistentManager = GetPersistentManager();
    persistentManager.SetPathRemap("library/quorl default resources", JoinPath(bundlePath, "Data/quorl default resources"));
    // The key is lowered to "resources/quorl_builtin_extra", in lower case like the key above,
    // while the target keeps its spelling.
    persistentManager.SetPathRemap(StringToLower("Resources/quorl_builtin_extra"), "Resources/quorl_builtin_extra");
}
}

const char* GetEngineVersion()
{
    // Adjacent literals join at compile time, so without a defined hash this reads "0.1.0
    // (unknown)".
    return "0.1.0 (" QUORL_BUILD_HASH ")";
}

bool PlayerInitEngineNoGraphics(const std::string& dataPath, const std::string& bundlePath)
{
    // An earlier engine in this process left the player deeply paused when it shut down.
    StorePlayerPauseState(kPlayerRunning);
    SetSceneLoadCompletion(&CompleteSceneLoad);
    GetVirtualFileSystem()->SetCurrentDirectory(dataPath.c_str());
    // Has to exist before the remaps on the next line, which are stored in it.
    CreatePersistentManager();
    RegisterBuiltinResourceRemaps(bundlePath);
    if (!InitializeEngine())
    {
        PrintConsole("PlayerInitEngineNoGraphics: InitializeEngine failed\n");
        return false;
    }
    // Mounted before the first data file is looked up, and only after InitializeEngine has set up
    // the engine's services.
    MountPlayerDataArchive(dataPath, JoinPath(dataPath, kPlayerDataArchive));
    const std::string globalManagersPath = JoinPath(dataPath, kGlobalManagersFile);
    if (!RegularFileExists(globalManagersPath))
    {
        PrintConsole("No GlobalGameManagers file was found, quitting player!\n");
        return false;
    }
    // Loads only the managers that work without graphics; PlayerInitEngineGraphics loads the full
    // set once the device exists.
    const std::string error = GetPlayerContentLoader().LoadStartupManagers(globalManagersPath);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineNoGraphics settings: %s\n", error.c_str());
        return false;
    }
    GlobalCallbacks::Get().initializedEngineNoGraphics.Invoke();
    return true;
}

bool InitializeEngineGraphics()
{
    if (s_EngineGraphicsInitialized)
        return true;
    PrintConsole("Initialize engine version: %s\n", GetEngineVersion());
    CreateWorkerJobQueue();
    // May still register message handlers, so the dispatch table is built after it.
    ClassRegistry::CallGraphicsInitializers();
    // Every class has registered its message handlers by now.
    BuildMessageDispatchTable();
    GetBuiltinResourceTable().RegisterDefaultResources();
    CreateGlobalShaderPassContext();
    InstallGrabPassHandler();
    InitGlobalMaximumShaderLOD();
    // Loaded before any content, so failing shaders have the error shader's form to fall back on.
    GetErrorShader();
    RefreshBuiltinTimeVectors();
    SubstanceSystem::Create();
    // Set before the callback, so a listener that asks IsEngineGraphicsInitialized gets true.
    s_EngineGraphicsInitialized = true;
    GlobalCallbacks::Get().initializedEngineGraphics.Invoke();
    return true;
}

bool IsEngineGraphicsInitialized()
{
    return s_EngineGraphicsInitialized;
}

void CleanupEngineGraphics()
{
    if (!s_EngineGraphicsInitialized)
        return;
    // The Substance system was created last and goes first; the shader pass context goes last,
    // after the shader cleanup.
    SubstanceSystem::Destroy();
    GetRenderBufferManager().Cleanup();
    ResetGrabTextures();
    ShaderSystemGraphicsCleanup();
    GetBuiltinResourceTable().DestroyLoadedResources();
    DestroyGlobalShaderPassContext();
    s_EngineGraphicsInitialized = false;
}

bool PlayerInitEngineGraphics()
{
    if (!InitializeEngineGraphics())
    {
        PrintConsole("PlayerInitEngineGraphics: InitializeEngineGraphics failed\n");
        return false;
    }
    // Checked before the global managers and their assets load, so an unsupported GPU ends
    // start-up with its own message.
    const std::string unsupported = CheckGpuRequirements(GetDeviceCapabilities());
    if (!unsupported.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: GPU not supported; %s\n", unsupported.c_str());
        return false;
    }
    const std::string error = GetPlayerContentLoader().LoadGlobalManagersAndAssets(kGlobalManagersFile, kGlobalManagersAssetsFile, kAllManagerSlots);
    if (!error.empty())
    {
        PrintConsole("PlayerInitEngineGraphics: %s\n", error.c_str());
        return false;
    }
    // Tells listeners that the managers are loaded; initializedEngineGraphics was invoked earlier,
    // before they were.
    GlobalCallbacks::Get().initializedEngineGraphicsManagers.Invoke();
    return true;
}

std::string StartFirstScene()
{
    // The empty scene comes first, so one already exists when the callback and the load run.
    GetPlayerContentLoader().CreateFirstScene();
    GlobalCallbacks::Get().beforeStartupSceneLoad.Invoke();
    // Loaded at once, not in the background, so a file that cannot be read comes back as the error
    // text.
    return LoadStartupScene(false);
}

std::string LoadStartupScene(bool asynchronous)
{
    // The clock is reset before the loader is asked, for both kinds of load.
    GetPlayerTimeService().ResetTime();
    return GetPlayerContentLoader().LoadStartupScene(asynchronous);
}

// Also runs for later scene loads, through the pointer given to SetSceneLoadCompletion. The order
// matters: listeners and the update pass go first, then caches and managed garbage are cleared,
// then delayed calls run, and the quality settings come last so that they override what the scene
// changed.
void CompleteSceneLoad()
{
    GlobalCallbacks::Get().sceneLoadCompleted.Invoke();
    RunSceneLoadUpdatePass();
    // Targets of the previous scene's cameras and effects are not asked for again.
    GetRenderBufferManager().GarbageCollect(0);
    // A scene can finish loading without a device, so the cached state is reset only if one
    // exists.
    if (HasMainGfxDevice())
        GetMainGfxDevice().ResetCachedState();
    ForgetOnceMessages();
    // The managed heap can be collected only while the runtime is started.
    if (Vaxo::IsRuntimeStarted())
        CollectManagedGarbage();
    GetPlayerScriptUpdateService().UpdateDelayedCalls(kDelayedCallAfterSceneLoad);
    // Objects of the scene may have changed the texture settings: the quality level's win again.
    if (QualitySettings* quality = QualitySettings::GetIfExists())
        quality->ApplySettings();
}
