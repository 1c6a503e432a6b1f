/*
 * Clears the bound render target and draws immediate-mode quads over the unit square. A clear goes
 * to the device unless the renderer is Metal and the viewport differs from colour surface 0; then
 * one pass of the internal clear shader is drawn as a quad. That path loads its own projection,
 * while the textured quad expects the caller to have applied a pass and set matrices that suit the
 * unit square.
 */
#include "Runtime/RenderLoops/ClearActiveRenderTarget.h"

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/GfxDevice/RenderSurface.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int32_t kClearShaderPassCount = 8;
// The three flag bits are the pass index itself: colour and depth, 1 | 2, draw pass 3, and all
// three draw pass 7, hence the eight passes.
constexpr uint32_t kClearFlagsMask = 7;
constexpr float kClearQuadNear = -1.0f;
constexpr float kClearQuadFar = 100.0f;
constexpr float kClearQuadDepth = -100.0f;
constexpr float kTexturedQuadDepth = 0.1f;

// Device clears on Metal fill the whole target whatever the viewport.
bool ViewportCoversPartOfTarget(GfxDevice& device)
{
    const RenderSurfaceRef* color = device.GetActiveRenderColorSurface(0);
    // Without a colour surface there is no size to compare with, so the device's clear is used.
    if (color == nullptr)
        return false;
    const GfxRectInt viewport = device.GetViewport();
    return viewport.x != 0 || viewport.y != 0 || viewport.width != color->width || viewport.height != color->height;
}

// Turns wireframe off so that the quad is filled rather than outlined, and puts the former setting
// back on every way out of the scope.
class WireframeOff
{
public:
    explicit WireframeOff(GfxDevice& device) : m_Device(device), m_Wireframe(device.GetWireframe()) { device.SetWireframe(false); }
    ~WireframeOff() { m_Device.SetWireframe(m_Wireframe); }
    WireframeOff(const WireframeOff&) = delete;
    WireframeOff& operator=(const WireframeOff&) = delete;

private:
    GfxDevice& m_Device;
    bool m_Wireframe;
};
}

void ClearActiveRenderTarget(uint32_t clearFlags, const ColorRGBAf& color, float depth, uint32_t stencil, ShaderPassContext& passContext)
{
    GfxDevice& device = GetMainGfxDevice();
    if (device.GetRenderer() == kGfxRendererMetal && ViewportCoversPartOfTarget(device))
        ClearActiveRenderTargetWithQuad(clearFlags, color, passContext);
    else
        device.Clear(clearFlags, color, depth, stencil);
}

void ClearActiveRenderTargetWithQuad(uint32_t clearFlags, const ColorRGBAf& color, ShaderPassContext& passContext)
{
    Shader* shader = GetClearShader();
    // The exact count keeps any masked index, 0 to 7, inside the pass list read below.
    if (shader == nullptr || GetActivePassCount(*shader) != kClearShaderPassCount)
        return;
    const int32_t passIndex = int32_t(clearFlags & kClearFlagsMask);
    Glazework::Pass& pass = *shader->GetParsedForm()->subShaders[size_t(shader->GetActiveSubShaderIndex())]->passes[size_t(passIndex)];
    const VertexChannelBinding* binding = pass.Apply(0, nullptr, passContext, shader, passIndex, nullptr, nullptr);
    GfxDevice& device = GetMainGfxDevice();
    WireframeOff wireframe(device);
    ScopedDeviceMatrices matrices(device);
    LoadUnitOrthoProjection(0, device, kClearQuadNear, kClearQuadFar);
    device.ImmediateBegin(kPrimitiveQuads, binding);
    device.ImmediateColor(color.r, color.g, color.b, color.a);
    // The corners run around the edge of the square, as a quad primitive needs; a row-by-row order
    // would fold it.
    const float corners[4][2] = {{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 1.0f}, {1.0f, 0.0f}};
    for (const auto& corner : corners)
        device.ImmediateVertex(corner[0], corner[1], kClearQuadDepth);
    device.ImmediateEnd();
}

void DrawTexturedQuadImmediate(GfxDevice& device, const VertexChannelBinding& pass, bool flipV, const Rectf& uvRect)
{
    const float x0 = uvRect.x, x1 = uvRect.x + uvRect.width;
    // Flipping swaps the two v ends: for y 0.25 and height 0.5, y0 becomes 0.75 and y1 becomes
    // 0.25.
    const float y0 = flipV ? uvRect.y + uvRect.height : uvRect.y;
    const float y1 = flipV ? uvRect.y : uvRect.y + uvRect.height;
    device.ImmediateBegin(kPrimitiveQuads, &pass);
    device.ImmediateColor(1.0f, 1.0f, 1.0f, 1.0f);
    const float corners[4][4] = {{x0, y0, 0.0f, 0.0f}, {x0, y1, 0.0f, 1.0f}, {x1, y1, 1.0f, 1.0f}, {x1, y0, 1.0f, 0.0f}};
    for (const auto& corner : corners)
    {
        device.ImmediateTexCoordAll(corner[0], corner[1], 0.0f);
        device.ImmediateVertex(corner[2], corner[3], kTexturedQuadDepth);
    }
    device.ImmediateEnd();
}
