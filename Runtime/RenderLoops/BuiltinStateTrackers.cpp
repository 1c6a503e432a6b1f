/*
 * Turns a node's lightmap, LOD fade, harmonics, reflection probe and probe volume data into
 * built-in shader values. Begin belongs before the first Update: it writes a starting value and
 * records it, so that what a tracker remembers matches what the device holds. Update then
 * compares, and on a difference flushes the batch before writing. Vectors go through the batch's
 * device sheet, while textures and the volume matrix go directly into the device's built-in state,
 * so the flush is what protects queued draws from them.
 */
#include "Runtime/RenderLoops/BuiltinStateTrackers.h"

#include <cmath>
#include <cstring>

#include "Runtime/RenderLoops/BatchRenderer.h"
#include "Runtime/Camera/Cameras/BuiltinStateValues.h"
#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/GfxDevice/BuiltinShaderState.h"
#include "Runtime/GfxDevice/GfxDevice.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/RenderLoops/DevicePropertySheet.h"
#include "Runtime/Camera/Probes/LightProbeContext.h"
#include "Runtime/GfxDevice/Properties/FastPropertyName.h"

namespace
{
constexpr float kNegativeFadeTolerance = 1e-6f;
constexpr float kFadeSteps = 16.0f;
constexpr float kLargestQuantisedFade = 15.0f / 16.0f;
const Vector4f kIdentityScaleOffset(1.0f, 1.0f, 0.0f, 0.0f);
// A volume whose extent is shorter than this has no size to divide by.
constexpr float kFlatVolumeSquaredExtent = 1e-10f;

// Vectors and the matrix are resolved to indices once, while textures keep their plain names
// because SetBuiltinTexture takes a name.
struct TrackerNames
{
    FastPropertyName lightmapST{"quorl_LightmapST"};
    FastPropertyName dynamicLightmapST{"quorl_DynamicLightmapST"};
    FastPropertyName lodFade{"quorl_LODFade"};
    FastPropertyName harmonics[kSHBuiltinVectorCount] = {
        FastPropertyName("quorl_SHAr"), FastPropertyName("quorl_SHAg"), FastPropertyName("quorl_SHAb"),
        FastPropertyName("quorl_SHBr"), FastPropertyName("quorl_SHBg"), FastPropertyName("quorl_SHBb"),
        FastPropertyName("quorl_SHC")};
    struct ProbeNames
    {
        const char* cube;
        FastPropertyName hdr, boxMin, boxMax, position;
    };
    ProbeNames probes[2] = {
        {"quorl_SpecCube0", FastPropertyName("quorl_SpecCube0_HDR"), FastPropertyName("quorl_SpecCube0_BoxMin"),
         FastPropertyName("quorl_SpecCube0_BoxMax"), FastPropertyName("quorl_SpecCube0_ProbePosition")},
        {"quorl_SpecCube1", FastPropertyName("quorl_SpecCube1_HDR"), FastPropertyName("quorl_SpecCube1_BoxMin"),
         FastPropertyName("quorl_SpecCube1_BoxMax"), FastPropertyName("quorl_SpecCube1_ProbePosition")}};
    FastPropertyName volumeMin{"quorl_ProbeVolumeMin"};
    FastPropertyName volumeSizeInverse{"quorl_ProbeVolumeSizeInv"};
    FastPropertyName volumeParams{"quorl_ProbeVolumeParams"};
    int32_t volumeWorldToObject = FindMatrixIndex("quorl_ProbeVolumeWorldToObject");
    const char* volumeTextures[3] = {"quorl_ProbeVolumeSHr", "quorl_ProbeVolumeSHg", "quorl_ProbeVolumeSHb"};

    // Returns -1 for an unknown matrix, which ProbeVolumeTracker::Write checks before indexing.
    static int32_t FindMatrixIndex(const char* name)
    {
        int32_t index = -1;
        return FindMatrixParam(name, index) ? index : -1;
    }
};

// Interned on first use, after the shader system started.
const TrackerNames& Names()
{
    // A function-local static is constructed once even if several threads arrive together, and the
    // indices found then stay for the rest of the run.
    static const TrackerNames names;
    return names;
}

// Draws what is pending before a value changes, then writes it.
void WriteBuiltin(BatchRenderer& batch, const FastPropertyName& name, const Vector4f& value)
{
    batch.Flush();
    batch.GetDeviceSheet().SetBuiltinVector(name.index, value);
}

int FadeSign(float fade)
{
    return (fade > 0.0f) - (fade < 0.0f);
}

bool IsSameFade(float last, float fade)
{
    if (FadeSign(last) != FadeSign(fade))
        return false;
    if (fade < 0.0f)
        return std::fabs(last - fade) <= kNegativeFadeTolerance;
    return std::floor(kFadeSteps * last) == std::floor(kFadeSteps * fade);
}
}

void LightmapSTTracker::Begin(BatchRenderer& batch)
{
    WriteBuiltin(batch, Names().lightmapST, kIdentityScaleOffset);
    WriteBuiltin(batch, Names().dynamicLightmapST, kIdentityScaleOffset);
    m_IdentityWritten = true;
}

void LightmapSTTracker::Update(BatchRenderer& batch, const RenderNode& node)
{
    const RendererData& data = node.rendererData;
    // A node needs both indices at or above kLightmapIndexNotBaked to count as unlit. A node in a
    // static batch gets the identity too, even when it has a lightmap.
    const bool unlit = data.lightmapIndex >= kLightmapIndexNotBaked && data.dynamicLightmapIndex >= kLightmapIndexNotBaked;
    if (unlit || node.staticBatchMeshID != kInstanceIDNone)
    {
        if (!m_IdentityWritten)
            Begin(batch);
        return;
    }
    // Nothing is compared here: a lightmapped node outside a static batch rewrites both vectors,
    // and so flushes the batch, even if its values equal the last ones.
    WriteBuiltin(batch, Names().lightmapST, data.lightmapScaleOffset);
    WriteBuiltin(batch, Names().dynamicLightmapST, data.dynamicLightmapScaleOffset);
    m_IdentityWritten = false;
}

void LODFadeTracker::Begin(BatchRenderer& batch)
{
    WriteBuiltin(batch, Names().lodFade, Vector4f(0.0f, 0.0f, 0.0f, 0.0f));
    m_Last = 0.0f;
}

void LODFadeTracker::Update(BatchRenderer& batch, float fade)
{
    if (IsSameFade(m_Last, fade))
        return;
    WriteBuiltin(batch, Names().lodFade, ComputeFadeVector(fade));
    // Stores the fade that was written, not the last one seen, so small changes add up against it
    // until they count as different.
    m_Last = fade;
}

Vector4f LODFadeTracker::ComputeFadeVector(float fade)
{
    const float magnitude = std::fabs(fade);
    const float steps = std::floor(kFadeSteps * magnitude);
    // A fade of 0.3 gives 4.8, so 4 steps and 0.25. A fade of 1 gives 16 steps, which the cap
    // turns into 15/16 = 0.9375 instead of 1.
    const float quantised = steps > kFadeSteps - 1.0f ? kLargestQuantisedFade : steps / kFadeSteps;
    return Vector4f(magnitude, quantised, 0.0f, 0.0f);
}

void SHTracker::Begin(BatchRenderer& batch)
{
    m_Written.SetZero();
    Write(batch);
}

void SHTracker::Update(BatchRenderer& batch, const SphericalHarmonicsL2& harmonics)
{
    // A bytewise comparison: 0.0 and -0.0 count as different, which costs one extra write and
    // changes no result.
    if (std::memcmp(m_Written.sh, harmonics.sh, sizeof(harmonics.sh)) == 0)
        return;
    m_Written = harmonics;
    Write(batch);
}

void SHTracker::Write(BatchRenderer& batch)
{
    Vector4f vectors[kSHBuiltinVectorCount];
    SHToBuiltinVectors(m_Written, vectors);
    // One flush ahead of the loop is enough, since nothing is queued between the seven writes, and
    // pending draws see the old set whole.
    batch.Flush();
    for (int i = 0; i < kSHBuiltinVectorCount; ++i)
        batch.GetDeviceSheet().SetBuiltinVector(Names().harmonics[i].index, vectors[i]);
}

void UpdateObjectProbeSH(SHTracker& tracker, BatchRenderer& batch, const LightProbeContext& context, const RenderNode& node,
                         bool probeLit)
{
    SphericalHarmonicsL2 harmonics;
    GetObjectProbeSH(context, node, probeLit, harmonics);
    tracker.Update(batch, harmonics);
}

void ReflectionProbeTracker::Begin(BatchRenderer& batch, const ReflectionProbeBlend& defaultBlend)
{
    m_Written = defaultBlend;
    Write(batch);
}

void ReflectionProbeTracker::Update(BatchRenderer& batch, const ReflectionProbeBlend& blend)
{
    // Compares the raw bytes of the whole blend, including any padding; a difference there only
    // causes a redundant write.
    if (std::memcmp(&m_Written, &blend, sizeof(blend)) == 0)
        return;
    m_Written = blend;
    Write(batch);
}

void ReflectionProbeTracker::Write(BatchRenderer& batch)
{
    batch.Flush();
    DevicePropertySheet& sheet = batch.GetDeviceSheet();
    for (int i = 0; i < 2; ++i)
    {
        const ReflectionProbeBlendEntry& entry = m_Written.entries[i];
        const auto& names = Names().probes[i];
        const Vector3f low = entry.box.GetMin(), high = entry.box.GetMax();
        sheet.SetBuiltinVector(names.hdr.index, entry.hdrDecode);
        sheet.SetBuiltinVector(names.boxMin.index, Vector4f(low.x, low.y, low.z, i == 0 ? m_Written.blendFactor : 1.0f));
        sheet.SetBuiltinVector(names.boxMax.index, Vector4f(high.x, high.y, high.z, 1.0f));
        // The spare w component carries the entry's box projection value.
        sheet.SetBuiltinVector(names.position.index, Vector4f(entry.position.x, entry.position.y, entry.position.z, entry.boxProjection));
        SetBuiltinTexture(sheet.GetDevice().GetBuiltinState(), names.cube, entry.textureId, kTexDimCube);
    }
}

void ProbeVolumeTracker::Begin(BatchRenderer& batch)
{
    Write(batch, ProbeVolumeData(), false);
    m_Last = -1;
}

void ProbeVolumeTracker::Update(BatchRenderer& batch, uint16_t volumeIndex, const std::vector<ProbeVolumeData>& volumes)
{
    // An index past the end means no volume, so 0xFFFF with a list of three becomes -1. Only the
    // index is remembered: a volume whose contents change under the same index is not written
    // again, so the list has to stay unchanged while the tracker is in use.
    const int32_t index = volumeIndex < volumes.size() ? int32_t(volumeIndex) : -1;
    if (index == m_Last)
        return;
    m_Last = index;
    Write(batch, index >= 0 ? volumes[size_t(index)] : ProbeVolumeData(), index >= 0);
}

Vector4f ProbeVolumeTracker::ComputeSizeInverse(const ProbeVolumeData& volume, bool enabled)
{
    const Vector3f& extent = volume.bounds.m_Extent;
    if (!enabled || SqrMagnitude(extent) <= kFlatVolumeSquaredExtent)
        return Vector4f(1.0f, 1.0f, 1.0f, 0.0f);
    // The extent is half the box's size, so 0.5 / extent is one over the full size: an extent of
    // (2, 1, 4) gives (0.25, 0.5, 0.125). Multiplying a position's offset from the box minimum by
    // this runs from 0 to 1 across the box.
    return Vector4f(0.5f / extent.x, 0.5f / extent.y, 0.5f / extent.z, 0.0f);
}

void ProbeVolumeTracker::Write(BatchRenderer& batch, const ProbeVolumeData& volume, bool enabled)
{
    batch.Flush();
    DevicePropertySheet& sheet = batch.GetDeviceSheet();
    const Vector3f low = volume.bounds.GetMin();
    sheet.SetBuiltinVector(Names().volumeMin.index, Vector4f(low.x, low.y, low.z, 0.0f));
    sheet.SetBuiltinVector(Names().volumeSizeInverse.index, ComputeSizeInverse(volume, enabled));
    sheet.SetBuiltinVector(Names().volumeParams.index, Vector4f(enabled ? 1.0f : 0.0f, volume.flag, 0.0f, 0.0f));
    BuiltinShaderState& builtins = sheet.GetDevice().GetBuiltinState();
    if (Names().volumeWorldToObject >= 0)
        builtins.matrices[Names().volumeWorldToObject] = volume.worldToObject;
    // Without a volume the three slots get the default 3D texture, so they do not keep the
    // textures of the volume written before.
    const GpuTextureId fallback = BuiltinTextures::GetDefaultTexEnv(kTexDim3D).textureId;
    for (int i = 0; i < 3; ++i)
        SetBuiltinTexture(builtins, Names().volumeTextures[i], enabled ? volume.harmonicsTextures[i] : fallback, kTexDim3D);
}

// Packs nine coefficients for each of three channels into seven vectors: 27 values, with a
// constant 1 filling the last w.
void SHToBuiltinVectors(const SphericalHarmonicsL2& harmonics, Vector4f out[kSHBuiltinVectorCount])
{
    for (int channel = 0; channel < 3; ++channel)
    {
        const auto s = [&](int index) { return harmonics.GetCoefficient(channel, index); };
        // Coefficients 3, 1, 2 put the linear terms in x, y, z order. Coefficient 6 scales 3z² -
        // 1, so its -1 part is folded into the constant here and its 3z² part goes into the next
        // vector. With s(0) = 0.5 and s(6) = 0.1 the constant is 0.4 and the z² factor 0.3; at z =
        // 1 they sum to 0.7, the same as 0.5 + 0.1 * 2.
        out[channel] = Vector4f(s(3), s(1), s(2), s(0) - s(6));
        out[3 + channel] = Vector4f(s(4), s(5), 3.0f * s(6), s(7));
    }
    // The ninth coefficient of the three channels shares one vector, as the six above are full.
    out[6] = Vector4f(harmonics.GetCoefficient(0, 8), harmonics.GetCoefficient(1, 8), harmonics.GetCoefficient(2, 8), 1.0f);
}
