/*
 * Fills blend, raster, depth and stencil descriptors, has the device turn each into a state object
 * and binds it straight away. No data is kept here, so what one function sets holds until the next
 * call for the same kind of state. Marking a light volume and lighting it are a pair joined
 * through one stencil bit: the first sets it, the second tests and clears it.
 */
#include "Runtime/RenderLoops/DeferredRenderStates.h"

#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/RenderLoops/DeferredLighting.h"

namespace
{
enum : uint8_t
{
    kCompareLessEqual = 4,
    kCompareEqual = 3,
    kCompareGreater = 5,
    kCompareNotEqual = 6,
    kCompareAlways = 8,
};
enum : uint8_t
{
    kStencilKeep = 0,
    kStencilZero = 1,
    kStencilReplace = 2,
    kStencilInvert = 5,
};

StencilFaceDescriptor Face(uint8_t compare, uint8_t pass, uint8_t fail, uint8_t depthFail)
{
    StencilFaceDescriptor face;
    face.compareFunction = compare;
    face.passOp = pass;
    face.failOp = fail;
    face.depthFailOp = depthFail;
    return face;
}

void SetStencil(GfxDevice& device, uint8_t readMask, uint8_t writeMask, const StencilFaceDescriptor& face, uint32_t reference)
{
    StencilStateDescriptor descriptor;
    descriptor.enabled = 1;
    descriptor.readMask = readMask;
    descriptor.writeMask = writeMask;
    descriptor.front = descriptor.back = face;
    device.SetStencilState(device.CreateStencilState(descriptor), int32_t(reference));
}

void SetDepth(GfxDevice& device, uint8_t compare)
{
    DepthStateDescriptor descriptor;
    descriptor.depthWrite = 0;
    descriptor.compareFunction = compare;
    device.SetDepthState(device.CreateDepthState(descriptor));
}

void SetCull(GfxDevice& device, CullMode mode)
{
    RasterStateDescriptor descriptor;
    descriptor.cullMode = mode;
    device.SetRasterState(device.CreateRasterState(descriptor));
}
}

void SetStencilOff(GfxDevice& device)
{
    device.SetStencilState(device.CreateStencilState(StencilStateDescriptor{}), 0);
}

void SetObjectStencil(GfxDevice& device, uint32_t reference)
{
    // A hidden pixel keeps the value of the object in front of it, because a failed depth test
    // keeps the stencil as it was.
    SetStencil(device, 0xFF, kStencilObjectWriteMask, Face(kCompareAlways, kStencilReplace, kStencilKeep, kStencilKeep), reference);
}

void SetLightPassStencil(GfxDevice& device, const LightPassStencil& stencil, bool volumeMarked)
{
    if (!volumeMarked)
    {
        SetStencil(device, uint8_t(stencil.readMask), 0xFF, Face(kCompareEqual, kStencilKeep, kStencilKeep, kStencilKeep), stencil.reference);
        return;
    }
    // Zero is the result of all three outcomes, so the mark goes even where the light is rejected,
    // and the next volume starts without it. The write mask confines this to the one bit, so the
    // other bits survive.
    SetStencil(device, uint8_t(stencil.readMask | kStencilInsideLightVolume), kStencilInsideLightVolume,
               Face(kCompareEqual, kStencilZero, kStencilZero, kStencilZero), stencil.reference | kStencilInsideLightVolume);
}

void SetVolumeCulling(GfxDevice& device, VolumeView view)
{
    // From inside, the front faces may lie behind the camera, so the back faces are drawn, and
    // Greater keeps the pixels whose surface is nearer than the volume's far side.
    const bool inside = view == kVolumeSeenFromInside;
    SetCull(device, inside ? kCullFront : kCullBack);
    SetDepth(device, inside ? kCompareGreater : kCompareLessEqual);
}

void SetVolumeMarkStates(GfxDevice& device, uint32_t layerBits, uint32_t reference)
{
    BlendStateDescriptor blend;
    blend.colorWriteMask = 0;
    device.SetBlendState(device.CreateBlendState(blend));
    SetCull(device, kCullOff);
    SetDepth(device, kCompareLessEqual);
    // Both faces are drawn. A surface inside the volume hides just the back face, so the bit flips
    // once, 0 to 1; one in front hides both and it flips twice, back to 0; one behind hides
    // neither.
    SetStencil(device, 0xFF, kStencilInsideLightVolume,
               Face(layerBits != 0 ? kCompareNotEqual : kCompareAlways, kStencilKeep, kStencilKeep, kStencilInvert), reference);
}

void SetColorWritesOn(GfxDevice& device)
{
    device.SetBlendState(device.CreateBlendState(BlendStateDescriptor{}));
}
