#pragma once
#include <cstdint>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/Objects/ObjectTypes.h"

class ImageBuffer;
class Material;
struct ChartIndexMap;

// The surface albedo and emitted light of a GI system's texels: the system's renderers drawn with
// each material's meta pass into an off-screen target laid out by their realtime-lightmap UVs,
// read back, the gaps between UV charts filled and the size halved. Main thread only: it drives
// the graphics device and restores what it changed.

// One renderer of the system and where its UVs lie in the system's texture.
struct GIRendererEntry
{
    InstanceID instanceID = kInstanceIDNone;
    Vector4f lightmapScaleOffset;
    // Not read by the rendering.
    Vector4f textureScaleOffset { 1.0f, 1.0f, 0.0f, 0.0f };
};

enum GIMetaKind : int32_t
{
    kGIMetaAlbedo = 0,
    kGIMetaEmission = 1,
};

// Meta flags: bit 0 albedo, bit 1 the emission of realtime-emissive materials.
constexpr uint32_t kGIMetaFlagAlbedo = 1;
constexpr uint32_t kGIMetaFlagEmission = 2;

// Material lightmap flags: bit 0 realtime-emissive, bit 2 keeps the emission out anyway.
constexpr uint32_t kMaterialRealtimeEmissive = 1;
constexpr uint32_t kMaterialEmissionExcluded = 4;

// Renders and post-processes into the destination (width / 2^downsample x height / 2^downsample
// texels of four bytes). RenderAlbedo needs a graphics device that can draw (an error otherwise).
bool RenderAlbedo(int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers, uint8_t* destination,
                  int32_t downsampleCount, int32_t dilationPasses, uint32_t metaFlags, bool postProcess, const ChartIndexMap* chartIndexMap);
bool RenderEmission(int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers, uint8_t* destination,
                    int32_t downsampleCount, int32_t dilationPasses, uint32_t metaFlags, bool postProcess, const ChartIndexMap* chartIndexMap);
// The renderers drawn into an RGBA image (alpha 0 where nothing was drawn); false when no target
// could be had or the read-back failed.
bool RenderMetaPassToImage(GIMetaKind kind, int32_t width, int32_t height, const dynamic_array<GIRendererEntry>& renderers,
                           uint32_t metaFlags, ImageBuffer& image);
void RenderRenderersMetaPass(uint32_t metaFlags, const dynamic_array<GIRendererEntry>& renderers, GIMetaKind kind);
// The last pass of the active sub-shader (of the error shader without one) whose light mode is
// META, or -1.
int32_t FindMetaPassIndex(const Material& material);
