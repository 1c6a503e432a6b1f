/*
 * Produces the depth and depth-normals textures that shaders sample around deferred rendering.
 * Depth comes from a copy of the camera's surface, from drawing the prepass objects again, or from
 * the camera target itself. The first two ways record their texture in the loop outputs as the
 * depth-pass target and mark it as a copy. Further functions publish the shader globals, add the
 * depth of forward objects, and combine depth and normals into one texture.
 */
#include "Runtime/RenderLoops/DeferredDepthTextures.h"

#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Settings/HiddenShaders.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/RenderLoops/DeferredLoopState.h"
#include "Runtime/RenderLoops/DepthPass.h"
#include "Runtime/RenderLoops/DeferredTargets.h"
#include "Runtime/RenderLoops/PrePassRenderLoop.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/ShadowSupport.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Glazework/PassLightMode.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr uint32_t kPoolFlagDeferredDepth = 4;

// Sets the current and the "Last" name together, so shaders reading either one get the same
// texture.
void SetGlobalTexturePair(ShaderPassContext& passContext, const char* name, const char* lastName, const RenderTexture* texture)
{
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID(name), texture);
    passContext.properties.SetTexture(FastPropertyName::GetOrCreateID(lastName), texture);
}
}

void CopyDeferredDepth(CameraRenderLoopState& state, int depthFormat, DeferredLoopOutputs& outputs)
{
    GfxDevice& device = GetMainGfxDevice();
    const int32_t renderer = device.GetRenderer();
    if (renderer != kGfxRendererOpenGLES3x && renderer != kGfxRendererOpenGLCore)
        return;
    RenderTexture* copy = GetDeferredTarget("Deferred Depth", kDeferredTargetScreenSized, depthFormat, kRTFormatDepth, kPoolFlagDeferredDepth);
    // Set before the null check, so when no target is available the slot is handed null instead of
    // being skipped.
    SetBuiltinRenderTexture(state, kBuiltinSlotResolvedDepth, copy);
    if (copy == nullptr)
        return;
    device.ResolveDepthIntoTexture(copy->GetColorSurface(), copy->GetDepthSurface());
    // Reached only after a successful copy. On the early returns the outputs keep what the caller
    // put there.
    outputs.depthPassTarget = copy;
    outputs.depthIsCopy = true;
}

void RenderBasePassDepth(const DeferredLoopState& loop, ShaderPassContext& passContext, DeferredLoopOutputs& outputs)
{
    RenderTexture* texture = GetDeferredTarget("Deferred BasePassDepth", kDeferredTargetScreenSized, kDepthFormat24, kRTFormatDepth, 0);
    SetBuiltinRenderTexture(*loop.context->state, kBuiltinSlotBasePassDepth, texture);
    if (texture == nullptr)
        return;
    GfxDevice& device = GetMainGfxDevice();
    // The clear and the draws below act on the active target, so the texture has to be activated
    // first.
    RenderTexture::SetActive(texture);
    device.Clear(kGfxClearAll, ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f), 1.0f, 0);
    // Objects are drawn again from the camera's view, so the view matrix is set before the passes
    // run.
    device.SetViewMatrix(loop.context->worldToCamera);
    DrawObjectPasses(loop, passContext, kPassLightModePrePassBase, false);
    outputs.depthPassTarget = texture;
    outputs.depthIsCopy = true;
}

void SetCameraDepthTextureGlobals(ShaderPassContext& passContext, const RenderTexture* copy, const RenderTexture* cameraTarget)
{
    const RenderTexture* depth = copy != nullptr ? copy : cameraTarget;
    // With neither a copy nor a camera target, the globals keep their earlier values.
    if (depth == nullptr)
        return;
    // A copy is a render texture of its own and can be bound whole. The camera target has to be
    // bound by its depth texture's ID, with size and texel scale given by hand: a 1920 by 1080
    // target passes 1/1920 and 1/1080.
    if (copy != nullptr)
    {
        SetGlobalTexturePair(passContext, "_CameraDepthTexture", "_LastCameraDepthTexture", copy);
        return;
    }
    // The camera target's own depth, with the target's size and texel scales.
    for (const char* name : {"_CameraDepthTexture", "_LastCameraDepthTexture"})
        passContext.properties.SetTextureById(FastPropertyName::GetOrCreateID(name), depth->GetDepthTextureID(), depth->GetDataWidth(),
                                              depth->GetDataHeight(), 1.0f / float(depth->GetDataWidth()),
                                              1.0f / float(depth->GetDataHeight()));
}

bool ForwardObjectsNeedDepth(const Camera& camera, const ActiveLights& lights)
{
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    // Both capabilities are required, and they are tested first, so even a camera that asks for
    // depth gets none without them.
    if (!caps.hasDepthTexture || !caps.hasDepthStencilTexture)
        return false;
    if ((camera.GetDepthTextureMode() & Camera::kDepthTextureDepth) != 0)
        return true;
    // The main light is read from the front of the list below, so the list must not be empty.
    if (!lights.hasMainLight || lights.lights.empty())
        return false;
    const SharedLightData& light = *lights.lights[0].light;
    return light.type == kLightDirectional && light.shadows.type != kShadowTypeNone;
}

void RenderForwardObjectsDepth(RenderLoopContext& context, const RenderObjectList& forwardObjects, RenderTexture* target,
                               RenderSurfaceRef* color, RenderSurfaceRef* depth, bool cameraWantsDepth, ShaderPassContext& passContext)
{
    if (forwardObjects.empty())
        return;
    const RenderNodeQueue& nodes = context.GetNodes();
    RenderObjectList drawn(kMemTempAlloc);
    // A quarter is only a starting size; the list grows when more objects qualify, up to all of
    // them when the camera wants depth.
    drawn.reserve(forwardObjects.size() / 4);
    for (const RenderObjectEntry& object : forwardObjects)
    {
        // Without a depth request only the main light's screen-space shadows read it: receivers that
        // cast are what the mask needs.
        const RenderNode& node = nodes.GetNode(static_cast<int>(object.nodeIndex));
        // Filled in by the lookup but not used; only whether a caster pass was found matters here.
        int32_t casterPass = 0;
        const bool receives = (node.rendererData.flags.Get() & RendererFlags::kReceiveShadows) != 0;
        if (cameraWantsDepth ||
            (receives && object.shader != nullptr && object.shader->GetShadowCasterPass(object.shader->GetActiveSubShaderIndex(), casterPass) != nullptr))
            drawn.push_back(object);
    }
    // Returning before the bind leaves the current render target as it was when nothing qualifies.
    if (drawn.empty())
        return;
    BindWithDepth(target, color, depth);
    GfxDevice& device = GetMainGfxDevice();
    RenderDepthPassForObjects(nodes, drawn, context.worldToCamera, passContext, DepthPassQueues::kOpaqueOnly);
    device.SetGlobalDepthBias(0.0f, 0.0f);
}

// Draws the combine material over the whole target, then publishes the result in the built-in slot
// and both global names. Both early returns come before that, so on failure slot and globals keep
// their earlier textures.
RenderTexture* RenderDepthNormalsTexture(RenderLoopContext& context, ShaderPassContext& passContext)
{
    // Held by reference: the material ends with the engine, the function's static does not.
    static PPtr<Material> combineSlot;
    Material* combine = combineSlot.Get();
    // True on the first call and again once the material has been destroyed; either way a new one
    // is made and its instance ID remembered. With the shader not found nothing is stored, so the
    // next call tries again.
    if (combine == nullptr)
    {
        Shader* shader = FindHiddenShader("Hidden/Internal-CombineDepthNormals", "Internal-CombineDepthNormals.shader");
        if (shader == nullptr)
            return nullptr;
        combine = Material::CreateForShader(shader, Object::kHideAndDontSave);
        combineSlot = PPtr<Material>(combine->GetInstanceID());
    }
    RenderTexture* texture = GetDeferredTarget("Camera DepthNormals", kDeferredTargetScreenSized, 0, kRTFormatARGB32, 0);
    if (texture == nullptr)
        return nullptr;
    // Activated before the clear, which works on the active target.
    RenderTexture::SetActive(texture);
    GetMainGfxDevice().Clear(kGfxClearColor, ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f), 1.0f, 0);
    GraphicsBlit(passContext, nullptr, texture, *combine, 0, false, -1, Vector2f(1.0f, 1.0f), Vector2f(0.0f, 0.0f));
    SetBuiltinRenderTexture(*context.state, kBuiltinSlotDepthNormals, texture);
    SetGlobalTexturePair(passContext, "_CameraDepthNormalsTexture", "_LastCameraDepthNormalsTexture", texture);
    return texture;
}
