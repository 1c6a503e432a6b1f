#pragma once
#include <cstdint>

#include "Runtime/Image/RenderTextureFormat.h"

class RenderTexture;
struct RenderSurfaceRef;

// Screen-sized (a size of -1: the current camera's) point-filtered target of the temporary pool,
// linear unless it follows the colour space, named and created; null when the pool has none.
RenderTexture* GetDeferredTarget(const char* name, int32_t size, int32_t depthFormat, RenderTextureFormat format, uint32_t poolFlags,
                                 bool followsColorSpace = false);
// The format when the device renders to it, else ARGB32.
RenderTextureFormat RenderableOrARGB32(RenderTextureFormat format);
constexpr int32_t kDeferredTargetScreenSized = -1;
// Binds the texture's colour (the back buffer's for null) with the given depth surface.
void BindWithDepth(RenderTexture* texture, RenderSurfaceRef* color, RenderSurfaceRef* depth);
