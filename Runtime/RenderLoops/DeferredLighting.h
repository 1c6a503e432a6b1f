#pragma once
#include <cstdint>

#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Rectf.h"
#include "Runtime/RenderLoops/DeferredLightStencil.h"
#include "Runtime/RenderLoops/DeferredRenderStates.h"

class Camera;
class Material;
class Mesh;
struct ActiveLight;
struct ActiveLights;
struct CullResults;
struct RenderSurfaceRef;
struct ShaderPassContext;
struct VertexChannelBinding;

// How a light is drawn over the screen: 0 in real time, 1 mixed (only over objects neither
// lightmapped nor probe-lit), 2 baked (two passes, together covering every object once).
enum DeferredLightMode : int32_t
{
    kDeferredLightRealtime = 0,
    kDeferredLightMixed = 1,
    kDeferredLightBaked = 2,
};
DeferredLightMode GetDeferredLightMode(const ActiveLight& light);

// The stencil test of pass `passIndex` of a light: read mask and reference.
struct LightPassStencil
{
    uint32_t readMask;
    uint32_t reference;
};
LightPassStencil GetLightPassStencil(DeferredLightMode mode, int passIndex, uint32_t layerBits);
int GetLightPassCount(DeferredLightMode mode);

// The geometry a light is drawn with over the screen.
enum LightVolumeShape : int32_t
{
    kLightVolumeQuad,
    kLightVolumeIcosahedron,
    kLightVolumeIcosphere,
    kLightVolumePyramid,
};
// How one light is drawn: its shape, whether a marking pass first finds the pixels inside its
// volume, and from which side the volume is seen.
struct LightVolumeDraw
{
    LightVolumeShape shape = kLightVolumeQuad;
    bool marked = false;
    VolumeView view = kVolumeSeenFromOutside;
};
LightVolumeDraw ChooseLightVolumeDraw(const ActiveLight& light, DeferredLightMode mode);

// What one lighting stage of a deferred loop draws each light with.
struct DeferredLightingSetup
{
    Camera* camera = nullptr;
    Material* material = nullptr;
    // The pass of the material each light is drawn with.
    int32_t lightPass = 0;
    // Deferred shading blends through the material's "_SrcBlend"/"_DstBlend"; the prepass
    // lighting shader blends by itself.
    bool setsBlendFactors = false;
    bool hdr = false;
    RenderSurfaceRef* targetColor = nullptr;
    RenderSurfaceRef* cameraDepth = nullptr;
    const LayerStencilBits* layers = nullptr;
    // Lights that cast shadows draw their maps for these receivers; null results: no shadows.
    const CullResults* results = nullptr;
    MinMaxAABB shadowReceivers;
};

// The light-volume meshes of the built-in resources, loaded once (null when missing).
struct LightVolumeMeshes
{
    Mesh* icosahedron = nullptr;
    Mesh* icosphere = nullptr;
    Mesh* pyramid = nullptr;
};
LightVolumeMeshes LoadLightVolumeMeshes();
// The box mesh reflection probes are drawn with.
Mesh* LoadCubeMesh();

// Draws every additional light in order, then the main light, each limited by the stencil to the
// pixels it may light. Wireframe, matrices and stencil are put back afterwards.
void RenderLighting(const DeferredLightingSetup& setup, const ActiveLights& lights, ShaderPassContext& passContext);
// A screen-rectangle quad (viewport units) at view depth `depth` whose normals carry the
// camera-space ray of each corner.
void DrawLightQuad(Camera& camera, const VertexChannelBinding& pass, const Rectf& rect, float depth);
// Applies the state that marks, in bit 4, the pixels whose geometry lies inside a volume.
const VertexChannelBinding* SetupLightVolumeStencilMark(ShaderPassContext& passContext, uint32_t layerBits, uint32_t referenceBits);
// Restores colour writes with blending One/Zero after a marking draw.
void EndLightVolumeStencilMark();
