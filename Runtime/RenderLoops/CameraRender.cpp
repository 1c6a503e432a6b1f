// The camera's render path: from culled results to a finished image in its target.
#include <cmath>

#include "Runtime/Camera/BillboardParams.h"
#include "Runtime/Camera/BuiltinShaderMaterial.h"
#include "Runtime/Camera/BuiltinStateValues.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Camera/CameraLightEffects.h"
#include "Runtime/Camera/CameraRegistry.h"
#include "Runtime/Camera/CameraScriptEvents.h"
#include "Runtime/Camera/CullResults.h"
#include "Runtime/Camera/DeviceMatrixUtilities.h"
#include "Runtime/Camera/GUILayer.h"
#include "Runtime/Camera/GraphicsSettings.h"
#include "Runtime/Camera/GraphicsBlit.h"
#include "Runtime/Camera/ImageFilters.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/RenderSettings.h"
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
}

CameraRenderMatrices Camera::GetRenderMatrices()
{
    return CameraRenderMatrices{GetWorldToCameraMatrix(), GetProjectionMatrix(), GetWorldPosition()};
}

void Camera::SendRenderMessage(const ComponentMessage& message)
{
    const ScriptingClassTable& table = ScriptingClassTable::Get();
    SendCameraScriptEvent(*this, message, &message == &kOnPreRender ? table.camera_FireOnPreRender : table.camera_FireOnPostRender);
}

void Camera::Render(CullResults& results, ShaderPassContext& state, const CameraRenderMatrices* matrices, int flags)
{
    if (!IsValidToRender() || !results.culled)
    {
        // Renderers queued for this camera alone would otherwise pile up frame after frame.
        if ((flags & kRenderFlagKeepIntermediateRenderers) == 0)
            ClearIntermediateRenderers();
        return;
    }
    if (m_IsRendering)
    {
        WarningStringObject("Attempting to render from a camera that is currently rendering. Create a copy of the camera "
                            "(Camera.CopyFrom) if you wish to do this.",
                            GetInstanceID());
        return;
    }
    GfxDevice& device = GetMainGfxDevice();
    if (!device.IsInsideFrame())
        device.BeginFrame();

    m_IsRendering = true;
    const Vector3f position = GetWorldPosition();
    const TimeManager* time = TimeManager::Get();
    m_Velocity = (position - m_LastPosition) * (time != nullptr ? time->GetInvDeltaTime() : 0.0f);
    m_LastPosition = position;
    if (CameraRegistry* registry = GetCameraRegistryIfExists())
        registry->SetCurrentCamera(this);
    const bool replacement = (flags & kRenderFlagReplacementShader) != 0;
    if (!replacement)
        SendRenderMessage(kOnPreRender);

    SharedRendererScene* shared = CreateSharedRendererScene(results);
    const CameraRenderMatrices renderMatrices = matrices != nullptr ? *matrices : GetRenderMatrices();
    RenderDepthTextures(results, *shared, state);
    SetupRender(state, renderMatrices, flags | kRenderFlagPrepareImageFilters);
    if (IsValidToRender())
    {
        CreateRenderLoopContext(*this, *shared, *m_RenderLoopState);
        RunCameraRenderLoop(*m_RenderLoopState, results.parameters.renderingPath, results, *m_ShadowMapCache);
        if (!replacement)
            SendRenderMessage(kOnPostRender);
        RenderCameraLightEffects(*this, results, state);
        if (CameraRegistry* registry = GetCameraRegistryIfExists(); registry != nullptr && !replacement &&
                                                                   (GetEnabled() || (flags & kRenderFlagEvenIfDisabled) != 0))
            registry->CallOnRenderObject();
        RunCameraEvent(*m_RenderLoopState, kCameraEventBeforeImageEffects);
        RunImageFilters(state, false);
        RunCameraEvent(*m_RenderLoopState, kCameraEventAfterImageEffects);
    }
    shared->Release();

    m_CurrentTargetTexture = GetTargetTexture();
    m_IsRendering = false;
    if ((GetEnabled() || (flags & kRenderFlagEvenIfDisabled) != 0) && !replacement)
    {
        RenderGUILayer();
        RunCameraEvent(*m_RenderLoopState, kCameraEventAfterEverything);
    }
    results.WaitForJobs();
    if ((flags & kRenderFlagKeepIntermediateRenderers) == 0)
        ClearIntermediateRenderers();
    ReleasePerRenderResources(&results);
}

namespace
{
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
    const RenderTexture* target = camera.GetTargetTexture();
    const bool multisampledTargets = GetDeviceCapabilities().hasMultisampledRenderbuffers;
    return target != nullptr && multisampledTargets && !IsDeferredPath(camera.GetRenderingPath()) ? target->GetAntiAliasing() : 1;
}
}

bool Camera::NeedsIntermediateTarget() const
{
    if (IsDeferredPath(GetRenderingPath()))
        return true;
    return !UsesDeviceMultisampling() && m_RenderLoopState->imageFilters.HasFilters();
}

bool Camera::RendersDirectly(bool needsIntermediate) const
{
    if (needsIntermediate || GetTargetTexture() != nullptr)
        return false;
    const RenderTexture* first = m_RenderLoopState->imageFilters.GetFirstTarget();
    const RenderSurfaceRef* firstColor = first != nullptr ? first->GetColorSurface() : nullptr;
    if (firstColor != nullptr && !firstColor->isBackBuffer)
        return false;
    return UsesDeviceMultisampling() || (m_ClearFlags != kClearSkybox && m_ClearFlags != kClearSolidColor);
}

void Camera::SetupRenderTargets(ShaderPassContext& state, int flags)
{
    ImageFilters& filters = m_RenderLoopState->imageFilters;
    const bool needsIntermediate = NeedsIntermediateTarget();
    RenderTexture* target = GetTargetTexture();
    if ((flags & kRenderFlagPrepareImageFilters) != 0)
        filters.Prepare(needsIntermediate, CalculateUsingHDR(), IntermediateAntiAliasing(*this));
    m_CurrentTargetTexture = nullptr;
    if (!RendersDirectly(needsIntermediate))
    {
        if ((flags & kRenderFlagUseFinalFilterTarget) != 0)
            m_CurrentTargetTexture = filters.GetFinalTarget();
        else if ((m_CurrentTargetTexture = filters.GetFirstTarget()) != nullptr && target != nullptr &&
                 (flags & kRenderFlagDontCopyTargetTexture) == 0 && (m_ClearFlags == kClearDepthOnly || m_ClearFlags == kClearNothing))
            BlitCopy(state, target, m_CurrentTargetTexture);
    }
    if (m_CurrentTargetTexture == nullptr)
        m_CurrentTargetTexture = target;
    if ((flags & kRenderFlagFromRegistry) == 0)
        return;
    GfxDevice& device = GetMainGfxDevice();
    if (RenderTexture* target = RenderTexture::GetCreatedOrNull(m_CurrentTargetTexture))
    {
        RenderSurfaceRef* color = target->GetColorSurface();
        RenderTexture::SetActiveSurfaces(1, &color, target->GetDepthSurface(), &target, 0, -1, 0, RenderTexture::kActiveKeepViewport);
    }
    else
    {
        m_CurrentTargetTexture = m_TargetColorTextures[0];
        RenderTexture::SetActiveSurfaces(m_TargetColorSurfaceCount, m_TargetColorSurfaces, m_TargetDepthSurface, m_TargetColorTextures,
                                         0, -1, 0, RenderTexture::kActiveKeepViewport);
    }
    const RenderSurfaceRef* bound = device.GetActiveRenderColorSurface(0);
    const bool backBuffer = bound == nullptr || bound->isBackBuffer;
    device.SetViewport(RectfToPixelRect(backBuffer ? GetPixelViewportRect() : GetRenderRectangle()));
}

void Camera::RenderGUILayer()
{
    const GameObject* gameObject = GetGameObjectPtr();
    auto* layer = gameObject != nullptr ? static_cast<GUILayer*>(gameObject->FindComponentByExactClassID(GUILayer::kClassID)) : nullptr;
    if (layer != nullptr && layer->GetEnabled())
        layer->Render(*this);
}

void Camera::AddImageFilter(const ImageFilter& filter)
{
    m_RenderLoopState->imageFilters.AddImageFilter(filter);
}

void Camera::RemoveImageFilter(const ImageFilter& filter)
{
    m_RenderLoopState->imageFilters.RemoveImageFilter(filter);
}

void Camera::RunImageFilters(ShaderPassContext& state, bool opaquePass)
{
    ImageFilters& filters = m_RenderLoopState->imageFilters;
    if (filters.GetFirstTarget() == nullptr || (opaquePass && filters.GetOpaqueFilters().empty()))
        return;
    const bool needsIntermediate = NeedsIntermediateTarget();
    filters.Run(state, GetTargetTexture(), needsIntermediate, opaquePass, RendersDirectly(needsIntermediate), CalculateUsingHDR());
}

void Camera::SetupRender(ShaderPassContext& state, const CameraRenderMatrices& matrices, int flags)
{
    SetShaderKeyword(state.keywords, "QUORL_HDR_ON", CalculateUsingHDR());
    SetShaderKeyword(state.keywords, "QUORL_COLORSPACE_GAMMA", !IsLinearColorSpace());
    SetupRenderTargets(state, flags);
    GfxDevice& device = GetMainGfxDevice();
    device.SetProjectionMatrix(matrices.projection);
    device.SetViewMatrix(matrices.worldToCamera);
    SetBuiltinValues(state, matrices);
}

void Camera::SetupRenderForLoops(ShaderPassContext& state)
{
    SetupRender(state, GetRenderMatrices(), 0);
}

void Camera::SetBuiltinValues(ShaderPassContext& state, const CameraRenderMatrices& matrices)
{
    GfxDevice& device = GetMainGfxDevice();
    BuiltinShaderState& builtins = device.GetBuiltinState();
    RefreshBuiltinTimeVectors(builtins, -1.0f);
    const Vector3f& position = matrices.position;
    SetBuiltinVector(builtins, "_WorldSpaceCameraPos", Vector4f(position.x, position.y, position.z, 0.0f));

    const Matrix4x4f worldToCamera = Multiply(Scale(1.0f, 1.0f, -1.0f), matrices.worldToCamera);
    Matrix4x4f cameraToWorld;
    worldToCamera.InvertAffine(cameraToWorld);
    SetBuiltinMatrix(builtins, "quorl_WorldToCamera", worldToCamera);
    SetBuiltinMatrix(builtins, "quorl_CameraToWorld", cameraToWorld);
    Matrix4x4f rotation = worldToCamera;
    rotation.Get(0, 3) = rotation.Get(1, 3) = rotation.Get(2, 3) = 0.0f;
    state.properties.SetMatrix(FastPropertyName::GetOrCreateID("_Reflection"), Multiply(rotation, Scale(1.0f, -1.0f, 1.0f)));
    UpdateDeviceFrustumPlanes(device);

    const float n = GetProjectionNear();
    const float f = GetProjectionFar();
    SetBuiltinVector(builtins, "_ProjectionParams",
                     Vector4f(device.GetInvertProjectionMatrix() ? -1.0f : 1.0f, n, f, f != 0.0f ? 1.0f / f : 1.0f));
    const Rectf viewport = GetPixelViewportRect();
    const float w = viewport.width, h = viewport.height;
    SetBuiltinVector(builtins, "_ScreenParams", Vector4f(w, h, 1.0f + 1.0f / w, 1.0f + 1.0f / h));
    const float r = n != 0.0f ? f / n : f;
    SetBuiltinVector(builtins, "_ZBufferParams", Vector4f(1.0f - r, r, (1.0f - r) / f, r / f));
    const Matrix4x4f& projection = matrices.projection;
    const bool orthographicProjection = projection.Get(3, 0) == 0.0f && projection.Get(3, 1) == 0.0f &&
                                        projection.Get(3, 2) == 0.0f && projection.Get(3, 3) == 1.0f;
    SetBuiltinVector(builtins, "quorl_OrthoParams",
                     Vector4f(m_OrthographicSize * m_Aspect, m_OrthographicSize, 0.0f, orthographicProjection ? 1.0f : 0.0f));
    Matrix4x4f inverseProjection;
    projection.InvertFull(inverseProjection);
    SetBuiltinMatrix(builtins, "quorl_CameraProjection", projection);
    SetBuiltinMatrix(builtins, "quorl_CameraInvProjection", inverseProjection);

    const QualitySettings* quality = QualitySettings::GetIfExists();
    const bool faceCameraPosition = quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().billboardsFaceCameraPosition;
    SetupBillboardParams(state.keywords, builtins, faceCameraPosition, matrices.worldToCamera, position);
    if (const RenderSettings* settings = RenderSettings::Get())
        settings->SetupAmbient();
}

// A camera drawing a skybox clears to transparent black; the sky covers the colour afterwards.
void Camera::Clear(bool colorOnly)
{
    const uint32_t mode = m_ClearFlags;
    if (mode == kClearNothing)
        return;
    const bool skybox = mode == kClearSkybox && GetSkyboxMaterial() != nullptr;
    const ColorRGBAf color = skybox ? ColorRGBAf(0.0f, 0.0f, 0.0f, 0.0f) : ToActiveColorSpace(m_BackGroundColor);
    uint32_t buffers = mode == kClearDepthOnly ? (kGfxClearDepth | kGfxClearStencil) : kGfxClearAll;
    if (colorOnly)
        buffers &= ~(kGfxClearDepth | kGfxClearStencil);
    GfxDevice& device = GetMainGfxDevice();
    device.SetScissorRect(RectfToPixelRect(GetRenderRectangle()));
    ClearActiveRenderTarget(buffers, color, kDepthClearValue, 0, GetGlobalShaderPassContext());
    device.DisableScissor();
}

Material* Camera::GetSkyboxMaterial() const
{
    const RenderSettings* settings = RenderSettings::Get();
    return settings != nullptr ? settings->GetSkyboxMaterial().Get() : nullptr;
}

void Camera::RenderSkybox()
{
    Material* skybox = m_ClearFlags == kClearSkybox ? GetSkyboxMaterial() : nullptr;
    if (skybox != nullptr)
        ::RenderSkybox(*skybox, *this);
}

void Camera::RenderDepthTextures(CullResults& results, SharedRendererScene& scene, ShaderPassContext& state)
{
    SetShaderKeyword(state.keywords, "SOFTPARTICLES_ON", false);
    const QualitySettings* quality = QualitySettings::GetIfExists();
    const bool softParticles = !m_Orthographic && quality != nullptr && !quality->GetLevels().empty() && quality->GetCurrent().softParticles;
    const int32_t path = GetRenderingPath();
    const bool deferred = path == kRenderPathDeferredLighting || path == kRenderPathDeferredShading;
    if (softParticles && deferred)
        SetShaderKeyword(state.keywords, "SOFTPARTICLES_ON", true);
    uint32_t requests = m_DepthTextureMode;
    // Collecting a directional light's shadows in screen space reads the scene's depth.
    if (!deferred && UsesScreenSpaceShadows(results))
        requests |= kDepthTextureDepth;
    if (deferred)
        requests &= ~kDepthTextureDepthNormals;
    const DeviceCapabilities& caps = GetDeviceCapabilities();
    if ((requests & (kDepthTextureDepth | kDepthTextureDepthNormals)) == 0 || !caps.hasDepthTexture || !caps.hasRenderToTexture ||
        !IsValidToRender())
        return;
    if (softParticles && (requests & kDepthTextureDepth) != 0)
        SetShaderKeyword(state.keywords, "SOFTPARTICLES_ON", true);
    bool rendered = false;
    if ((requests & kDepthTextureDepth) != 0)
    {
        RenderDepthTexture(results, scene, state);
        rendered = true;
    }
    if ((requests & kDepthTextureDepthNormals) != 0)
        rendered |= RenderDepthNormalsTexture(scene, state);
    if (rendered && IsOpenGLDevice(GetMainGfxDevice()))
        RenderTexture::SetActive(m_CurrentTargetTexture);
}

RenderTexture* Camera::BeginCameraDepthTarget(RenderTexture*& slot, int32_t depthFormat, int32_t colorFormat, const char* name,
                                              const ColorRGBAf& clearColor)
{
    TempRenderTexturePool& pool = GetRenderBufferManager();
    if (slot != nullptr)
        pool.ReleaseTempBuffer(slot);
    const Rectf size = GetPixelViewportRect();
    slot = pool.GetTempBuffer(static_cast<int32_t>(size.width), static_cast<int32_t>(size.height), depthFormat, colorFormat, 0,
                              TempRenderTexturePool::kReadWriteLinear, 0, 1);
    if (slot == nullptr)
        return nullptr;
    slot->SetName(name);
    slot->SetFilterMode(kTexFilterNearest);
    RenderTexture::SetActive(slot);
    GetMainGfxDevice().Clear(kGfxClearAll, clearColor, kDepthClearValue, 0);
    return slot;
}

void Camera::RunRenderEvent(int event, SharedRendererScene& scene)
{
    RunEventCommandBuffers(*m_RenderLoopState->commandBuffers, event, GetGlobalShaderPassContext(), &scene.GetRenderNodeQueue(),
                           m_RenderLoopState);
}

void Camera::RenderDepthTexture(CullResults&, SharedRendererScene& scene, ShaderPassContext& state)
{
    if (BeginCameraDepthTarget(m_DepthTexture, kDepthFormat24, kRTFormatDepth, "Camera DepthTexture", ColorRGBAf(1.0f, 1.0f, 1.0f, 1.0f)) ==
        nullptr)
        return;
    SetupRender(state, GetRenderMatrices(), 0);
    RunRenderEvent(kCameraEventBeforeDepthTexture, scene);
    RenderDepthPassForScene(scene.GetRenderNodeQueue(), GetWorldToCameraMatrix(), state);
    SetGlobalTexture(state, "_CameraDepthTexture", m_DepthTexture);
    SetGlobalTexture(state, "_LastCameraDepthTexture", m_DepthTexture);
    RunRenderEvent(kCameraEventAfterDepthTexture, scene);
}

bool Camera::RenderDepthNormalsTexture(SharedRendererScene& scene, ShaderPassContext& state)
{
    const Shader* shader = GetBuiltinShader(kBuiltinShaderDepthNormals);
    if (shader == nullptr)
        return false;
    if (BeginCameraDepthTarget(m_DepthNormalsTexture, kDepthFormat16, kRTFormatARGB32, "Camera DepthNormalsTexture",
                               ColorRGBAf(0.5f, 0.5f, 1.0f, 1.0f)) == nullptr)
        return false;
    SetupRender(state, GetRenderMatrices(), 0);
    RunRenderEvent(kCameraEventBeforeDepthNormalsTexture, scene);
    RenderReplacementPassForScene(scene.GetRenderNodeQueue(), GetWorldToCameraMatrix(), *shader, "RenderType", state);
    SetGlobalTexture(state, "_CameraDepthNormalsTexture", m_DepthNormalsTexture);
    SetGlobalTexture(state, "_LastCameraDepthNormalsTexture", m_DepthNormalsTexture);
    RunRenderEvent(kCameraEventAfterDepthNormalsTexture, scene);
    return true;
}

void Camera::ReleasePerRenderResources(CullResults*)
{
    ReleaseCameraRenderTargets(*m_RenderLoopState);
    TempRenderTexturePool& pool = GetRenderBufferManager();
    for (RenderTexture** texture : {&m_DepthTexture, &m_DepthNormalsTexture})
    {
        if (*texture != nullptr)
            pool.ReleaseTempBuffer(*texture);
        *texture = nullptr;
    }
    m_ShadowMapCache->ReleaseAll([](RenderTexture& texture) { GetRenderBufferManager().ReleaseTempBuffer(&texture); });
}
