/*
 * Chooses the rendering API candidates from the build's graphics API list and remembers which one
 * the shell reports back. Until that report the selected API reads as none; the frame code
 * consults it when quitting, to decide whether a pending Metal screenshot must be taken. The
 * orientation and console functions merely pass their calls on.
 */
#include <cstddef>
#include <vector>

#include "Runtime/Core/Startup/CommandLine.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Objects/Services/PlayerFrameServices.h"
#include "Runtime/Player/Shell/ShellEntryPoints.h"

namespace
{
int s_SelectedRenderingAPI = kShellRenderingAPINone;

ShellRenderingAPI RenderingAPIOfRenderer(int32_t renderer)
{
    switch (renderer)
    {
        case kGfxRendererMetal: return kShellRenderingAPIMetal;
        case kGfxRendererOpenGLES3x: return kShellRenderingAPIGLES3;
        case kGfxRendererOpenGLES20: return kShellRenderingAPIGLES2;
        default: return kShellRenderingAPINone;
    }
}
}

int SelectRenderingAPIs(const std::vector<int32_t>& graphicsAPIs, int max, int out[])
{
    int count = 0;
    // The list's order is kept: Metal, ES 3, ES 2 with a max of 2 gives 4, 3.
    for (std::size_t i = 0; i < graphicsAPIs.size() && static_cast<int>(i) < max; ++i)
    {
        const ShellRenderingAPI api = RenderingAPIOfRenderer(graphicsAPIs[i]);
        if (api != kShellRenderingAPINone)
            out[count++] = api;
    }
    // The fallback writes one value, so out needs room for at least one.
    if (count == 0)
        out[count++] = kShellRenderingAPIGLES2;
    return count;
}

int ShellSelectRenderingAPIs(int max, int out[])
{
    // A run without graphics has no candidate: it starts on rendering API 0.
    if (IsNoGraphics())
        return 0;
    std::vector<int32_t> graphicsAPIs = GetPlayerSettingsService().GetGraphicsAPIs();
    if (HasCommandLineArg("force-metal"))
    {
        // Erasing before inserting keeps Metal from appearing twice: ES 3, Metal becomes Metal, ES
        // 3. At the front it also survives a max of 1. Only the local list changes.
        std::erase(graphicsAPIs, int32_t(kGfxRendererMetal));
        graphicsAPIs.insert(graphicsAPIs.begin(), kGfxRendererMetal);
    }
    return SelectRenderingAPIs(graphicsAPIs, max, out);
}

void ShellSetSelectedRenderingAPI(int api)
{
    s_SelectedRenderingAPI = api;
}

int ShellGetSelectedRenderingAPI()
{
    return s_SelectedRenderingAPI;
}

void ShellWillChangeOrientation()
{
    if (HasMainGfxDevice())
        GetMainGfxDevice().Finish();
}

void ShellSetConsolePrintHook(ConsolePrintHook hook)
{
    SetConsolePrintHook(hook);
}
