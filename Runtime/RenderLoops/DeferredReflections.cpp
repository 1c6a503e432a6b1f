/*
 * Builds a screen-sized reflection buffer and blends it into the lighting target.
 * RenderDeferredReflections first overwrites the buffer with the default reflection, then blends
 * the enabled probes over it in sorted order, using the camera's depth and the stencil to find the
 * pixels inside each box. CompositeReflections must come afterwards, as it reads that buffer as a
 * texture. The steps share one material and one pass context, so blend factors, probe values and
 * the quad flag have to be set before the pass that uses them is applied.
 */
#include "Runtime/RenderLoops/DeferredReflections.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/RenderLoops/SharedRendererScene.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/RenderLoops/DrawUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/DeferredLoopState.h"
#include "Runtime/RenderLoops/DeferredRenderStates.h"
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// Counts a volume as touching the far plane slightly before it does: with a far distance of 1000
// the limit is 999.
constexpr float kFarHitOverFar = 0.999f;
constexpr float kMinimumBlendDistance = 0.001f;
// Background pixels lack this bit, so probes drawn with the stencil test leave them alone.
constexpr uint32_t kStencilProbeMark = kStencilNonBackground;
enum : int
{
    kBlendZero = 0,
    kBlendOne = 1,
    kBlendDstColor = 2,
    kBlendSrcAlpha = 5,
    kBlendOneMinusSrcAlpha = 10,
};

// The per-draw values the reflections shader samples a probe with.
struct ProbeValues
{
    GpuTextureId cube;
    Vector4f hdrDecode;
    Vector4f boxMin, boxMax, probePosition, blendValues;
};

void SetProbeValues(ShaderPassContext& passContext, const ProbeValues& values)
{
    ShaderPropertySheet& properties = passContext.properties;
    properties.SetTextureIdAndDimension(FastPropertyName::GetOrCreateID("quorl_SpecCube0"), values.cube, kTexDimCube);
    properties.SetVector(FastPropertyName::GetOrCreateID("quorl_SpecCube0_HDR"), values.hdrDecode);
    properties.SetVector(FastPropertyName::GetOrCreateID("quorl_SpecCube0_BoxMin"), values.boxMin);
    properties.SetVector(FastPropertyName::GetOrCreateID("quorl_SpecCube0_BoxMax"), values.boxMax);
    properties.SetVector(FastPropertyName::GetOrCreateID("quorl_SpecCube0_ProbePosition"), values.probePosition);
    // The blend values travel under the second probe's position name; no second cube is set here.
    properties.SetVector(FastPropertyName::GetOrCreateID("quorl_SpecCube1_ProbePosition"), values.blendValues);
}

void SetLightAsQuad(ShaderPassContext& passContext, bool asQuad)
{
    passContext.properties.SetFloat(FastPropertyName::GetOrCreateID("_LightAsQuad"), asQuad ? 1.0f : 0.0f);
}

void SetBlend(Material& material, int source, int destination)
{
    material.SetFloat(FastPropertyName::GetOrCreateID("_SrcBlend"), float(source));
    material.SetFloat(FastPropertyName::GetOrCreateID("_DstBlend"), float(destination));
}

void SetDepthAlways(GfxDevice& device)
{
    DepthStateDescriptor descriptor;
    // Depth writes stay off, so the camera's depth is left intact for the probes drawn next.
    descriptor.depthWrite = 0;
    descriptor.compareFunction = 8;
    device.SetDepthState(device.CreateDepthState(descriptor));
}

const Rectf kWholeViewport{0.0f, 0.0f, 1.0f, 1.0f};

void DrawDefaultReflection(const DeferredLoopState& loop, ShaderPassContext& passContext, Material& material)
{
    const ReflectionProbeBlendEntry& fallback = loop.context->scene->GetReflectionProbes().defaultBlend.entries[0];
    const float infinity = std::numeric_limits<float>::infinity();
    // An infinite box holds every point, and the zero in the position's w turns box projection
    // off, so this reflection applies across the whole screen.
    SetProbeValues(passContext, ProbeValues{fallback.textureId, fallback.hdrDecode, Vector4f(-infinity, -infinity, -infinity, 1.0f),
                                            Vector4f(infinity, infinity, infinity, 1.0f), Vector4f(0.0f, 0.0f, 0.0f, 0.0f),
                                            Vector4f(0.0f, 0.0f, 0.0f, 1.0f)});
    SetLightAsQuad(passContext, true);
    // One and Zero replace whatever the buffer holds, giving the probes a full base to blend over.
    SetBlend(material, kBlendOne, kBlendZero);
    const VertexChannelBinding* pass = material.ApplyPass(0, passContext);
    SetDepthAlways(GetMainGfxDevice());
    if (pass != nullptr)
        DrawLightQuad(*loop.context->camera, *pass, kWholeViewport, kQuadDepthOverNear * loop.context->camera->GetNear());
}

// The probe's box drawn as the unit cube (probes carry no blend distance here, so the box is not
// grown); limited to the pixels of geometry inside it when it lies between the planes, seen from
// inside when it holds the camera.
void DrawProbe(const DeferredLoopState& loop, ShaderPassContext& passContext, Material& material, const ReflectionProbeRecord& probe,
               Mesh* cube)
{
    Camera& camera = *loop.context->camera;
    const AABB box = probe.GetBox();
    const Vector3f grown = box.m_Extent;
    Matrix4x4f matrix;
    // m_Extent is half the box's size, so the unit cube is scaled by twice that: extent (5, 2, 5)
    // gives 10 by 4 by 10.
    matrix.SetScale(grown * 2.0f);
    matrix.Get(0, 3) = box.m_Center.x, matrix.Get(1, 3) = box.m_Center.y, matrix.Get(2, 3) = box.m_Center.z;
    const Texture* texture = ReflectionProbes::GetProbeTexture(probe);
    ShaderTextureInfo info;
    // A probe whose texture is missing or cannot be resolved is still drawn, with empty texture
    // values rather than those of the probe before it.
    if (texture == nullptr || !ResolveSavedTexture(texture->GetInstanceID(), info))
        info = ShaderTextureInfo();
    const Vector3f position = probe.GetPosition();
    SetProbeValues(passContext, ProbeValues{info.textureId, info.hdrDecode,
                                            Vector4f(box.GetMin().x, box.GetMin().y, box.GetMin().z, 1.0f),
                                            Vector4f(box.GetMax().x, box.GetMax().y, box.GetMax().z, 1.0f),
                                            Vector4f(position.x, position.y, position.z, probe.boxProjection ? 1.0f : 0.0f),
                                            Vector4f(0.0f, 0.0f, 0.0f, kMinimumBlendDistance)});

    // The camera looks along its negative z axis, so the axis is negated to make depths in front
    // of it positive.
    const Vector3f forward = -Normalize(camera.GetCameraToWorldMatrix().GetAxis(2));
    // The box is tested through its bounding sphere, which may report a plane hit the box itself
    // avoids but does not miss one. Half extents (3, 4, 0) give radius 5; at depth 20 the sphere
    // spans 15 to 25.
    const float radius = Magnitude(grown);
    const float depth = Dot(box.m_Center - camera.GetWorldPosition(), forward);
    const float nearLimit = kQuadDepthOverNear * camera.GetNear();
    const bool nearHit = depth - radius <= nearLimit;
    const bool farHit = depth + radius >= kFarHitOverFar * camera.GetFar();
    SetLightAsQuad(passContext, nearHit && farHit);
    // Only a volume clear of both planes is marked; a clipped cube would lack part of the surface
    // the mark relies on.
    const bool marked = !nearHit && !farHit;
    if (marked && cube != nullptr)
    {
        if (const VertexChannelBinding* mark = SetupLightVolumeStencilMark(passContext, 0, kStencilProbeMark))
            DrawMeshNow(*mark, *cube, matrix, -1);
        // Runs even when the mark had no pass to draw with, because its setup has already changed
        // the device state.
        EndLightVolumeStencilMark();
    }
    // Applied after the mark, which leaves the default material's pass active.
    const VertexChannelBinding* pass = material.ApplyPass(0, passContext);
    if (pass == nullptr)
        return;
    if (nearHit && farHit)
    {
        // With both planes hit, the cube cannot be relied on to cover the pixels, so the whole
        // viewport is shaded.
        DrawLightQuad(camera, *pass, kWholeViewport, nearLimit);
        return;
    }
    GfxDevice& device = GetMainGfxDevice();
    // Near the camera the front faces may be clipped away, so the far sides of the box are drawn
    // instead. In the other cases the culling set by the pass stays.
    if (nearHit)
        SetVolumeCulling(device, kVolumeSeenFromInside);
    SetLightPassStencil(device, LightPassStencil{kStencilProbeMark, kStencilProbeMark}, marked);
    if (cube != nullptr)
        DrawMeshNow(*pass, *cube, matrix, -1);
}
}

Material* GetDeferredReflectionsMaterial()
{
    // The static pointer keeps the material for later calls. Mode 0 of the setting yields null
    // even if a material was made before.
    static PPtr<Material> material;
    GraphicsSettings* settings = GraphicsSettings::GetIfExists();
    if (settings == nullptr || settings->GetBuiltinShaderSetting(kBuiltinShaderDeferredReflections).mode == 0)
        return nullptr;
    return GetBuiltinShaderMaterial(kBuiltinShaderDeferredReflections, material, 1, Object::kHideAndDontSave);
}

bool CompareReflectionProbes(const ReflectionProbeRecord* a, const ReflectionProbeRecord* b)
{
    // Probes drawn later blend over earlier ones, so higher importance goes last, and at equal
    // importance the smaller box does. Importances 1, 1 and 2 with squared extents 10, 100 and 50
    // are drawn as 100, 10, 50. A null entry counts as importance 1 and size 0.
    const int32_t importanceA = a != nullptr ? a->importance : 1;
    const int32_t importanceB = b != nullptr ? b->importance : 1;
    if (importanceA != importanceB)
        return importanceA < importanceB;
    const float sizeA = a != nullptr ? SqrMagnitude(a->GetBox().m_Extent) : 0.0f;
    const float sizeB = b != nullptr ? SqrMagnitude(b->GetBox().m_Extent) : 0.0f;
    return sizeA > sizeB;
}

RenderTexture* RenderDeferredReflections(const DeferredLoopState& loop, ShaderPassContext& passContext, Material& material)
{
    // Half floats are used only when the camera renders in HDR and the device supports them;
    // otherwise the 10-bit format or its ARGB32 fallback is taken.
    const RenderTextureFormat format = loop.hdr && GetDeviceCapabilities().renderTextureFormatSupported[kRTFormatARGBHalf]
                                           ? kRTFormatARGBHalf
                                           : RenderableOrARGB32(kRTFormatARGB2101010);
    RenderTexture* buffer = GetDeferredTarget("Deferred Reflections", kDeferredTargetScreenSized, 0, format, 0, true);
    if (buffer == nullptr)
    {
        QUORL_LOG_AT(FormatString("Failed to create RenderTexture with format %d", format).c_str(), kLogModeScriptingWarning, 0);
        return nullptr;
    }
    SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotReflections, buffer);
    GfxDevice& device = GetMainGfxDevice();
    BindWithDepth(buffer, buffer->GetColorSurface(), loop.cameraDepth);
    // Only colour is cleared. The depth and stencil bound here are the camera's, and the probe
    // draws test against them.
    device.Clear(kGfxClearColor, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    device.SetUserBackfaceMode(false);
    SetStencilOff(device);

    DrawDefaultReflection(loop, passContext, material);
    std::vector<const ReflectionProbeRecord*> probes;
    if (const ReflectionProbes* manager = ReflectionProbes::Get())
        probes.assign(manager->GetEnabledProbes().begin(), manager->GetEnabledProbes().end());
    // Stable, so probes equal in importance and size keep the manager's order and overlap the same
    // way as long as that order holds.
    std::stable_sort(probes.begin(), probes.end(), &CompareReflectionProbes);
    // Set after the default reflection, which needs One and Zero; the alpha factors then serve all
    // the probes.
    SetBlend(material, kBlendSrcAlpha, kBlendOneMinusSrcAlpha);
    Mesh* cube = LoadCubeMesh();
    for (const ReflectionProbeRecord* probe : probes)
        DrawProbe(loop, passContext, material, *probe, cube);
    SetStencilOff(device);
    return buffer;
}

void CompositeReflections(const DeferredLoopState& loop, ShaderPassContext& passContext, Material& material, RenderTexture* buffer,
                          RenderSurfaceRef* lightingColor)
{
    // Pass 1 does the compositing, so a material with a single pass cannot be used.
    if (buffer == nullptr || material.GetPassCount() < 2)
        return;
    // The same factors RenderLight uses: added in HDR, multiplied into the target otherwise.
    SetBlend(material, loop.hdr ? kBlendOne : kBlendDstColor, loop.hdr ? kBlendOne : kBlendZero);
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_CameraReflectionsTexture"), buffer);
    SetLightAsQuad(passContext, true);
    // The lighting target replaces the reflection buffer, which cannot be drawn to while the
    // shader samples it.
    BindWithDepth(RenderTexture::FindBySurface(lightingColor), lightingColor, loop.cameraDepth);
    if (const VertexChannelBinding* pass = material.ApplyPass(1, passContext))
        DrawLightQuad(*loop.context->camera, *pass, kWholeViewport, kQuadDepthOverNear * loop.context->camera->GetNear());
}
