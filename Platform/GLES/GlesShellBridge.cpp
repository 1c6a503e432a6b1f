#include "Platform/GLES/GlesShellBridge.h"

namespace
{
// One context per rendering API, created once and kept: devices come and go (tests, resets), the
// shell's context stays.
int s_HeadlessContexts[kGlesRenderingApiDesktopCore + 1] = {};

// A thread that made the master context current releases it when it ends, so that another
// thread can take the context over.
struct ThreadContextRelease
{
    bool armed = false;
    ~ThreadContextRelease()
    {
        if (armed && GetCurrentGlesContext() != 0)
            MakeGlesContextCurrent(0);
    }
};
thread_local ThreadContextRelease t_Release;

int HeadlessInitializeMainContext(GlesRenderingApi api, int* width, int* height)
{
    int& context = s_HeadlessContexts[api];
    if (context == 0)
        context = CreateGlesContext(api);
    if (context == 0 || !MakeGlesContextCurrent(context))
        return 0;
    t_Release.armed = true;
    *width = kGlesHeadlessScreenWidth;
    *height = kGlesHeadlessScreenHeight;
    return context;
}

void HeadlessPresentFrame(uint32_t, int, int) {}

bool HeadlessQuerySurfaceLost()
{
    return false;
}

void HeadlessReleaseMainContext()
{
    MakeGlesContextCurrent(0);
}

const GlesShellBridge kHeadlessBridge{&HeadlessInitializeMainContext, &HeadlessPresentFrame, &HeadlessQuerySurfaceLost,
                                      &HeadlessReleaseMainContext};
const GlesShellBridge* s_Bridge = &kHeadlessBridge;
} // namespace

void InstallGlesShellBridge(const GlesShellBridge* bridge)
{
    s_Bridge = bridge != nullptr ? bridge : &kHeadlessBridge;
}

int GLESInitializeMainContext(GlesRenderingApi api, int* width, int* height)
{
    return s_Bridge->initializeMainContext(api, width, height);
}

void GLESPresentFrame(uint32_t backBufferFramebuffer, int width, int height)
{
    s_Bridge->presentFrame(backBufferFramebuffer, width, height);
}

bool GLESQuerySurfaceLost()
{
    return s_Bridge->querySurfaceLost();
}

void GLESReleaseMainContext()
{
    s_Bridge->releaseMainContext();
}
