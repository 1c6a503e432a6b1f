#include <algorithm>
#include <optional>

#include "Classes/QuorlAppController.h"
#include "Classes/PluginBase/RenderPluginDelegate.h"
#include "Classes/Quorl/DisplayManager.h"
#include "Classes/Quorl/GlesContextBridge.h"
#include "Classes/Quorl/GlesHelper.h"
#include "Classes/Quorl/MetalDeviceBridge.h"
#include "Classes/Quorl/MetalHelper.h"
#include "Classes/Quorl/PlayerLayerDrawing.h"
#include "Classes/RenderFrame.h"
#include "Classes/ShellFlags.h"
#include "Classes/UI/QuorlView.h"
#include "Platform/App/CADisplayLink.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/RunLoop.h"
#include "Platform/GLES/EAGLContext.h"
#include "Platform/Metal/MTLDevice.h"
#include "Runtime/Core/Threads/ProcessorCount.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
constexpr int kMaxRenderingAPICandidates = 3;
constexpr float kDisplayRate = 60.0f;

// A Metal candidate is taken when the Metal-shaped layer yields a device; the shell keeps it,
// and the displays and the engine's Metal device render with it.
bool KeepMetalDeviceIfAvailable()
{
    MTLDevice* device = MTLCreateSystemDefaultDevice();
    if (device == nullptr)
        return false;
    MetalKeepShellDevice(device);
    return true;
}

std::unique_ptr<EAGLContext> CreateContextForAPI(int api)
{
    if (api != kShellRenderingAPIGLES2 && api != kShellRenderingAPIGLES3)
        return nullptr;
    return EAGLContext::Create(api);
}

int FrameIntervalForRate(int framesPerSecond)
{
    return static_cast<int>(kDisplayRate / static_cast<float>(framesPerSecond));
}
}

int DisplayLinkIntervalAtStart(int targetFrameRate)
{
    const int rate = targetFrameRate <= 0 ? 30 : std::min(targetFrameRate, 60);
    return FrameIntervalForRate(rate);
}

int DisplayLinkIntervalForRateChange(int framesPerSecond)
{
    return framesPerSecond <= 0 ? 1 : std::max(1, FrameIntervalForRate(framesPerSecond));
}

bool ProcessesInputBetweenFrames(int frameInterval, int processorCount) { return frameInterval == 1 && processorCount > 1; }

namespace
{
bool s_ProcessInputBetweenFrames = false;

void RenderFrameInMainContext()
{
    const QuorlDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplaySurface();
    std::optional<ContextScope> scope;
    if (surface != nullptr)
        scope.emplace(*surface);
    ShellBeginFrame();
    ShellRunFrame();
    // The presented drawable stays the Metal device's back buffer until the next frame takes a new
    // one: a pending screenshot is read from it here, as the OpenGL ES surface reads before
    // presenting.
    if (ShellGetSelectedRenderingAPI() == kShellRenderingAPIMetal && ShellIsScreenshotPending())
        ShellCaptureScreenshot();
    if (s_ProcessInputBetweenFrames)
        RunLoop::Main().AcceptPendingInput();
}
}

void RenderFrame()
{
    // What the frame autoreleases goes when it ends: a Metal device working on this thread (not
    // threaded) makes a command buffer and its encoders every frame, which nothing else releases.
    RunInAutoreleasePool(RenderFrameInMainContext);
}

void QuorlAppController::SelectRenderingAPI()
{
    QUORL_SHELL_ASSERT(!m_RenderingAPISelected, "[QuorlAppController selectRenderingApi] called twice");
    m_RenderingAPISelected = true;
    int candidates[kMaxRenderingAPICandidates] = {};
    const int count = ShellSelectRenderingAPIs(kMaxRenderingAPICandidates, candidates);
    for (int i = 0; i < count; ++i)
    {
        if (candidates[i] == kShellRenderingAPIMetal && KeepMetalDeviceIfAvailable())
        {
            ShellSetSelectedRenderingAPI(candidates[i]);
            return;
        }
        if (std::unique_ptr<EAGLContext> context = CreateContextForAPI(candidates[i]))
        {
            GLESKeepSelectionContext(std::move(context));
            ShellSetSelectedRenderingAPI(candidates[i]);
            return;
        }
    }
    ShellSetSelectedRenderingAPI(kShellRenderingAPINone);
}

int QuorlAppController::GetRenderingAPI() const
{
    const int api = ShellGetSelectedRenderingAPI();
    QUORL_SHELL_ASSERT(api != kShellRenderingAPINone,
                       "[QuorlAppController renderingAPI] called before [QuorlAppController selectRenderingApi]");
    return api;
}

void QuorlAppController::CreateDisplayLink()
{
    const int interval = DisplayLinkIntervalAtStart(ShellGetTargetFrameRate());
    QUORL_SHELL_ASSERT(interval >= 1, "animationFrameInterval >= 1");
    m_DisplayLink = std::make_unique<CADisplayLink>([this] { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    m_DisplayLink->AddToRunLoop(RunLoop::Main());
    s_ProcessInputBetweenFrames = ProcessesInputBetweenFrames(interval, GetProcessorCount());
}

void QuorlAppController::RepaintDisplayLink()
{
    m_DisplayLink->SetPaused(true);
    if (!GetShellFlags().didResignActive)
        Repaint();
    m_DisplayLink->SetPaused(false);
}

void QuorlAppController::Repaint()
{
    CheckOrientationRequest();
    m_QuorlView->RecreateGLESSurfaceIfNeeded();
    // A full-screen movie covers the paused game; any other deep pause still runs the paused
    // frame, which draws the shell's views (an ad's page) and keeps the frames counted.
    if (!ShellIsDeepPaused() || !PresentPlayerLayerOverMainDisplay())
        RenderFrame();
}

RenderPluginDelegate* QuorlAppController::RenderDelegateAnswering(uint32_t method)
{
    const QuorlAppController* controller = GetAppController();
    RenderPluginDelegate* delegate = controller != nullptr ? controller->m_RenderDelegate.get() : nullptr;
    return delegate != nullptr && delegate->RespondsTo(static_cast<RenderPluginMethod>(method)) ? delegate : nullptr;
}

void QuorlAppController::CallbackGfxInited()
{
    // A run without graphics (rendering API 0) has no display surfaces to make.
    if (ShellGetSelectedRenderingAPI() == kShellRenderingAPINone)
        return;
    if (GetRenderingAPI() == kShellRenderingAPIMetal)
        InitRenderingMTL();
    else
        InitRenderingGLES(GetRenderingAPI());
    GetShellFlags().renderingInited = true;
    ShouldAttachRenderDelegate();
    if (m_RenderDelegate != nullptr && m_RenderDelegate->RespondsTo(kRenderPluginMainDisplayInited))
        m_RenderDelegate->MainDisplayInited(DisplayManager::Instance().GetMainDisplaySurface());
    m_QuorlView->RecreateGLESSurface();
    if (QuorlDisplaySurfaceBase* surface = DisplayManager::Instance().GetMainDisplaySurface())
        surface->screenshotAllowed = 1;
}

void QuorlAppController::CallbackPresent()
{
    const ShellFlags& flags = GetShellFlags();
    if (!flags.skipPresent && !flags.didResignActive)
        DisplayManager::Instance().Present();
}

void QuorlAppController::CallbackFramerateChange(int framesPerSecond)
{
    if (m_DisplayLink)
        m_DisplayLink->SetFrameInterval(DisplayLinkIntervalForRateChange(framesPerSecond));
}
