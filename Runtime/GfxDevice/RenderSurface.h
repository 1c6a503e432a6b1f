#pragma once
#include <cstdint>

#include "Runtime/GfxDevice/GfxDeviceTypes.h"

// Bits of RenderSurfaceRef::flags that the device reads or itself sets.
enum RenderSurfaceFlags : uint32_t
{
    kSurfaceCreateMipmapped = 0x2,   // the texture holds its whole mip chain
    kSurfaceCreateNoStorage = 0x40,  // platform creation failed, or there is no storage
};

// Load action 2: the previous contents are not needed at the next bind.
constexpr uint8_t kSurfaceLoadDontCare = 2;

// A render surface as the device interface knows it. Backends extend it with their own fields;
// the whole record has the size slot 95 reports for its kind.
struct RenderSurfaceRef
{
    GpuTextureId textureId;  // texture holding the surface, 0 for none
    int32_t width;
    int32_t height;
    int32_t depth;    // slices or volume depth; 1 for depth surfaces
    int32_t samples;  // 1 after allocation
    uint32_t flags;   // creation flags of the render texture, plus kSurfaceCreateNoStorage
    TextureDimension dimension;
    uint8_t loadAction;
    uint8_t storeDiscard;  // 1: contents not needed after rendering
    uint8_t isColor;
    uint8_t isBackBuffer;  // the back buffer's records are never destroyed
};
static_assert(sizeof(RenderSurfaceRef) == 32);

constexpr int kMaxColorRenderTargets = 8;

// Bits of RenderTargetSetup::flags.
enum RenderTargetSetupFlags : uint32_t
{
    kRenderTargetForceSwitch = 4,  // switch even when nothing changed
};

// What slot 78 binds.
struct RenderTargetSetup
{
    RenderSurfaceRef* color[kMaxColorRenderTargets] = {};
    RenderSurfaceRef* depth = nullptr;
    int32_t colorCount = 0;
    int32_t mipLevel = 0;
    int32_t cubeFace = -1;    // -1 none
    int32_t depthSlice = -1;  // -1 all
    uint32_t flags = 0;
    uint8_t colorLoadAction[kMaxColorRenderTargets] = {};
    uint8_t colorStoreAction[kMaxColorRenderTargets] = {};
    uint8_t depthLoadAction = 0;
    uint8_t depthStoreAction = 0;
};
