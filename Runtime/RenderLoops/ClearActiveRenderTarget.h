#pragma once
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Rectf.h"

class GfxDevice;
struct ShaderPassContext;
struct VertexChannelBinding;

// Clears the active render target's buffers of the flags (bit 0 colour, bit 1 depth, bit 2
// stencil). Through the device's clear, except on the Metal device when the viewport covers only
// part of the target: its clears ignore the viewport, so the clear is drawn as a quad instead.
void ClearActiveRenderTarget(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil, ShaderPassContext& passContext);
// Draws a viewport-filling quad of the colour with the internal clear shader's pass for the flags;
// nothing without the shader (or when its sub-shader does not have eight passes). The depth and
// stencil the pass writes are its own.
void ClearActiveRenderTargetWithQuad(uint32_t clearFlags, const ColorRGBAf& color, ShaderPassContext& passContext);
// The unit square with the applied pass, white, its texture coordinates from the rectangle (flipped
// vertically when asked).
void DrawTexturedQuadImmediate(GfxDevice& device, const VertexChannelBinding& pass, bool flipV, const Rectf& uvRect);
