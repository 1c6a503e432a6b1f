#pragma once
#include <cstdint>

class BaseRenderer;

// A renderer as culling sees it: the entry of a renderer source (the renderer scene, an
// intermediate list), read by culling jobs without touching the renderer.
struct SceneNode
{
    BaseRenderer* renderer = nullptr;
    int32_t layer = 0;
    int32_t staticOrder = -1;
    uint16_t lodGroupManagerIndex = 0;
    uint16_t lodGroupIndex = 0;
    uint32_t lodMask = 0;
    uint8_t needsWillRenderObject = 0;
    uint8_t boundsDirty = 0;
    uint8_t removalPending = 0;
};

// A renderer source handed to culling and node preparation: parallel node and bounds arrays.
struct RendererSource
{
    const SceneNode* nodes = nullptr;
    const struct AABB* bounds = nullptr;
    int32_t count = 0;
};

// The five sources of one cull, in this order.
enum RendererSourceIndex : int
{
    kSourceStaticScene = 0,    // occlusion-ordered static renderers: always empty without occlusion data
    kSourceDynamicScene = 1,   // every other renderer of the scene
    kSourceIntermediate = 2,   // the scene's global intermediate renderers
    kSourceCameraIntermediate = 3, // the camera's own intermediate renderers
    kSourceTerrain = 4,        // a terrain module's renderers: absent
    kRendererSourceCount = 5,
};
