/*
 * Runs one player frame as a fixed sequence of steps on the main graphics device. PlayerLoop sets
 * the frame rate limit and time, presents an image left over from the previous call, takes input
 * and deferred callbacks, runs the fixed steps, script updates and module updates, then renders,
 * presents and cleans up. Many steps go through a hook table or a service interface. s_State
 * carries the re-entry flag, render switch and presentation flags between the steps;
 * PlayerPausedFrame shares the re-entry flag and draws only the shell's overlays.
 */
#include "Runtime/Player/Loop/PlayerLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "Platform/Vaxo/VaxoRuntime.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/RenderNodes/RendererScene.h"
#include "Runtime/Core/Allocator/AllocationRouter.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Jobs/BackgroundWorker.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Pools/MainThreadIntegrationQueue.h"
#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/DynamicVBO.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/ScreenManager.h"
#include "Runtime/Graphics/Substance/SubstanceSystem.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Graphics/Texture/TextureAsyncUpload.h"
#include "Runtime/Meshes/Renderer.h"
#include "Runtime/Meshes/SkinnedMeshRenderer.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingInvocation.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/IAudio.h"
#include "Runtime/Objects/Input/GUIEventManager.h"
#include "Runtime/Objects/ModuleInterfaces.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Player/Loop/DeferredScriptCallbacks.h"
#include "Runtime/Objects/ManagerSlots.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Player/Startup/PlayerContentLoader.h"
#include "Runtime/Player/Shell/ShellViewOverlayPass.h"
#include "Runtime/Objects/PlayerLoopCallbacks.h"
#include "Runtime/Objects/Shell/ShellCallbacks.h"

namespace
{
// The screen's refresh rate while the screen manager reports none.
constexpr int kDefaultRefreshRate = 60;
constexpr float kMaxFrameRate = 1000.0f;
constexpr float kPausedTimeScale = 0.000001f;
// Only the main display is rendered.
constexpr int kRenderedDisplayCount = 1;

struct PlayerLoopState
{
    bool running = false;
    bool render = true;
    // Set by RenderMainFrame and cleared by PresentFrame; it lets the deferred mode present the
    // image at the start of the next frame.
    bool frameRenderedNotPresented = false;
    bool framePresented = false;
    bool inputResetRequestSnapshot = false;
    // Zero or less means no chosen rate; CalculateTargetFrameRate then answers kMaxFrameRate.
    int targetFrameRate = -1;
};

PlayerLoopState s_State;

int CurrentRefreshRate()
{
    const ScreenManager* screen = ScreenManager::Get();
    const int rate = screen != nullptr ? screen->GetCurrentResolution().refreshRate : 0;
    return rate > 0 ? rate : kDefaultRefreshRate;
}

void UpdateFrameTiming()
{
    const int vSyncCount = GetQualityVSyncCount();
    const float frameRate = CalculateTargetFrameRate(vSyncCount);
    // With vertical sync the limit is the derived rate, cut to a whole number: 75 Hz with a count
    // of 2 gives 37.5 and passes 37. Without it 0 is passed, whatever the target frame rate is.
    GetPlayerTimeService().SetFrameRateLimit(vSyncCount >= 1 ? static_cast<int>(frameRate) : 0);
    GetPlayerTimeService().Update();
}

// Motion vectors need every renderer's matrix and every camera's view-projection of the frame before.
void StorePreviousFrameMatrices()
{
    // Runs before this frame's script updates and animation can move anything, so the stored
    // matrices are still those of the last frame. The work is skipped when no camera asks for
    // motion vectors.
    CameraRegistry* registry = GetCameraRegistryIfExists();
    if (registry == nullptr || !registry->AnyCameraWantsMotionVectors())
        return;
    if (RendererScene* scene = GetRendererSceneIfExists())
        scene->StorePreviousFrameMatrices();
    registry->StorePreviousViewProjections();
}

// Renderers that no camera saw in the last rendered frame become invisible.
void EndFrameVisibility()
{
    // In a frame that does not render, no camera will look, so the visibility from the last
    // rendered frame is kept.
    if (RendererScene* scene = GetRendererSceneIfExists(); scene != nullptr && s_State.render)
        scene->EndFrameVisibility();
}

void BeginFrameHooks()
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    CallPlayerLoopHook(hooks.BeforeFrameBegin);
    CallPlayerLoopHook(hooks.FrameBegin);
    CallPlayerLoopHook(hooks.AfterFrameBegin);
    CallPlayerLoopHook(hooks.CloudServicesUpdate);
    CallPlayerLoopHook(hooks.BeforeWebRequestsUpdate);
    CallPlayerLoopHook(hooks.WebRequestsUpdate);
}

void PresentDeferredFrame(GfxDevice& device)
{
    // Presents the image that an earlier call rendered; the flag prevents a second present when
    // nothing new was rendered since.
    if (!IsBatchMode() && device.GetPresentMode() == kGfxPresentDeferred && s_State.frameRenderedNotPresented)
        PresentFrame();
    if (device.GetPresentMode() == kGfxPresentDeferred)
        device.ResetFrameStats();
}

void ProcessInputAndQueues()
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    GetPlayerInputService().ProcessInput();
    CallPlayerLoopHook(hooks.AfterInputHook);
    GetPlayerScriptUpdateService().UpdateDelayedCalls(kDelayedCallBeforeFixedLoop);
    if (std::fabs(GetPlayerTimeService().GetTimeScale()) <= kPausedTimeScale)
        CallPlayerLoopHook(hooks.PhysicsPausedUpdate);
    DispatchDeferredScriptCallbacks();
    if (MainThreadIntegrationQueue* queue = GetMainThreadIntegrationQueue())
        RunMainThreadIntegrations(queue);
    CallPlayerLoopHook(hooks.DirectorPrepareFrame);
}

void RunFixedSteps()
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    bool firstStep = true;
    // Runs zero or more times per frame. With three steps due, the first-step hook runs once and
    // the simulation hook three times; the interpolation hook after the loop runs once even when
    // no step was due.
    while (GetPlayerTimeService().StepFixedFrame())
    {
        CallPlayerLoopHook(hooks.DirectorFixedTime);
        if (firstStep)
            CallPlayerLoopHook(hooks.PhysicsFirstFixedStep);
        firstStep = false;
        if (IAudio* audio = GetAudioModule())
            audio->FixedUpdate();
        GetPlayerScriptUpdateService().UpdateFixedBehaviours();
        CallPlayerLoopHook(hooks.DirectorFixedUpdate);
        CallPlayerLoopHook(hooks.LegacyAnimationFixedUpdate);
        CallPlayerLoopHook(hooks.BeforePhysicsSimulate);
        CallPlayerLoopHook(hooks.PhysicsSimulate);
        CallPlayerLoopHook(hooks.AfterPhysicsSimulate);
        CallPlayerLoopHook(hooks.DirectorFixedUpdatePost);
        GetPlayerScriptUpdateService().UpdateDelayedCalls(kDelayedCallFixedStep);
    }
    CallPlayerLoopHook(hooks.PhysicsInterpolate);
    CallPlayerLoopHook(hooks.AfterFixedLoopHook);
}

void SendMouseEventsToScripts()
{
    if (!Vaxo::IsRuntimeStarted())
        return;
    ScriptingInvocation invocation(ScriptingClassTable::Get().sendMouseEvents_DoSendMouseEvents);
    if (!invocation.method)
        return;
    invocation.arguments.AddInt(1);
    invocation.Invoke();
}

void UpdateNetworkManagers()
{
    for (int slot : {kManagerSlotNetworkManager, kManagerSlotMasterServerInterface})
    {
        if (GameManager* manager = GetManagerTable().Get(slot))
            manager->ManagerUpdate();
    }
}

void RunUpdatePasses(GfxDevice& device)
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    PlayerScriptUpdateService& scripts = GetPlayerScriptUpdateService();
    // Taken ahead of the scripts in this pass; EndFrame compares against it to tell a new request
    // from one that already stood.
    s_State.inputResetRequestSnapshot = GetPlayerInputService().IsResetInputRequested();
    CallPlayerLoopHook(hooks.GUIProcessEvents);
    if (GetPlayerSettingsService().UsesOnMouseEvents())
        SendMouseEventsToScripts();
    CallPlayerLoopHook(hooks.BeforeBehaviourUpdate);
    CallPlayerLoopHook(hooks.TreeWindUpdate);
    scripts.UpdateBehaviours();
    CallPlayerLoopHook(hooks.DirectorUpdate);
    scripts.UpdateDelayedCalls(kDelayedCallAfterUpdate);
    CallPlayerLoopHook(hooks.AfterUpdateHook);
    CallPlayerLoopHook(hooks.DirectorPreAnimation);
    CallPlayerLoopHook(hooks.LegacyAnimationUpdate);
    CallPlayerLoopHook(hooks.DirectorPostAnimation);
    UpdateNetworkManagers();
    CallPlayerLoopHook(hooks.AfterNetworkingHook);
    // Devices that need async fence completion get this call in RenderMainFrame instead, after the
    // wait for all async commands.
    if (!device.NeedsAsyncFenceCompletion())
        device.CompleteDeferredJobFences();
    CallPlayerLoopHook(hooks.ParticlesBeginUpdate);
    scripts.UpdateLateBehaviours();
    IAudio* audio = GetAudioModule();
    if (audio != nullptr)
        audio->Update();
    CallPlayerLoopHook(hooks.AfterAudioUpdate);
    CallPlayerLoopHook(hooks.DirectorLateUpdate);
    scripts.UpdateDelayedCalls(kDelayedCallAfterUpdate);
    CallPlayerLoopHook(hooks.AfterLateDelayedCalls);
    if (audio != nullptr)
        audio->UpdatePlayers();
    PrepareRenderingFrame();
    CallPreRenderHooks();
}

// Legacy particles, the physics render step and the particle systems' completion.
void RunLateFrameModuleHooks(bool renderWithValidDevice)
{
    // Also called by RunSceneLoadUpdatePass, outside the normal sequence; only the physics render
    // step depends on a usable device.
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    CallPlayerLoopHook(hooks.LegacyParticlesUpdate);
    if (renderWithValidDevice)
        CallPlayerLoopHook(hooks.PhysicsRenderUpdate);
    CallPlayerLoopHook(hooks.ParticlesEndUpdate);
}

void RunModuleUpdates(GfxDevice& device)
{
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    // Read once, so the physics render step, skinning and the director's pre-render hook agree for
    // the whole pass even if the device state changes in between.
    const bool renderWithValidDevice = s_State.render && device.IsValidState();
    RunLateFrameModuleHooks(renderWithValidDevice);
    if (SubstanceSystem* substance = GetSubstanceSystem())
        substance->UpdateFrame();
    Renderer::FlushPendingRegistrations(true);
    CallPlayerLoopHook(hooks.GIUpdate);
    if (renderWithValidDevice)
        SkinVisibleRenderers(true);
    GetPlayerScriptUpdateService().RunUpdateManager();
    if (renderWithValidDevice)
        CallPlayerLoopHook(hooks.DirectorPreRender);
    CallPlayerLoopHook(hooks.BeforeJobKickHook);
    if (HasWorkerJobQueue())
        KickJobs();
    CallAfterJobKickHook();
}

void RenderAndPresent(GfxDevice& device)
{
    if (!s_State.render)
        return;
    // Batch mode draws nothing but still clears the cameras' intermediate renderers, as no render
    // pass will use them. The end-of-frame callbacks below run in both modes.
    if (!IsBatchMode())
        RenderMainFrame(false);
    else if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->ClearIntermediateRenderers();
    RunEndOfFrameCallbacks();
    if (IsBatchMode())
        return;
    // The mode is read before the device ends its frame, so the present decision rests on the mode
    // that held until then.
    const int mode = device.GetPresentMode();
    device.EndFrame();
    PresentFrameIfNotPresented(mode);
}

void EndFrame(GfxDevice& device)
{
    CallPlayerLoopHook(GetPlayerLoopCallbacks().FrameEndHook);
    // The first frame after a resolution switch is presented at its own end again.
    ScreenManager* screen = ScreenManager::Get();
    if (screen != nullptr && screen->ApplyPendingResolution())
        s_State.frameRenderedNotPresented = s_State.framePresented = false;
    PlayerInputService& input = GetPlayerInputService();
    input.NewFrame();
    // The frame's GUI events the GUI did not use go with the frame.
    GUIEventManager::Get().ClearEvents();
    // Resets only for a request that appeared after the snapshot: false then and true now resets
    // the state, while a request already up at the snapshot does not do so here.
    if (input.IsResetInputRequested() && !s_State.inputResetRequestSnapshot)
        input.ResetInputState();
    GetAllocationRouter().FrameMaintenance(false);
    CallPlayerLoopHook(GetPlayerLoopCallbacks().SocialEndOfFrame);
    // Finalizers of managed objects (native-backed handles among them) run here only.
    if (Vaxo::IsRuntimeStarted())
        RunPendingManagedFinalizers();
    if (RendererScene* scene = GetRendererSceneIfExists())
        scene->ClearIntermediateRenderers();
    device.NextFrameDynamicVBO(DynamicVBO::AdvanceFrame());
    if (device.GetPresentMode() == kGfxPresentEndOfFrame)
        device.ResetFrameStats();
}

void RenderDisplayOverlays(int displayIndex)
{
    CallDisplayOverlayHook(displayIndex);
}

// Clears the re-entry flag on every way out of the frame.
struct PlayerLoopReentryGuard
{
    PlayerLoopReentryGuard() { s_State.running = true; }
    ~PlayerLoopReentryGuard() { s_State.running = false; }
};
}

void PlayerLoop(bool render)
{
    // Reached when something called inside a frame, such as a script or hook, asks for another
    // one. The nested call must do nothing, since the outer frame is halfway through its steps and
    // shares s_State.
    if (s_State.running)
    {
        PostLogMessage("An abnormal situation has occurred: the PlayerLoop internal function has been called recursively. "
                       "Please contact Customer Support with a sample project so that we can reproduce the problem and "
                       "troubleshoot it.",
                       0, __FILE__, __LINE__, kLogModeError);
        return;
    }
    if (!HasMainGfxDevice())
    {
        ErrorString("PlayerLoop called before the graphics device exists");
        return;
    }
    // Created after the checks: a refused nested call must not run the destructor, which would
    // lower the flag of the frame still running.
    PlayerLoopReentryGuard guard;
    // Kept in the state because several steps read it, and RunSceneLoadUpdatePass uses the latest
    // value too.
    s_State.render = render;
    GfxDevice& device = GetMainGfxDevice();

    UpdateFrameTiming();
    StorePreviousFrameMatrices();
    ProcessAsyncTextureUploadsForQuality();
    BeginFrameHooks();
    GetBackgroundWorker().RunMainThreadCallbacks();
    PresentDeferredFrame(device);
    GetPlayerContentLoader().UpdateLoading();
    CollectTemporaryRenderTextures();
    CallPlayerLoopHook(GetPlayerLoopCallbacks().AfterTempBufferCollectHook);
    EndFrameVisibility();
    ProcessInputAndQueues();
    RunFixedSteps();
    RunUpdatePasses(device);
    RunModuleUpdates(device);
    Shader::ProcessPendingUpdates();
    RenderAndPresent(device);
    EndFrame(device);
}

// Keeps the screen drawn while the game stands still: no time, input, script update or camera step
// runs, only two frame hooks, the shell overlays and the present. Inside a running frame or
// without a device it returns without a message.
void PlayerPausedFrame()
{
    if (s_State.running || !HasMainGfxDevice())
        return;
    PlayerLoopReentryGuard guard;
    const PlayerLoopCallbacks& hooks = GetPlayerLoopCallbacks();
    CallPlayerLoopHook(hooks.FrameBegin);
    GfxDevice& device = GetMainGfxDevice();
    RenderTexture::SetActive(nullptr);
    // The device may already have a frame open, so one is begun only when needed; the matching end
    // follows below.
    if (!device.IsInsideFrame())
        device.BeginFrame();
    device.SetActiveDisplay(0);
    RenderShellViewOverlays();
    device.EndFrame();
    PresentFrame();
    CallPlayerLoopHook(hooks.FrameEndHook);
}

// Draws the offscreen cameras, the probes and the main display in that order, so onscreen views
// can use what the first two produce. With presentNow the frame is also ended and presented here;
// PlayerLoop passes false and leaves both to RenderAndPresent.
void RenderMainFrame(bool presentNow)
{
    GfxDevice& device = GetMainGfxDevice();
    // Repeats until the device is valid again. When recovery fails the frame is dropped before
    // anything is drawn, and frameRenderedNotPresented keeps its old value.
    while (!device.IsValidState())
    {
        if (!device.HandleInvalidState())
        {
            PostLogMessage("Skipped rendering frame because GfxDevice is in invalid state (device lost)", 0, __FILE__, __LINE__,
                           kLogModeLog);
            return;
        }
    }
    CameraRegistry* registry = GetCameraRegistryIfExists();
    if (registry != nullptr)
        registry->RenderOffscreenCameras();
    if (ReflectionProbes* probes = ReflectionProbes::Get())
        probes->Update();
    RenderTexture::SetActive(nullptr);
    if (!device.IsInsideFrame())
        device.BeginFrame();
    ScreenManager* screen = ScreenManager::Get();
    for (int display = 0; display < kRenderedDisplayCount; ++display)
    {
        if (screen != nullptr)
            screen->SetCurrentDisplay(display);
        device.SetActiveDisplay(display);
        if (registry != nullptr)
            registry->RenderOnscreenCameras(display);
        CallDisplayRenderedHook(display);
        RenderDisplayOverlays(display);
        // The shell's views lie over the main display's game view only.
        if (display == 0)
            RenderShellViewOverlays();
    }
    RenderTexture::SetActive(nullptr);
    device.WaitOnAllAsyncCommands();
    if (device.NeedsAsyncFenceCompletion())
        device.CompleteDeferredJobFences();
    s_State.frameRenderedNotPresented = true;
    if (presentNow)
    {
        device.EndFrame();
        PresentFrame();
    }
    if (screen != nullptr)
        screen->SetCurrentDisplay(0);
}

void PresentFrame()
{
    GfxDevice& device = GetMainGfxDevice();
    device.SetProjectionFlip(false);
    device.PresentDeviceFrame();
    s_State.frameRenderedNotPresented = false;
}

void PresentFrameIfNotPresented(int mode)
{
    // Mode 0 presents only while framePresented is down, so the first call presents and later ones
    // do not until EndFrame clears the flag. Mode 1 presents on each call, and other modes never
    // present here.
    if ((mode == 0 && !s_State.framePresented) || mode == 1)
        PresentFrame();
    s_State.framePresented = true;
}

void RunEndOfFrameCallbacks()
{
    GetPlayerScriptUpdateService().UpdateDelayedCalls(kDelayedCallEndOfFrame);
    CallPlayerLoopHook(GetPlayerLoopCallbacks().EndOfFrameHook);
}

void CollectTemporaryRenderTextures()
{
    GetRenderBufferManager().GarbageCollect(TempRenderTexturePool::kFramesToKeep);
    CallPlayerLoopHook(GetPlayerLoopCallbacks().FontCacheCleanup);
}

int GetTargetFrameRate()
{
    return s_State.targetFrameRate;
}

void SetTargetFrameRate(int framesPerSecond)
{
    // The value is stored as given; limits are applied only when CalculateTargetFrameRate reads
    // it.
    s_State.targetFrameRate = framesPerSecond;
    ShellNotifyFramerateChange(framesPerSecond);
}

float CalculateTargetFrameRate(int vSyncCount)
{
    // Vertical sync overrides the target rate: 60 Hz with a count of 2 gives 30. With a count of 0
    // a target of 30 gives 30, while -1 or 5000 gives 1000.
    const float rate = vSyncCount >= 1 ? static_cast<float>(CurrentRefreshRate()) / static_cast<float>(vSyncCount)
                                       : static_cast<float>(s_State.targetFrameRate);
    return rate > 0.0f ? std::min(rate, kMaxFrameRate) : kMaxFrameRate;
}

void SleepBriefly()
{
    std::this_thread::sleep_for(std::chrono::duration<float>(0.01f));
}

void RunSceneLoadUpdatePass()
{
    GlobalCallbacks::Get().postLoadUpdate.Invoke();
    // Existence is tested ahead of validity, so the device is asked for only once there is one.
    // The render switch is that of the latest accepted PlayerLoop call, or true before the first.
    RunLateFrameModuleHooks(s_State.render && HasMainGfxDevice() && GetMainGfxDevice().IsValidState());
}
