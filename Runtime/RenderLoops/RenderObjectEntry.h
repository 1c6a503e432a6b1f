#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"

class Shader;

// Queues up to this one draw with the opaque objects; above it, with the transparent ones.
constexpr int32_t kLastOpaqueRenderQueue = 2500;
constexpr int32_t kFirstTransparentRenderQueue = kLastOpaqueRenderQueue + 1;
constexpr int32_t kRenderQueueEnd = 5000;

// One visible material slot of a visible renderer, as the render loops sort and draw it.
struct RenderObjectEntry
{
    // The replacement shader when the camera renders with one, else the material's shader.
    Shader* shader;
    int32_t materialID;
    uint32_t nodeIndex;
    int16_t queue;
    uint16_t subsetIndex;
    // The sub-shader replacement matching chose; -1 without a replacement shader.
    int16_t subShaderIndex;
    uint16_t materialSlot;
    // View depth, or minus the squared distance to the camera, less the node's distance bias.
    float sortDistance;
    float negViewDepth;
    // (mesh identifier << 16) | subsetIndex.
    uint32_t meshKey;
};

using RenderObjectList = dynamic_array<RenderObjectEntry>;
