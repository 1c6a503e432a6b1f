#include "Runtime/RenderLoops/PrePassRenderLoop.h"

#include "Runtime/Camera/BatchRenderer.h"
#include "Runtime/Camera/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CompareRenderObjects.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/QualitySettings.h"
#include "Runtime/Camera/RenderNodeQueue.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"
#include "Runtime/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/DeferredObjects.h"
#include "Runtime/RenderLoops/DeferredRenderStates.h"
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr int kBuiltinSlotNormalsSpec = 7;
constexpr int kBuiltinSlotLightBuffer = 8;
constexpr int32_t kFakeLightBufferSize = 16;
constexpr int32_t kHideAndDontSave = 61;
constexpr uint32_t kClearFlagsNothing = 4;
constexpr int32_t kPrePassLightingPasses = 2;

// Everything the three passes share.
struct PrePassRenderLoop
{
    RenderLoopContext* context;
    const RenderObjectList* objects;
    dynamic_array<int32_t> order;
    RenderSurfaceRef* cameraColor;
    RenderSurfaceRef* cameraDepth;
    RenderTexture* cameraTarget;
    LayerStencilBits layers;
    bool hdr;
};

RenderTexture* GetScreenTarget(const char* name, int32_t size, RenderTextureFormat format)
{
    return GetDeferredTarget(name, size, 0, format, 0);
}

void BindWithCameraDepth(RenderTexture* texture, RenderSurfaceRef* cameraDepth)
{
    BindWithDepth(texture, texture != nullptr ? texture->GetColorSurface() : nullptr, cameraDepth);
}

// Draws, in the loop's order, every pass of the light mode of the objects that have a prepass
// sub-shader; with a stencil callback the objects' stencil reference is set with each change.
template<class SetStencil>
void DrawObjectPasses(const PrePassRenderLoop& loop, ShaderPassContext& passContext, int32_t lightMode, SetStencil setStencil)
{
    const RenderNodeQueue& nodes = loop.context->GetNodes();
    BatchRenderer batcher(passContext, nodes, false);
    LightmapSTTracker lightmapST;
    lightmapST.Begin(batcher);
    const SharedMaterialData* lastMaterial = nullptr;
    int32_t lastPass = -1;
    uint32_t lastLightmaps = 0, lastReference = 0;
    for (int32_t index : loop.order)
    {
        const RenderObjectEntry& entry = (*loop.objects)[size_t(index)];
        const int32_t subShader = FindDeferredSubShader(entry, lightMode);
        const RenderNode& node = nodes.GetNode(int(entry.nodeIndex));
        const SharedMaterialData* material = node.materials[entry.materialSlot].sharedData;
        if (subShader < 0 || material == nullptr)
            continue;
        lightmapST.Update(batcher, node);
        const uint32_t reference = setStencil(entry, node);
        const auto& passes = entry.shader->GetParsedForm()->subShaders[size_t(subShader)]->passes;
        for (size_t pass = 0; pass < passes.size(); ++pass)
        {
            if (passes[pass]->GetLightMode() != lightMode)
                continue;
            const uint32_t lightmaps = LightmapIndexPair(node);
            if (material != lastMaterial || int32_t(pass) != lastPass || lightmaps != lastLightmaps || reference != lastReference)
            {
                batcher.Flush();
                batcher.ApplyShaderPass(passContext, *material, *entry.shader, subShader, int32_t(pass), true);
                if (reference != 0)
                    SetObjectStencil(GetMainGfxDevice(), reference);
                lastMaterial = material, lastPass = int32_t(pass), lastLightmaps = lightmaps, lastReference = reference;
            }
            batcher.Add(RenderNodeSubset{int32_t(entry.nodeIndex), entry.subsetIndex});
        }
    }
    batcher.Flush();
}

float ShadowDistance()
{
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    return quality != nullptr ? quality->shadowDistance : 0.0f;
}

// Normals and specular with the deferred stencil layout; objects without a prepass sub-shader
// go into the forward list.
RenderTexture* RenderPrePassNormals(PrePassRenderLoop& loop, ShaderPassContext& passContext, RenderObjectList& forwardObjects)
{
    GfxDevice& device = GetMainGfxDevice();
    device.SetUserBackfaceMode(false);
    RenderTexture* normals = GetScreenTarget("Deferred NormalsSpec", kDeferredTargetScreenSized, kRTFormatARGB32);
    BindWithCameraDepth(normals, loop.cameraDepth);
    SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotNormalsSpec, normals);
    const bool clearColorOnly = loop.context->camera->GetClearFlags() == kClearFlagsNothing;
    device.Clear(clearColorOnly ? kGfxClearColor : kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    device.SetViewMatrix(loop.context->worldToCamera);

    for (int32_t index : loop.order)
    {
        const RenderObjectEntry& entry = (*loop.objects)[size_t(index)];
        if (FindDeferredSubShader(entry, kPassLightModePrePassBase) < 0)
            forwardObjects.push_back(entry);
    }
    const float shadowDistance = ShadowDistance();
    DrawObjectPasses(loop, passContext, kPassLightModePrePassBase, [&](const RenderObjectEntry& entry, const RenderNode& node) {
        const bool lit = IsLightmapped(node) || IsProbeLit(node);
        const bool beyond = IsBeyondShadowDistance(*loop.context, entry, node, shadowDistance);
        return ObjectStencilReference(lit, beyond, node.layer, loop.layers) | uint32_t(device.GetStencilRefBits());
    });
    return normals;
}

Material* GetPrePassLightingMaterial()
{
    static Material* material = nullptr;
    return GetBuiltinShaderMaterial(kBuiltinShaderLegacyDeferred, material, kPrePassLightingPasses, kHideAndDontSave);
}

// Every light into the light buffer; a scene without lights gets a small fake one. Null without
// the prepass-lighting material.
RenderTexture* RenderPrePassLighting(PrePassRenderLoop& loop, ShaderPassContext& passContext, const CullResults& results,
                                     RenderTexture* normals)
{
    Material* material = GetPrePassLightingMaterial();
    if (material == nullptr)
        return nullptr;
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_CameraNormalsTexture"), normals);
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_LastCameraNormalsTexture"), normals);
    GfxDevice& device = GetMainGfxDevice();
    const ColorRGBAf empty = loop.hdr ? ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f) : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    const bool anyLight = !results.activeLights.lights.empty();
    RenderTexture* lightBuffer =
        anyLight ? GetScreenTarget("Light Buffer", kDeferredTargetScreenSized, loop.hdr ? RenderTextureFormat(device.GetDefaultHDRRenderTextureFormat()) : kRTFormatARGB32)
                 : GetScreenTarget("Fake Light Buffer", kFakeLightBufferSize, kRTFormatARGB32);
    if (lightBuffer == nullptr)
        return nullptr;
    SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotLightBuffer, lightBuffer);
    if (!anyLight)
    {
        RenderTexture::SetActive(lightBuffer);
        device.Clear(kGfxClearColor, empty, 1.0f, 0);
        return lightBuffer;
    }
    BindWithCameraDepth(lightBuffer, loop.cameraDepth);
    device.Clear(kGfxClearColor, empty, 1.0f, 0);
    DeferredLightingSetup setup;
    setup.camera = loop.context->camera;
    setup.material = material;
    setup.lightPass = loop.hdr ? 1 : 0;
    setup.hdr = loop.hdr;
    setup.targetColor = lightBuffer->GetColorSurface();
    setup.cameraDepth = loop.cameraDepth;
    setup.layers = &loop.layers;
    RenderLighting(setup, results.activeLights, passContext);
    return lightBuffer;
}

// Each object again into the camera target, reading the light buffer; the passes' own stencil
// states apply.
void RenderPrePassFinal(PrePassRenderLoop& loop, ShaderPassContext& passContext, RenderTexture* lightBuffer)
{
    GetMainGfxDevice().SetUserBackfaceMode(false);
    BindWithDepth(loop.cameraTarget, loop.cameraColor, loop.cameraDepth);
    loop.context->camera->Clear(true);
    const Texture* buffer = lightBuffer != nullptr ? static_cast<const Texture*>(lightBuffer)
                            : loop.hdr             ? static_cast<const Texture*>(BuiltinTextures::GetBlack())
                                                   : static_cast<const Texture*>(BuiltinTextures::GetWhite());
    passContext.properties.SetTextureWithScaleOffset(FastPropertyName::GetOrCreateID("_LightBuffer"), buffer, Vector2f(1.0f, 1.0f),
                                                     Vector2f(0.0f, 0.0f));
    GetMainGfxDevice().SetViewMatrix(loop.context->worldToCamera);
    DrawObjectPasses(loop, passContext, kPassLightModePrePassFinal, [](const RenderObjectEntry&, const RenderNode&) { return 0u; });
}
}

void DoPrePassRenderLoop(RenderLoopContext& context, const RenderObjectList& objects, RenderObjectList& forwardObjects,
                         const CullResults& results, DeferredLoopOutputs& outputs)
{
    outputs = DeferredLoopOutputs{};
    GfxDevice& device = GetMainGfxDevice();
    ShaderPassContext& passContext = GetGlobalShaderPassContext();
    PrePassRenderLoop loop{&context, &objects, SortDeferredObjects(context.GetNodes(), objects, UsesDeferredDistanceSort(*context.camera)),
                           device.GetActiveRenderColorSurface(0), device.GetActiveRenderDepthSurface(),
                           context.camera->GetCurrentTargetTexture(), {}, context.camera->CalculateUsingHDR()};
    if (loop.cameraTarget != nullptr)
        loop.cameraTarget->Create();
    ComputeLayerStencilBits(loop.layers, GetLayersExcludedByLights());

    // While the pass-stencil bit is clear, applying a pass leaves the loop's stencil state alone.
    passContext.flagA = false;
    RenderTexture* normals = RenderPrePassNormals(loop, passContext, forwardObjects);
    outputs.depthPassTarget = normals;
    CopyDeferredDepth(*context.state, loop.cameraTarget != nullptr ? loop.cameraTarget->GetDepthFormat() : kDepthFormat24, outputs);
    SetCameraDepthTextureGlobals(passContext, outputs.depthIsCopy ? outputs.depthPassTarget : nullptr, loop.cameraTarget);
    RenderTexture* lightBuffer = RenderPrePassLighting(loop, passContext, results, normals);
    passContext.flagA = true;
    RenderPrePassFinal(loop, passContext, lightBuffer);
    if ((context.camera->GetDepthTextureMode() & Camera::kDepthTextureDepthNormals) != 0)
    {
        outputs.depthNormals = RenderDepthNormalsTexture(context, passContext);
        BindWithDepth(loop.cameraTarget, loop.cameraColor, loop.cameraDepth);
    }
    device.SetViewMatrix(context.worldToCamera);
    device.SetUserBackfaceMode(false);
}
