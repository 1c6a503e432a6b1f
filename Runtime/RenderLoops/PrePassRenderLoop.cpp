/*
 * Draws opaque objects in two rounds with lighting in between: the first writes normals and
 * specular, the lights are then gathered from those into a light buffer, and the second draws the
 * objects into the camera target using that buffer. The first round also fills the camera's depth
 * and the forward list, so the depth stages have to follow it. DeferredLoopState carries the
 * objects, their order and the camera's surfaces from stage to stage, while results for the caller
 * go into the outputs. The flag on the global pass context is off until the final round and on
 * from there.
 */
#include "Runtime/RenderLoops/PrePassRenderLoop.h"

#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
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
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/RenderLoops/ShadowDeferredLights.h"
#include "Runtime/Shaders/Glazework/PassLightMode.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int kBuiltinSlotNormalsSpec = 7;
constexpr int kBuiltinSlotLightBuffer = 8;
constexpr int32_t kFakeLightBufferSize = 16;
constexpr int32_t kPrePassLightingPasses = 2;

RenderTexture* GetScreenTarget(const char* name, int32_t size, RenderTextureFormat format)
{
    return GetDeferredTarget(name, size, 0, format, 0);
}

void BindWithCameraDepth(RenderTexture* texture, RenderSurfaceRef* cameraDepth)
{
    BindWithDepth(texture, texture != nullptr ? texture->GetColorSurface() : nullptr, cameraDepth);
}

// Normals and specular with the deferred stencil layout; objects without a prepass sub-shader
// go into the forward list.
RenderTexture* RenderPrePassNormals(DeferredLoopState& loop, ShaderPassContext& passContext, RenderObjectList& forwardObjects)
{
    GfxDevice& device = GetMainGfxDevice();
    device.SetUserBackfaceMode(false);
    RenderTexture* normals = GetScreenTarget("Deferred NormalsSpec", kDeferredTargetScreenSized, kRTFormatARGB32);
    BindWithCameraDepth(normals, loop.cameraDepth);
    SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotNormalsSpec, normals);
    // The depth surface is the camera's own, so a camera that clears nothing must keep the depth
    // already in it. Only the new normals texture is cleared then.
    const bool clearColorOnly = loop.context->camera->GetClearFlags() == kClearFlagsNothing;
    device.Clear(clearColorOnly ? kGfxClearColor : kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    device.SetViewMatrix(loop.context->worldToCamera);

    // The list is filled before drawing and in the loop's sorted order, and DoPrePassRenderLoop
    // uses it soon after to add the depth of these objects.
    for (int32_t index : loop.order)
    {
        const RenderObjectEntry& entry = (*loop.objects)[size_t(index)];
        if (FindDeferredSubShader(entry, kPassLightModePrePassBase) < 0)
            forwardObjects.push_back(entry);
    }
    RunCameraEvent(*loop.context->state, kCameraEventBeforeGBuffer);
    DrawObjectPasses(loop, passContext, kPassLightModePrePassBase, true);
    RunCameraEvent(*loop.context->state, kCameraEventAfterGBuffer);
    return normals;
}

Material* GetPrePassLightingMaterial()
{
    static PPtr<Material> material;
    return GetBuiltinShaderMaterial(kBuiltinShaderLegacyDeferred, material, kPrePassLightingPasses, Object::kHideAndDontSave);
}

// Every light into the light buffer; a scene without lights gets a small fake one. Null without
// the prepass-lighting material.
RenderTexture* RenderPrePassLighting(DeferredLoopState& loop, ShaderPassContext& passContext, const CullResults& results,
                                     RenderTexture* normals)
{
    Material* material = GetPrePassLightingMaterial();
    // The final pass accepts a null light buffer and puts a plain black or white texture in its
    // place.
    if (material == nullptr)
        return nullptr;
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_CameraNormalsTexture"), normals);
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID("_LastCameraNormalsTexture"), normals);
    GfxDevice& device = GetMainGfxDevice();
    // The value for no light depends on the format: black in HDR, white otherwise.
    // RenderPrePassFinal picks its fallback texture by the same rule, so the two must change
    // together.
    const ColorRGBAf empty = loop.hdr ? ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f) : ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f);
    const bool anyLight = !results.activeLights.lights.empty();
    RenderTexture* lightBuffer =
        anyLight ? GetScreenTarget("Light Buffer", kDeferredTargetScreenSized, loop.hdr ? RenderTextureFormat(device.GetDefaultHDRRenderTextureFormat()) : kRTFormatARGB32)
                 : GetScreenTarget("Fake Light Buffer", kFakeLightBufferSize, kRTFormatARGB32);
    if (lightBuffer == nullptr)
        return nullptr;
    SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotLightBuffer, lightBuffer);
    // The fake buffer is 16 by 16 and doesn't match the camera's depth surface, so it is bound on
    // its own. The camera's lighting events don't run on this path.
    if (!anyLight)
    {
        RenderTexture::SetActive(lightBuffer);
        device.Clear(kGfxClearColor, empty, 1.0f, 0);
        return lightBuffer;
    }
    BindWithCameraDepth(lightBuffer, loop.cameraDepth);
    // Clears colour only, because the depth and stencil written with the normals are still needed
    // for lighting.
    device.Clear(kGfxClearColor, empty, 1.0f, 0);
    DeferredLightingSetup setup;
    setup.camera = loop.context->camera;
    setup.material = material;
    // Index into the two passes that GetPrePassLightingMaterial asks for: 1 for HDR and 0
    // otherwise, matching the clear value above.
    setup.lightPass = loop.hdr ? 1 : 0;
    setup.hdr = loop.hdr;
    setup.targetColor = lightBuffer->GetColorSurface();
    setup.cameraDepth = loop.cameraDepth;
    setup.layers = &loop.layers;
    setup.results = &results;
    setup.shadowReceivers = ComputeDeferredShadowReceivers(*loop.context, *loop.objects);
    RunCameraEvent(*loop.context->state, kCameraEventBeforeLighting);
    RenderLighting(setup, results.activeLights, passContext);
    RunCameraEvent(*loop.context->state, kCameraEventAfterLighting);
    return lightBuffer;
}

// Each object again into the camera target, reading the light buffer; the passes' own stencil
// states apply.
void RenderPrePassFinal(DeferredLoopState& loop, ShaderPassContext& passContext, RenderTexture* lightBuffer)
{
    GetMainGfxDevice().SetUserBackfaceMode(false);
    // The stages before this one bound their own textures, so the camera's target has to be bound
    // again before it is cleared and drawn into.
    BindCameraTarget(loop);
    ClearCamera(*loop.context->camera, true);
    const Texture* buffer = lightBuffer != nullptr ? static_cast<const Texture*>(lightBuffer)
                            : loop.hdr             ? static_cast<const Texture*>(BuiltinTextures::GetBlack())
                                                   : static_cast<const Texture*>(BuiltinTextures::GetWhite());
    passContext.properties.SetTextureWithScaleOffset(FastPropertyName::GetOrCreateID("_LightBuffer"), buffer, Vector2f(1.0f, 1.0f),
                                                     Vector2f(0.0f, 0.0f));
    GetMainGfxDevice().SetViewMatrix(loop.context->worldToCamera);
    RunCameraEvent(*loop.context->state, kCameraEventBeforeFinalPass);
    DrawObjectPasses(loop, passContext, kPassLightModePrePassFinal, false);
    RunCameraEvent(*loop.context->state, kCameraEventAfterFinalPass);
}
}

void DoPrePassRenderLoop(RenderLoopContext& context, const RenderObjectList& objects, RenderObjectList& forwardObjects,
                         const CullResults& results, DeferredLoopOutputs& outputs)
{
    // Reset first, because depthIsCopy is read below even when no stage has set it.
    outputs = DeferredLoopOutputs{};
    GfxDevice& device = GetMainGfxDevice();
    ShaderPassContext& passContext = GetGlobalShaderPassContext();
    DeferredLoopState loop(context, objects);

    // While the pass-stencil bit is clear, applying a pass leaves the loop's stencil state alone.
    passContext.flagA = false;
    RenderTexture* normals = RenderPrePassNormals(loop, passContext, forwardObjects);
    outputs.depthPassTarget = normals;
    // OpenGL ES 2 gets its depth texture from a separate pass over the objects, and this must come
    // before the forward objects are added to it. The other renderers copy the finished depth
    // further down.
    if (device.GetRenderer() == kGfxRendererOpenGLES20)
        RenderBasePassDepth(loop, passContext, outputs);
    if (ForwardObjectsNeedDepth(*context.camera, results.activeLights))
    {
        // On OpenGL ES 2 the base-pass depth texture stands for the camera's depth.
        RenderTexture* target = outputs.depthIsCopy ? outputs.depthPassTarget : normals;
        // Without a depth texture from the base pass, the forward objects go straight into the
        // camera's depth, next to the normals.
        RenderSurfaceRef* depth = outputs.depthIsCopy ? target->GetDepthSurface() : loop.cameraDepth;
        const bool cameraWantsDepth = (context.camera->GetDepthTextureMode() & Camera::kDepthTextureDepth) != 0;
        RenderForwardObjectsDepth(context, forwardObjects, target, target->GetColorSurface(), depth, cameraWantsDepth, passContext);
    }
    // Copied after the forward objects have drawn their depth, so the copy includes them; copied
    // earlier, it would lack them. Without a camera target, a 24-bit format is used.
    if (device.GetRenderer() != kGfxRendererOpenGLES20)
        CopyDeferredDepth(*context.state, loop.cameraTarget != nullptr ? loop.cameraTarget->GetDepthFormat() : kDepthFormat24, outputs);
    // Set before lighting and the final pass so that their shaders see this frame's depth.
    SetCameraDepthTextureGlobals(passContext, outputs.depthIsCopy ? outputs.depthPassTarget : nullptr, loop.cameraTarget);
    RenderTexture* lightBuffer = RenderPrePassLighting(loop, passContext, results, normals);
    // Switched on again before the final pass, whose passes need their own stencil states, and
    // left on for the stages after this loop.
    passContext.flagA = true;
    RenderPrePassFinal(loop, passContext, lightBuffer);
    if ((context.camera->GetDepthTextureMode() & Camera::kDepthTextureDepthNormals) != 0)
    {
        outputs.depthNormals = RenderDepthNormalsTexture(context, passContext);
        // Drawing the depth-normals texture binds another target, so the camera's target is bound
        // again for whatever draws next.
        BindCameraTarget(loop);
    }
    // Leaves the camera's view and the default face mode in place for the code that draws after
    // this loop.
    device.SetViewMatrix(context.worldToCamera);
    device.SetUserBackfaceMode(false);
}
