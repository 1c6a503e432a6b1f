#pragma once
#include "Runtime/Image/RenderTextureFormat.h"

class GlApi;
struct DeviceCapabilities;

// Fills the texture-format and random-write support tables from the context level and the
// extension list (the last step of the capability detection).
void DetectTextureFormatSupport(const GlApi& api, DeviceCapabilities& caps, int level);

// Fills the render-texture support table, mostly by building a framebuffer with each candidate
// format; needs the translation tables.
void DetectRenderTextureFormats(GlApi& api, DeviceCapabilities& caps);

// Whether a 16 x 16 texture of the format can be a complete framebuffer's colour attachment.
bool ProbeRenderTextureFormat(GlApi& api, RenderTextureFormat format);
