#pragma once
#include <vector>

#include "Runtime/Camera/Probes/LightProbes.h"
#include "Runtime/Camera/Probes/ReflectionProbes.h"
#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"
#include "Runtime/Core/Math/Vector4f.h"

class BatchRenderer;
struct LightProbeContext;
struct RenderNode;

// The per-object built-in values a render job feeds its draws. Each tracker remembers what it
// wrote last and writes (into the device's built-in block and the next draw's sheet) only when an
// object needs something else; pending draws are drawn first, so a value never changes inside a
// batch. Trackers live on the job's stack.

// "quorl_LightmapST" and "quorl_DynamicLightmapST": the identity is written once for any run of
// objects without lightmaps.
class LightmapSTTracker
{
public:
    void Begin(BatchRenderer& batch);
    void Update(BatchRenderer& batch, const RenderNode& node);

private:
    bool m_IdentityWritten = false;
};

// "quorl_LODFade" = (|fade|, fade quantised to sixteenths but at most 15/16, 0, 0), rewritten only
// when the fade changes sign or, for a fade-in, its sixteenth.
class LODFadeTracker
{
public:
    void Begin(BatchRenderer& batch);
    void Update(BatchRenderer& batch, float fade);
    static Vector4f ComputeFadeVector(float fade);

private:
    float m_Last = 0.0f;
};

// The seven spherical-harmonics vectors, written when any of the 27 coefficients differs from the
// set written last.
class SHTracker
{
public:
    void Begin(BatchRenderer& batch);
    void Update(BatchRenderer& batch, const SphericalHarmonicsL2& harmonics);

private:
    void Write(BatchRenderer& batch);

    SphericalHarmonicsL2 m_Written;
};

// The object's probe or ambient harmonics (GetObjectProbeSH) through the tracker.
void UpdateObjectProbeSH(SHTracker& tracker, BatchRenderer& batch, const LightProbeContext& context, const RenderNode& node,
                         bool probeLit);

// The two reflection probes an object samples: "quorl_SpecCube0"/"quorl_SpecCube1" with their HDR
// decode values, box corners and probe positions, rewritten when the object's blend differs from
// the one written last. The first box minimum's w carries the blend factor.
class ReflectionProbeTracker
{
public:
    void Begin(BatchRenderer& batch, const ReflectionProbeBlend& defaultBlend);
    void Update(BatchRenderer& batch, const ReflectionProbeBlend& blend);

private:
    void Write(BatchRenderer& batch);

    ReflectionProbeBlend m_Written;
};

// The light-probe proxy volume an object samples: its box corner, inverse size (half over each
// extent; (1, 1, 1) for a disabled or flat volume), parameters (enabled, flag), world-to-object
// matrix and three harmonics textures, rewritten when the object's volume differs from the last.
class ProbeVolumeTracker
{
public:
    void Begin(BatchRenderer& batch);
    // volumeIndex: the node's index in the volume list, 0xFFFF for none.
    void Update(BatchRenderer& batch, uint16_t volumeIndex, const std::vector<ProbeVolumeData>& volumes);
    static Vector4f ComputeSizeInverse(const ProbeVolumeData& volume, bool enabled);

private:
    void Write(BatchRenderer& batch, const ProbeVolumeData& volume, bool enabled);

    int32_t m_Last = -1;
};

constexpr int kSHBuiltinVectorCount = 7;
// "quorl_SHAr", "quorl_SHAg", "quorl_SHAb", "quorl_SHBr", "quorl_SHBg", "quorl_SHBb", "quorl_SHC".
void SHToBuiltinVectors(const SphericalHarmonicsL2& harmonics, Vector4f out[kSHBuiltinVectorCount]);
