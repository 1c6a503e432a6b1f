#pragma once
#include <cstdint>

#include "Runtime/RenderNodes/LightProbeData.h"
#include "Runtime/Core/Math/Curves/SphericalHarmonicsL2.h"

class LightmapSettings;
class RenderSettings;
struct RenderNode;

// What a render loop's jobs read of the scene's probe lighting, filled once when the loop is
// prepared: the ambient harmonics in force and, when the scene has light probes, their set and the
// weight of its second harmonics.
struct LightProbeContext
{
    enum Flags : uint32_t
    {
        kHasProbes = 1,
        // Only together with kHasProbes.
        kHasTetrahedra = 2,
    };

    SphericalHarmonicsL2 ambientHarmonics;
    float secondSetWeight = 0.0f;
    const LightProbeData* probes = nullptr;
    uint32_t flags = 0;

    // Either settings may be missing (before a scene loaded): no probes, zero ambient.
    void Fill(const LightmapSettings* lightmaps, const RenderSettings* render);
    bool HasProbes() const { return (flags & kHasProbes) != 0; }
};

// A node without lightmaps lights with the probes when its renderer asks for them and the scene's
// probes have tetrahedra to interpolate in, or when it has a fixed probe and the scene has probes.
bool IsLitByLightProbes(const LightProbeContext& context, const RenderNode& node);

// The harmonics at the coordinates: each corner's probe harmonics times its weight, a cell of three
// using three corners. A probe's harmonics are its first set (zero past its end) plus the second
// set's times the blend weight where the second set covers it.
void InterpolateProbeSH(const LightProbeContext& context, const LightProbeCoordinates& cell, SphericalHarmonicsL2& out);
void GetProbeSH(const LightProbeContext& context, int32_t probe, SphericalHarmonicsL2& out);

// The harmonics an object of the deferred loops lights with: a probe-lit one its fixed probe's
// (the coordinates' cell index names the probe) or its cell's, any other the ambient.
void GetObjectProbeSH(const LightProbeContext& context, const RenderNode& node, bool probeLit, SphericalHarmonicsL2& out);

// How much of a baked light (by its baked index) reaches the coordinates: 1 without occlusion data
// or cell, else the corners' occlusion weighted, a probe counting 1 for lights its record does not
// name.
float InterpolateProbeOcclusion(const LightProbeContext& context, const LightProbeCoordinates& cell, int32_t light);
float GetProbeOcclusion(const LightProbeContext& context, int32_t probe, int32_t light);
