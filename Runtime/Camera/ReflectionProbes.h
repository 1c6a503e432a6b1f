#pragma once
#include "Runtime/Camera/RenderNode.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Vector3f.h"
#include "Runtime/Core/Math/Vector4f.h"
#include "Runtime/GfxDevice/GfxDeviceTypes.h"
#include "Runtime/Objects/ObjectTypes.h"

class Transform;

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
    const ReflectionProbeBlend& GetDefaultBlend() const { return m_DefaultBlend; }

private:
    void RebuildDefaultBlend();

    InstanceID m_DefaultReflection = kInstanceIDNone;
    float m_DefaultReflectionIntensity = 1.0f;
    ReflectionProbeBlend m_DefaultBlend;
};
