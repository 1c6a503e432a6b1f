/*
 * Maps layers that lights exclude to a few stencil bits, so a light can skip objects by stencil
 * test. GetLayersExcludedByLights gathers the layers, and ComputeLayerStencilBits gives each a bit
 * while bits last. Objects and lights must then use the same table, or their bits will not match.
 */
#include "Runtime/RenderLoops/DeferredLightStencil.h"

#include "Runtime/Camera/Lights/Light.h"
#include "Runtime/Camera/Lights/LightManager.h"
#include "Runtime/Camera/Lights/SharedLightData.h"

void ComputeLayerStencilBits(LayerStencilBits& table, uint32_t excludedLayers)
{
    table.excludedLayers = excludedLayers;
    table.count = 0;
    for (int layer = 0; layer < 32; ++layer)
    {
        table.bitPerLayer[layer] = -1;
        if ((excludedLayers & (1u << layer)) == 0 || table.count >= kStencilLayerBitCount)
            continue;
        // Bits go from the highest down in layer order. Once they run out, further excluded layers
        // keep -1 and get no stencil bit.
        table.bitPerLayer[layer] = kStencilLayerBitCount - 1 - table.count;
        ++table.count;
    }
}

uint32_t GetLayersExcludedByLights()
{
    const LightManager* manager = LightManager::Get();
    if (manager == nullptr)
        return 0;
    uint32_t lit = ~0u;
    bool anyMask = false;
    manager->GetLights().ForEach([&](const Light& light) {
        const uint32_t mask = light.GetSharedData().cullingMask;
        // Zero masks are ignored, as one would mark every layer excluded. Masks 0xFFFFFFFF and
        // 0xFFFFFEFF leave only layer 8 excluded.
        if (mask != 0)
            lit &= mask, anyMask = true;
        return true;
    });
    return anyMask ? ~lit : 0;
}

uint32_t LightCullingMaskToStencilBits(uint32_t cullingMask, const LayerStencilBits& table)
{
    if (cullingMask == ~0u)
        return 0;
    uint32_t bits = 0;
    for (int layer = 0; layer < 32; ++layer)
        if ((cullingMask & (1u << layer)) == 0 && table.bitPerLayer[layer] >= 0)
            bits |= 1u << table.bitPerLayer[layer];
    return bits;
}

uint32_t ObjectStencilReference(bool lightmappedOrProbeLit, bool beyondShadowDistance, int32_t layer, const LayerStencilBits& table)
{
    uint32_t reference = kStencilNonBackground;
    reference |= lightmappedOrProbeLit ? 0u : kStencilNotLightmapped;
    reference |= beyondShadowDistance ? kStencilBeyondShadowDistance : 0u;
    // The range test guards the table lookup.
    if (layer >= 0 && layer < 32 && table.bitPerLayer[layer] >= 0)
        reference |= 1u << table.bitPerLayer[layer];
    return reference;
}
