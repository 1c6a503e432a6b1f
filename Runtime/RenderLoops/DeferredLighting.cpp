/*
 * Draws the lights of a deferred render over the pixels they may light. RenderLighting hands them
 * one by one to RenderLight, which derives a mode from the light's baking, and a shape and view
 * side from its type and the planes it crosses, then draws one or two stencil-tested passes. Order
 * matters there: light values and shadows come first, then the lighting target is bound, and a
 * volume mark precedes the shading pass that tests it. Keywords, properties and device state are
 * shared between lights, so each light sets its own and RenderLighting resets the rest at the end.
 */
#include "Runtime/RenderLoops/DeferredLighting.h"

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/Lights/LightSetup.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/DeviceStateObjects.h"
#include "Runtime/RenderLoops/DrawUtil.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Meshes/Mesh.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Resources/BuiltinResourceTable.h"
#include "Runtime/RenderLoops/DeferredRenderStates.h"
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/ShadowDeferredLights.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
// Lights drawn as volumes use the finer sphere once they are this tall on screen.
constexpr float kFineSphereScreenHeight = 0.25f;

// Looked up at each use: the resource table and its meshes belong to the running engine, and an
// engine started again in the process loads them under other instance ids.
Mesh* FindBuiltinMesh(const char* name)
{
    // The identifier is checked before the resource is requested, so a missing table or mesh
    // yields null, and RenderLightGeometry then skips the draw.
    BuiltinResourceTable* table = GetBuiltinResourceTableIfExists();
    if (table == nullptr || table->FindIdentifier(kClassIDMesh, name) == kInstanceIDNone)
        return nullptr;
    return static_cast<Mesh*>(table->GetResource(kClassIDMesh, name));
}

bool IsVolumeLight(const ActiveLight& light)
{
    return light.type == kLightSpot || light.type == kLightPoint;
}

bool DrawsAsQuad(const ActiveLight& light)
{
    // A volume cut by both planes has no complete surface left to rasterise, and directional and
    // area lights have no volume mesh here, so they all become a screen rectangle.
    return (light.crossesNearPlane && light.crossesFarPlane) || light.type == kLightDirectional || light.type == kLightArea;
}

void SetLightProperties(const ActiveLight& light, ShaderPassContext& passContext, bool asQuad)
{
    const SharedLightData& data = *light.light;
    const float range = data.type == kLightArea ? data.areaRange : data.range;
    const Vector3f position = data.GetWorldPosition();
    const Vector3f direction = data.GetForward();
    ShaderPropertySheet& properties = passContext.properties;
    static const int32_t lightPos = FastPropertyName::GetOrCreateID("_LightPos");
    static const int32_t lightDir = FastPropertyName::GetOrCreateID("_LightDir");
    static const int32_t lightColor = FastPropertyName::GetOrCreateID("_LightColor");
    static const int32_t lightAsQuad = FastPropertyName::GetOrCreateID("_LightAsQuad");
    // w holds the inverse squared range: a range of 10 gives 0.01. A range of zero gives 0 instead
    // of a division by zero.
    properties.SetVector(lightPos, Vector4f(position.x, position.y, position.z, range > 0.0f ? 1.0f / (range * range) : 0.0f));
    properties.SetVector(lightDir, Vector4f(direction.x, direction.y, direction.z, 0.0f));
    // The light's final colour in the active colour space, as forward passes get it.
    properties.SetVector(lightColor, data.vertexLight.color);
    properties.SetFloat(lightAsQuad, asQuad ? 1.0f : 0.0f);
}

// The light's matrices, keywords, colour and cookie or attenuation texture, as a forward pass
// drawn with it alone would get them.
void SetupLightPassValues(const ActiveLight& light, ShaderPassContext& passContext)
{
    // A spot light without a cookie of its own takes the scene's default one, as in forward passes.
    static ShaderTextureInfo attenuation, defaultSpotCookie;
    const LightFallbackTextures fallbacks = ResolveLightFallbackTextures(attenuation, defaultSpotCookie);
    const LightPassTarget target{GetMainGfxDevice().GetBuiltinState(), passContext.keywords, passContext.properties};
    SetupLightForPass(*light.light, target, light.hasCookie ? &light.cookie : nullptr, fallbacks, 1.0f);
}

Matrix4x4f PointLightMatrix(const SharedLightData& data)
{
    // A sphere needs only scale and position, so the light's rotation is left out and the
    // translation goes straight into the fourth column.
    Matrix4x4f matrix;
    matrix.SetScale(Vector3f(data.range, data.range, data.range));
    const Vector3f position = data.GetWorldPosition();
    matrix.Get(0, 3) = position.x, matrix.Get(1, 3) = position.y, matrix.Get(2, 3) = position.z;
    return matrix;
}

Matrix4x4f SpotLightMatrix(const SharedLightData& data)
{
    Matrix4x4f matrix = data.localToWorld;
    // Dividing by the cotangent multiplies by the tangent: range 10 with cotangent 2 scales the
    // pyramid by 5, 5 and 10. Starting from localToWorld keeps the light's rotation.
    const float side = data.range / data.spotCotangent;
    matrix.Scale(Vector3f(side, side, data.range));
    return matrix;
}

void RenderLightGeometry(const DeferredLightingSetup& setup, const ActiveLight& light, LightVolumeShape shape, const VertexChannelBinding* pass,
                         const LightVolumeMeshes& meshes)
{
    // A null pass means that no material pass was applied, so there are no vertex channels to draw
    // with.
    if (pass == nullptr)
        return;
    if (shape == kLightVolumeQuad)
    {
        DrawLightQuad(*setup.camera, *pass, light.screenRects[0], kQuadDepthOverNear * setup.camera->GetNear());
        return;
    }
    const SharedLightData& data = *light.light;
    Mesh* mesh = shape == kLightVolumeIcosphere ? meshes.icosphere : shape == kLightVolumeIcosahedron ? meshes.icosahedron : meshes.pyramid;
    if (mesh != nullptr)
        DrawMeshNow(*pass, *mesh, shape == kLightVolumePyramid ? SpotLightMatrix(data) : PointLightMatrix(data), -1);
}

void BindLightingTarget(const DeferredLightingSetup& setup)
{
    // Drawing shadow maps can leave another target active, so this runs after each light's shadow
    // setup. The rebind is skipped when both surfaces are still the active ones.
    GfxDevice& device = GetMainGfxDevice();
    if (device.GetActiveRenderColorSurface(0) == setup.targetColor && device.GetActiveRenderDepthSurface() == setup.cameraDepth)
        return;
    BindWithDepth(RenderTexture::FindBySurface(setup.targetColor), setup.targetColor, setup.cameraDepth);
}

void RenderLight(const DeferredLightingSetup& setup, const ActiveLight& light, ShaderPassContext& passContext,
                 const LightVolumeMeshes& meshes)
{
    GfxDevice& device = GetMainGfxDevice();
    const DeferredLightMode mode = GetDeferredLightMode(light);
    const LightVolumeDraw draw = ChooseLightVolumeDraw(light, mode);
    SetLightProperties(light, passContext, draw.shape == kLightVolumeQuad);
    SetupLightPassValues(light, passContext);
    // Declared outside the branch so that it lives until the light's last pass has been drawn.
    DeferredLightShadows shadows;
    if (setup.results != nullptr)
        shadows.Setup(*setup.camera, *setup.results, light, setup.shadowReceivers, *setup.material, passContext);
    BindLightingTarget(setup);
    const uint32_t layerBits = LightCullingMaskToStencilBits(light.cullingMask, *setup.layers);
    // The mark uses another material's pass and turns colour writes off, so it has to be finished,
    // and colour writes restored, before the shading pass is applied.
    if (draw.marked)
    {
        RenderLightGeometry(setup, light, draw.shape,
                            SetupLightVolumeStencilMark(passContext, layerBits, kStencilNonBackground | kStencilNotLightmapped), meshes);
        EndLightVolumeStencilMark();
    }
    for (int pass = 0; pass < GetLightPassCount(mode); ++pass)
    {
        if (setup.setsBlendFactors)
        {
            static const int32_t srcBlend = FastPropertyName::GetOrCreateID("_SrcBlend");
            static const int32_t dstBlend = FastPropertyName::GetOrCreateID("_DstBlend");
            // HDR adds the light to the target (One, One). Without HDR the factors are destination
            // colour and zero, which multiply the target by the shader's output. Both are material
            // values, so they are set before ApplyPass.
            setup.material->SetFloat(srcBlend, setup.hdr ? 1.0f : 2.0f);
            setup.material->SetFloat(dstBlend, setup.hdr ? 1.0f : 0.0f);
        }
        const VertexChannelBinding* applied = setup.material->ApplyPass(setup.lightPass, passContext);
        const LightPassStencil stencil = GetLightPassStencil(mode, pass, layerBits);
        // Stencil and culling follow ApplyPass because a pass brings render states of its own,
        // which would otherwise replace these.
        SetLightPassStencil(device, stencil, draw.marked);
        SetVolumeCulling(device, draw.view);
        RenderLightGeometry(setup, light, draw.shape, applied, meshes);
    }
}
}

DeferredLightMode GetDeferredLightMode(const ActiveLight& light)
{
    // Area lights count as baked whatever their index. For the others a negative baked index means
    // real time, and a light with an index is mixed only when its lightmapping value is 1.
    const SharedLightData& data = *light.light;
    if (data.type == kLightArea)
        return kDeferredLightBaked;
    if (data.bakedIndex < 0)
        return kDeferredLightRealtime;
    return data.lightmapping == 1 ? kDeferredLightMixed : kDeferredLightBaked;
}

LightVolumeDraw ChooseLightVolumeDraw(const ActiveLight& light, DeferredLightMode mode)
{
    // The defaults, an unmarked quad, are the complete answer for a light that DrawsAsQuad
    // accepts.
    LightVolumeDraw draw;
    if (DrawsAsQuad(light))
        return draw;
    const bool volume = IsVolumeLight(light);
    // The height is in viewport units: 0.3 picks the finer sphere, while exactly 0.25 still takes
    // the coarse one.
    if (light.type == kLightPoint)
        draw.shape = light.screenRects[0].height > kFineSphereScreenHeight ? kLightVolumeIcosphere : kLightVolumeIcosahedron;
    else
        draw.shape = kLightVolumePyramid;
    // Marking needs the whole volume between the planes, since a clipped surface would leave
    // incomplete marks. A volume that crosses only the near plane may hold the camera and is drawn
    // from inside; one that crosses only the far plane is drawn from outside, unmarked.
    draw.marked = mode == kDeferredLightRealtime && volume && !light.crossesNearPlane && !light.crossesFarPlane;
    draw.view = volume && light.crossesNearPlane && !light.crossesFarPlane ? kVolumeSeenFromInside : kVolumeSeenFromOutside;
    return draw;
}

int GetLightPassCount(DeferredLightMode mode)
{
    return mode == kDeferredLightBaked ? 2 : 1;
}

LightPassStencil GetLightPassStencil(DeferredLightMode mode, int passIndex, uint32_t layerBits)
{
    // Layer bits enter the read mask but not the reference, so an object carrying one of them
    // fails the test. For a baked light with layerBits 8 the mask is 200, with reference 192 in
    // pass 0 and 128 in pass 1; a stencil value of 200 matches neither. The real-time case leaves
    // 64 out (mask 136, reference 128), so lightmapped objects and the others pass alike.
    switch (mode)
    {
    case kDeferredLightMixed: return {kStencilNonBackground | kStencilNotLightmapped | layerBits, kStencilNonBackground | kStencilNotLightmapped};
    // Pass 0 lights the objects neither lightmapped nor probe-lit, pass 1 the others: each pixel once.
    case kDeferredLightBaked:
        return {kStencilNonBackground | kStencilNotLightmapped | layerBits,
                passIndex == 0 ? uint32_t(kStencilNonBackground | kStencilNotLightmapped) : uint32_t(kStencilNonBackground)};
    default: return {kStencilNonBackground | layerBits, kStencilNonBackground};
    }
}

LightVolumeMeshes LoadLightVolumeMeshes()
{
    return LightVolumeMeshes{FindBuiltinMesh("icosahedron.fbx"), FindBuiltinMesh("icosphere.fbx"), FindBuiltinMesh("pyramid.fbx")};
}

Mesh* LoadCubeMesh()
{
    return FindBuiltinMesh("Cube.fbx");
}

void RenderLighting(const DeferredLightingSetup& setup, const ActiveLights& lights, ShaderPassContext& passContext)
{
    if (setup.material == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    const LightVolumeMeshes meshes = LoadLightVolumeMeshes();
    // Lights must fill their shapes even when the scene is drawn as wireframe, so the setting is
    // kept here and put back at the end.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    device.SetUserBackfaceMode(false);
    SetStencilOff(device);
    {
        ScopedDeviceMatrices matrices(device);
        device.SetWorldMatrix(Matrix4x4f::Identity());
        // With a main light, entry 0 is that light; the loop skips it so that it is drawn once,
        // after the others.
        const size_t first = lights.hasMainLight ? 1 : 0;
        for (size_t i = first; i < lights.lights.size(); ++i)
            RenderLight(setup, lights.lights[i], passContext, meshes);
        if (lights.hasMainLight && !lights.lights.empty())
            RenderLight(setup, lights.lights[0], passContext, meshes);
    }
    // The last light's shadow keywords would otherwise stay in the shared context and affect the
    // draws that follow.
    ClearShadowKeywords(passContext.keywords);
    SetStencilOff(device);
    device.SetWireframe(wireframe);
}

void DrawLightQuad(Camera& camera, const VertexChannelBinding& pass, const Rectf& rect, float depth)
{
    GfxDevice& device = GetMainGfxDevice();
    // Puts view and projection back when the function returns. The orthographic projection loaded
    // below spans 0 to 1, so the viewport corners serve directly as vertices.
    ScopedViewProjection saved(device);
    Matrix4x4f inverseProjection;
    camera.GetProjectionMatrix().InvertFull(inverseProjection);
    LoadUnitOrthoProjection(0, device, 0.0f, camera.GetFar());
    device.ImmediateBegin(kPrimitiveQuads, &pass);
    const float corners[4][2] = {{rect.x, rect.y}, {rect.x, rect.y + rect.height}, {rect.x + rect.width, rect.y + rect.height},
                                 {rect.x + rect.width, rect.y}};
    for (const auto& corner : corners)
    {
        // The corner's point on the far side of the projection, scaled to the requested depth.
        const Vector3f onFar = inverseProjection.MultiplyPoint3(Vector3f(corner[0] * 2.0f - 1.0f, corner[1] * 2.0f - 1.0f, 1.0f));
        // View space looks down negative z, hence the sign. With onFar at (200, 100, -1000) and
        // depth 0.5 the scale is 0.0005 and the ray becomes (0.1, 0.05, -0.5). A zero z gives a
        // zero scale instead of a division by zero.
        const float scale = onFar.z != 0.0f ? depth / -onFar.z : 0.0f;
        // The normal comes before its vertex, because an immediate-mode vertex takes the normal
        // that is current when it is emitted.
        device.ImmediateNormal(onFar.x * scale, onFar.y * scale, -depth);
        device.ImmediateVertex(corner[0], corner[1], 0.0f);
    }
    device.ImmediateEnd();
}

const VertexChannelBinding* SetupLightVolumeStencilMark(ShaderPassContext& passContext, uint32_t layerBits, uint32_t referenceBits)
{
    // Without a default material the result is null, yet the mark states are still set, so
    // EndLightVolumeStencilMark must follow each call even if nothing was drawn.
    Material* material = Material::GetDefaultMaterial();
    const VertexChannelBinding* pass = material != nullptr ? material->ApplyPass(0, passContext) : nullptr;
    // The reference joins the layer bits to the caller's bits: 8 and 192 give 200.
    SetVolumeMarkStates(GetMainGfxDevice(), layerBits, layerBits | referenceBits);
    return pass;
}

void EndLightVolumeStencilMark()
{
    SetColorWritesOn(GetMainGfxDevice());
}
