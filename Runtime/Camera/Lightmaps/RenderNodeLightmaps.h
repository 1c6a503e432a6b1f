#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"

struct BuiltinShaderState;
struct RenderNode;
struct ShaderKeywordSet;
class ShaderPropertySheet;

// One baked lightmap and its directional texture.
struct LightmapTextures
{
    GpuTextureId lightmap = 0;
    GpuTextureId directional = 0;
};

// One realtime lightmap and its directionality and normal textures.
struct DynamicLightmapTextures
{
    GpuTextureId lightmap = 0;
    GpuTextureId directionality = 0;
    GpuTextureId normal = 0;
};

// The scene's lightmaps as render loops bind them (given by the lightmap settings).
struct NodeLightmapData
{
    // 0 non-directional, 1 combined directional, 2 separate directional.
    int32_t lightmapsMode = 0;
    const LightmapTextures* lightmaps = nullptr;
    int32_t lightmapCount = 0;
    const DynamicLightmapTextures* dynamicLightmaps = nullptr;
    int32_t dynamicLightmapCount = 0;
};

// The lightmap keywords of a node's pass and the built-in lightmap textures it samples.
void SetupNodeLightmaps(const NodeLightmapData& data, uint16_t lightmapIndex, uint16_t dynamicLightmapIndex,
                        ShaderKeywordSet& keywords, BuiltinShaderState& builtins);
// How the sheet's shaders decode the baked and the realtime lightmap texels.
void SetLightmapDecodeValues(const Vector4f& lightmap, const Vector4f& dynamicLightmap, ShaderPropertySheet& sheet);
// Whether the node samples light probes: it is not lightmapped and either uses probes while they
// are usable or has fixed probe coordinates while probes are present.
bool NodeUsesLightProbes(const RenderNode& node, bool probesUsable, bool probesPresent);
