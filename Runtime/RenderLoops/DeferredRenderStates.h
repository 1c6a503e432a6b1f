#pragma once
#include <cstdint>

class GfxDevice;
struct LightPassStencil;

// The fixed render states the deferred loops set around the shader passes they apply. The device
// keeps one state object per descriptor, so each is made once and then found again.

// Full-screen quads of the loops lie just beyond the near plane, by this factor of its distance.
constexpr float kQuadDepthOverNear = 1.001f;

// Stencil test and writes off (reference 0).
void SetStencilOff(GfxDevice& device);
// What the objects' pass writes: the reference on every drawn pixel, all bits but bit 4.
void SetObjectStencil(GfxDevice& device, uint32_t reference);
// A light pass: test Equal under the read mask; after a marking pass also the inside-volume bit,
// which the pass then clears.
void SetLightPassStencil(GfxDevice& device, const LightPassStencil& stencil, bool volumeMarked);

enum VolumeView
{
    // Back faces culled, depth LessEqual.
    kVolumeSeenFromOutside,
    // The camera is inside the volume: front faces culled, depth Greater.
    kVolumeSeenFromInside,
};
void SetVolumeCulling(GfxDevice& device, VolumeView view);
// Colour writes off, no culling, depth LessEqual without writes, bit 4 inverted where the depth
// test fails; the test is NotEqual to the reference with layer bits, else Always.
void SetVolumeMarkStates(GfxDevice& device, uint32_t layerBits, uint32_t reference);
// Every colour channel written, blending One/Zero.
void SetColorWritesOn(GfxDevice& device);
