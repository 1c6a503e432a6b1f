#include <algorithm>

#include "Classes/QuorlAppController.h"
#include "Classes/RenderFrame.h"
#include "Classes/ShellFlags.h"
#include "Platform/App/CADisplayLink.h"
#include "Platform/App/NSAssertionHandler.h"
#include "Platform/App/RunLoop.h"
#include "Runtime/Player/ShellEntryPoints.h"

namespace
{
constexpr int kMaxRenderingAPICandidates = 3;
constexpr float kDisplayRate = 60.0f;

// Metal exists only on the phone; the OpenGL ES levels are served by the graphics device.
bool IsRenderingAPIAvailable(int api)
{
    return api == kShellRenderingAPIGLES2 || api == kShellRenderingAPIGLES3;
}

int FrameIntervalForRate(int framesPerSecond)
{
    return static_cast<int>(kDisplayRate / static_cast<float>(framesPerSecond));
}
}

void RenderFrame()
{
    ShellBeginFrame();
    ShellRunFrame();
}

void QuorlAppController::SelectRenderingAPI()
{
    static bool selected = false;
    QUORL_SHELL_ASSERT(!selected, "[QuorlAppController selectRenderingApi] called twice");
    selected = true;
    int candidates[kMaxRenderingAPICandidates] = {};
    const int count = ShellSelectRenderingAPIs(kMaxRenderingAPICandidates, candidates);
    const int* found = std::find_if(candidates, candidates + count, IsRenderingAPIAvailable);
    ShellSetSelectedRenderingAPI(found != candidates + count ? *found : kShellRenderingAPINone);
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
    const int interval = FrameIntervalForRate(ShellGetTargetFrameRate());
    QUORL_SHELL_ASSERT(interval >= 1, "animationFrameInterval >= 1");
    m_DisplayLink = std::make_unique<CADisplayLink>([this] { RepaintDisplayLink(); });
    m_DisplayLink->SetFrameInterval(interval);
    m_DisplayLink->AddToRunLoop(RunLoop::Main());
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
    if (!ShellIsDeepPaused())
        RenderFrame();
}

void QuorlAppController::CallbackGfxInited()
{
    GetShellFlags().renderingInited = true;
    ShouldAttachRenderDelegate();
}

void QuorlAppController::CallbackFramerateChange(int framesPerSecond)
{
    if (!m_DisplayLink)
        return;
    m_DisplayLink->SetFrameInterval(framesPerSecond <= 0 ? 1 : std::max(1, FrameIntervalForRate(framesPerSecond)));
}
