#include <cstdlib>
#include <string>

#include "Platform/GLES/GlesContext.h"
#include "Runtime/Core/Files/FileFunctions.h"
#include "Runtime/Core/Files/PathUtilities.h"
#include "Runtime/Core/Logging/ConsolePrint.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceCreation.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Mono/MonoScriptComponentAccess.h"
#include "Runtime/Mono/ScriptingRuntimeStartup.h"
#include "Runtime/Player/Startup/AssetCatalogFileSystemHandler.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Player/Startup/EngineSwitchOverrides.h"
#include "Runtime/Player/Loop/PendingRequest.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/Player/Startup/PlayerGfxDeviceFacts.h"
#include "Runtime/Objects/Settings/PlayerSettings.h"
#include "Runtime/Player/Startup/PlayerShutdown.h"
#include "Runtime/Player/Startup/PlayerStartup.h"
#include "Runtime/Player/Startup/RuntimeStartup.h"
#include "Runtime/Player/Startup/SerializedContentLoader.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"
#include "Runtime/Player/Input/TouchInput.h"

namespace
{
[[noreturn]] void ExitFailedStartupStage(const char* text)
{
    PrintConsole("   %s\n", text);
    FinishOpeningGlesDisplays();
    std::exit(1);
}

// What a bundle lacks that the start needs, named with its path; empty when nothing is missing.
std::string DescribeMissingBundleFolder(const std::string& bundlePath, const std::string& dataPath, const std::string& managedPath)
{
    const struct
    {
        const std::string& path;
        const char* role;
    } folders[] = {{bundlePath, "bundle"}, {dataPath, "bundle's data"}, {managedPath, "bundle's script"}};
    for (const auto& folder : folders)
    {
        if (IsDirectoryCreated(folder.path))
            continue;
        const char* problem = PathExists(folder.path.c_str()) ? "is not a folder" : "does not exist";
        return FormatString("The %s folder '%s' %s", folder.role, folder.path.c_str(), problem);
    }
    return std::string();
}

// The player settings' default-orientation index that asks for automatic rotation.
constexpr int32_t kDefaultOrientationAutoRotation = 4;

// The allowed auto-rotations and the start orientation of the project.
void ApplyScreenSettings()
{
    ScreenManager* screen = ScreenManager::Get();
    const PlayerSettings* settings = PlayerSettings::GetIfExists();
    if (screen == nullptr || settings == nullptr)
        return;
    screen->InitAutorotation(settings->allowedAutorotateToPortrait, settings->allowedAutorotateToPortraitUpsideDown,
                             settings->allowedAutorotateToLandscapeRight, settings->allowedAutorotateToLandscapeLeft);
    if (settings->defaultScreenOrientation == kDefaultOrientationAutoRotation)
        screen->RequestOrientation(kScreenOrientationAutoRotation);
    else
        screen->SetOrientationFromPlayerSettings(settings->defaultScreenOrientation);
}
}

void ShellInitRuntime(int argc, const char* const* argv)
{
    InitializeRuntime();
    InitCommandLine(argc, argv);
    ApplyEngineSwitchOverrides();
    InstallPlayerGfxDeviceFacts();
    ParseGfxThreadingSwitches();
    SetPendingRequestCompletion(&CompletePendingRequest);
}

void ShellInitEngineNoGraphics(const char* bundlePath)
{
    const std::string dataPath = JoinPath(bundlePath, "Data");
    const std::string managedPath = JoinPath(dataPath, "Managed");
    const char* const scriptingArguments[] = {""};
    // The runtime itself starts without its folder; a bundle whose "Managed" folder is missing is
    // broken all the same, and the first missing folder is named before the stage's own text.
    const std::string missing = DescribeMissingBundleFolder(bundlePath, dataPath, managedPath);
    if (!missing.empty())
        PrintConsole("%s\n", missing.c_str());
    if (!missing.empty() || !InitializeScriptingRuntime(managedPath.c_str(), managedPath.c_str(), 1, scriptingArguments))
        ExitFailedStartupStage("VAXO intialization failed");
    // AddComponent asks the scripts for their classes, requirements and single-instance rules.
    SetScriptComponentAccess(&GetMonoScriptComponentAccess());
    InstallSerializedContentLoader();
    MountAssetCatalogFileSystem();
    if (!PlayerInitEngineNoGraphics(dataPath, bundlePath))
        ExitFailedStartupStage("engine intialization failed");
    ApplyScreenSettings();
    // The controllers are read from the first frame on. Their service needs no graphics: it starts
    // here, while the rendering display and its first context are still being made on their thread.
    ShellStartGameControllers();
}

void ShellInitEngineGraphics()
{
    if (!CreateMainGfxDevice())
        ExitFailedStartupStage("gfx device intialization failed");
    ShellNotifyGfxInited();
    if (ScreenManager* screen = ScreenManager::Get())
        screen->GetLowerResBlitTexture();
    if (!PlayerInitEngineGraphics())
        ExitFailedStartupStage("gfx intialization failed");
    ShellStartMotionSensors();
    InitTouchInput();
}

void ShellStartFirstScene()
{
    // An empty world in place of a scene that could not be read would pass for a start.
    const std::string error = StartFirstScene();
    if (!error.empty())
        ExitFailedStartupStage(("first scene failed to load: " + error).c_str());
    GetMainGfxDevice().AfterStartup();
}

void ShellSetStartupScene(const char* name)
{
    SetStartupSceneName(name);
}

void ShellShutdown()
{
    // The displays' surface records belong to the device (a threaded device's worker holds the
    // records behind them): they go while it still runs, before the player's shutdown ends it.
    // A worker still replaying the last frame would take the displays' drawables again and
    // remake the records, so it finishes first.
    if (HasMainGfxDevice())
        GetMainGfxDevice().Finish();
    ShellReleaseDisplaySurfaces();
    UnmountAssetCatalogFileSystem();
    ShutdownPlayer();
    RemoveSerializedContentLoader();
    SetPendingRequestCompletion(nullptr);
    ForgetPendingRequest();
    ShutdownRuntime();
    RemovePlayerGfxDeviceFacts();
}
