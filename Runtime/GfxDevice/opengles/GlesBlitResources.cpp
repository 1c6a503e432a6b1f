#include "Runtime/GfxDevice/opengles/GlesBlitResources.h"

namespace
{
BlitProgram s_BlitResources;
}

BlitProgram& GLESGetBlitResources()
{
    // A straight copy: the target's alpha goes along, as a framebuffer copy would take it.
    s_BlitResources.Create(kBlitOutputWithAlpha, false);
    return s_BlitResources;
}

void GLESReleaseBlitResources()
{
    s_BlitResources.Destroy();
}

void GLESForgetBlitResources()
{
    s_BlitResources.Forget();
}
