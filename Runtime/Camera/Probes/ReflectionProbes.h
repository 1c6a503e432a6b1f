#pragma once
#include <deque>
#include <string>
#include <vector>

#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class Camera;
class RenderTexture;
class Texture;
class Transform;
struct ProbeRenderState;

// A reflection probe as the manager reads it: where it is, its box, which texture it offers and
// how strongly renderers prefer it. The `ReflectionProbe` component owns one; tests make them by hand.
struct ReflectionProbeRecord
{
    enum Type : int32_t
    {
        kTypeCube = 0,
        kTypePlanar = 1,
    };
    enum Mode : int32_t
    {
        kModeBaked = 0,
        kModeRealtime = 1,
        kModeCustom = 2,
    };

    enum RefreshMode : int32_t
    {
        kRefreshEveryFrame = 1,
    };
    enum TimeSlicing : int32_t
    {
        kTimeSlicingAllFacesAtOnce = 0,
        kTimeSlicingIndividualFaces = 1,
        kTimeSlicingNone = 2,
    };

    std::string name;
    InstanceID instanceID = kInstanceIDNone;
    // The component's transform places the probe; a record without one uses `position` and an
    // unrotated, unscaled frame.
    const Transform* transform = nullptr;
    int32_t type = kTypeCube;
    int32_t mode = kModeBaked;
    int32_t refreshMode = 0;
    int32_t timeSlicingMode = kTimeSlicingAllFacesAtOnce;
    int32_t resolution = 128;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float shadowDistance = 100.0f;
    uint32_t cullingMask = 0xffffffffu;
    uint32_t clearFlags = 1;
    ColorRGBAf backgroundColor{0.192157f, 0.301961f, 0.474510f, 0.0f};
    bool hdr = true;
    bool occlusionCulling = true;
    int32_t importance = 1;
    Vector3f position;
    Vector3f boxSize{10.0f, 10.0f, 10.0f};
    Vector3f boxOffset;
    InstanceID bakedTexture = kInstanceIDNone;
    InstanceID customTexture = kInstanceIDNone;
    float intensity = 1.0f;
    bool boxProjection = false;
    // Index in the context's arrays of its type; -1 before the context was built.
    int32_t contextIndex = -1;
    RenderTexture* realtimeTexture = nullptr;
    bool realtimeTextureValid = false;
    // Update state: requests queued, capture textures attached, and the frames of the last finish
    // and the last request.
    bool updatePending = false;
    bool rendering = false;
    int32_t lastRenderFrame = -1;
    int32_t lastRequestFrame = -1;
    ProbeRenderState* renderState = nullptr;
    // Receives the next finished update instead of the realtime texture when it resolves.
    InstanceID targetTexture = kInstanceIDNone;

    Vector3f GetPosition() const;
    // World rotation and lossy scale; planar probes lie in the transform's x-y plane.
    Quaternionf GetRotation() const;
    Vector3f GetLossyScale() const;
    AABB GetBox() const;
};

// One of the two probes a renderer samples: its box, texture, HDR decode values and position.
struct ReflectionProbeBlendEntry
{
    AABB box;
    GpuTextureId textureId = 0;
    Vector4f hdrDecode;
    Vector3f position;
    float boxProjection = 0.0f;
};

// The probes a renderer samples and the weight of the first.
struct ReflectionProbeBlend
{
    ReflectionProbeBlendEntry entries[2];
    float blendFactor = 0.0f;

    void Clear() { *this = ReflectionProbeBlend(); }
};

// One step of a probe update, run at the next manager update or one per frame.
struct ProbeUpdateRequest
{
    enum Kind : int32_t
    {
        kRenderFaces = 0,
        kFirstConvolution = 1,
        kFinalConvolution = 2,
        kCompleteUpdate = 3,
    };
    static constexpr int32_t kAllFaces = 63;

    ReflectionProbeRecord* probe;
    int32_t faceMask;
    int32_t kind;
};

// A capture texture and its blur scratch, pooled by the set-up they were made for.
struct ProbeRenderState
{
    uint64_t key = 0;
    bool free = false;
    RenderTexture* capture = nullptr;
    RenderTexture* scratch = nullptr;
    bool ownsTextures = true;
};

// The shader data of one cube probe.
struct ReflectionProbeCubeData
{
    GpuTextureId textureId = 0;
    Vector4f hdrDecode;
    Vector3f position;
    float boxProjection = 0.0f;
    int32_t importance = 0;
};

// The plane of one planar probe.
struct ReflectionProbePlanarFrame
{
    Vector3f position;
    Vector3f normal;
};

// The shader data of one planar probe: its axes divided by its size, so that a world offset maps
// to texture coordinates.
struct ReflectionProbePlanarData
{
    Vector3f tangentOverWidth;
    Vector3f bitangentOverHeight;
    GpuTextureId textureId = 0;
    Vector4f hdrDecode;
};

// The packed data of the enabled probes that renderers choose from, and the blend of renderers
// that get none.
struct ReflectionProbesContext
{
    std::vector<AABB> cubeBounds;
    std::vector<ReflectionProbeCubeData> cubeData;
    std::vector<ReflectionProbePlanarFrame> planarFrames;
    std::vector<ReflectionProbePlanarData> planarData;
    ReflectionProbeBlend defaultBlend;
};

// The reflection-probe manager: the scene's default reflection (a cubemap and an intensity, set by
// the render settings), the enabled probes and their packed data, the blend each renderer samples
// and the realtime probes' updates.
class ReflectionProbes
{
public:
    ReflectionProbes() = default;
    // Pooled states are freed; their textures belong to the object system by then.
    ~ReflectionProbes();
    ReflectionProbes(const ReflectionProbes&) = delete;
    ReflectionProbes& operator=(const ReflectionProbes&) = delete;

    static ReflectionProbes* Get();
    // Made by the render settings' class initialisation, destroyed by its clean-up.
    static void Create();
    static void Destroy();

    // The anchor probe of a renderer (index and importance -1 when none) and the box it samples with:
    // an anchor holding a cube probe gives that probe with the world bounds; another anchor centres
    // the world bounds on its position.
    static ReflectionProbeSample GetProbeAnchor(const Transform* anchor, const AABB& worldBounds);

    // Stores the default reflection and rebuilds the default blend.
    void SetDefaultReflection(InstanceID cubemap, float intensity);
    InstanceID GetDefaultReflection() const { return m_DefaultReflection; }
    float GetDefaultReflectionIntensity() const { return m_DefaultReflectionIntensity; }
    const ReflectionProbeBlend& GetDefaultBlend() const { return m_Context.defaultBlend; }

    // Probes enter while enabled, in the order they were enabled.
    void AddProbe(ReflectionProbeRecord& probe);
    void RemoveProbe(ReflectionProbeRecord& probe);
    const std::vector<ReflectionProbeRecord*>& GetEnabledProbes() const { return m_EnabledProbes; }

    // Packs the enabled probes' data again, the default blend with it.
    void RebuildContext();
    void UpdateProbeData(ReflectionProbeRecord& probe, int32_t index);
    const ReflectionProbesContext& GetContext() const { return m_Context; }
    // Once per frame after the off-screen cameras rendered: every-frame realtime probes are
    // requested, the context rebuilt and the requests due run. True when an update finished.
    bool Update();

    // Queues the probe's update; returns the frame of the request. While an update is pending only
    // a forced request (bit 0) starts another.
    int32_t RenderProbe(ReflectionProbeRecord& probe, int32_t timeSlicingMode, InstanceID targetTexture, int32_t force);
    // Runs the immediate requests and the front of the queue unless the quality level has no
    // realtime probes; true when a request of kind 2 ran.
    bool ProcessRequests();
    // The hidden camera probes render with, made on first use.
    Camera* GetProbeCamera();
    // True while a probe's capture renders: the sky then draws without its sun.
    static bool IsRenderingProbe();
    const std::vector<ProbeUpdateRequest>& GetImmediateRequests() const { return m_ImmediateRequests; }
    const std::deque<ProbeUpdateRequest>& GetQueuedRequests() const { return m_QueuedRequests; }
    const std::vector<ProbeRenderState*>& GetRenderStates() const { return m_RenderStates; }
    // The probe's resolution within the sizes a probe texture may have, warning when it was outside.
    static int32_t ClampProbeResolution(const ReflectionProbeRecord& probe);
    // A new scene needs none of the pooled capture textures.
    void FreeRenderStates(bool destroyTextures);

    // The texture the probe offers by its mode; null (with an error) for an unknown mode.
    static const Texture* GetProbeTexture(const ReflectionProbeRecord& probe);
    // Up to two probes for a renderer box and the first one's weight. Usage 1 takes the best probe
    // whole, 2 blends it with the default by coverage, 3 (and any anchor probe) takes it alone.
    static void CalculateBlend(const ReflectionProbesContext& context, const AABB& rendererBox, int32_t anchorIndex,
                               int32_t anchorImportance, int32_t usage, ReflectionProbeBlend& blend);

    // The blend of a render node by its renderer's probe usage: usage 0 takes the default blend.
    static void GetNodeReflectionData(const ReflectionProbesContext& context, const RenderNode& node, ReflectionProbeBlend& blend);

private:
    void RebuildDefaultBlend();
    void UpdatePlanarProbeData(const ReflectionProbeRecord& probe, int32_t index, const Texture* texture);
    void QueueRequest(ReflectionProbeRecord& probe, int32_t faceMask, int32_t kind);
    bool IsEnabled(const ReflectionProbeRecord& probe) const;
    void RunRequest(const ProbeUpdateRequest& request);
    void RenderFaces(ReflectionProbeRecord& probe, int32_t faceMask);
    void FinishUpdate(ReflectionProbeRecord& probe);
    ProbeRenderState& AcquireRenderState(ReflectionProbeRecord& probe);
    RenderTexture* CreateProbeTexture(const ReflectionProbeRecord& probe, bool mipMaps);
    void RenderProbeInto(ReflectionProbeRecord& probe, RenderTexture& capture, int32_t faceMask);
    static void RenderPlanarProbe(Camera& camera, Transform& cameraTransform, const ReflectionProbeRecord& probe, RenderTexture& capture);

    InstanceID m_DefaultReflection = kInstanceIDNone;
    float m_DefaultReflectionIntensity = 1.0f;
    std::vector<ReflectionProbeRecord*> m_EnabledProbes;
    ReflectionProbesContext m_Context;
    InstanceID m_ProbeCamera = kInstanceIDNone;
    int32_t m_RealtimeProbesSetting = -1;
    std::vector<ProbeRenderState*> m_RenderStates;
    std::vector<ProbeUpdateRequest> m_ImmediateRequests;
    std::deque<ProbeUpdateRequest> m_QueuedRequests;
};
