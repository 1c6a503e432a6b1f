/*
 * Packs the enabled reflection probes into flat arrays once per update and picks from those arrays
 * the cubemaps a renderer samples. AddProbe and RemoveProbe maintain a list of borrowed record
 * pointers, and RebuildContext turns that list into the shared context. GetProbeAnchor hands out
 * indices into that context, and CalculateBlend later reads them to fill two blend entries and the
 * weight of the first. A change to a record or to the list therefore reaches the packed data only
 * when it is packed again. One shared instance lives between Create and Destroy.
 */
#include "Runtime/Camera/Probes/ReflectionProbes.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Runtime/Camera/Probes/ReflectionProbe.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Core/Callbacks/GlobalCallbacks.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Utilities/StringUtilities.h"
#include "Runtime/Graphics/Texture/RenderTexture.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/GfxDevice/GfxDeviceHostFacts.h"
#include "Runtime/Graphics/BuiltinTextures.h"
#include "Runtime/Graphics/Texture/Cubemap.h"
#include "Runtime/Graphics/Texture/HDRDecode.h"
#include "Runtime/Core/Math/QuaternionMatrix.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"

namespace
{
// Owned by Create and Destroy. It is null outside that span, so users of Get must be ready for
// null.
ReflectionProbes* s_ReflectionProbes = nullptr;

void OnActiveSceneChanged(int32_t, int32_t)
{
    if (s_ReflectionProbes != nullptr)
        s_ReflectionProbes->FreeRenderStates(true);
}

// The cubemap of the id, or the built-in black cube when it does not resolve (null before the
// built-in textures exist).
const Texture* ResolveCubemapOrBlack(InstanceID id)
{
    if (const Cubemap* cubemap = PPtr<Cubemap>(id).Get())
        return cubemap;
    return BuiltinTextures::GetBlackCube();
}
}

namespace
{
// Lower bound for both the overlap volume and the renderer volume, so a box without thickness
// neither gets zero weight nor causes a division by zero.
constexpr float kMinimumWeight = 0.00001f;

Vector4f DecodeValues(const Texture* texture, float intensity)
{
    // The linear flag needs both an active colour space of 1 and a texture whose own colour space
    // is non-zero. A null texture decodes as format 0 with the flag off.
    const bool textureLinear = GetActiveColorSpace() == 1 && texture != nullptr && texture->GetColorSpace() != 0;
    return ComputeHDRDecodeValuesWithIntensity(texture != nullptr ? texture->GetLightmapFormat() : 0, textureLinear, intensity);
}

// Extents are half sizes, so the three doublings give the factor 8: an extent of (1, 2, 3) is a 2
// by 4 by 6 box with volume 48.
float Volume(const AABB& box)
{
    return 8.0f * box.m_Extent.x * box.m_Extent.y * box.m_Extent.z;
}

// The volume both boxes share; 0 when they do not overlap.
float OverlapVolume(const AABB& a, const AABB& b)
{
    const Vector3f low = Vector3f(std::max(a.GetMin().x, b.GetMin().x), std::max(a.GetMin().y, b.GetMin().y), std::max(a.GetMin().z, b.GetMin().z));
    const Vector3f high = Vector3f(std::min(a.GetMax().x, b.GetMax().x), std::min(a.GetMax().y, b.GetMax().y), std::min(a.GetMax().z, b.GetMax().z));
    // Without this exit, two negative side lengths would multiply into a positive volume for boxes
    // that are apart on two axes. Boxes that merely share a face also end here with 0.
    if (high.x <= low.x || high.y <= low.y || high.z <= low.z)
        return 0.0f;
    return (high.x - low.x) * (high.y - low.y) * (high.z - low.z);
}

// The boxes share at least a point: a face, an edge or a corner.
bool Touches(const AABB& a, const AABB& b)
{
    const Vector3f aMin = a.GetMin(), aMax = a.GetMax(), bMin = b.GetMin(), bMax = b.GetMax();
    return aMin.x <= bMax.x && bMin.x <= aMax.x && aMin.y <= bMax.y && bMin.y <= aMax.y && aMin.z <= bMax.z && bMin.z <= aMax.z;
}

// The comparisons are inclusive, so two equal boxes contain each other and the order in which a
// caller tests them decides the result.
bool Contains(const AABB& outer, const AABB& inner)
{
    const Vector3f oMin = outer.GetMin(), oMax = outer.GetMax(), iMin = inner.GetMin(), iMax = inner.GetMax();
    return iMin.x >= oMin.x && iMin.y >= oMin.y && iMin.z >= oMin.z && iMax.x <= oMax.x && iMax.y <= oMax.y && iMax.z <= oMax.z;
}

// Goes through the corners because the box is stored as centre and half size. An infinite box must
// not be passed: adding its two infinite corners would make the centre NaN.
void Encapsulate(AABB& box, const Vector3f& point)
{
    const Vector3f low(std::min(box.GetMin().x, point.x), std::min(box.GetMin().y, point.y), std::min(box.GetMin().z, point.z));
    const Vector3f high(std::max(box.GetMax().x, point.x), std::max(box.GetMax().y, point.y), std::max(box.GetMax().z, point.z));
    box = AABB((low + high) * 0.5f, (high - low) * 0.5f);
}

float SquaredDistance(const Vector3f& a, const Vector3f& b)
{
    const Vector3f d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The index addresses cubeBounds and cubeData alike. The weight is the volume shared with the
// renderer, or a plain 1 for an anchor probe, where it is not read.
struct Candidate
{
    int32_t index;
    float weight;
    int32_t importance;
};

std::vector<Candidate> OverlappingCandidates(const ReflectionProbesContext& context, const AABB& rendererBox)
{
    std::vector<Candidate> candidates;
    for (size_t i = 0; i < context.cubeBounds.size(); ++i)
    {
        // A flat renderer (a quad, a plane) inside a probe overlaps it with no volume: it still
        // counts, with the smallest weight.
        if (Touches(context.cubeBounds[i], rendererBox))
            candidates.push_back(Candidate{int32_t(i), std::max(OverlapVolume(context.cubeBounds[i], rendererBox), kMinimumWeight),
                                           context.cubeData[i].importance});
    }
    std::sort(candidates.begin(), candidates.end(), [&](const Candidate& a, const Candidate& b) {
        // Importance outranks overlap: a probe of importance 2 that barely touches the renderer
        // comes before one of importance 1 that encloses it.
        if (a.importance != b.importance)
            return a.importance > b.importance;
        if ((a.weight - b.weight) * (a.weight - b.weight) > kMinimumWeight)
            return a.weight > b.weight;
        return SquaredDistance(context.cubeBounds[size_t(a.index)].m_Center, rendererBox.m_Center) <
               SquaredDistance(context.cubeBounds[size_t(b.index)].m_Center, rendererBox.m_Center);
    });
    return candidates;
}

// Returns the share of the first candidate; the second blend entry gets the rest. The list must be
// sorted best first and must not be empty, since the first element is read unchecked for usages
// other than 3.
float BlendFactor(const ReflectionProbesContext& context, const std::vector<Candidate>& candidates, const AABB& rendererBox,
                  int32_t usage)
{
    if (usage == 3)
        return 1.0f;
    // A flat quad inside a probe has volume 0 and overlap 0. Both are raised to the same minimum,
    // so their quotient is 1 and the quad counts as fully covered.
    const float volume = std::max(Volume(rendererBox), kMinimumWeight);
    const Candidate& first = candidates[0];
    // With a single probe the second entry is still the default reflection, so usage 2 fades
    // towards it: a renderer of volume 8 with 2 inside the probe gets 0.25. Usage 1 ignores the
    // coverage.
    if (candidates.size() == 1)
        return usage == 1 ? 1.0f : std::clamp(first.weight / volume, 0.0f, 1.0f);
    const Candidate& second = candidates[1];
    // The more important probe takes all that it covers, however much the other overlaps: 6 of a
    // renderer volume of 8 gives it 0.75 and leaves 0.25 to the second.
    if (first.importance != second.importance)
        return first.importance > second.importance ? first.weight / volume : 1.0f - second.weight / volume;
    const AABB& firstBox = context.cubeBounds[size_t(first.index)];
    const AABB& secondBox = context.cubeBounds[size_t(second.index)];
    // A probe nested in a larger one wins wherever it covers the renderer, and the outer probe
    // fills the remainder. Equal boxes take this branch, which favours the first candidate.
    if (Contains(secondBox, firstBox))
        return first.weight / volume;
    // Here the second probe is the inner one, so its coverage is subtracted: 2 of a renderer
    // volume of 8 leaves 0.75 for the first.
    if (Contains(firstBox, secondBox))
        return 1.0f - second.weight / volume;
    // Equally important boxes that are not nested share by overlap: weights 3 and 1 give 0.75. The
    // minimum weight of each candidate keeps the sum above zero.
    return first.weight / (first.weight + second.weight);
}
}

Vector3f ReflectionProbeRecord::GetPosition() const
{
    return transform != nullptr ? transform->GetWorldPosition() : position;
}

Quaternionf ReflectionProbeRecord::GetRotation() const
{
    return transform != nullptr ? transform->GetWorldRotation() : Quaternionf::Identity();
}

Vector3f ReflectionProbeRecord::GetLossyScale() const
{
    return transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1.0f, 1.0f, 1.0f);
}

// The box stays aligned to the world axes: the transform contributes its position but neither
// rotation nor scale, and the offset is added in world space.
AABB ReflectionProbeRecord::GetBox() const
{
    // The absolute value keeps a negative size from producing a box whose minimum lies above its
    // maximum. A size of 10 gives an extent of 5.
    const Vector3f extent(std::fabs(boxSize.x) * 0.5f, std::fabs(boxSize.y) * 0.5f, std::fabs(boxSize.z) * 0.5f);
    return AABB(GetPosition() + boxOffset, extent);
}

// Stores the address, not a copy, so the record must stay where it is until RemoveProbe. Adding a
// listed record again changes nothing.
void ReflectionProbes::AddProbe(ReflectionProbeRecord& probe)
{
    if (std::find(m_EnabledProbes.begin(), m_EnabledProbes.end(), &probe) == m_EnabledProbes.end())
        m_EnabledProbes.push_back(&probe);
}

// The packed arrays still hold the probe's data until the next rebuild, but the index of -1
// already stops GetProbeAnchor from offering it. The other probes keep their indices until then.
void ReflectionProbes::RemoveProbe(ReflectionProbeRecord& probe)
{
    std::erase(m_EnabledProbes, &probe);
    probe.contextIndex = -1;
    // Its requests would point at a record that may be gone before they run.
    const auto forProbe = [&](const ProbeUpdateRequest& request) { return request.probe == &probe; };
    std::erase_if(m_ImmediateRequests, forProbe);
    std::erase_if(m_QueuedRequests, forProbe);
    // The state is only marked free and stays in the pool. This must happen before the pointer is
    // cleared below.
    if (probe.renderState != nullptr)
        probe.renderState->free = true;
    probe.renderState = nullptr;
    probe.updatePending = false;
    probe.rendering = false;
}

void ReflectionProbes::RebuildContext()
{
    // UpdateProbeData only grows the arrays, so without clearing them the entries of removed
    // probes would stay and still be picked by renderers.
    m_Context.cubeBounds.clear();
    m_Context.cubeData.clear();
    m_Context.planarFrames.clear();
    m_Context.planarData.clear();
    m_Context.cubeBounds.reserve(m_EnabledProbes.size());
    m_Context.cubeData.reserve(m_EnabledProbes.size());
    m_Context.planarFrames.reserve(m_EnabledProbes.size());
    m_Context.planarData.reserve(m_EnabledProbes.size());
    RebuildDefaultBlend();
    // Cube and planar probes are numbered separately because they go to different arrays: a cube,
    // a planar and another cube get the indices 0, 0 and 1.
    int32_t cubeCount = 0;
    int32_t planarCount = 0;
    for (ReflectionProbeRecord* probe : m_EnabledProbes)
    {
        int32_t index = 0;
        if (probe->type == ReflectionProbeRecord::kTypeCube)
            index = cubeCount++;
        else if (probe->type == ReflectionProbeRecord::kTypePlanar)
            index = planarCount++;
        UpdateProbeData(*probe, index);
    }
}

// Can also refresh a single probe between rebuilds. The index must not be negative and must be the
// probe's place among those of its type, since whatever entry is there is overwritten.
void ReflectionProbes::UpdateProbeData(ReflectionProbeRecord& probe, int32_t index)
{
    const Texture* texture = GetProbeTexture(probe);
    probe.contextIndex = index;
    if (probe.type == ReflectionProbeRecord::kTypePlanar)
        UpdatePlanarProbeData(probe, index, texture);
    if (probe.type != ReflectionProbeRecord::kTypeCube)
        return;
    // Bounds and data grow together, because readers use one index for both.
    if (size_t(index) >= m_Context.cubeBounds.size())
    {
        m_Context.cubeBounds.resize(size_t(index) + 1);
        m_Context.cubeData.resize(size_t(index) + 1);
    }
    m_Context.cubeBounds[size_t(index)] = probe.GetBox();
    ReflectionProbeCubeData& data = m_Context.cubeData[size_t(index)];
    data.textureId = texture != nullptr ? texture->GetTextureID() : BuiltinTextures::GetBlackCubeTextureID();
    data.hdrDecode = DecodeValues(texture, probe.intensity);
    data.position = probe.GetPosition();
    data.boxProjection = probe.boxProjection ? 1.0f : 0.0f;
    data.importance = probe.importance;
}

// The plane through the probe's position facing its z axis; the axes scaled by the probe's size
// (never below 0.01) turn a world offset into texture coordinates.
void ReflectionProbes::UpdatePlanarProbeData(const ReflectionProbeRecord& probe, int32_t index, const Texture* texture)
{
    if (size_t(index) >= m_Context.planarFrames.size())
    {
        m_Context.planarFrames.resize(size_t(index) + 1);
        m_Context.planarData.resize(size_t(index) + 1);
    }
    Matrix3x3f rotation;
    QuaternionToMatrix(probe.GetRotation(), rotation);
    const Vector3f scale = probe.GetLossyScale();
    m_Context.planarFrames[size_t(index)] = ReflectionProbePlanarFrame{probe.GetPosition(), rotation.GetColumn(2)};
    ReflectionProbePlanarData& data = m_Context.planarData[size_t(index)];
    // Dotting a world offset with this axis gives the fraction of the width: with a scale of 4, an
    // offset of 2 along the axis yields 0.5. The lower limit avoids dividing by zero.
    data.tangentOverWidth = rotation.GetColumn(0) / std::max(scale.x, 0.01f);
    data.bitangentOverHeight = rotation.GetColumn(1) / std::max(scale.y, 0.01f);
    data.textureId = texture != nullptr ? texture->GetTextureID() : BuiltinTextures::GetBlackTextureID();
    data.hdrDecode = DecodeValues(texture, probe.intensity);
}

bool ReflectionProbes::Update()
{
    // Copied: a request for a probe of the list never changes the list.
    const std::vector<ReflectionProbeRecord*> probes = m_EnabledProbes;
    // Baked and custom probes are skipped even when their refresh mode asks for every frame. No
    // target texture is named and the request is not forced.
    for (ReflectionProbeRecord* probe : probes)
        if (probe->refreshMode == ReflectionProbeRecord::kRefreshEveryFrame && probe->mode == ReflectionProbeRecord::kModeRealtime)
            RenderProbe(*probe, probe->timeSlicingMode, kInstanceIDNone, 0);
    RebuildContext();
    return ProcessRequests();
}

// The result may be null when an id does not resolve. UpdateProbeData then substitutes a built-in
// black texture id.
const Texture* ReflectionProbes::GetProbeTexture(const ReflectionProbeRecord& probe)
{
    switch (probe.mode)
    {
        case ReflectionProbeRecord::kModeBaked:
            return PPtr<Texture>(probe.bakedTexture).Get();
        case ReflectionProbeRecord::kModeCustom:
            return PPtr<Texture>(probe.customTexture).Get();
        case ReflectionProbeRecord::kModeRealtime:
            // An allocated texture is not enough: until the valid flag is set, the probe shows
            // black instead of unfinished contents.
            if (probe.realtimeTexture != nullptr && probe.realtimeTextureValid)
                return probe.realtimeTexture;
            return BuiltinTextures::GetBlackCube();
        default:
            ErrorString(FormatString("Unknown probe mode: %d", probe.mode).c_str());
            return nullptr;
    }
}

void ReflectionProbes::CalculateBlend(const ReflectionProbesContext& context, const AABB& rendererBox, int32_t anchorIndex,
                                      int32_t anchorImportance, int32_t usage, ReflectionProbeBlend& blend)
{
    // Starting from the default means that any entry not filled below still holds a complete
    // reflection. With one candidate, the second entry stays the default cubemap.
    blend = context.defaultBlend;
    if (context.cubeBounds.empty())
        return;
    std::vector<Candidate> candidates;
    // The index may have been taken before a later rebuild shrank the arrays, hence the range
    // check. An index out of range falls back to the search by overlap.
    if (anchorIndex >= 0 && size_t(anchorIndex) < context.cubeBounds.size())
    {
        candidates.push_back(Candidate{anchorIndex, 1.0f, anchorImportance});
        // Forces a factor of 1, so the anchor probe is used alone even if its box is nowhere near
        // the renderer.
        usage = 3;
    }
    else
        candidates = OverlappingCandidates(context, rendererBox);
    if (candidates.empty())
        return;
    for (size_t i = 0; i < 2 && i < candidates.size(); ++i)
    {
        const ReflectionProbeCubeData& data = context.cubeData[size_t(candidates[i].index)];
        ReflectionProbeBlendEntry& entry = blend.entries[i];
        entry.box = context.cubeBounds[size_t(candidates[i].index)];
        entry.textureId = data.textureId;
        entry.hdrDecode = data.hdrDecode;
        entry.position = data.position;
        entry.boxProjection = data.boxProjection;
    }
    blend.blendFactor = BlendFactor(context, candidates, rendererBox, usage);
    // Grows the box to hold the whole renderer, for which two opposite corners suffice. Only the
    // copies in the blend change, not the shared context. Default entries have projection off,
    // which keeps their infinite box out of this step.
    for (ReflectionProbeBlendEntry& entry : blend.entries)
        if (entry.boxProjection != 0.0f)
        {
            Encapsulate(entry.box, rendererBox.GetMin());
            Encapsulate(entry.box, rendererBox.GetMax());
        }
}

void ReflectionProbes::GetNodeReflectionData(const ReflectionProbesContext& context, const RenderNode& node, ReflectionProbeBlend& blend)
{
    const int32_t usage = int32_t(node.rendererData.flags.GetReflectionProbeUsage());
    if (usage == 0)
    {
        blend = context.defaultBlend;
        return;
    }
    const ReflectionProbeSample& sample = node.reflectionProbeSample;
    CalculateBlend(context, sample.box, sample.anchorIndex, sample.anchorImportance, usage, blend);
}

ReflectionProbes* ReflectionProbes::Get()
{
    return s_ReflectionProbes;
}

void ReflectionProbes::Create()
{
    if (s_ReflectionProbes != nullptr)
        return;
    s_ReflectionProbes = QUORL_NEW(ReflectionProbes, kMemRenderer);
    GlobalCallbacks::Get().activeSceneChanged.Register(OnActiveSceneChanged);
}

void ReflectionProbes::Destroy()
{
    if (s_ReflectionProbes == nullptr)
        return;
    // Unregistered before the delete, so the scene callback cannot reach the instance while it is
    // being torn down.
    GlobalCallbacks::Get().activeSceneChanged.Unregister(OnActiveSceneChanged);
    QUORL_DELETE(s_ReflectionProbes, kMemRenderer);
    s_ReflectionProbes = nullptr;
}

ReflectionProbeSample ReflectionProbes::GetProbeAnchor(const Transform* anchor, const AABB& worldBounds)
{
    ReflectionProbeSample sample;
    sample.box = worldBounds;
    if (anchor == nullptr)
        return sample;
    const GameObject* owner = anchor->GetGameObjectPtr();
    const auto* component = owner != nullptr ? static_cast<const ReflectionProbe*>(owner->FindComponentDerivedFrom(ReflectionProbe::kClassID)) : nullptr;
    // The index is -1 until the probe has been packed and again after its removal, so such a probe
    // serves only as a position, like any other anchor object.
    if (component != nullptr && component->GetRecord().type == ReflectionProbeRecord::kTypeCube && component->GetRecord().contextIndex >= 0)
    {
        sample.anchorIndex = component->GetRecord().contextIndex;
        sample.anchorImportance = component->GetRecord().importance;
        return sample;
    }
    // Only the centre moves and the size stays: bounds with extent 1 and an anchor at x = 5 select
    // probes as if the renderer spanned 4 to 6.
    sample.box.m_Center = anchor->GetWorldPosition();
    return sample;
}

void ReflectionProbes::SetDefaultReflection(InstanceID cubemap, float intensity)
{
    m_DefaultReflection = cubemap;
    m_DefaultReflectionIntensity = intensity;
    // Rebuilds the probe arrays too, not just the default, so context indices are assigned anew
    // here as well.
    RebuildContext();
}

// Both entries: an infinite box at the origin with the default cubemap, no box projection.
void ReflectionProbes::RebuildDefaultBlend()
{
    const float infinity = std::numeric_limits<float>::infinity();
    ReflectionProbeBlendEntry entry;
    entry.box = AABB(Vector3f(0.0f, 0.0f, 0.0f), Vector3f(infinity, infinity, infinity));
    entry.position = Vector3f(0.0f, 0.0f, 0.0f);
    const Texture* texture = ResolveCubemapOrBlack(m_DefaultReflection);
    entry.textureId = texture != nullptr ? texture->GetTextureID() : BuiltinTextures::GetBlackCubeTextureID();
    entry.hdrDecode = DecodeValues(texture, m_DefaultReflectionIntensity);
    m_Context.defaultBlend.entries[0] = entry;
    m_Context.defaultBlend.entries[1] = entry;
    // Both entries are identical, so the factor makes no difference until CalculateBlend replaces
    // one of them and computes its own.
    m_Context.defaultBlend.blendFactor = 0.0f;
}
