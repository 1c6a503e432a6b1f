#pragma once
#include <cstdint>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"

class SharedLightData;
struct LightProbeContext;
struct RenderNode;

// One light of a renderer's list, ordered by decreasing importance.
struct ForwardLightEntry
{
    uint32_t activeLightIndex;
    float importance;
};

enum ForwardLightsFlags : uint8_t
{
    // The renderer has a baked lightmap.
    kForwardLightsLightmapped = 1,
    // The shader draws with its vertex-lit passes.
    kForwardLightsVertexLit = 2,
    // The shader takes no additional per-pixel lights.
    kForwardLightsNoAdditionalPixelLights = 4,
    // The shader takes no lights.
    kForwardLightsNoLights = 8,
};

// What the forward loop decides lights with, per camera pass (the flags per renderer).
struct ForwardLightsSettings
{
    uint8_t flags = 0;
    int32_t pixelLightLimit = 0;
    SphericalHarmonicsL2 ambientHarmonics;
    // The scene's light probes: renderers lit by them add the probes' harmonics and dim the main
    // light by its occlusion at their position.
    const LightProbeContext* lightProbes = nullptr;
};

// One renderer's lights, appended to the pass's block buffer and followed by the references of its
// per-pixel lights, then of its vertex lights.
struct ForwardLightsBlock
{
    static constexpr int kMaxForwardVertexLights = 4;
    static constexpr int kMaxVertexLitLights = 8;

    SphericalHarmonicsL2 harmonics;
    const ActiveLight* mainLight;
    int32_t pixelLightCount;
    int32_t vertexLightCount;
    float lastPixelLightFade;
    float lastVertexLightFade;
    float mainLightOcclusion;

    const ActiveLight* const* GetLights() const { return reinterpret_cast<const ActiveLight* const*>(this + 1); }
    const ActiveLight* const* GetVertexLights() const { return GetLights() + pixelLightCount; }
};

// Chooses the renderer's main light, per-pixel lights, vertex lights and the lights folded into its
// spherical harmonics, with cross-fades where a light moves between classes, and appends the block.
// The caller remembers the buffer's size before the call as the block's offset.
void AssignForwardLights(dynamic_array<uint8_t>& blocks, const ForwardLightEntry* list, int count, const ActiveLights& lights,
                         const RenderNode& node, bool filterOffScreen, const ForwardLightsSettings& settings);
// As above, for a renderer given by its world bounds and layer.
void AssignForwardLights(dynamic_array<uint8_t>& blocks, const ForwardLightEntry* list, int count, const ActiveLights& lights,
                         const AABB& bounds, int32_t layer, bool filterOffScreen, const ForwardLightsSettings& settings);
// The block at an offset of the buffer.
const ForwardLightsBlock& GetForwardLightsBlock(const dynamic_array<uint8_t>& blocks, size_t offset);

// Adds one light to a renderer's harmonics; the spot cone is not taken into account.
void AddLightToSphericalHarmonics(const AABB& bounds, const SharedLightData& light, SphericalHarmonicsL2& harmonics, float weight);
// How much a light matters to a renderer whose bounds are centred there: its luminance, 16 times
// for a shadowed directional light, attenuated by distance for spot and point lights, plus the
// render-mode bias. The forward loop sorts each renderer's list by it.
float ForwardLightImportance(const ActiveLight& light, const Vector3f& rendererCentre);
// How much a light matters to a renderer, by render mode: important +1000, not important -1000.
float RenderModeImportanceBias(int32_t renderMode);
// 1 / (1 + 25 x) for x the squared distance over the squared range.
float LightAttenuation(float squaredDistance, float squaredRange);
