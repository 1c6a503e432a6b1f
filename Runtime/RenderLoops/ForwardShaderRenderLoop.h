#pragma once
#include <cstdint>

#include "Runtime/RenderLoops/RenderObjectEntry.h"

namespace Glazework
{
class Pass;
}
class RenderLoopContext;
struct CullResults;

// Bits of a forward pass entry's flags.
constexpr uint32_t kForwardPassIndexMask = 0xff;
constexpr uint32_t kForwardPassLightModeShift = 8;
constexpr uint32_t kForwardPassFirstOfObject = 1u << 24;
constexpr uint32_t kForwardPassObjectHasMorePasses = 1u << 25;
constexpr uint32_t kForwardPassPreparedGrab = 1u << 26;

// One pass of one object, as the forward loop sorts and draws it.
struct ForwardPassEntry
{
    Glazework::Pass* pass;
    int32_t objectIndex;
    uint32_t flags;
};

// What an object brings to the choice of its passes.
struct ForwardPassUse
{
    bool softVegetation;
    bool lightmapped;
    bool rgbmLightmaps;
    bool vertexLitFallback;
    bool hasPixelLights;
};

bool IsForwardPassUsable(const ForwardPassUse& use, int32_t passFlags, int32_t lightMode);

// Draws one object list of the context with the shaders' forward passes: the opaque stage
// (optionally clearing the target the way the camera clears first) or the transparent stage.
void RunForwardRenderLoop(RenderLoopContext& context, const RenderObjectList& objects, const CullResults& results,
                          bool opaqueStage, bool disableDynamicBatching, bool clearCamera, uint32_t fallbackFlags);
