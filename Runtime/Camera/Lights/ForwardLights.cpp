/*
 * Sorts a renderer's importance-ordered lights into a main light, per-pixel lights, vertex lights
 * and a spherical-harmonics remainder, then packs the result into a shared byte buffer.
 * ClassifyLights walks the list once and CrossFade softens the two class boundaries, relying on
 * the same list order and on the counts ClassifyLights left. WriteBlock appends the header and
 * light pointers, which GetForwardLightsBlock later finds by offset. The importance functions
 * supply the sort key, so their scale and the cross-fade limits have to stay in step.
 */
#include "Runtime/Camera/Lights/ForwardLights.h"

#include <algorithm>
#include <cstring>

#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Camera/Probes/LightProbeContext.h"

namespace
{
// Equals the render-mode bias, so neighbours set apart by that bias normally do not cross-fade:
// importances 1002 and 1.5 around an entry span 1000.5 and are rejected.
constexpr float kMaxCrossFadeSpan = 1000.0f;
constexpr float kCrossFadeEpsilon = 0.001f;
constexpr float kMinDirectionSquaredLength = 1e-5f;
constexpr float kAttenuationFactor = 25.0f;

// The decision for one renderer before it is written out.
struct ForwardLightsChoice
{
    ForwardLightsBlock header;
    // Both lists point into the ActiveLights array, and the written block copies those pointers,
    // so that array must stay alive and unmoved while blocks are read.
    dynamic_array<const ActiveLight*> pixelLights{kMemTempAlloc};
    dynamic_array<const ActiveLight*> vertexLights{kMemTempAlloc};
};

bool CountsAsRealtimeOnLightmapped(const ActiveLight& light, uint8_t flags)
{
    // Such a light is not in the baked lightmap, so ClassifyLights keeps it from filling an empty
    // main slot and does not skip it as the main light.
    return (flags & kForwardLightsLightmapped) != 0 && light.bakeClass == kLightBakeRealtime;
}

bool IsPixelLightCandidate(int32_t renderMode, const ForwardLightsChoice& choice, const ForwardLightsSettings& settings)
{
    if ((settings.flags & kForwardLightsNoAdditionalPixelLights) != 0)
        return false;
    // Important lights ignore the limit yet still count towards it: with a limit of 4 and two
    // important lights first, two automatic ones fit.
    if (renderMode == kLightRenderModeImportant)
        return true;
    return renderMode != kLightRenderModeNotImportant && static_cast<int>(choice.pixelLights.size()) < settings.pixelLightLimit;
}

// Step through the list; answers the index of the last automatic per-pixel light, -1 when none.
int ClassifyLights(const ForwardLightEntry* list, int count, const ActiveLights& lights, const AABB& bounds,
                   const ForwardLightsSettings& settings, ForwardLightsChoice& choice)
{
    int lastAutomaticPixelLight = -1;
    for (int i = 0; i < count; ++i)
    {
        const ActiveLight& light = lights.lights[list[i].activeLightIndex];
        const int32_t mode = light.renderMode;
        const bool realtimeOnLightmapped = CountsAsRealtimeOnLightmapped(light, settings.flags);
        if (list[i].activeLightIndex == 0 && choice.header.mainLight != nullptr && !realtimeOnLightmapped)
            continue;
        // The first eligible directional light in list order fills an empty main slot; one with a
        // cookie or marked not important has to go through the other classes.
        if (choice.header.mainLight == nullptr && light.type == kLightDirectional && mode != kLightRenderModeNotImportant &&
            !light.hasCookie && !realtimeOnLightmapped)
        {
            choice.header.mainLight = &light;
            continue;
        }
        if (IsPixelLightCandidate(mode, choice, settings))
        {
            choice.pixelLights.push_back(&light);
            // Remembers the list position, not the position in pixelLights, because CrossFade
            // compares importances of list neighbours. An important light that reaches the limit
            // is not recorded and so gets no fade.
            if (static_cast<int>(choice.pixelLights.size()) == settings.pixelLightLimit && mode != kLightRenderModeImportant)
                lastAutomaticPixelLight = i;
            continue;
        }
        // On a lightmapped renderer, lights that miss the per-pixel class are dropped instead of
        // becoming vertex or harmonics lights.
        if ((settings.flags & kForwardLightsLightmapped) != 0)
            continue;
        // The vertex list holds no directional lights here, and from the fifth positional light on
        // the rest are folded into the harmonics at full weight.
        if (light.type == kLightDirectional || choice.vertexLights.size() >= ForwardLightsBlock::kMaxForwardVertexLights)
            AddLightToSphericalHarmonics(bounds, *light.light, choice.header.harmonics, 1.0f);
        else
            choice.vertexLights.push_back(&light);
    }
    return lastAutomaticPixelLight;
}

// The fade of a boundary entry between two classes; false when the entry has no neighbours on
// both sides or they are too far apart in importance.
bool CrossFadeAt(const ForwardLightEntry* list, int count, int k, float& t)
{
    if (k <= 0 || k >= count - 1)
        return false;
    const float span = list[k - 1].importance - list[k + 1].importance;
    if (span >= kMaxCrossFadeSpan)
        return false;
    // Importances 5, 3, 1 give (3 - 1) / 4.001, about 0.5. The value falls to 0 as the entry nears
    // its successor, and the epsilon keeps three equal importances from dividing by zero.
    t = std::clamp((list[k].importance - list[k + 1].importance) / (span + kCrossFadeEpsilon), 0.0f, 1.0f);
    return true;
}

void CrossFade(const ForwardLightEntry* list, int count, const ActiveLights& lights, const AABB& bounds, int lastAutomaticPixelLight,
               uint8_t flags, ForwardLightsChoice& choice)
{
    const int pixelCount = static_cast<int>(choice.pixelLights.size());
    // Taken before the insertion below; the boundary pixel light is already counted in pixelCount,
    // so inserting it into the vertex list does not shift this index.
    int vertexBoundary = pixelCount + static_cast<int>(choice.vertexLights.size()) - 1;
    float t;
    choice.header.lastPixelLightFade = 1.0f;
    if (lastAutomaticPixelLight >= 0 && CrossFadeAt(list, count, lastAutomaticPixelLight, t))
    {
        choice.header.lastPixelLightFade = t;
        const ActiveLight& light = lights.lights[list[lastAutomaticPixelLight].activeLightIndex];
        if ((flags & kForwardLightsLightmapped) == 0)
        {
            // The harmonics receive the complement of the pixel fade: at t = 0.75 a directional
            // light adds a quarter of its colour here.
            if (light.type == kLightDirectional)
                AddLightToSphericalHarmonics(bounds, *light.light, choice.header.harmonics, 1.0f - t);
            else
            {
                // Goes to the front because it outranks every vertex light, which keeps the list
                // in order and makes the least important light the one trimmed.
                choice.vertexLights.insert(choice.vertexLights.begin(), &light);
                if (choice.vertexLights.size() > ForwardLightsBlock::kMaxForwardVertexLights)
                {
                    choice.vertexLights.resize_uninitialized(ForwardLightsBlock::kMaxForwardVertexLights);
                    // With 2 pixel and 4 vertex lights the boundary is 5; the insertion pushes out
                    // the last vertex light, so the last one kept is list entry 4.
                    --vertexBoundary;
                }
            }
        }
    }
    if (choice.vertexLights.empty())
        return;
    choice.header.lastVertexLightFade = 1.0f;
    if (CrossFadeAt(list, count, vertexBoundary, t))
        choice.header.lastVertexLightFade = t;
}

void WriteBlock(dynamic_array<uint8_t>& blocks, ForwardLightsChoice& choice)
{
    ForwardLightsBlock& header = choice.header;
    header.pixelLightCount = static_cast<int32_t>(choice.pixelLights.size());
    header.vertexLightCount = static_cast<int32_t>(choice.vertexLights.size());
    const size_t offset = blocks.size();
    const size_t referenceBytes = sizeof(const ActiveLight*) * (choice.pixelLights.size() + choice.vertexLights.size());
    // Growing may move the storage, so the write pointer is derived after the resize, and block
    // references obtained earlier must not be used afterwards.
    blocks.resize_uninitialized(offset + sizeof(ForwardLightsBlock) + referenceBytes);
    uint8_t* out = blocks.data() + offset;
    std::memcpy(out, &header, sizeof(ForwardLightsBlock));
    out += sizeof(ForwardLightsBlock);
    // An empty array may have a null data pointer, which memcpy must not be given even for zero
    // bytes.
    if (!choice.pixelLights.empty())
        std::memcpy(out, choice.pixelLights.data(), sizeof(const ActiveLight*) * choice.pixelLights.size());
    out += sizeof(const ActiveLight*) * choice.pixelLights.size();
    if (!choice.vertexLights.empty())
        std::memcpy(out, choice.vertexLights.data(), sizeof(const ActiveLight*) * choice.vertexLights.size());
}
}

void AssignForwardLights(dynamic_array<uint8_t>& blocks, const ForwardLightEntry* list, int count, const ActiveLights& lights,
                         const RenderNode& node, bool filterOffScreen, const ForwardLightsSettings& settings)
{
    // Recorded before the append so that the new block can be found again and amended in place.
    const size_t offset = blocks.size();
    AssignForwardLights(blocks, list, count, lights, node.rendererData.worldBounds, node.layer, filterOffScreen, settings);
    // Vertex-lit blocks keep their zero harmonics, so probes are left out for them.
    if (settings.lightProbes == nullptr || (settings.flags & kForwardLightsVertexLit) != 0 || !IsLitByLightProbes(*settings.lightProbes, node))
        return;
    auto& block = *reinterpret_cast<ForwardLightsBlock*>(blocks.data() + offset);
    SphericalHarmonicsL2 probes;
    InterpolateProbeSH(*settings.lightProbes, node.lightProbeCoords, probes);
    block.harmonics.Add(probes);
    if (block.mainLight != nullptr)
        block.mainLightOcclusion = InterpolateProbeOcclusion(*settings.lightProbes, node.lightProbeCoords, block.mainLight->light->bakedIndex);
}

void AssignForwardLights(dynamic_array<uint8_t>& blocks, const ForwardLightEntry* list, int count, const ActiveLights& lights,
                         const AABB& bounds, int32_t layer, bool filterOffScreen, const ForwardLightsSettings& settings)
{
    const bool vertexLit = (settings.flags & kForwardLightsVertexLit) != 0;
    // Lives at function scope because list is redirected to its storage and is read until the
    // block is written.
    dynamic_array<ForwardLightEntry> onScreen(kMemTempAlloc);
    if (filterOffScreen && !vertexLit)
    {
        for (int i = 0; i < count; ++i)
        {
            // Drops entries without reordering, so the remaining list is still sorted by
            // decreasing importance.
            if (!lights.lights[list[i].activeLightIndex].faded)
                onScreen.push_back(list[i]);
        }
        list = onScreen.data();
        count = static_cast<int>(onScreen.size());
    }

    ForwardLightsChoice choice;
    ForwardLightsBlock& header = choice.header;
    header.mainLight = nullptr;
    header.lastPixelLightFade = header.lastVertexLightFade = header.mainLightOcclusion = 1.0f;
    if (vertexLit)
    {
        header.harmonics.SetZero();
        // Takes the first eight entries as they come, with no main light, per-pixel class or fade.
        for (int i = 0; i < std::min(count, ForwardLightsBlock::kMaxVertexLitLights); ++i)
            choice.vertexLights.push_back(&lights.lights[list[i].activeLightIndex]);
        WriteBlock(blocks, choice);
        return;
    }
    if (lights.hasMainLight)
    {
        const ActiveLight& main = lights.lights[0];
        // Masking keeps the shift within 0 to 31; layer 3 tests mask value 8.
        if ((main.cullingMask & (1u << (layer & 31))) != 0 && !main.hasCookie)
            header.mainLight = &main;
    }
    // Ambient is the starting value that folded lights add to, so it must be assigned before
    // classification.
    header.harmonics = settings.ambientHarmonics;
    if ((settings.flags & kForwardLightsNoLights) == 0)
    {
        const int lastAutomaticPixelLight = ClassifyLights(list, count, lights, bounds, settings, choice);
        CrossFade(list, count, lights, bounds, lastAutomaticPixelLight, settings.flags, choice);
    }
    WriteBlock(blocks, choice);
}

const ForwardLightsBlock& GetForwardLightsBlock(const dynamic_array<uint8_t>& blocks, size_t offset)
{
    // The reference holds until the next append to the buffer, so callers should store the offset.
    return *reinterpret_cast<const ForwardLightsBlock*>(blocks.data() + offset);
}

void AddLightToSphericalHarmonics(const AABB& bounds, const SharedLightData& light, SphericalHarmonicsL2& harmonics, float weight)
{
    const ColorRGBAf& c = light.linearColor;
    if (light.type == kLightDirectional)
    {
        // Harmonics take the direction towards the light, hence the negated forward vector.
        harmonics.AddDirectionalLight(light.GetForward() * -1.0f, ColorRGBAf(c.r * weight, c.g * weight, c.b * weight, c.a * weight));
        return;
    }
    const Vector3f toLight = light.GetWorldPosition() - bounds.m_Center;
    const float distanceSquared = SqrMagnitude(toLight);
    // A light almost at the centre has no usable direction, and dividing by its tiny length would
    // blow up.
    const Vector3f direction = distanceSquared > kMinDirectionSquaredLength ? toLight / std::sqrt(distanceSquared) : Vector3f();
    const float extentSquared = SqrMagnitude(bounds.m_Extent);
    const float reach = light.type == kLightArea ? light.areaRange : light.range;
    const float rangeSquared = reach * reach;
    // Using the larger of distance and extent stops a light inside a big object from counting at
    // full strength: with squared extent 4 and squared range 16, a light at the centre gives 1 /
    // 7.25, about 0.14.
    float attenuation = 1.0f / (1.0f + std::max(distanceSquared, extentSquared) * kAttenuationFactor / rangeSquared);
    // An object larger than the light's reach gets only the share the light covers.
    if (extentSquared > rangeSquared)
        attenuation *= rangeSquared / extentSquared;
    const float scale = attenuation * weight;
    harmonics.AddDirectionalLight(direction, ColorRGBAf(c.r * scale, c.g * scale, c.b * scale, c.a * scale));
}

float ForwardLightImportance(const ActiveLight& light, const Vector3f& rendererCentre)
{
    constexpr float kShadowedDirectionalFactor = 16.0f;
    float importance = light.luminance;
    if (light.type == kLightDirectional)
        importance *= light.light->shadows.type != 0 ? kShadowedDirectionalFactor : 1.0f;
    else
        importance *= LightAttenuation(SqrMagnitude(rendererCentre - light.position), light.range * light.range);
    // The bias is added after attenuation so distance cannot weaken it: a spot light of luminance
    // 1 at the edge of its range scores 0.038, or 1000.038 when important.
    return importance + RenderModeImportanceBias(light.renderMode);
}

float RenderModeImportanceBias(int32_t renderMode)
{
    static constexpr float kBias[4] = {0.0f, 1000.0f, -1000.0f, 0.0f};
    // Modes outside the table count as unbiased instead of reading past it.
    return renderMode >= 0 && renderMode < 4 ? kBias[renderMode] : 0.0f;
}

float LightAttenuation(float squaredDistance, float squaredRange)
{
    // Gives 1 at the light, about 0.14 at half the range and 1/26 at the range itself; it does not
    // reach zero there.
    return 1.0f / (1.0f + kAttenuationFactor * squaredDistance / squaredRange);
}
