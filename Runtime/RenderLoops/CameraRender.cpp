// The camera's render path: from culled results to a finished image in its target.
#include "Runtime/RenderLoops/CameraRender.h"

#include <cmath>

#include "Runtime/Camera/Cameras/BillboardParams.h"
#include "Runtime/Camera/Effects/BuiltinShaderMaterial.h"
#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Effects/CameraLightEffects.h"
#include "Runtime/Camera/Cameras/CameraRegistry.h"
#include "Runtime/Camera/Cameras/CameraScriptEvents.h"
#include "Runtime/Camera/Cameras/CullResults.h"
#include "Runtime/Camera/Cameras/DeviceMatrixUtilities.h"
#include "Runtime/Camera/GUI/GUILayer.h"
#include "Runtime/Camera/Settings/GraphicsSettings.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Camera/Cameras/ImageFilters.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/RenderLoops/SharedRendererScene.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/GfxDevice/BuiltinShaderParams.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/DeviceCapabilities.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/RenderLoops/ClearActiveRenderTarget.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Graphics/Texture/TempRenderTexturePool.h"
#include "Runtime/Mono/ScriptingClassTable.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/RenderLoops/CameraCulling.h"
#include "Runtime/RenderLoops/CommandBufferExecution.h"
#include "Runtime/RenderLoops/DepthPass.h"
#include "Runtime/RenderLoops/ForwardShadows.h"
#include "Runtime/RenderLoops/RenderLoopContext.h"
#include "Runtime/RenderLoops/RenderingCommandBuffer.h"
#include "Runtime/RenderLoops/ReplacementPass.h"
#include "Runtime/RenderLoops/RunCameraRenderLoop.h"
#include "Runtime/RenderLoops/SkyboxRendering.h"
#include "Runtime/Shaders/BuiltinTimeVectors.h"
#include "Runtime/GfxDevice/ColorSpaceConversion.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"
#include "Runtime/Shaders/Material.h"
#include "Runtime/Shaders/ShaderKeywordMap.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr float kDepthClearValue = 1.0f;

// A name that FindMatrixParam does not know is ignored without an error, so a misspelt one leaves
// the old matrix in place.
void SetBuiltinMatrix(BuiltinShaderState& builtins, const char* name, const Matrix4x4f& value)
{
    int32_t index = 0;
    if (FindMatrixParam(name, index))
        builtins.matrices[index] = value;
}

Matrix4x4f Scale(float x, float y, float z)
{
    Matrix4x4f scale = Matrix4x4f::Identity();
    scale.Get(0, 0) = x;
    scale.Get(1, 1) = y;
    scale.Get(2, 2) = z;
    return scale;
}

Matrix4x4f Multiply(const Matrix4x4f& a, const Matrix4x4f& b)
{
    Matrix4x4f out;
    MultiplyMatrices4x4(&a, &b, &out);
    return out;
}

// Per channel except alpha, the sRGB curve to linear.
ColorRGBAf ToActiveColorSpace(const ColorRGBAf& color)
{
    if (!IsLinearColorSpace())
        return color;
    return ColorRGBAf(GammaToLinearSpace(color.r), GammaToLinearSpace(color.g), GammaToLinearSpace(color.b), color.a);
}

bool IsOpenGLDevice(const GfxDevice& device)
{
    const GfxRendererKind kind = device.GetRenderer();
    return kind == kGfxRendererOpenGLES20 || kind == kGfxRendererOpenGLES3x || kind == kGfxRendererOpenGLCore;
}

void SetGlobalTexture(ShaderPassContext& state, const char* name, RenderTexture* texture)
{
    state.properties.SetTexture(FastPropertyName::GetOrCreateID(name), texture);
}

// The script event is chosen by the address of the message, not by its content. Callers must pass
// kOnPreRender itself, because a copy of it would raise the post-render event.
void SendRenderMessage(Camera& camera, const ComponentMessage& message)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    SendCameraScriptEvent(camera, message, &message == &kOnPreRender ? table.camera_FireOnPreRender : table.camera_FireOnPostRender);
}

// The quality level asks for multisampling that the device resolves itself on render textures.
bool UsesDeviceMultisampling()
{
    const QualitySetting* quality = QualitySettings::CurrentLevel();
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    return quality != nullptr && quality->antiAliasing > 1 && caps.hasMultisampledRenderbuffers && !caps.hasMultisampledRenderToTexture;
}

bool IsDeferredPath(int32_t path)
{
    return path == Camera::kRenderPathDeferredLighting || path == Camera::kRenderPathDeferredShading;
}

// The filters' targets take the target texture's multisampling where the device has it.
int IntermediateAntiAliasing(const Camera& camera)
{
    // Falls back to one sample without a target texture, without device support or on a deferred
    // path, so only a forward render into a multisampled texture gets more.
    const RenderTexture* target = camera.GetTargetTexture();
    const bool multisampledTargets = GetDeviceCapabilities().hasMultisampledRenderbuffers;
    return target != nullptr && multisampledTargets && !IsDeferredPath(camera.GetRenderingPath()) ? target->GetAntiAliasing() : 1;
}

// The scene goes through a temporary target (deferred paths, image filters).
bool NeedsIntermediateTarget(Camera& camera)
{
    // Deferred paths go through a temporary target even without filters. On other paths it takes
    // at least one filter, and multisampling resolved by the device rules it out.
    if (IsDeferredPath(camera.GetRenderingPath()))
        return true;
    return !UsesDeviceMultisampling() && camera.GetRenderLoopState().imageFilters.HasFilters();
}

// True when the scene may go straight to the camera's own output. That takes no intermediate
// target, no target texture and no first filter target that is an off-screen surface. Even then it
// needs either device multisampling or a clear mode that keeps the colours already on screen, as
// depth-only and no clearing do.
bool RendersDirectly(Camera& camera, bool needsIntermediate)
{
    if (needsIntermediate || camera.GetTargetTexture() != nullptr)
        return false;
    const RenderTexture* first = camera.GetRenderLoopState().imageFilters.GetFirstTarget();
    const RenderSurfaceRef* firstColor = first != nullptr ? first->GetColorSurface() : nullptr;
    if (firstColor != nullptr && !firstColor->isBackBuffer)
        return false;
    const uint32_t clear = camera.GetClearFlags();
    return UsesDeviceMultisampling() || (clear != Camera::kClearSkybox && clear != Camera::kClearSolidColor);
}

// Chooses the texture the scene is drawn into, records it on the camera and, for registry renders,
// binds it. Without kRenderFlagFromRegistry it stops before touching the device, and the depth
// texture passes rely on this: they call in with flags 0 while their own target is bound and must
// stay bound.
void SetupRenderTargets(Camera& camera, ShaderPassContext& state, int flags)
{
    ImageFilters& filters = camera.GetRenderLoopState().imageFilters;
    const bool needsIntermediate = NeedsIntermediateTarget(camera);
    RenderTexture* target = camera.GetTargetTexture();
    // Comes before the tests below because RendersDirectly and GetFirstTarget() look at the
    // targets that the filters have at that moment.
    if ((flags & Camera::kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsIntermediate, camera.CalculateUsingHDR(), IntermediateAntiAliasing(camera));
    RenderTexture* current = nullptr;
    if (!RendersDirectly(camera, needsIntermediate))
    {
        const uint32_t clear = camera.GetClearFlags();
        // The first filter target is taken as the scene's target, with a copy of the target
        // texture in it when the clear mode keeps the old colours. Without that copy, a depth-only
        // camera would draw over whatever the temporary texture held instead of the earlier image.
        if ((flags & Camera::kRenderFlagUseFinalFilterTarget) != 0)
            current = filters.GetFinalTarget();
        else if ((current = filters.GetFirstTarget()) != nullptr && target != nullptr && (flags & Camera::kRenderFlagDontCopyTargetTexture) == 0 &&
                 (clear == Camera::kClearDepthOnly || clear == Camera::kClearNothing))
            BlitCopy(state, target, current);
    }
    if (current == nullptr)
        current = target;
    camera.SetCurrentTargetTexture(current);
    if ((flags & Camera::kRenderFlagFromRegistry) == 0)
        return;
    GfxDevice& device = GetMainGfxDevice();
    // If there is no created texture to bind, the camera's own surfaces are bound, which also
    // covers a camera that draws to several colour surfaces. The current target is then set to the
    // first of its colour textures.
    if (RenderTexture* created = RenderTexture::GetCreatedOrNull(current))
    {
        RenderSurfaceRef* color = created->GetColorSurface();
        RenderTexture::SetActiveSurfaces(1, &color, created->GetDepthSurface(), &created, 0, -1, 0, RenderTexture::kActiveKeepViewport);
    }
    else
    {
        camera.SetCurrentTargetTexture(camera.GetTargetColorTexture(0));
        RenderTexture::SetActiveSurfaces(camera.GetTargetColorSurfaceCount(), camera.GetTargetColorSurfaces(), camera.GetTargetDepthSurface(),
                                         camera.GetTargetColorTextures(), 0, -1, 0, RenderTexture::kActiveKeepViewport);
    }
    // The back buffer is shared with other cameras and needs the camera's rectangle in screen
    // pixels, while a texture uses the render rectangle. A null surface is treated as the back
    // buffer.
    const RenderSurfaceRef* bound = device.GetActiveRenderColorSurface(0);
    const bool backBuffer = bound == nullptr || bound->isBackBuffer;
    device.SetViewport(RectfToPixelRect(backBuffer ? camera.GetPixelViewportRect() : camera.GetRenderRectangle()));
}

void RenderGUILayer(Camera& camera)
{
    const GameObject* gameObject = camera.GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<GUILayer*>(gameObject->FindComponentByExactClassID(GUILayer::kClassID)) : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        layer->Render(camera);
}

// Fills the shader values that describe the camera. SetupCameraRender calls it last because it
// reads the projection inversion and the frustum planes from the device, which depend on what was
// set there before.
void SetBuiltinValues(Camera& camera, ShaderPassContext& state, const CameraRenderMatrices& matrices)
{
    GfxDevice& device = GetMainGfxDevice();
    BuiltinShaderState& builtins = device.GetBuiltinState();
    RefreshBuiltinTimeVectors(builtins, -1.0f);
    const Vector3f& position = matrices.position;
    SetBuiltinVector(builtins, "_WorldSpaceCameraPos", Vector4f(position.x, position.y, position.z, 0.0f));

    // The view matrix looks along negative Z. Flipping the third row gives shaders a camera space
    // in which depth grows forwards: a point at z = -3 in the view matrix's space comes out at z =
    // 3.
    const Matrix4x4f worldToCamera = Multiply(Scale(1.0f, 1.0f, -1.0f), matrices.worldToCamera);
    Matrix4x4f cameraToWorld;
    worldToCamera.InvertAffine(cameraToWorld);
    SetBuiltinMatrix(builtins, "quorl_WorldToCamera", worldToCamera);
    SetBuiltinMatrix(builtins, "quorl_CameraToWorld", cameraToWorld);
    Matrix4x4f rotation = worldToCamera;
    // With the translation cleared only the direction counts, so the reflection matrix does not
    // change as the camera moves without turning.
    rotation.Get(0, 3) = rotation.Get(1, 3) = rotation.Get(2, 3) = 0.0f;
    state.properties.SetMatrix(FastPropertyName::GetOrCreateID("_Reflection"), Multiply(rotation, Scale(1.0f, -1.0f, 1.0f)));
    UpdateDeviceFrustumPlanes(device);

    const float n = camera.GetProjectionNear();
    const float f = camera.GetProjectionFar();
    SetBuiltinVector(builtins, "_ProjectionParams",
                     Vector4f(device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, n, f, f != 0.0f ? 1.0f / f : 1.0f));
    const Rectf viewport = camera.GetPixelViewportRect();
    const float w = viewport.width, h = viewport.height;
    // The last two components are one plus the size of a pixel, so subtracting 1 yields it without
    // a division in the shader: for a width of 800, 1.00125 - 1 is 0.00125.
    SetBuiltinVector(builtins, "_ScreenParams", Vector4f(w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h));
    // Factors for turning a depth value d into linear depth by 1 / (x * d + y). With near 1 and
    // far 100 the ratio is 100 and the vector is (-99, 100, -0.99, 1): d = 0 gives 0.01, the near
    // distance as a share of the far one, and d = 1 gives 1. A near distance of 0 uses the far
    // distance as the ratio to avoid dividing by zero.
    const float r = n != 0.0f ? f / n : f;
    SetBuiltinVector(builtins, "_ZBufferParams", Vector4f(1.0f - r, r, (1.0f - r) / f, r / f));
    const Matrix4x4f& projection = matrices.projection;
    // Judged by the matrix and not by the camera's setting, because a caller can pass its own
    // projection. A bottom row of 0, 0, 0, 1 leaves w at 1, so there is no perspective divide; a
    // perspective matrix has its nonzero entry in the third column.
    const bool orthographicProjection = projection.Get(3, 0) == 0.0f && projection.Get(3, 1) == 0.0f &&
                                        projection.Get(3, 2) == 0.0f && projection.Get(3, 3) == 1.0f;
    const float size = camera.GetOrthographicSize();
    SetBuiltinVector(builtins, "quorl_OrthoParams", Vector4f(size * camera.GetAspect(), size, 0.0f, orthographicProjection ? 1.0f : 0.0f));
    Matrix4x4f inverseProjection;
    projection.InvertFull(inverseProjection);
    SetBuiltinMatrix(builtins, "quorl_CameraProjection", projection);
    SetBuiltinMatrix(builtins, "quorl_CameraInvProjection", inverseProjection);

    // An absent or empty quality setting makes billboards face the camera plane rather than its
    // position, as if the option were off.
    const QualitySettings* quality = QualitySettings::GetIfExists();
    const bool faceCameraPosition = quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().billboardsFaceCameraPosition;
    SetupBillboardParams(state.keywords, builtins, faceCameraPosition, matrices.worldToCamera, position);
    if (const RenderSettings* settings = RenderSettings::Get())
        settings->SetupAmbient();
}

// A temporary target of the camera's size, named, point-filtered, active and cleared.
RenderTexture* BeginCameraDepthTarget(Camera& camera, RenderTexture*& slot, int32_t depthFormat, int32_t colorFormat, const char* name,
                                      const ColorRGBAf& clearColor)
{
    // The slot is a reference to the camera's own pointer. A texture still in it goes back to the
    // pool first, since overwriting the pointer would lose it. If the pool has nothing to give,
    // the slot ends up null and the caller skips its pass.
    TempRenderTexturePool& pool = GetRenderBufferManager();
    if (slot != nullptr)
        pool.ReleaseTempBuffer(slot);
    const Rectf size = camera.GetPixelViewportRect();
    slot = pool.GetTempBuffer(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height), depthFormat, colorFormat, 0,
                              TempRenderTexturePool::kReadWriteLinear, 0, 1);
    if (slot == nullptr)
        return nullptr;
    slot->SetName(name);
    slot->SetFilterMode(kTexFilterNearest);
    RenderTexture::SetActive(slot);
    // Depth is cleared to the far end, so pixels that no object covers read as the farthest
    // distance.
    GetMainGfxDevice().Clear(kGfxClearAll, clearColor, kDepthClearValue, 0);
    return slot;
}

void RunRenderEvent(Camera& camera, int event, SharedRendererScene& scene)
{
    CameraRenderLoopState& loopState = camera.GetRenderLoopState();
    RunEventCommandBuffers(*loopState.commandBuffers, event, GetGlobalShaderPassContext(), &scene.GetRenderNodeQueue(), &loopState);
}

// The steps depend on their order: the target is bound first, then the camera is set up with flags
// 0 so that the binding stays, and only after the pass is the texture published to shaders.
// Command buffers for the event after the depth texture can therefore already sample it.
void RenderDepthTexture(Camera& camera, SharedRendererScene& scene, ShaderPassContext& state)
{
    RenderTexture*& slot = camera.GetDepthTextureSlot();
    if (BeginCameraDepthTarget(camera, slot, kDepthFormat24, kRTFormatDepth, "Camera DepthTexture", ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f)) == nullptr)
        return;
    SetupCameraRender(camera, state, camera.GetRenderMatrices(), 0);
    RunRenderEvent(camera, kCameraEventBeforeDepthTexture, scene);
    RenderDepthPassForScene(scene.GetRenderNodeQueue(), camera.GetWorldToCameraMatrix(), state);
    SetGlobalTexture(state, "_CameraDepthTexture", slot);
    SetGlobalTexture(state, "_LastCameraDepthTexture", slot);
    RunRenderEvent(camera, kCameraEventAfterDepthTexture, scene);
}

bool RenderDepthNormalsTexture(Camera& camera, SharedRendererScene& scene, ShaderPassContext& state)
{
    // Looked up first, so that a missing shader costs no temporary texture. The false result tells
    // the caller that the active target has not been changed by this pass.
    const Shader* shader = GetBuiltinShader(kBuiltinShaderDepthNormals);
    if (shader == nullptr)
        return false;
    RenderTexture*& slot = camera.GetDepthNormalsTextureSlot();
    if (BeginCameraDepthTarget(camera, slot, kDepthFormat16, kRTFormatARGB32, "Camera DepthNormalsTexture", ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f)) ==
        nullptr)
        return false;
    SetupCameraRender(camera, state, camera.GetRenderMatrices(), 0);
    RunRenderEvent(camera, kCameraEventBeforeDepthNormalsTexture, scene);
    RenderReplacementPassForScene(scene.GetRenderNodeQueue(), camera.GetWorldToCameraMatrix(), *shader, "RenderType", state);
    SetGlobalTexture(state, "_CameraDepthNormalsTexture", slot);
    SetGlobalTexture(state, "_LastCameraDepthNormalsTexture", slot);
    RunRenderEvent(camera, kCameraEventAfterDepthNormalsTexture, scene);
    return true;
}
}

// Draws a culled camera from start to finish: messages, depth textures, target setup, render loop,
// light effects, filters, GUI layer and release of temporary resources. A null matrices argument
// means the camera's own matrices.
void RenderCamera(Camera& camera, CullResults& results, ShaderPassContext& state, const CameraRenderMatrices* matrices, int flags)
{
    if (!camera.IsValidToRender() || !results.culled)
    {
        // Renderers queued for this camera alone would otherwise pile up frame after frame.
        if ((flags & Camera::kRenderFlagKeepIntermediateRenderers) == 0)
            camera.ClearIntermediateRenderers();
        return;
    }
    // A nested call returns without clearing the intermediate renderers, because the render
    // already under way still needs them.
    if (camera.IsRendering())
    {
        WarningStringObject("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                            "(Camera.CopyFrom) if you wish to do this.",
                            camera.GetInstanceID());
        return;
    }
    GfxDevice& device = GetMainGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();

    camera.SetRendering(true);
    const TimeManager* time = TimeManager::Get();
    camera.UpdateVelocity(time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->SetCurrentCamera(&camera);
    const bool replacement = (flags & Camera::kRenderFlagReplacementShader) != 0;
    if (!replacement)
        SendRenderMessage(camera, kOnPreRender);

    // Created after the pre-render message and released by the Release() call below, on the path
    // through a camera that has become invalid too.
    SharedRendererScene* shared = CreateSharedRendererScene(results);
    // Copied after the pre-render scripts have run, so their changes to the camera count, and held
    // by value so that later changes during this render do not alter it.
    const CameraRenderMatrices renderMatrices = matrices != nullptr ? *matrices : camera.GetRenderMatrices();
    CameraRenderLoopState& loopState = camera.GetRenderLoopState();
    // Has to come before the setup of the main pass: it binds its own targets and sets the view
    // for them, and the setup that follows puts the scene's target and matrices in place. The
    // render loop can then sample finished depth textures.
    RenderCameraDepthTextures(camera, results, *shared, state);
    SetupCameraRender(camera, state, renderMatrices, flags | Camera::kRenderFlagPrepareImageFilters);
    // Tested again because scripts and command buffers have run since the first test. If the
    // camera has become unusable, only the drawing is skipped and the cleanup below still takes
    // place.
    if (camera.IsValidToRender())
    {
        CreateRenderLoopContext(camera, *shared, loopState);
        RunCameraRenderLoop(loopState, results.parameters.renderingPath, results, camera.GetShadowMapCache());
        if (!replacement)
            SendRenderMessage(camera, kOnPostRender);
        RenderCameraLightEffects(camera, results, state);
        if (CameraRegistry* registry = GetCameraRegistryIfExists(); registry != nullptr && !replacement &&
                                                                   (camera.GetEnabled() || (flags & Camera::kRenderFlagEvenIfDisabled) != 0))
            registry->CallOnRenderObject();
        // The filters read the image the loop has finished, so the events on either side let
        // command buffers change it before the filters or draw over their result.
        RunCameraEvent(loopState, kCameraEventBeforeImageEffects);
        RunCameraImageFilters(camera, state, false);
        RunCameraEvent(loopState, kCameraEventAfterImageEffects);
    }
    shared->Release();

    // Drops the reference to a filter's temporary target, so that the GUI layer and the last event
    // see the camera's real target.
    camera.SetCurrentTargetTexture(camera.GetTargetTexture());
    camera.SetRendering(false);
    if ((camera.GetEnabled() || (flags & Camera::kRenderFlagEvenIfDisabled) != 0) && !replacement)
    {
        RenderGUILayer(camera);
        RunCameraEvent(loopState, kCameraEventAfterEverything);
    }
    // Jobs may still be working on the results, so they have to finish before the intermediate
    // renderers and the pooled textures are given up.
    results.WaitForJobs();
    if ((flags & Camera::kRenderFlagKeepIntermediateRenderers) == 0)
        camera.ClearIntermediateRenderers();
    ReleaseCameraPerRenderResources(camera);
}

// A camera may disable itself or others while it culls: the second test skips its render.
void RenderCameraForRegistry(Camera& camera)
{
    CullResults results;
    if (camera.GetEnabled())
        CullCameraForRegistry(camera, results, false);
    if (camera.GetEnabled())
        RenderCamera(camera, results, GetGlobalShaderPassContext(), nullptr, Camera::kRenderFlagFromRegistry);
}

void AddCameraImageFilter(Camera& camera, const ImageFilter& filter)
{
    camera.GetRenderLoopState().imageFilters.AddImageFilter(filter);
}

void RemoveCameraImageFilter(Camera& camera, const ImageFilter& filter)
{
    camera.GetRenderLoopState().imageFilters.RemoveImageFilter(filter);
}

void RunCameraImageFilters(Camera& camera, ShaderPassContext& state, bool opaquePass)
{
    ImageFilters& filters = camera.GetRenderLoopState().imageFilters;
    // Without a first target there is no image for the filters to work on. The opaque pass also
    // ends early when no filter asked for it, and those filters run in the later call instead.
    if (filters.GetFirstTarget() == nullptr || (opaquePass && filters.GetOpaqueFilters().empty()))
        return;
    // Both answers are worked out again instead of being stored, so the camera's path, target and
    // filters should not change between SetupRenderTargets and this call.
    const bool needsIntermediate = NeedsIntermediateTarget(camera);
    filters.Run(state, camera.GetTargetTexture(), needsIntermediate, opaquePass, RendersDirectly(camera, needsIntermediate),
                camera.CalculateUsingHDR());
}

// Order matters here. The targets are chosen first, then the projection and view go to the device,
// and the shader values are derived last from both the matrices and the device. The matrices may
// differ from the camera's own, but size, near and far distances still come from the camera.
void SetupCameraRender(Camera& camera, ShaderPassContext& state, const CameraRenderMatrices& matrices, int flags)
{
    SetShaderKeyword(state.keywords, "QUORL_HDR_ON", camera.CalculateUsingHDR());
    SetShaderKeyword(state.keywords, "QUORL_COLORSPACE_GAMMA", !IsLinearColorSpace());
    SetupRenderTargets(camera, state, flags);
    GfxDevice& device = GetMainGfxDevice();
    device.SetProjectionMatrix(matrices.projection);
    device.SetViewMatrix(matrices.worldToCamera);
    SetBuiltinValues(camera, state, matrices);
}

// Lets a render loop set the camera up again after other passes. With flags 0 the filters are not
// prepared a second time and no target is bound, so the loop has to bind its own.
void SetupCameraRenderForLoops(Camera& camera, ShaderPassContext& state)
{
    SetupCameraRender(camera, state, camera.GetRenderMatrices(), 0);
}

// A camera drawing a skybox clears to transparent black; the sky covers the colour afterwards.
void ClearCamera(Camera& camera, bool colorOnly)
{
    const uint32_t mode = camera.GetClearFlags();
    if (mode == Camera::kClearNothing)
        return;
    // A skybox camera without a material counts as a plain one and clears to its background
    // colour, since no sky will cover the pixels later.
    const bool skybox = mode == Camera::kClearSkybox && camera.GetSkyboxMaterial() != nullptr;
    const ColorRGBAf color = skybox ? ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f) : ToActiveColorSpace(camera.GetBackgroundColor());
    uint32_t buffers = mode == Camera::kClearDepthOnly ? (kGfxClearDepth | kGfxClearStencil) : kGfxClearAll;
    // For a depth-only camera this leaves no buffer at all, so neither colour nor depth is
    // cleared.
    if (colorOnly)
        buffers &= ~(kGfxClearDepth | kGfxClearStencil);
    GfxDevice& device = GetMainGfxDevice();
    // The scissor keeps the clear inside the camera's rectangle, so the image of another camera
    // beside it in the same target survives. It is switched off right after, or it would also cut
    // off later draws.
    device.SetScissorRect(RectfToPixelRect(camera.GetRenderRectangle()));
    ClearActiveRenderTarget(buffers, color, kDepthClearValue, 0, GetGlobalShaderPassContext());
    device.DisableScissor();
}

void RenderCameraSkybox(Camera& camera)
{
    Material* skybox = camera.GetClearFlags() == Camera::kClearSkybox ? camera.GetSkyboxMaterial() : nullptr;
    if (skybox != nullptr)
        RenderSkybox(*skybox, camera);
}

void RenderCameraDepthTextures(Camera& camera, CullResults& results, SharedRendererScene& scene, ShaderPassContext& state)
{
    // The keyword is global and may still be on from another camera. It is turned on again only
    // where a depth texture will be there to read: at once on deferred paths, otherwise not before
    // the depth request has passed the checks below.
    SetShaderKeyword(state.keywords, "SOFTPARTICLES_ON", false);
    const QualitySettings* quality = QualitySettings::GetIfExists();
    const bool softParticles = !camera.GetOrthographic() && quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().softParticles;
    const int32_t path = camera.GetRenderingPath();
    const bool deferred = path == Camera::kRenderPathDeferredLighting || path == Camera::kRenderPathDeferredShading;
    if (softParticles && deferred)
        SetShaderKeyword(state.keywords, "SOFTPARTICLES_ON", true);
    uint32_t requests = camera.GetDepthTextureMode();
    // Collecting a directional light's shadows in screen space reads the scene's depth.
    if (!deferred && UsesScreenSpaceShadows(results))
        requests |= Camera::kDepthTextureDepth;
    // Deferred paths get no separate depth-normals pass here, so a camera asking for both textures
    // keeps only the depth request.
    if (deferred)
        requests &= ~Camera::kDepthTextureDepthNormals;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if ((requests & (Camera::kDepthTextureDepth | Camera::kDepthTextureDepthNormals)) == 0 || !caps.hasDepthTexture || !caps.hasRenderToTexture ||
        !camera.IsValidToRender())
        return;
    if (softParticles && (requests & Camera::kDepthTextureDepth) != 0)
        SetShaderKeyword(state.keywords, "SOFTPARTICLES_ON", true);
    bool rendered = false;
    if ((requests & Camera::kDepthTextureDepth) != 0)
    {
        RenderDepthTexture(camera, scene, state);
        rendered = true;
    }
    if ((requests & Camera::kDepthTextureDepthNormals) != 0)
        rendered |= RenderDepthNormalsTexture(camera, scene, state);
    // Each pass leaves its own texture bound, so on OpenGL devices the camera's current target is
    // made active again at once.
    if (rendered && IsOpenGLDevice(GetMainGfxDevice()))
        RenderTexture::SetActive(camera.GetCurrentTargetTexture());
}

// Returns everything the camera borrowed for one render. The slots are set to null because
// BeginCameraDepthTarget releases whatever it finds in them, and a stale pointer would be handed
// back to the pool twice. The shadow map cache does not release its textures by itself but calls
// the given function for them.
void ReleaseCameraPerRenderResources(Camera& camera)
{
    ReleaseCameraRenderTargets(camera.GetRenderLoopState());
    TempRenderTexturePool& pool = GetRenderBufferManager();
    for (RenderTexture** texture : {&camera.GetDepthTextureSlot(), &camera.GetDepthNormalsTextureSlot()})
    {
        if (*texture != nullptr)
            pool.ReleaseTempBuffer(*texture);
        *texture = nullptr;
    }
    camera.GetShadowMapCache().ReleaseAll([](RenderTexture& texture) { GetRenderBufferManager().ReleaseTempBuffer(&texture); });
}
