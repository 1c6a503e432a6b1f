/*
 * Renders a camera's opaque objects by deferred shading: objects that cannot go this way are split
 * off, the rest fill four colour targets, and reflections and lights are then brought into the
 * fourth. DeferredLoopState carries the camera target, the draw order and the HDR choice through
 * the steps. Their order matters: depth must be complete before it is copied, and the G-buffer
 * textures must be published before reflections and lights use them. An HDR camera's own target
 * serves as the fourth, so the closing copy is for LDR alone.
 */
#include "Runtime/RenderLoops/DeferredShadingRenderLoop.h"

#include <utility>

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/Texture2D.h"
#include "Runtime/RenderLoops/CameraRender.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/DeferredDepthTextures.h"
#include "Runtime/RenderLoops/DeferredLighting.h"
#include "Runtime/RenderLoops/DeferredLoopState.h"
#include "Runtime/RenderLoops/DeferredObjects.h"
#include "Runtime/RenderLoops/DeferredReflections.h"
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/RenderLoops/ShadowDeferredLights.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/PassLightMode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int kGBufferTargetCount = 4;
constexpr int kLightingTarget = 3;
constexpr int kNormalsTarget = 2;
constexpr int32_t kDeferredShadingPasses = 2;
constexpr int32_t kFinalPass = 1;

// Plain pointers without ownership. An entry is null when the pool had no texture for it, and with
// HDR the last one is the camera's own target.
struct GBuffer
{
    RenderTexture* targets[kGBufferTargetCount] = {};
    RenderSurfaceRef* colors[kGBufferTargetCount] = {};
};

Material* GetDeferredShadingMaterial()
{
    static PPtr<Material> material;
    return GetBuiltinShaderMaterial(kBuiltinShaderDeferred, material, kDeferredShadingPasses, Object::kHideAndDontSave);
}

// A main light that is baked and still lit in real time; area lights count as baked.
bool MainLightIsMixed(const ActiveLights& lights)
{
    if (!lights.hasMainLight || lights.lights.empty())
        return false;
    const SharedLightData& light = *lights.lights[0].light;
    return light.type != kLightArea && light.lightmapping == 1;
}

// Objects without a deferred sub-shader, and with a mixed main light the lightmapped or
// probe-lit ones, go forward; the loop's order keeps the rest.
void ClassifyDeferredObjects(DeferredLoopState& loop, bool mixedMainLight, RenderObjectList& forwardObjects)
{
    const RenderNodeQueue& nodes = loop.context->GetNodes();
    dynamic_array<int32_t> drawn(kMemTempAlloc);
    // Both lists keep the incoming order. With order 0, 1, 2, 3 and no deferred sub-shader for 1,
    // entry 1 is copied to the forward list and 0, 2, 3 remain.
    for (int32_t index : loop.order)
    {
        const RenderObjectEntry& entry = (*loop.objects)[size_t(index)];
        const RenderNode& node = nodes.GetNode(int(entry.nodeIndex));
        const bool forward = FindDeferredSubShader(entry, kPassLightModeDeferred) < 0 ||
                             (mixedMainLight && (IsLightmapped(node) || IsLitByLightProbes(loop.lightProbes, node)));
        if (forward)
            forwardObjects.push_back(entry);
        else
            drawn.push_back(index);
    }
    // Just the order shrinks; the object list stays whole, so the indices remain valid.
    loop.order.swap(drawn);
}

// Targets 0 and 1 follow the colour space, 2 and 3 hold linear values at ten bits where the
// device renders them; an HDR camera's own target is target 3.
GBuffer RenderGBuffer(DeferredLoopState& loop, ShaderPassContext& passContext)
{
    GfxDevice& device = GetMainGfxDevice();
    device.SetUserBackfaceMode(false);
    const RenderTextureFormat tenBits = RenderableOrARGB32(kRTFormatARGB2101010);
    const RenderTextureFormat formats[kGBufferTargetCount] = {kRTFormatARGB32, kRTFormatARGB32, tenBits, tenBits};
    GBuffer gbuffer;
    // With HDR three targets come from the pool, for slots 10 to 12; without it four do, for slots
    // 10 to 13.
    const int pooled = loop.hdr ? kLightingTarget : kGBufferTargetCount;
    for (int i = 0; i < pooled; ++i)
    {
        gbuffer.targets[i] = GetDeferredTarget("Deferred GBuffer", kDeferredTargetScreenSized, 0, formats[i], 0, i < 2);
        gbuffer.colors[i] = gbuffer.targets[i] != nullptr ? gbuffer.targets[i]->GetColorSurface() : nullptr;
        SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotGBuffer0 + i, gbuffer.targets[i]);
    }
    if (loop.hdr)
    {
        gbuffer.targets[kLightingTarget] = loop.cameraTarget;
        gbuffer.colors[kLightingTarget] = loop.cameraColor;
        BindCameraTarget(loop);
        ClearCamera(*loop.context->camera, true);
    }
    // With HDR this binds targets 0 to 2 alone: the fourth has already had the camera's own clear
    // above, and the clear to zero below would wipe its background.
    RenderTexture::SetActiveSurfaces(pooled, gbuffer.colors, loop.cameraDepth, gbuffer.targets, 0, -1, 0, 0);
    // A camera that clears nothing keeps its depth and stencil, but the pooled colours are cleared
    // even then, since they may hold pixels of an earlier use.
    const bool clearColorOnly = loop.context->camera->GetClearFlags() == kClearFlagsNothing;
    device.Clear(clearColorOnly ? kGfxClearColor : kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    // With the clear done, the camera's target joins the others, so that the object passes can
    // write all four.
    if (loop.hdr)
        RenderTexture::SetActiveSurfaces(kGBufferTargetCount, gbuffer.colors, loop.cameraDepth, gbuffer.targets, 0, -1, 0, 0);
    device.SetViewMatrix(loop.context->worldToCamera);
    RunCameraEvent(*loop.context->state, kCameraEventBeforeGBuffer);
    DrawObjectPasses(loop, passContext, kPassLightModeDeferred, true);
    RunCameraEvent(*loop.context->state, kCameraEventAfterGBuffer);
    return gbuffer;
}

void SetGBufferGlobals(const GBuffer& gbuffer, ShaderPassContext& passContext)
{
    static const char* const kNames[kGBufferTargetCount] = {"_CameraGBufferTexture0", "_CameraGBufferTexture1", "_CameraGBufferTexture2",
                                                            "_CameraGBufferTexture3"};
    for (int i = 0; i < kGBufferTargetCount; ++i)
        passContext.properties.SetTexture(FastPropertyName::GetOrCreateID(kNames[i]), gbuffer.targets[i]);
    // The normals target goes out under two further names besides its G-buffer one, so shaders
    // that ask for any of the three read the same texture.
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_CameraNormalsTexture"), gbuffer.targets[kNormalsTarget]);
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_LastCameraNormalsTexture"), gbuffer.targets[kNormalsTarget]);
}

// An LDR camera's lighting result is copied into its target with the material's final pass,
// limited to drawn pixels by "_StencilNonBackground".
void RenderDeferredFinalPass(DeferredLoopState& loop, ShaderPassContext& passContext, Material& material, RenderTexture* lighting)
{
    GfxDevice& device = GetMainGfxDevice();
    device.SetUserBackfaceMode(false);
    BindCameraTarget(loop);
    // The copy is a full-screen draw and would come out as lines in wireframe mode. The setting is
    // saved here and put back at the end, so a return added in between must restore it too.
    const bool wireframe = device.GetWireframe();
    device.SetWireframe(false);
    passContext.properties.SetFloat(FastPropertyName::GetOrCreateID("_StencilNonBackground"), float(kStencilNonBackground));
    // The copy leaves undrawn pixels alone, so the background has to be in the target first.
    ClearCamera(*loop.context->camera, true);
    // Without a lighting buffer the pass reads plain white.
    const Texture* buffer = lighting != nullptr ? static_cast<const Texture*>(lighting) : BuiltinTextures::GetWhite();
    passContext.properties.SetTextureWithScaleOffset(FastPropertyName::GetOrCreateID("_LightBuffer"), buffer, Vector2f(1.0f, 1.0f),
                                                     Vector2f(0.0f, 0.0f));
    RunCameraEvent(*loop.context->state, kCameraEventBeforeFinalPass);
    // No source is given: the pass gets its input through "_LightBuffer", which therefore has to
    // be set before this call.
    GraphicsBlit(passContext, nullptr, loop.cameraTarget, material, kFinalPass, false, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
    RunCameraEvent(*loop.context->state, kCameraEventAfterFinalPass);
    device.SetWireframe(wireframe);
}
}

void DoDeferredRenderLoop(RenderLoopContext& context, const RenderObjectList& objects, RenderObjectList& forwardObjects,
                          const CullResults& results, DeferredLoopOutputs& outputs)
{
    // Reset first, so that a caller who meets the early return below sees default outputs and not
    // those of an earlier call.
    outputs = DeferredLoopOutputs{};
    Material* material = GetDeferredShadingMaterial();
    if (material == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    ShaderPassContext& passContext = GetGlobalShaderPassContext();
    DeferredLoopState loop(context, objects);
    ClassifyDeferredObjects(loop, MainLightIsMixed(results.activeLights), forwardObjects);

    // While the pass-stencil bit is clear, applying a pass leaves the loop's stencil state alone.
    passContext.flagA = false;
    const GBuffer gbuffer = RenderGBuffer(loop, passContext);
    outputs.depthPassTarget = gbuffer.targets[0];
    // Forward objects add their depth to the camera's depth surface now, ahead of the copy below;
    // done later, their depth would be missing from that copy.
    if (ForwardObjectsNeedDepth(*context.camera, results.activeLights))
    {
        const bool cameraWantsDepth = (context.camera->GetDepthTextureMode() & Camera::kDepthTextureDepth) != 0;
        RenderForwardObjectsDepth(context, forwardObjects, gbuffer.targets[0], gbuffer.colors[0], loop.cameraDepth, cameraWantsDepth, passContext);
    }
    CopyDeferredDepth(*context.state, loop.cameraTarget != nullptr ? loop.cameraTarget->GetDepthFormat() : kDepthFormat24, outputs);
    SetCameraDepthTextureGlobals(passContext, outputs.depthIsCopy ? outputs.depthPassTarget : nullptr, loop.cameraTarget);
    SetGBufferGlobals(gbuffer, passContext);
    if (Material* reflections = GetDeferredReflectionsMaterial())
    {
        RunCameraEvent(*context.state, kCameraEventBeforeReflections);
        CompositeReflections(loop, passContext, *reflections, RenderDeferredReflections(loop, passContext, *reflections),
                             gbuffer.colors[kLightingTarget]);
        RunCameraEvent(*context.state, kCameraEventAfterReflections);
    }

    DeferredLightingSetup setup;
    setup.camera = context.camera;
    setup.material = material;
    setup.setsBlendFactors = true;
    setup.hdr = loop.hdr;
    setup.targetColor = gbuffer.colors[kLightingTarget];
    setup.cameraDepth = loop.cameraDepth;
    setup.layers = &loop.layers;
    setup.results = &results;
    // The whole object list is passed, not the reduced order, so objects that went to the forward
    // list are considered as shadow receivers too.
    setup.shadowReceivers = ComputeDeferredShadowReceivers(*loop.context, *loop.objects);
    RunCameraEvent(*context.state, kCameraEventBeforeLighting);
    RenderLighting(setup, results.activeLights, passContext);
    RunCameraEvent(*context.state, kCameraEventAfterLighting);
    // Ends the span begun before the G-buffer. The final pass restricts itself by a stencil value
    // from a material property, so passes must be able to apply their own stencil state again by
    // then.
    passContext.flagA = true;

    if (!loop.hdr)
        RenderDeferredFinalPass(loop, passContext, *material, gbuffer.targets[kLightingTarget]);
    else
    {
        // An HDR camera's lighting target is its own: there is no final pass between the events.
        RunCameraEvent(*context.state, kCameraEventBeforeFinalPass);
        RunCameraEvent(*context.state, kCameraEventAfterFinalPass);
    }
    if ((context.camera->GetDepthTextureMode() & Camera::kDepthTextureDepthNormals) != 0)
        outputs.depthNormals = RenderDepthNormalsTexture(context, passContext);
    // The steps above bound other targets, so the camera's target, view matrix and backface mode
    // are set again for whatever is drawn next.
    BindCameraTarget(loop);
    device.SetViewMatrix(context.worldToCamera);
    device.SetUserBackfaceMode(false);
}
