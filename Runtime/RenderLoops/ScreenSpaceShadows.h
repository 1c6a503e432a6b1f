#pragma once
#include <cstdint>

class Camera;
class Material;
class RenderTexture;
struct ShaderPassContext;

// What the collector needs of a directional light's drawn map.
class CommandBufferEventLists;

struct ScreenSpaceShadowInput
{
    RenderTexture* shadowMap = nullptr;
    int32_t shadowType = 0;
    int32_t projectionMode = 0;
    // The light's buffers of the events around the mask; none when null.
    const CommandBufferEventLists* lightEvents = nullptr;
};

// Collects a directional light's cascaded shadow map into a screen-sized mask ("Screenspace
// ShadowMap") that receivers sample instead of the cascades; the caller hands the mask back to the
// temporary pool. Null (with a warning once) when the graphics settings name no collector shader;
// then the shadow map goes back to the pool too.
RenderTexture* CollectScreenSpaceShadows(Camera& camera, const ScreenSpaceShadowInput& input, ShaderPassContext& passContext);
// The pass drawn: the "PCF_5x5" filter pass when soft shadows can use it, else pass 0.
int32_t ChooseScreenSpaceShadowPass(const Material& material, int32_t shadowType);
