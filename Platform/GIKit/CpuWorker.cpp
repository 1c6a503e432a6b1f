/*
 * Solves indirect lighting on the CPU for systems of clusters and for probe sets. Changes to
 * lights, environment or worker properties set m_SolveAll, while added objects are marked one by
 * one; SolveFrame turns these marks into work. It runs up to three phases in order: light arriving
 * at clusters, bounces between clusters, then probes. RunPhase publishes the phase and its item
 * count, and the tasks draw items from one shared atomic counter through RunTaskStep. The lists,
 * lights and environment are read during the phases without a lock, so they must not be changed
 * until SolveFrame returns.
 */
#include <algorithm>
#include <cmath>

#include "Platform/GIKit/Encoding.h"
#include "Platform/GIKit/UpdateManager.h"

namespace GIKit
{
namespace
{
float Dot(const float* a, const float* b)
{
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

float Luminance(const Colour4& c)
{
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

void AddScaled(Colour4& target, const Colour4& value, float scale)
{
    target.r += value.r * scale;
    target.g += value.g * scale;
    target.b += value.b * scale;
}

float SmoothStep(float edge0, float edge1, float x)
{
    // Equal or reversed edges turn the ramp into a hard step, which also avoids dividing by zero.
    if (edge1 <= edge0)
        return x >= edge0 ? 1.0f : 0.0f;
    const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The nine real L2 spherical-harmonics basis functions at a unit direction.
void ShBasis(const float* d, float* out)
{
    // One constant term, three linear and five quadratic. For the direction (0, 0, 1) the non-zero
    // results are out[0] = 0.282095, out[2] = 0.488603 and out[6] = 0.315392 * 2 = 0.630784.
    out[0] = 0.282095f;
    out[1] = 0.488603f * d[1];
    out[2] = 0.488603f * d[2];
    out[3] = 0.488603f * d[0];
    out[4] = 1.092548f * d[0] * d[1];
    out[5] = 1.092548f * d[1] * d[2];
    out[6] = 0.315392f * (3.0f * d[2] * d[2] - 1.0f);
    out[7] = 1.092548f * d[0] * d[2];
    out[8] = 0.546274f * (d[0] * d[0] - d[1] * d[1]);
}
}

namespace
{
// The distances the table's entries sample, as fractions of the range: the range at entry 0, the
// light's position at entry 15.
constexpr float kFalloffSampleDistances[LightFalloffTable::kSize] = {
    1.0f,       0.84f,      0.68138516f, 0.53452247f, 0.44320264f, 0.37796447f, 0.32732683f, 0.2857143f,
    0.25f,      0.21821789f, 0.18898223f, 0.1611646f, 0.13363062f, 0.10482848f, 0.07142857f, 0.0f,
};
}

LightFalloffTable::LightFalloffTable()
{
    for (int i = 0; i < kSize; ++i)
    {
        const float d2 = kFalloffSampleDistances[i] * kFalloffSampleDistances[i];
        // The curve is 1 at the light and reaches 0 at the range. At entry 8 the distance is 0.25,
        // so d2 = 0.0625 and the value is 0.8789 / 2.5625, about 0.343.
        m_Values[i] = (1.0f - d2) * (1.0f - d2) / (1.0f + 25.0f * d2);
    }
}

float LightFalloffTable::SampleDistance(int index)
{
    return kFalloffSampleDistances[std::clamp(index, 0, kSize - 1)];
}

float LightFalloffTable::Evaluate(float distanceOverRange) const
{
    // Written as a negated comparison so that NaN is caught along with negative distances; both
    // get the value at the light's position.
    if (!(distanceOverRange >= 0.0f))
        return m_Values[kSize - 1];
    if (distanceOverRange >= 1.0f)
        return 0.0f;
    // Distances fall as the index rises: find the pair of samples around the distance.
    int index = kSize - 1;
    // For 0.3 the index falls from 15 to 7, because sample 7 (0.2857) is not above 0.3 but sample
    // 6 (0.3273) is. The fraction is then (0.3 - 0.2857) / 0.0416, about 0.34 of the way from
    // entry 7 to entry 6.
    while (index > 0 && kFalloffSampleDistances[index - 1] <= distanceOverRange)
        --index;
    const int nearer = index;
    const int farther = std::max(index - 1, 0);
    const float span = kFalloffSampleDistances[farther] - kFalloffSampleDistances[nearer];
    const float fraction = span > 0.0f ? (distanceOverRange - kFalloffSampleDistances[nearer]) / span : 0.0f;
    return m_Values[nearer] + (m_Values[farther] - m_Values[nearer]) * fraction;
}

bool ExecuteTaskStep(CpuWorker* worker, int32_t threadIndex)
{
    // A null worker gives the same answer as a worker with nothing left to do.
    return worker != nullptr && worker->RunTaskStep(threadIndex);
}

CpuWorker::CpuWorker(const UpdateManagerProperties& properties) : m_Properties(properties)
{
}

CpuWorker::~CpuWorker()
{
    ReleaseAll();
}

// Gives up the systems and probe sets the worker holds. The lists are emptied afterwards, so the
// destructor finds nothing to release again if this was called before.
void CpuWorker::ReleaseAll()
{
    for (CpuSystem* system : m_Systems)
        system->Release();
    m_Systems.clear();
    for (BaseProbeSet* probeSet : m_ProbeSets)
        probeSet->Release();
    m_ProbeSets.clear();
}

void CpuWorker::AddSystem(CpuSystem* const& system)
{
    m_Systems.push_back(system);
    // Marked as changed so that the next SolveFrame considers the new system even when nothing
    // else has changed.
    system->MarkInputChanged();
}

void CpuWorker::AddProbeSet(BaseProbeSet* const& probeSet)
{
    m_ProbeSets.push_back(probeSet);
    probeSet->MarkInputChanged();
}

void CpuWorker::RemoveSystem(const RemoveInfo& info)
{
    auto found = std::find_if(m_Systems.begin(), m_Systems.end(), [&](CpuSystem* s) { return s->GetGuid() == info.m_Guid; });
    if (found == m_Systems.end())
        return;
    CpuSystem* system = *found;
    // Taken off the list before it is released, so the list does not keep a pointer to a released
    // system. A GUID that is not found is ignored.
    m_Systems.erase(found);
    system->Release();
}

void CpuWorker::RemoveProbeSet(const RemoveInfo& info)
{
    auto found = std::find_if(m_ProbeSets.begin(), m_ProbeSets.end(), [&](BaseProbeSet* p) { return p->GetGuid() == info.m_Guid; });
    if (found == m_ProbeSets.end())
        return;
    BaseProbeSet* probeSet = *found;
    m_ProbeSets.erase(found);
    probeSet->Release();
}

void CpuWorker::ReleaseSolutionSpace(CpuSystemSolutionSpace* const& space)
{
    space->Release();
}

void CpuWorker::SetWorkerProperties(const UpdateManagerWorkerProperties& properties)
{
    m_WorkerProperties = properties;
    m_SolveAll = true;
}

void CpuWorker::UpdateLight(const InputLight& light)
{
    // Keyed by GUID: the same call adds a new light or replaces the one already stored.
    m_Lights[light.m_Guid] = light;
    m_SolveAll = true;
}

void CpuWorker::RemoveLight(const GeoGuid& guid)
{
    // The erase stands on the left of || so that it runs even when m_SolveAll is already set; the
    // other way round, short-circuiting would leave the light in the map.
    m_SolveAll = m_Lights.erase(guid) > 0 || m_SolveAll;
}

void CpuWorker::SetEnvironment(const EnvironmentFaces& environment)
{
    m_EnvironmentGuid = environment.m_Guid;
    std::copy(std::begin(environment.m_Faces), std::end(environment.m_Faces), m_EnvironmentFaces);
    m_HasEnvironment = true;
    m_SolveAll = true;
}

void CpuWorker::RemoveEnvironment(const GeoGuid& guid)
{
    // A request for an environment that another has since replaced does nothing, so a late removal
    // cannot switch off the current one.
    if (m_HasEnvironment && guid == m_EnvironmentGuid)
    {
        m_HasEnvironment = false;
        m_SolveAll = true;
    }
}

void CpuWorker::SetSolveAll(const int32_t& value)
{
    // Only a negative value asks for a full solve; zero and positive values do not cancel one that
    // is pending.
    if (value < 0)
        m_SolveAll = true;
}

void CpuWorker::MarkAllChanged()
{
    m_SolveAll = true;
}

// Searches systems before probe sets, so a system wins should both use the same GUID; null when
// neither list has it.
BaseSystem* CpuWorker::FindObject(const GeoGuid& guid)
{
    for (CpuSystem* system : m_Systems)
    {
        if (system->GetGuid() == guid)
            return system;
    }
    for (BaseProbeSet* probeSet : m_ProbeSets)
    {
        if (probeSet->GetGuid() == guid)
            return probeSet;
    }
    return nullptr;
}

// Picks the systems that are marked, or all of them when m_SolveAll is set, provided they have a
// solution space to write to. Probe sets are treated as a group: one changed set has them all
// solved again.
void CpuWorker::SolveFrame()
{
    m_PhaseSystems.clear();
    bool anySolved = false;
    for (CpuSystem* system : m_Systems)
    {
        const bool changed = system->TakeInputChanged();
        if ((changed || m_SolveAll) && system->GetSolutionSpace() != nullptr)
            m_PhaseSystems.push_back(system);
    }
    anySolved = !m_PhaseSystems.empty();
    bool probesChanged = m_SolveAll;
    // The call comes first in the expression so that it is made for each set, even after
    // probesChanged has become true.
    for (BaseProbeSet* probeSet : m_ProbeSets)
        probesChanged = probeSet->TakeInputChanged() || probesChanged;
    m_SolveAll = false;
    if (anySolved)
    {
        // The solver phase reads the m_Incident values that this phase writes, so the two cannot
        // be merged or swapped.
        RunPhase(Phase::kInputLighting, m_PhaseSystems.size(), "Enlighten Input Lighting");
        RunPhase(Phase::kSolvers, m_PhaseSystems.size(), "Enlighten Solvers");
    }
    if (probesChanged && !m_ProbeSets.empty())
        RunPhase(Phase::kProbes, m_ProbeSets.size(), "Enlighten Dynamic Object Interpolation");
}

void CpuWorker::RunPhase(Phase phase, size_t items, const char* label)
{
    // The shared phase state has to be complete before the first task starts, since RunTaskStep
    // reads it from whichever thread it runs on.
    m_Phase = phase;
    m_ItemCount = items;
    m_NextItem.store(0);
    IThreadGroup* group = m_Properties.m_ThreadGroup;
    if (group == nullptr || m_Properties.m_RunSynchronously != 0 || group->GetNumThreads() <= 0)
    {
        // Without usable threads the caller works through the items itself.
        while (RunTaskStep(0)) {}
        return;
    }
    // One record per thread. The vector is local, so Execute must be finished with the records by
    // the time it returns.
    std::vector<TaskRecord> tasks(static_cast<size_t>(group->GetNumThreads()));
    for (size_t i = 0; i < tasks.size(); ++i)
        tasks[i] = TaskRecord { this, m_Properties.m_Limiter, static_cast<int32_t>(i) };
    group->Execute(tasks.data(), label);
}

bool CpuWorker::RunTaskStep(int32_t)
{
    // The atomic increment gives each index to one caller, whatever the thread. With three items,
    // the caller that draws index 2 does the work and returns false because none remain; one that
    // draws index 3 returns false without working.
    const size_t index = m_NextItem.fetch_add(1);
    if (index >= m_ItemCount)
        return false;
    switch (m_Phase)
    {
        case Phase::kInputLighting: ComputeIncident(*m_PhaseSystems[index]); break;
        case Phase::kSolvers: SolveSystem(*m_PhaseSystems[index]); break;
        case Phase::kProbes: SolveProbeSet(*m_ProbeSets[index]); break;
    }
    return index + 1 < m_ItemCount;
}

Colour4 CpuWorker::SkyTerm(const float* visibility, const BaseSystem& object) const
{
    Colour4 sky { 0, 0, 0, 1 };
    // Black unless the object has visibility data and names the environment that is currently set.
    if (visibility == nullptr || !m_HasEnvironment || object.GetEnvironmentId() != m_EnvironmentGuid)
        return sky;
    for (int face = 0; face < kCubeFaces; ++face)
        AddScaled(sky, m_EnvironmentFaces[face], visibility[face]);
    return sky;
}

// Light arriving at each cluster straight from the lights and the sky.
void CpuWorker::ComputeIncident(CpuSystem& system)
{
    const uint32_t count = system.GetClusterCount();
    const ClusterRecord* clusters = system.GetInputWorkspace()->m_Blocks[0].As<ClusterRecord>();
    const float* visibility = system.GetSkyVisibility();
    system.m_Incident.assign(count, Colour4 { 0, 0, 0, 1 });
    for (uint32_t i = 0; i < count; ++i)
    {
        Colour4& incident = system.m_Incident[i];
        // Visibility is stored as kCubeFaces consecutive floats per cluster, so cluster i starts
        // at i * kCubeFaces.
        incident = SkyTerm(visibility != nullptr ? visibility + i * kCubeFaces : nullptr, system);
        for (const auto& entry : m_Lights)
        {
            const InputLight& light = entry.second;
            float toLight[3];
            float attenuation = 1.0f;
            if (light.m_Type == InputLight::kDirectional)
            {
                // m_Direction is the way the light travels, so it is negated to point from the
                // cluster to the light. Attenuation stays 1, as a directional light has no
                // distance.
                for (int c = 0; c < 3; ++c)
                    toLight[c] = -light.m_Direction[c];
            }
            else
            {
                float length2 = 0.0f;
                for (int c = 0; c < 3; ++c)
                {
                    toLight[c] = light.m_Position[c] - clusters[i].position[c];
                    length2 += toLight[c] * toLight[c];
                }
                const float distance = std::sqrt(length2);
                // A cluster exactly at the light has no direction to it, and normalizing would
                // divide by zero.
                if (distance <= 0.0f)
                    continue;
                for (float& c : toLight)
                    c /= distance;
                // A range of zero or less is passed as 1, for which Evaluate returns 0, so such a
                // light adds nothing.
                attenuation = light.m_Falloff.Evaluate(light.m_Range > 0.0f ? distance / light.m_Range : 1.0f);
                if (light.m_Type == InputLight::kSpot)
                    attenuation *= SmoothStep(std::cos(light.m_OuterAngle * 0.5f), std::cos(light.m_InnerAngle * 0.5f),
                                              -Dot(toLight, light.m_Direction));
            }
            // Clusters that face away from the light have a negative cosine and receive nothing.
            const float cosine = std::max(0.0f, Dot(clusters[i].normal, toLight));
            AddScaled(incident, Colour4 { light.m_Colour[0], light.m_Colour[1], light.m_Colour[2], 1 }, cosine * attenuation);
        }
    }
}

// Jacobi bounces over the form factors, then each texel gathers its cluster's incoming bounce
// light and sky.
void CpuWorker::SolveSystem(CpuSystem& system)
{
    CpuSystemSolutionSpace* space = system.GetSolutionSpace();
    if (space == nullptr)
        return;
    const RadSystemCore* core = space->GetCore();
    const uint32_t count = system.GetClusterCount();
    // The block must hold a full count by count matrix; otherwise the pointer is null and no light
    // passes between clusters, leaving emission, direct light and sky. The product is taken in 64
    // bits because a count of 65536 would already overflow 32.
    const float* formFactors = core->m_Blocks[0].CountOf<float>() == static_cast<uint64_t>(count) * count ? core->m_Blocks[0].As<float>() : nullptr;
    const std::vector<Colour4>& albedo = system.GetAlbedo();
    const std::vector<Colour4>& emission = system.GetEmission();
    const float bounceScale = m_WorkerProperties.m_BounceScale;
    const float emissiveScale = m_WorkerProperties.m_EmissiveScale;

    // Sums the light cluster i receives from all clusters, using row i of the matrix.
    auto gather = [&](uint32_t i, const std::vector<Colour4>& exitance) {
        Colour4 sum { 0, 0, 0, 1 };
        for (uint32_t j = 0; formFactors != nullptr && j < count; ++j)
            AddScaled(sum, exitance[j], formFactors[i * count + j]);
        return sum;
    };
    std::vector<Colour4>& exitance = system.m_Exitance;
    exitance.assign(count, Colour4 { 0, 0, 0, 1 });
    std::vector<Colour4> next(count);
    // Pass 0 holds emission and reflected incident light, and each later pass adds one more
    // bounce, so 2 iterations mean three passes. Take albedo 0.5, incident 1 and 0, form factors
    // 0.2 between two clusters, scale 1 and no emission: the passes give (0.5, 0), (0.5, 0.05) and
    // (0.505, 0.05).
    for (int bounce = 0; bounce <= m_Properties.m_BounceIterations; ++bounce)
    {
        for (uint32_t i = 0; i < count; ++i)
        {
            const Colour4 bounced = bounce == 0 ? Colour4 { 0, 0, 0, 1 } : gather(i, exitance);
            const Colour4& in = system.m_Incident[i];
            next[i] = Colour4 { emission[i].r * emissiveScale + albedo[i].r * (in.r + bounceScale * bounced.r),
                                emission[i].g * emissiveScale + albedo[i].g * (in.g + bounceScale * bounced.g),
                                emission[i].b * emissiveScale + albedo[i].b * (in.b + bounceScale * bounced.b), 1 };
        }
        // Results go to a second buffer and are swapped in afterwards, so within a pass all
        // clusters read the values of the previous one.
        exitance.swap(next);
    }

    // Per cluster: what reaches it from the other clusters and the sky, and from where.
    const ClusterRecord* clusters = system.GetInputWorkspace()->m_Blocks[0].As<ClusterRecord>();
    const float* visibility = system.GetSkyVisibility();
    std::vector<Colour4> gathered(count);
    std::vector<Colour4> directions(count);
    for (uint32_t i = 0; i < count; ++i)
    {
        Colour4 value { 0, 0, 0, 1 };
        AddScaled(value, gather(i, exitance), bounceScale);
        const float* clusterSky = visibility != nullptr ? visibility + i * kCubeFaces : nullptr;
        AddScaled(value, SkyTerm(clusterSky, system), 1.0f);
        gathered[i] = value;
        float direction[3] = {};
        float total = 0.0f;
        for (uint32_t j = 0; formFactors != nullptr && j < count; ++j)
        {
            const float weight = formFactors[i * count + j] * Luminance(exitance[j]);
            float toCluster[3];
            float length2 = 0.0f;
            for (int c = 0; c < 3; ++c)
            {
                toCluster[c] = clusters[j].position[c] - clusters[i].position[c];
                length2 += toCluster[c] * toCluster[c];
            }
            const float length = std::sqrt(length2);
            // Skips the cluster itself, whose distance is zero, and clusters that send no light;
            // neither has a usable direction.
            if (length <= 0.0f || weight <= 0.0f)
                continue;
            for (int c = 0; c < 3; ++c)
                direction[c] += toCluster[c] / length * weight;
            total += weight;
        }
        if (clusterSky != nullptr && m_HasEnvironment && system.GetEnvironmentId() == m_EnvironmentGuid)
        {
            for (int face = 0; face < kCubeFaces; ++face)
            {
                const float weight = clusterSky[face] * Luminance(m_EnvironmentFaces[face]);
                for (int c = 0; c < 3; ++c)
                    direction[c] += kCubeFaceDirections[face][c] * weight;
                total += weight;
            }
        }
        const float length = std::sqrt(Dot(direction, direction));
        // The fourth component tells how one-sided the light is. Equal weights of 2 along +x and
        // +y sum to (2, 2, 0), with length 2.83 over a total of 4, so 0.71; opposite directions
        // that cancel out take the zero branch.
        directions[i] = length > 0.0f ? Colour4 { direction[0] / length, direction[1] / length, direction[2] / length, length / total }
                                      : Colour4 { 0, 0, 0, 0 };
    }

    const int32_t width = space->GetWidth();
    const int32_t height = space->GetHeight();
    const int32_t* texelClusters = core->m_Blocks[1].As<int32_t>();
    const float outputScale = m_WorkerProperties.m_IndirectOutputScale;
    // Four bytes per texel, zeroed first so that texels without a valid cluster stay zero in both
    // images.
    std::vector<uint8_t> irradiance(static_cast<size_t>(width) * height * 4, 0);
    std::vector<uint8_t> direction(irradiance.size(), 0);
    for (int32_t t = 0; t < width * height; ++t)
    {
        const int32_t cluster = texelClusters[t];
        if (cluster < 0 || static_cast<uint32_t>(cluster) >= count)
            continue;
        const Colour4& value = gathered[cluster];
        EncodeRGBM(value.r * outputScale, value.g * outputScale, value.b * outputScale, &irradiance[t * 4]);
        EncodeDirection(directions[cluster], &direction[t * 4]);
    }
    space->StoreSolution(irradiance, direction);
}

// Each probe sees the sky through its visibility per cube face, projected onto L2 harmonics.
void CpuWorker::SolveProbeSet(BaseProbeSet& probeSet)
{
    const uint32_t count = probeSet.GetProbeCount();
    const DataBlock& visibilityBlock = probeSet.GetCore()->m_Blocks[0];
    // When the block's size does not fit the probe count, each face is treated as fully visible
    // instead.
    const bool haveVisibility = visibilityBlock.CountOf<float>() == static_cast<uint64_t>(count) * kCubeFaces;
    std::vector<float> coefficients(static_cast<size_t>(count) * BaseProbeSet::kFloatsPerProbe, 0.0f);
    // The sphere's solid angle is shared equally among the faces. An environment of radiance 1,
    // fully visible, therefore gives a first coefficient of 0.282095 * 4 * pi, about 3.545.
    const float faceSolidAngle = 4.0f * 3.14159265f / kCubeFaces;
    const bool lit = m_HasEnvironment && probeSet.GetEnvironmentId() == m_EnvironmentGuid;
    for (uint32_t p = 0; p < count && lit; ++p)
    {
        float* probe = &coefficients[static_cast<size_t>(p) * BaseProbeSet::kFloatsPerProbe];
        for (int face = 0; face < kCubeFaces; ++face)
        {
            const float visible = haveVisibility ? visibilityBlock.As<float>()[p * kCubeFaces + face] : 1.0f;
            float basis[9];
            ShBasis(kCubeFaceDirections[face], basis);
            const Colour4& radiance = m_EnvironmentFaces[face];
            const float channels[3] = { radiance.r, radiance.g, radiance.b };
            for (int c = 0; c < 3; ++c)
            {
                // Nine coefficients for red come first, then nine for green and nine for blue, so
                // green starts at offset 9.
                for (int k = 0; k < 9; ++k)
                    probe[c * 9 + k] += channels[c] * visible * basis[k] * faceSolidAngle;
            }
        }
    }
    // Stored even when the probes are unlit, so zeros replace an earlier solution after its
    // environment is gone.
    probeSet.StoreSolution(coefficients);
}
}
