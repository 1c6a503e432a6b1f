// The one gate through which render code makes a render texture, or the back buffer, the active
// render target: it resolves anti-aliased targets being left, binds the surfaces on the device,
// derives the viewport (the rendering camera's on the back buffer) and sets the projection flip
// for rendering into textures.
#include <algorithm>

#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Image/MipLevelCount.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"

namespace
{
// Optional source of the rendering camera's viewport; while it is null, the back buffer's full
// size is used.
RenderTexture::RenderingViewportSource s_RenderingViewport = nullptr;

// Setup flags the binding flags produce.
constexpr uint32_t kSetupDontCareColor = 1u << 0;
constexpr uint32_t kSetupDontCareDepth = 1u << 1;
constexpr uint32_t kSetupResolveAll = 1u << 3;
constexpr uint32_t kSetupPassToDevice = 1u << 4;
constexpr uint32_t kSetupSkipResolve = 1u << 5;

// Translates the public binding flags to the device's setup bits one by one. kActiveKeepViewport
// has no setup bit, so BindSetup tests it in the caller's original flags.
uint32_t ToSetupFlags(uint32_t flags)
{
    uint32_t setup = 0;
    if (flags & RenderTexture::kActiveDontCareColor)
        setup |= kSetupDontCareColor;
    if (flags & RenderTexture::kActiveDontCareDepth)
        setup |= kSetupDontCareDepth;
    if (flags & RenderTexture::kActiveResolveAll)
        setup |= kSetupResolveAll;
    if (flags & RenderTexture::kActivePassToDevice)
        setup |= kSetupPassToDevice;
    if (flags & RenderTexture::kActiveSkipResolve)
        setup |= kSetupSkipResolve;
    return setup;
}

bool RenderTexturesSupported()
{
    return GetDeviceCapabilities().hasRenderToTexture;
}

// A surface's one-shot actions serve exactly one binding.
void TakeOneShotActions(RenderSurfaceRef& surface, bool dontCare, uint8_t& load, uint8_t& store)
{
    // The caller's don't-care flag overrides the load action for this binding only. Both stored
    // actions are cleared in either case, so a later binding of the surface does not repeat them.
    load = dontCare ? kSurfaceLoadDontCare : surface.loadAction;
    store = surface.storeDiscard;
    surface.loadAction = 0;
    surface.storeDiscard = 0;
}

// Anti-aliased textures that are being left are resolved before the new targets are bound.
void ResolveLeftTargets(GfxDevice& device, const RenderTargetSetup& setup)
{
    // Reads the surfaces the device still has bound, so this must run before SetRenderTargets
    // replaces them.
    const bool resolveAll = (setup.flags & kSetupResolveAll) != 0;
    const int bound = device.GetActiveRenderSurfaceCount();
    for (int i = 0; i < bound; ++i)
    {
        RenderSurfaceRef* surface = device.GetActiveRenderColorSurface(i);
        if (surface == nullptr)
            continue;
        // Surfaces are compared by address. One that is also in the new setup is still being drawn
        // to, so it is resolved only when resolve-all was asked for.
        const bool stays = std::find(setup.color, setup.color + setup.colorCount, surface) != setup.color + setup.colorCount;
        if (stays && !resolveAll)
            continue;
        // No render texture is found for a surface that belongs to none, and a texture with one
        // sample has nothing to resolve.
        RenderTexture* texture = RenderTexture::FindBySurface(surface);
        if (texture != nullptr && texture->GetAntiAliasing() > 1)
            RenderTexture::ResolveAntiAliasing(*texture);
    }
}

GfxRectInt ViewportFor(const RenderTargetSetup& setup)
{
    const RenderSurfaceRef& first = *setup.color[0];
    // The first color surface decides for the whole setup. A 256 x 128 texture bound at level 2
    // gets a 64 x 32 viewport.
    if (!first.isBackBuffer)
        return GfxRectInt{0, 0, first.width >> setup.mipLevel, first.height >> setup.mipLevel};
    GfxRectInt camera;
    // The source returns false when it has no viewport to give; the rectangle it was passed is
    // then ignored.
    if (s_RenderingViewport != nullptr && s_RenderingViewport(camera))
        return camera;
    const RenderSurfaceRef* backBuffer = GetMainGfxDevice().GetBackBufferColorSurface();
    return backBuffer == nullptr ? GfxRectInt{0, 0, 0, 0} : GfxRectInt{0, 0, backBuffer->width, backBuffer->height};
}

// Does the device work in a fixed order: resolve the old targets, bind the new ones, then set
// viewport and projection flip to match them.
void BindSetup(GfxDevice& device, const RenderTargetSetup& setup, uint32_t flags, const RenderTexture* firstTexture)
{
    if ((setup.flags & kSetupSkipResolve) == 0)
        ResolveLeftTargets(device, setup);
    device.SetRenderTargets(setup);
    if ((flags & RenderTexture::kActiveKeepViewport) == 0)
        device.SetViewport(ViewportFor(setup));
    const bool intoTexture = !setup.color[0]->isBackBuffer;
    // Set on every binding, so a flip left from an earlier texture is switched off when the back
    // buffer, or a surface passed without its texture, follows.
    device.SetProjectionFlip(intoTexture && firstTexture != nullptr && firstTexture->GetFlippedRendering());
}
}

void RenderTexture::SetRenderingViewportSource(RenderingViewportSource source)
{
    s_RenderingViewport = source;
}

// Creates the texture on first use. Null means there is nothing to render into: no texture given,
// no device support, or a failed creation.
RenderTexture* RenderTexture::GetCreatedOrNull(RenderTexture* texture)
{
    if (texture == nullptr || !RenderTexturesSupported())
        return nullptr;
    if (!texture->IsCreated())
        texture->Create();
    return texture->IsCreated() ? texture : nullptr;
}

bool RenderTexture::SetActive(RenderTexture* texture, int mipLevel, int face, int slice, uint32_t flags)
{
    // From here a texture that could not be created is treated like null: both surfaces stay null,
    // and SetActiveSurfaces puts the back buffer in their place.
    texture = GetCreatedOrNull(texture);
    RenderSurfaceRef* color = nullptr;
    RenderSurfaceRef* depth = nullptr;
    int level = 0;
    if (texture != nullptr)
    {
        color = texture->GetColorSurface();
        depth = texture->GetDepthSurface();
        // A texture without mipmaps has only level 0, whatever level the caller names.
        level = texture->HasMipMap() ? mipLevel : 0;
    }
    return SetActiveSurfaces(1, &color, depth, &texture, level, face, slice, flags);
}

// Every binding made through SetActive ends here. Returns false only when there is no main device;
// falling back to the back buffer still counts as success.
bool RenderTexture::SetActiveSurfaces(int count, RenderSurfaceRef* const* colors, RenderSurfaceRef* depth,
                                      RenderTexture* const* textures, int mipLevel, int face, int slice, uint32_t flags)
{
    if (!HasMainGfxDevice())
        return false;
    GfxDevice& device = GetMainGfxDevice();
    const bool supported = RenderTexturesSupported();
    // Without render texture support the only possible target is the one back buffer.
    if (!supported)
        count = 1;
    // A count of 0 becomes 1, so with render texture support the colors array needs at least one
    // entry, which may be null.
    count = std::clamp(count, 1, kMaxColorRenderTargets);
    RenderTargetSetup setup;
    setup.colorCount = count;
    for (int i = 0; i < count; ++i)
    {
        // A null entry stands for the back buffer. The support test comes first, so the array is
        // not read on devices without render textures.
        RenderSurfaceRef* surface = supported && colors[i] != nullptr ? colors[i] : device.GetBackBufferColorSurface();
        setup.color[i] = surface;
        TakeOneShotActions(*surface, (flags & kActiveDontCareColor) != 0, setup.colorLoadAction[i], setup.colorStoreAction[i]);
    }
    setup.depth = supported && depth != nullptr ? depth : device.GetBackBufferDepthSurface();
    if (setup.depth != nullptr)
        TakeOneShotActions(*setup.depth, (flags & kActiveDontCareDepth) != 0, setup.depthLoadAction, setup.depthStoreAction);
    setup.cubeFace = face;
    setup.depthSlice = slice;
    // The level is limited to those the first surface's size allows; for example, a 256 x 256
    // surface has levels 0 to 8, so 12 becomes 8. The back buffer has level 0 only.
    setup.mipLevel = setup.color[0]->isBackBuffer ? 0 : std::clamp(mipLevel, 0, CalculateMipLevelCount(setup.color[0]->width, setup.color[0]->height, 1) - 1);
    setup.flags = ToSetupFlags(flags);
    BindSetup(device, setup, flags, textures != nullptr ? textures[0] : nullptr);
    return true;
}

// Looks the texture up from what the device has bound, so no separate record of the active texture
// has to be kept in step.
RenderTexture* RenderTexture::GetActive(int index)
{
    if (!HasMainGfxDevice())
        return nullptr;
    GfxDevice& device = GetMainGfxDevice();
    if (RenderTexture* texture = FindBySurface(device.GetActiveRenderColorSurface(index)))
        return texture;
    // When the color surface belongs to no render texture, the bound depth surface may still
    // identify one.
    return FindBySurface(device.GetActiveRenderDepthSurface());
}

void RenderTexture::ResolveAntiAliasing(RenderTexture& texture)
{
    // Without a resolve surface there is no destination, so the call does nothing.
    if (texture.GetResolveSurface() != nullptr && HasMainGfxDevice())
        GetMainGfxDevice().ResolveColorSurface(texture.GetColorSurface(), texture.GetResolveSurface());
}

bool RenderTexture::WantsSRGBSurface(const RenderTexture& texture, bool requested)
{
    if (!RenderTexturesSupported() || !requested)
        return false;
    // The device's sRGB support covers its cube and volume targets alike.
    const bool cubeOrVolume = texture.GetDimension() == kTexDimCube || texture.GetDimension() == kTexDim3D;
    // A request for any other dimension is granted without asking for the sRGB capability.
    return !cubeOrVolume || GetDeviceCapabilities().gles.hasSRGB;
}
