#pragma once
#include <vector>

#include "Runtime/Camera/RenderNode.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class RenderTexture;
class Texture;
class Transform;

// A reflection probe as the manager reads it: where it is, its box, which texture it offers and
// how strongly renderers prefer it.
struct ReflectionProbe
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

    int32_t type = kTypeCube;
    int32_t mode = kModeBaked;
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

// The shader data of one cube probe.
struct ReflectionProbeCubeData
{
    GpuTextureId textureId = 0;
    Vector4f hdrDecode;
    Vector3f position;
    float boxProjection = 0.0f;
    int32_t importance = 0;
};

// The packed data of the enabled cube probes that renderers choose from, and the blend of
// renderers that get none.
struct ReflectionProbesContext
{
    std::vector<AABB> cubeBounds;
    std::vector<ReflectionProbeCubeData> cubeData;
    ReflectionProbeBlend defaultBlend;
};

// The reflection-probe manager: the scene's default reflection (a cubemap and an intensity, set by
// the render settings) and the blend that renderers without a probe use. Without probe components
// every renderer gets that default blend, and its sampling box follows the anchor rule alone.
class ReflectionProbes
{
public:
    static ReflectionProbes* Get();
    // Made by the render settings' class initialisation, destroyed by its clean-up.
    static void Create();
    static void Destroy();

    // The anchor probe of a renderer (index and importance -1 when none) and the box it samples with:
    // the world bounds, centred on the anchor's position when it has an anchor.
    static ReflectionProbeSample GetProbeAnchor(const Transform* anchor, const AABB& worldBounds);

    // Stores the default reflection and rebuilds the default blend.
    void SetDefaultReflection(InstanceID cubemap, float intensity);
    InstanceID GetDefaultReflection() const { return m_DefaultReflection; }
    float GetDefaultReflectionIntensity() const { return m_DefaultReflectionIntensity; }
    const ReflectionProbeBlend& GetDefaultBlend() const { return m_Context.defaultBlend; }

    // Probes enter while enabled, in the order they were enabled.
    void AddProbe(ReflectionProbe& probe);
    void RemoveProbe(ReflectionProbe& probe);
    const std::vector<ReflectionProbe*>& GetEnabledProbes() const { return m_EnabledProbes; }

    // Packs the enabled probes' data again, the default blend with it.
    void RebuildContext();
    void UpdateProbeData(ReflectionProbe& probe, int32_t index);
    const ReflectionProbesContext& GetContext() const { return m_Context; }
    // Once per frame after the off-screen cameras rendered.
    void Update();

    // The texture the probe offers by its mode; null (with an error) for an unknown mode.
    static const Texture* GetProbeTexture(const ReflectionProbe& probe);
    // Up to two probes for a renderer box and the first one's weight. Usage 1 takes the best probe
    // whole, 2 blends it with the default by coverage, 3 (and any anchor probe) takes it alone.
    static void CalculateBlend(const ReflectionProbesContext& context, const AABB& rendererBox, int32_t anchorIndex,
                               int32_t anchorImportance, int32_t usage, ReflectionProbeBlend& blend);

private:
    void RebuildDefaultBlend();

    InstanceID m_DefaultReflection = kInstanceIDNone;
    float m_DefaultReflectionIntensity = 1.0f;
    std::vector<ReflectionProbe*> m_EnabledProbes;
    ReflectionProbesContext m_Context;
};
