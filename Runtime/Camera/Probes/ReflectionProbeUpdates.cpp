// Realtime reflection probes: requests turned into update steps, run at the next manager update or
// sliced one per frame, rendered with a hidden camera into pooled capture textures and blurred.
#include <algorithm>
#include <cmath>
#include <functional>

#include "Runtime/Camera/Cameras/Camera.h"
#include "Runtime/Camera/Probes/CubeFilters.h"
#include "Runtime/Camera/Cameras/GraphicsBlit.h"
#include "Runtime/Graphics/QualitySettings.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Camera/Settings/RenderSettings.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Core/Math/RotationConstruction.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/GfxDevice/MainGfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Time/TimeManager.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Services/AddComponent.h"
#include "Runtime/Shaders/ShaderPassContext.h"

namespace
{
constexpr int32_t kProbeHideAndDontSave = 61;
constexpr int32_t kMinimumResolution = 16;
constexpr int32_t kMaximumResolution = 2048;
constexpr uint32_t kClearSolidColor = 1;
constexpr int kTrilinearFilter = 2;

// Without a time manager the frame counts as 0.
int32_t CurrentFrame()
{
    const TimeManager* time = TimeManager::Get();
    return time != nullptr ? time->GetFrameCount() : 0;
}

// A result of 1, also used when there are no render settings, makes RenderFaces hide the other
// probes. Higher values repeat the whole capture in a complete update.
int32_t ReflectionBounces()
{
    const RenderSettings* settings = RenderSettings::Get();
    return settings != nullptr ? settings->GetReflectionBounces() : 1;
}

bool QualityHasRealtimeProbes()
{
    const QualitySetting* level = QualitySettings::CurrentLevel();
    return level != nullptr && level->realtimeReflectionProbes;
}

// Equal set-ups of the capture textures share a pooled state.
uint64_t RenderStateKey(const ReflectionProbeRecord& probe)
{
    const int32_t colorSpace = GetActiveColorSpace();
    // The same condition decides on sRGB in CreateProbeTexture, so textures that differ in it
    // never come from one pooled state under an equal key.
    const bool linearLDR = colorSpace == 1 && !probe.hdr;
    const int32_t renderer = GetMainGfxDeviceUnchecked() != nullptr ? int32_t(GetMainGfxDevice().GetRenderer()) : 0;
    uint64_t key = std::hash<int64_t>()(renderer);
    // Multiplying before mixing in the next part makes the order count, so swapping two values
    // changes the key. The product may overflow, which for an unsigned type simply wraps.
    for (int64_t part : {int64_t(probe.type), int64_t(probe.resolution), int64_t(probe.hdr), int64_t(colorSpace), int64_t(linearLDR)})
        key = key * 1099511628211ull ^ std::hash<int64_t>()(part);
    return key;
}

// Mip levels hold the rougher reflections; the level-of-detail sampling they need is missing on
// OpenGL ES 2 devices.
bool ProbeTexturesUseMipMaps()
{
    return GetMainGfxDevice().GetRenderer() != kGfxRendererOpenGLES20;
}

// 8-bit background colours, opaque: what the capture would store anyway.
ColorRGBAf QuantisedOpaque(const ColorRGBAf& color)
{
    // Clamping comes before rounding, so values outside the range end at 0 or 1. For example 0.5
    // becomes 127.5, rounds to 128 and comes back as about 0.502.
    const auto quantise = [](float value) { return std::round(std::clamp(value, 0.0f, 1.0f) * 255.0f) / 255.0f; };
    return ColorRGBAf(quantise(color.r), quantise(color.g), quantise(color.b), 1.0f);
}

// The camera settings a probe renders with, put back afterwards.
class ProbeCameraScope
{
public:
    ProbeCameraScope(Camera& camera, const ReflectionProbeRecord& probe) : m_Camera(camera)
    {
        if (QualitySettings* quality = QualitySettings::Get(); QualitySettings::CurrentLevel() != nullptr)
        {
            // Set only when a quality level exists. The destructor takes a null pointer to mean
            // that the shadow distance was not changed.
            m_Quality = quality;
            m_ShadowDistance = quality->GetShadowDistance();
            quality->SetShadowDistance(probe.shadowDistance);
        }
        camera.SetBackgroundColor(QuantisedOpaque(probe.backgroundColor));
        camera.SetNear(probe.nearClip);
        camera.SetFar(probe.farClip);
        camera.SetClearFlags(probe.clearFlags);
        camera.SetCullingMask(probe.cullingMask);
        camera.SetOcclusionCulling(probe.occlusionCulling);
        // Cube faces are square. RenderPlanarProbe sets its own aspect after this.
        camera.SetAspect(1.0f);
    }
    // The shadow distance belongs to the shared quality settings and must go back to its old value
    // for other cameras. The near plane, background and similar settings stay on the probe camera,
    // as the next capture sets them again. Clearing the target keeps the camera from holding on to
    // a pooled capture texture.
    ~ProbeCameraScope()
    {
        if (m_Quality != nullptr)
            m_Quality->SetShadowDistance(m_ShadowDistance);
        m_Camera.SetTargetTexture(nullptr);
    }
    ProbeCameraScope(const ProbeCameraScope&) = delete;
    ProbeCameraScope& operator=(const ProbeCameraScope&) = delete;

private:
    Camera& m_Camera;
    QualitySettings* m_Quality = nullptr;
    float m_ShadowDistance = 0.0f;
};

// A cube capture is copied face by face and level by level; a planar one with a plain blit.
void CopyCapture(const ReflectionProbeRecord& probe, RenderTexture& capture, RenderTexture& destination)
{
    // Blending the capture with itself at factor 1 gives the capture unchanged, and CubeBlend
    // already visits the faces and mip levels of the destination.
    if (probe.type == ReflectionProbeRecord::kTypeCube)
        CubeBlend(&capture, &capture, destination, 1.0f);
    else
        BlitCopy(GetGlobalShaderPassContext(), &capture, &destination);
}

// Captures may nest (a probe rendered from a camera's callback): a count, not a flag.
int s_RenderingProbes = 0;

struct RenderingProbeScope
{
    RenderingProbeScope() { ++s_RenderingProbes; }
    ~RenderingProbeScope() { --s_RenderingProbes; }
    RenderingProbeScope(const RenderingProbeScope&) = delete;
    RenderingProbeScope& operator=(const RenderingProbeScope&) = delete;
};

// Null is accepted, because a probe that rendered only into a target texture may have no texture
// of its own.
void DestroyTexture(RenderTexture* texture)
{
    if (texture != nullptr)
        Object::DestroyAndFree(texture);
}
}

// A probe asking for 8 gets 16 and one asking for 4096 gets 2048, both with a warning, while 128
// passes silently. The record itself is not changed. Both messages take the limit first and the
// name second, matching the arguments below.
int32_t ReflectionProbes::ClampProbeResolution(const ReflectionProbeRecord& probe)
{
    const char* warning = nullptr;
    int32_t limit = probe.resolution;
    if (probe.resolution < kMinimumResolution)
    {
        warning = "The minimum cubemap resolution is %d. The reflection probe '%s' will use this resolution instead when baking the cubemap.";
        limit = kMinimumResolution;
    }
    else if (probe.resolution > kMaximumResolution)
    {
        warning = "The maximum cubemap resolution is %d. The reflection probe '%s' will use this resolution instead when baking the cubemap.";
        limit = kMaximumResolution;
    }
    if (warning != nullptr)
        WarningString(FormatString(warning, limit, probe.name.c_str()).c_str());
    return limit;
}

// Compares addresses and reads nothing from the record.
bool ReflectionProbes::IsEnabled(const ReflectionProbeRecord& probe) const
{
    return std::find(m_EnabledProbes.begin(), m_EnabledProbes.end(), &probe) != m_EnabledProbes.end();
}

// Turns a request into queue entries and renders nothing itself; ProcessRequests does the work
// later. The result is the frame of the latest accepted request, so a refused one returns the
// earlier frame.
int32_t ReflectionProbes::RenderProbe(ReflectionProbeRecord& probe, int32_t timeSlicingMode, InstanceID targetTexture, int32_t force)
{
    // A disabled probe is left as it was: marking it pending would make every later unforced
    // request return early although nothing was queued for it.
    if (!IsEnabled(probe))
    {
        WarningStringObject("Attempting to update a disabled Reflection Probe. Action will be ignored.", probe.instanceID);
        return probe.lastRequestFrame;
    }
    // Bit 0 of force lets a new request through while an older one is still pending.
    if (probe.updatePending && (force & 1) == 0)
        return probe.lastRequestFrame;
    probe.updatePending = false;
    probe.renderState = nullptr;
    probe.targetTexture = targetTexture;
    constexpr int32_t all = ProbeUpdateRequest::kAllFaces;
    switch (timeSlicingMode)
    {
        case ReflectionProbeRecord::kTimeSlicingNone:
            probe.rendering = true;
            if (probe.mode == ReflectionProbeRecord::kModeRealtime)
                QueueRequest(probe, all, ProbeUpdateRequest::kCompleteUpdate);
            break;
        // Makes eight entries: the face masks 1, 2, 4, 8, 16 and 32, then the two convolutions.
        // The queue yields one entry per ProcessRequests call, so the probe needs at least eight
        // calls, and more when other probes are queued ahead of it. The convolutions have to
        // follow the faces because they read the finished capture.
        case ReflectionProbeRecord::kTimeSlicingIndividualFaces:
            for (int face = 0; face < 6; ++face)
                QueueRequest(probe, 1 << face, ProbeUpdateRequest::kRenderFaces);
            QueueRequest(probe, all, ProbeUpdateRequest::kFirstConvolution);
            QueueRequest(probe, all, ProbeUpdateRequest::kFinalConvolution);
            probe.updatePending = true;
            break;
        // The faces are rendered together here, which leaves three entries: the capture, the first
        // blur and the final blur.
        default:
            QueueRequest(probe, all, ProbeUpdateRequest::kRenderFaces);
            QueueRequest(probe, all, ProbeUpdateRequest::kFirstConvolution);
            QueueRequest(probe, all, ProbeUpdateRequest::kFinalConvolution);
            probe.updatePending = true;
            break;
    }
    probe.lastRequestFrame = CurrentFrame();
    return probe.lastRequestFrame;
}

// Complete updates go into a list that is run as a whole at the next processing. The other kinds
// go to the back of a queue shared by the probes, which preserves the order in which a probe's
// steps were added.
void ReflectionProbes::QueueRequest(ReflectionProbeRecord& probe, int32_t faceMask, int32_t kind)
{
    if (!IsEnabled(probe))
        return;
    const ProbeUpdateRequest request{&probe, faceMask, kind};
    if (kind != ProbeUpdateRequest::kCompleteUpdate)
    {
        m_QueuedRequests.push_back(request);
        return;
    }
    // A probe already waiting for a complete update is not listed twice, since one run renders it
    // entirely.
    const bool queued = std::any_of(m_ImmediateRequests.begin(), m_ImmediateRequests.end(),
                                    [&](const ProbeUpdateRequest& r) { return r.probe == &probe && r.kind == kind; });
    if (queued)
        return;
    m_ImmediateRequests.push_back(request);
    probe.updatePending = true;
}

// Runs the waiting complete updates and then at most one sliced step. The result is true when a
// final convolution was taken from the queue; complete updates alone give false.
bool ReflectionProbes::ProcessRequests()
{
    m_RealtimeProbesSetting = QualityHasRealtimeProbes() ? 1 : 0;
    // Returning before the lists are touched keeps the requests waiting until a quality level with
    // realtime probes is current.
    if (m_RealtimeProbesSetting == 0)
        return false;
    bool finished = false;
    // Runs may queue new requests: take the list first.
    std::vector<ProbeUpdateRequest> immediate;
    immediate.swap(m_ImmediateRequests);
    for (const ProbeUpdateRequest& request : immediate)
    {
        RunRequest(request);
        finished |= request.kind == ProbeUpdateRequest::kFinalConvolution;
    }
    if (!m_QueuedRequests.empty())
    {
        // Copied and removed before it runs, because running it may add entries to the same queue.
        const ProbeUpdateRequest request = m_QueuedRequests.front();
        m_QueuedRequests.pop_front();
        RunRequest(request);
        finished |= request.kind == ProbeUpdateRequest::kFinalConvolution;
    }
    return finished;
}

void ReflectionProbes::RunRequest(const ProbeUpdateRequest& request)
{
    // A probe disabled since its request was queued is gone from under it.
    if (!IsEnabled(*request.probe))
        return;
    ReflectionProbeRecord& probe = *request.probe;
    // The blur is split in two so that slicing can spread it over frames. The first part writes
    // level 1 only and leaves it in the scratch cube as well. The final part starts at level 2,
    // and its copy flag of 1 tells CubeBlur that the scratch already holds level 1. For a 128-wide
    // cube the final part thus covers levels 2 to 7. The order must be kept, and both parts need
    // the same render state.
    const auto convolve = [&](bool final) {
        // The cube filters blur cube faces; a planar probe's capture is used as rendered.
        if (probe.renderState != nullptr && probe.type == ReflectionProbeRecord::kTypeCube && probe.renderState->capture->GetMipMap())
            CubeBlur(probe.renderState->capture, probe.renderState->scratch, 1, ProbeUpdateRequest::kAllFaces, final ? 2 : 1,
                     final ? uint32_t(-1) : 1u, final);
    };
    switch (request.kind)
    {
        case ProbeUpdateRequest::kRenderFaces: RenderFaces(probe, request.faceMask); break;
        case ProbeUpdateRequest::kFirstConvolution: convolve(false); break;
        case ProbeUpdateRequest::kFinalConvolution:
            convolve(true);
            FinishUpdate(probe);
            break;
        case ProbeUpdateRequest::kCompleteUpdate:
            // FinishUpdate belongs inside the loop: it hands over this bounce's capture and frees
            // the state, which the next bounce acquires again.
            for (int32_t bounce = 0; bounce < ReflectionBounces(); ++bounce)
            {
                RenderFaces(probe, ProbeUpdateRequest::kAllFaces);
                convolve(false);
                convolve(true);
                FinishUpdate(probe);
            }
            break;
        default: break;
    }
}

void ReflectionProbes::RenderFaces(ReflectionProbeRecord& probe, int32_t faceMask)
{
    // With one bounce probes must not see one another's reflections.
    const bool hideProbes = ReflectionBounces() == 1;
    // Swaps the textures in the shared context for black during this capture. RebuildContext below
    // has to undo it, and both places test the one stored value so that they stay paired even if
    // the settings change while rendering.
    if (hideProbes)
        for (ReflectionProbeCubeData& data : m_Context.cubeData)
            data.textureId = BuiltinTextures::GetBlackCubeTextureID();
    // The state stays attached to the probe between sliced steps, so the six separately rendered
    // faces end up in the same capture and the convolutions find them there.
    ProbeRenderState& state = probe.renderState != nullptr ? *probe.renderState : AcquireRenderState(probe);
    probe.renderState = &state;
    if (state.capture != nullptr)
        RenderProbeInto(probe, *state.capture, faceMask);
    if (hideProbes)
        RebuildContext();
}

// Without a usable camera and transform it returns early, leaving the capture as it was and the
// quality settings untouched.
void ReflectionProbes::RenderProbeInto(ReflectionProbeRecord& probe, RenderTexture& capture, int32_t faceMask)
{
    Camera* camera = GetProbeCamera();
    Transform* transform = camera != nullptr ? static_cast<Transform*>(camera->GetGameObject().FindTransformComponent()) : nullptr;
    if (transform == nullptr)
        return;
    ProbeCameraScope scope(*camera, probe);
    // Declared after the camera scope and so ended before it: the count drops first, then the
    // shadow distance and target are put back.
    const RenderingProbeScope rendering;
    if (probe.type == ReflectionProbeRecord::kTypeCube)
    {
        // The first flag is true only when all six faces are drawn now. In a sliced capture the
        // faces from earlier steps have to survive.
        RenderTexture::DiscardContents(&capture, faceMask == ProbeUpdateRequest::kAllFaces, true);
        // Cube faces follow the world axes, so the probe's own rotation is not used here.
        transform->SetWorldPositionAndRotation(probe.GetPosition(), Quaternionf::Identity());
        // Needed because the camera is shared, and a planar probe rendered earlier leaves it
        // orthographic.
        camera->SetOrthographic(false);
        camera->RenderToCubemap(&capture, faceMask, nullptr, nullptr);
    }
    else if (probe.type == ReflectionProbeRecord::kTypePlanar)
        RenderPlanarProbe(*camera, *transform, probe, capture);
}

// A planar probe sees its rectangle from just in front of its plane, looking back through it.
void ReflectionProbes::RenderPlanarProbe(Camera& camera, Transform& cameraTransform, const ReflectionProbeRecord& probe,
                                         RenderTexture& capture)
{
    Matrix3x3f axes;
    QuaternionToMatrix(probe.GetRotation(), axes);
    const Vector3f scale = probe.GetLossyScale();
    Quaternionf rotation = Quaternionf::Identity();
    LookRotationToQuaternion(-axes.GetColumn(2), -axes.GetColumn(1), rotation);
    // Moving out by the near distance and looking back puts the camera's near plane exactly in the
    // probe's plane. An unrotated probe at the origin with a near clip of 0.3 has its camera at z
    // = 0.3 looking along -Z, so the view begins at z = 0.
    cameraTransform.SetWorldPositionAndRotation(probe.GetPosition() + axes.GetColumn(2) * probe.nearClip, rotation);
    // The lower bound keeps the division for the aspect away from zero when the probe is scaled
    // flat. A scale of 4 by 2 gives size 2 and aspect 2.
    const float size = std::max(scale.y, 0.01f);
    camera.SetOrthographic(true);
    camera.SetOrthographicSize(size);
    camera.SetAspect(std::max(scale.x, 0.01f) / size);
    camera.SetNormalizedViewportRect(Rectf{0.0f, 0.0f, 1.0f, 1.0f});
    camera.SetTargetTexture(&capture);
    // As the registry renders: the camera makes its target active itself.
    camera.StandaloneRender(Camera::kRenderFlagFromRegistry, nullptr, nullptr);
}

// Hands the finished capture over and returns the render state to the pool. Without a state there
// is nothing to deliver, so it leaves the probe unchanged.
void ReflectionProbes::FinishUpdate(ReflectionProbeRecord& probe)
{
    ProbeRenderState* state = probe.renderState;
    if (state == nullptr || state->capture == nullptr)
        return;
    // The ID is resolved only now. A target that was never given, or has been destroyed since the
    // request, sends the result to the probe's own texture.
    if (RenderTexture* target = PPtr<RenderTexture>(probe.targetTexture).Get())
    {
        CopyCapture(probe, *state->capture, *target);
        DestroyTexture(probe.realtimeTexture);
        probe.realtimeTexture = nullptr;
        probe.realtimeTextureValid = false;
    }
    else
    {
        // Made on the first update without a target and reused by later ones, until an update with
        // a target destroys it.
        if (probe.realtimeTexture == nullptr)
            probe.realtimeTexture = CreateProbeTexture(probe, ProbeTexturesUseMipMaps());
        CopyCapture(probe, *state->capture, *probe.realtimeTexture);
        probe.realtimeTextureValid = true;
        probe.updatePending = false;
        probe.lastRenderFrame = CurrentFrame();
    }
    // A negative index means that the probe has no entry in the context to refresh.
    if (probe.contextIndex >= 0)
        UpdateProbeData(probe, probe.contextIndex);
    probe.rendering = false;
    // Freed only after the copy, since the next probe to acquire this state will render over the
    // capture.
    state->free = true;
    probe.renderState = nullptr;
}

// Reuses a free state with the same key, or adds a new one to the pool. The pool stores pointers,
// so the returned reference stays valid when the list grows; it ends when FreeRenderStates deletes
// the state.
ProbeRenderState& ReflectionProbes::AcquireRenderState(ReflectionProbeRecord& probe)
{
    const uint64_t key = RenderStateKey(probe);
    for (ProbeRenderState* state : m_RenderStates)
        if (state->free && state->key == key)
        {
            state->free = false;
            return *state;
        }
    auto* state = QUORL_NEW(ProbeRenderState, kMemRenderer);
    state->key = key;
    const bool mipMaps = ProbeTexturesUseMipMaps();
    state->capture = CreateProbeTexture(probe, mipMaps);
    // Made with the same settings as the capture because CubeBlur writes the levels of the two in
    // turn.
    state->scratch = CreateProbeTexture(probe, mipMaps);
    m_RenderStates.push_back(state);
    return *state;
}

// Serves the captures, the scratch cubes and the probes' own result textures, so they agree in
// size and format for the same probe settings.
RenderTexture* ReflectionProbes::CreateProbeTexture(const ReflectionProbeRecord& probe, bool mipMaps)
{
    GfxDevice& device = GetMainGfxDevice();
    const int32_t resolution = ClampProbeResolution(probe);
    auto* texture = static_cast<RenderTexture*>(Object::Produce(RenderTexture::kClassID, kInstanceIDNone, kMemBaseObject, kCreateObjectDefault));
    texture->SetHideFlags(kProbeHideAndDontSave);
    texture->SetName(probe.name.c_str());
    texture->SetWidth(resolution);
    texture->SetHeight(resolution);
    texture->SetColorFormat(probe.hdr ? RenderTextureFormat(device.GetDefaultHDRRenderTextureFormat()) : device.GetDefaultRenderTextureFormat());
    texture->SetDepthFormat(0);
    texture->SetDimension(probe.type == ReflectionProbeRecord::kTypeCube ? kTexDimCube : kTexDim2D);
    texture->SetSRGB(!probe.hdr && GetActiveColorSpace() == 1);
    texture->SetMipMap(mipMaps);
    // The blur fills the levels itself, and automatic generation would replace them with plain
    // reductions of level 0.
    texture->SetGenerateMips(false);
    texture->OnPostLoad(0);
    // A texture without mip levels has nothing to filter between and keeps its default filter.
    if (mipMaps)
        texture->SetFilterMode(kTrilinearFilter);
    texture->SetAnisoLevel(0);
    texture->Create();
    return texture;
}

// True while at least one capture is in progress, including nested ones.
bool ReflectionProbes::IsRenderingProbe()
{
    return s_RenderingProbes > 0;
}

Camera* ReflectionProbes::GetProbeCamera()
{
    // Only the instance ID is kept, so a camera object destroyed in the meantime is noticed here
    // and a new one is made.
    if (GameObject* existing = PPtr<GameObject>(m_ProbeCamera).Get())
        return static_cast<Camera*>(existing->FindComponentDerivedFrom(Camera::kClassID));
    GameObject* gameObject = CreateGameObjectWithHideFlags("Reflection Probes Camera", true, kProbeHideAndDontSave, {"Camera"});
    if (gameObject == nullptr)
        return nullptr;
    m_ProbeCamera = gameObject->GetInstanceID();
    auto* camera = static_cast<Camera*>(gameObject->FindComponentDerivedFrom(Camera::kClassID));
    // A disabled camera takes no part in normal rendering; it draws when RenderProbeInto calls it.
    if (camera != nullptr)
        camera->SetEnabled(false);
    return camera;
}

// Deletes the pooled states, and their textures only when asked to and when the state owns them.
void ReflectionProbes::FreeRenderStates(bool destroyTextures)
{
    for (ProbeRenderState* state : m_RenderStates)
    {
        if (destroyTextures && state->ownsTextures)
        {
            DestroyTexture(state->capture);
            DestroyTexture(state->scratch);
        }
        QUORL_DELETE(state, kMemRenderer);
    }
    m_RenderStates.clear();
    // The enabled probes may still point to a state just deleted. Clearing the pointer makes
    // RenderFaces acquire a new one.
    for (ReflectionProbeRecord* probe : m_EnabledProbes)
        probe->renderState = nullptr;
}

ReflectionProbes::~ReflectionProbes()
{
    // Deletes only the state records and does not touch the textures.
    FreeRenderStates(false);
}
