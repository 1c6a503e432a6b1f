/*
 * Works out the ambient, probe harmonics and baked-light occlusion that a render node is lit with.
 * Fill takes a snapshot of the scene settings, and the other functions only read that snapshot and
 * the probe set it points to. IsLitByLightProbes decides whether a node uses probes at all, and
 * GetObjectProbeSH then chooses between the ambient, one fixed probe and a weighted cell. Indices
 * are checked before the probe arrays are read, and a missing probe yields zero harmonics but full
 * light for occlusion.
 */
#include "Runtime/Camera/Probes/LightProbeContext.h"

#include "Runtime/Camera/Lightmaps/LightmapSettings.h"
#include "Runtime/RenderNodes/RenderNode.h"
#include "Runtime/Camera/Settings/RenderSettings.h"

namespace
{
int CornerCount(const LightProbeData& probes, int32_t cell)
{
    // A negative fourth index marks a cell of three corners, whose fourth weight must not be used.
    return probes.GetCells()[size_t(cell)][3] >= 0 ? 4 : 3;
}

bool HasCell(const LightProbeContext& context, const LightProbeCoordinates& cell)
{
    return context.probes != nullptr && cell.tetrahedron >= 0 && size_t(cell.tetrahedron) < context.probes->GetCells().size();
}
}

void LightProbeContext::Fill(const LightmapSettings* lightmaps, const RenderSettings* render)
{
    ambientHarmonics = render != nullptr ? render->GetEffectiveAmbientProbe() : SphericalHarmonicsL2();
    probes = lightmaps != nullptr ? lightmaps->GetLightProbeData() : nullptr;
    secondSetWeight = lightmaps != nullptr ? lightmaps->GetLightProbesBlendWeight() : 0.0f;
    // Cleared first, so that refilling a context for a scene without probes drops the earlier
    // flags.
    flags = 0;
    if (lightmaps != nullptr && lightmaps->HasLightProbes())
        flags = kHasProbes | (lightmaps->HasLightProbeTetrahedra() ? uint32_t(kHasTetrahedra) : 0u);
}

bool IsLitByLightProbes(const LightProbeContext& context, const RenderNode& node)
{
    const bool lightmapped = node.rendererData.lightmapIndex < kLightmapIndexNotBaked || node.rendererData.dynamicLightmapIndex < kLightmapIndexNotBaked;
    if (lightmapped)
        return false;
    // Interpolating needs the tetrahedra; a fixed probe needs only the probes.
    const bool interpolates = node.rendererData.flags.GetLightProbeUsage() != 0 && (context.flags & LightProbeContext::kHasTetrahedra) != 0;
    const bool fixedProbe = (node.rendererData.flags.Get() & RendererFlags::kFixedLightProbeCoords) != 0 && context.HasProbes();
    return interpolates || fixedProbe;
}

void GetProbeSH(const LightProbeContext& context, int32_t probe, SphericalHarmonicsL2& out)
{
    out.SetZero();
    if (context.probes == nullptr || probe < 0)
        return;
    const auto& first = context.probes->GetCoefficients();
    const auto& second = context.probes->GetSecondCoefficients();
    if (size_t(probe) < first.size())
        out = first[size_t(probe)];
    // The two sets are checked separately, as they may differ in length. A first value of 0.4 and
    // a second of 0.2 at weight 0.5 give 0.5.
    if (size_t(probe) < second.size())
        out.AddWeighted(second[size_t(probe)], context.secondSetWeight);
}

void InterpolateProbeSH(const LightProbeContext& context, const LightProbeCoordinates& cell, SphericalHarmonicsL2& out)
{
    out.SetZero();
    if (!HasCell(context, cell))
        return;
    const LightProbeData::Cell& corners = context.probes->GetCells()[size_t(cell.tetrahedron)];
    SphericalHarmonicsL2 corner;
    for (int k = 0; k < CornerCount(*context.probes, cell.tetrahedron); ++k)
    {
        // GetProbeSH zeroes its output first, so nothing of the previous corner remains in the
        // shared temporary.
        GetProbeSH(context, corners[size_t(k)], corner);
        out.AddWeighted(corner, cell.weights[k]);
    }
}

void GetObjectProbeSH(const LightProbeContext& context, const RenderNode& node, bool probeLit, SphericalHarmonicsL2& out)
{
    // The caller passes the decision in, and it has to fit the node: with the fixed flag the
    // tetrahedron field is read as a probe index, otherwise as a cell index.
    if (!probeLit)
        out = context.ambientHarmonics;
    else if ((node.rendererData.flags.Get() & RendererFlags::kFixedLightProbeCoords) != 0)
        GetProbeSH(context, node.lightProbeCoords.tetrahedron, out);
    else
        InterpolateProbeSH(context, node.lightProbeCoords, out);
}

float GetProbeOcclusion(const LightProbeContext& context, int32_t probe, int32_t light)
{
    if (context.probes == nullptr || probe < 0 || size_t(probe) >= context.probes->GetOcclusion().size())
        return 1.0f;
    const LightProbeOcclusion& record = context.probes->GetOcclusion()[size_t(probe)];
    // A probe has one record naming one light, so for other lights it reports no occlusion.
    return record.lightIndex == light ? record.occlusion : 1.0f;
}

float InterpolateProbeOcclusion(const LightProbeContext& context, const LightProbeCoordinates& cell, int32_t light)
{
    if (!HasCell(context, cell) || context.probes->GetOcclusion().empty())
        return 1.0f;
    const LightProbeData::Cell& corners = context.probes->GetCells()[size_t(cell.tetrahedron)];
    float occlusion = 0.0f;
    // With four weights of 0.25 and a single corner recording 0.2 for this light, the sum is 0.05
    // + 0.75 = 0.8.
    for (int k = 0; k < CornerCount(*context.probes, cell.tetrahedron); ++k)
        occlusion += cell.weights[k] * GetProbeOcclusion(context, corners[size_t(k)], light);
    return occlusion;
}
