#pragma once
#include <cstdint>

// The stencil layout the deferred loops draw with: what the objects' pass writes, what each light
// tests. Bits 0-3 belong to the layers that some light's culling mask excludes.
constexpr uint8_t kStencilNonBackground = 128;
constexpr uint8_t kStencilNotLightmapped = 64;
constexpr uint8_t kStencilBeyondShadowDistance = 32;
constexpr uint8_t kStencilInsideLightVolume = 16;
// The objects' pass writes every bit but the inside-volume mark.
constexpr uint8_t kStencilObjectWriteMask = 0xEF;
constexpr int kStencilLayerBitCount = 4;

// Which layers own a stencil bit, filled once per camera render.
struct LayerStencilBits
{
    uint32_t excludedLayers = 0;
    // The stencil bit (0-3) of each layer, or -1.
    int32_t bitPerLayer[32];
    int32_t count = 0;
};

// The first four excluded layers, from layer 0 up, get bits 3, 2, 1, 0; later ones get none and
// so are lit by every light.
void ComputeLayerStencilBits(LayerStencilBits& table, uint32_t excludedLayers);
// The layers at least one light of the scene leaves out: the complement of the AND of every
// non-zero culling mask (0 without such a light).
uint32_t GetLayersExcludedByLights();
// The stencil bits of the layers the light leaves out (0 for a light of every layer).
uint32_t LightCullingMaskToStencilBits(uint32_t cullingMask, const LayerStencilBits& table);
// The reference the objects' pass writes for an object.
uint32_t ObjectStencilReference(bool lightmappedOrProbeLit, bool beyondShadowDistance, int32_t layer,
                                 const LayerStencilBits& table);
