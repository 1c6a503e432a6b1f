#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/GfxDevice/opengles/GlFormat.h"

// A render surface of the OpenGL ES device: the interface's record, then the GL storage that is
// not a texture of the texture table. A surface renders into its texture when it has one (single
// sampled, with a texture id), else into its renderbuffer.
struct GlRenderSurface : RenderSurfaceRef
{
    uint32_t renderbuffer;         // 0 for none
    uint32_t stencilRenderbuffer;  // a depth surface's separate stencil, 0 for none
    GlFormat format;
};
static_assert(sizeof(GlRenderSurface) == 44);

inline GlRenderSurface* AsGlSurface(RenderSurfaceRef* surface)
{
    return static_cast<GlRenderSurface*>(surface);
}
