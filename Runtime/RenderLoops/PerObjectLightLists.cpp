/*
 * Tests the render nodes against the active lights and packs the hits into one array grouped by
 * node, with nodeCount + 1 offsets marking the groups. The nodes are split into at most 16 ranges;
 * each job writes entries to its own array and offsets relative to that array, and
 * CombineLightListJobs then joins the arrays in node order and shifts the offsets. The top bit of
 * an offset is a flag, so it must be masked off before the offset is used as an index. The queue,
 * the lights and the output must stay alive and unchanged until Wait returns.
 */
#include "Runtime/RenderLoops/PerObjectLightLists.h"

#include <algorithm>

#include "Runtime/Camera/Lights/ActiveLights.h"
#include "Runtime/Camera/Cameras/CullingParameters.h"
#include "Runtime/RenderNodes/RenderNodeQueue.h"
#include "Runtime/Camera/Lights/SharedLightData.h"
#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/BoundsIntersection.h"
#include "Runtime/Core/Math/PlaneCulling.h"
#include "Runtime/RenderLoops/RenderObjectEntry.h"
#include "Runtime/Shaders/Glazework/ParsedShader.h"
#include "Runtime/Shaders/Glazework/Pass.h"
#include "Runtime/Shaders/Glazework/SubShader.h"
#include "Runtime/Shaders/Shader.h"
#include "Runtime/Shaders/SharedMaterialData.h"

namespace
{
constexpr int kNodeLightPairsPerJob = 500;
constexpr int kMaxLightListJobs = 16;
constexpr size_t kReservedEntriesPerNode = 5;
constexpr int32_t kRenderingPathDeferredLighting = 2;
constexpr int32_t kRenderingPathDeferredShading = 3;

// The off-screen spot and point lights start here in the camera's active lights.
size_t FirstOffScreenLight(const ActiveLights& lights)
{
    // Relies on the lights being ordered directional, on-screen spot, on-screen point, then
    // off-screen: with 1, 2 and 3 of the first three, the off-screen lights start at index 6.
    return size_t(lights.directionalCount + lights.onScreenSpotCount + lights.onScreenPointCount);
}

int32_t MaterialQueue(const RenderNodeMaterial& material, const Shader& shader)
{
    // A negative custom queue means that none is set; zero is a valid override.
    if (material.customRenderQueue >= 0)
        return material.customRenderQueue;
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    return parsed != nullptr ? parsed->GetRenderQueue(shader.GetActiveSubShaderIndex()) : 0;
}

bool HasPassOfLightMode(const Shader& shader, int32_t lightMode)
{
    const Glazework::ParsedShader* parsed = shader.GetParsedForm();
    const int32_t index = shader.GetActiveSubShaderIndex();
    if (parsed == nullptr || index < 0 || size_t(index) >= parsed->subShaders.size())
        return false;
    const Glazework::SubShader& subShader = *parsed->subShaders[size_t(index)];
    return std::any_of(subShader.passes.begin(), subShader.passes.end(),
                       [lightMode](const Glazework::Pass* pass) { return pass->GetLightMode() == lightMode; });
}

// A deferred path draws the node itself unless one of its materials is transparent or its shader
// has no pass for the path: only then does the forward loop, and so the node's light list, see it.
bool NeedsForwardLighting(int32_t renderingPath, const RenderNode& node)
{
    if (node.kind != RenderNode::kKindRenderer)
        return false;
    if (renderingPath != kRenderingPathDeferredLighting && renderingPath != kRenderingPathDeferredShading)
        return true;
    const int32_t pathLightMode = renderingPath == kRenderingPathDeferredLighting ? kPassLightModePrePassBase : kPassLightModeDeferred;
    for (int slot = 0; slot < node.materialCount; ++slot)
    {
        const RenderNodeMaterial& material = node.materials[slot];
        const Shader* shader = material.sharedData != nullptr ? material.sharedData->shader : nullptr;
        // A slot without a shader draws nothing, so it can't make the node need forward lighting.
        if (shader == nullptr)
            continue;
        // One such slot is enough to give the whole node a light list: a queue of 3000 does so
        // even if the other materials are deferred.
        if (MaterialQueue(material, *shader) > kLastOpaqueRenderQueue || !HasPassOfLightMode(*shader, pathLightMode))
            return true;
    }
    return false;
}

bool DoesSpotLightReach(const ActiveLight& active, const RenderNode& node)
{
    // The cheap box test comes first, so the frustum is built only for lights that are near the
    // node.
    if (!IntersectAABBAABB(node.rendererData.worldBounds, active.bounds))
        return false;
    const SharedLightData& light = *active.light;
    // The cone as a perspective frustum; the light looks along its +z, the projection along -z.
    Matrix4x4f projection;
    // The near distance scales with the range but stays above zero, as a perspective projection
    // needs: a range of 50 gives 0.0005, a range of 1 the floor of 0.0001.
    projection.SetPerspectiveCotan(light.spotCotangent, std::max(light.range * 1e-5f, 1e-4f), light.range);
    Matrix4x4f lightView = light.worldToLocal;
    for (int column = 0; column < 4; ++column)
        lightView.Get(2, column) = -lightView.Get(2, column);
    Matrix4x4f clip;
    MultiplyMatrices4x4(&projection, &lightView, &clip);
    // With the world matrix multiplied in, the extracted planes are in the node's local space.
    // They can then be tested against the local box, which fits a rotated object more tightly than
    // its world box.
    clip *= node.rendererData.worldMatrix;
    Plane planes[kCullingPlaneCount];
    ExtractCullingPlanes(clip, planes);
    return IntersectAABBPlanes(node.rendererData.localBounds, planes, kCullingPlaneCount);
}

bool DoesPointLightReach(const ActiveLight& active, const RenderNode& node)
{
    const Sphere sphere(active.position, active.range);
    // The world box rejects most distant nodes cheaply; the transformed local box then removes
    // hits on the empty corners of the world box.
    return IntersectAABBSphere(node.rendererData.worldBounds, sphere) &&
           IntersectTransformedAABBSphere(node.rendererData.localBounds, node.rendererData.worldMatrix,
                                          static_cast<TransformScaleKind>(node.rendererData.scaleKind), sphere);
}

// Shared by all jobs of one computation. It lives on the heap because the jobs may still run after
// ComputePerObjectLightLists has returned. Each job writes only its own entry array and the
// offsets of its own node range, so no lock is needed.
struct LightListJobs
{
    int32_t renderingPath = 0;
    const RenderNodeQueue* nodes = nullptr;
    const ActiveLights* lights = nullptr;
    PerObjectLightLists* out = nullptr;
    int jobCount = 0;
    JobIndexRange ranges[kMaxLightListJobs] = {};
    dynamic_array<ForwardLightEntry> jobEntries[kMaxLightListJobs];

    LightListJobs()
    {
        for (dynamic_array<ForwardLightEntry>& entries : jobEntries)
            entries.set_memory_label(kMemTempJobAlloc);
    }
};

void AddNodeLights(const LightListJobs& jobs, const RenderNode& node, dynamic_array<ForwardLightEntry>& entries, uint32_t& offset)
{
    const ActiveLights& lights = *jobs.lights;
    const bool lightmapped = node.rendererData.lightmapIndex < kLightmapIndexNotBaked;
    // The mask keeps the shift within 0 to 31; shifting a 32-bit value by 32 or more is undefined.
    const uint32_t layerBit = 1u << (node.layer & 31);
    const size_t firstOffScreen = FirstOffScreenLight(lights);
    const size_t begin = entries.size();
    for (size_t i = 0; i < lights.lights.size(); ++i)
    {
        const ActiveLight& light = lights.lights[i];
        // A mixed light is left out for nodes with a baked lightmap but still lights the others.
        if ((light.bakeClass == kLightBakeMixed && lightmapped) || (light.cullingMask & layerBit) == 0)
            continue;
        if (!DoesLightReachNode(light, node))
            continue;
        entries.push_back(ForwardLightEntry{uint32_t(i), ForwardLightImportance(light, node.rendererData.worldBounds.m_Center)});
        if (i >= firstOffScreen)
            offset |= PerObjectLightLists::kOffScreenLightBit;
    }
    // Sorts only this node's group, as the array already holds those of earlier nodes. The sort
    // isn't stable, so lights of equal importance may come out in any order.
    std::sort(entries.begin() + begin, entries.end(),
              [](const ForwardLightEntry& a, const ForwardLightEntry& b) { return a.importance > b.importance; });
}

void RunLightListJob(void* userData, unsigned index)
{
    LightListJobs& jobs = *static_cast<LightListJobs*>(userData);
    const JobIndexRange& range = jobs.ranges[index];
    dynamic_array<ForwardLightEntry>& entries = jobs.jobEntries[index];
    // Five entries per node is only a starting capacity; the array grows when more lights reach
    // the nodes.
    entries.reserve(size_t(range.count) * kReservedEntriesPerNode);
    for (int64_t node = range.start; node < range.start + range.count; ++node)
    {
        uint32_t& offset = jobs.out->offsets[size_t(node)];
        // Written for skipped nodes too, so their group is empty, and before AddNodeLights, which
        // adds the flag bit to this value.
        offset = uint32_t(entries.size());
        const RenderNode& renderNode = jobs.nodes->GetNode(static_cast<int>(node));
        if (NeedsForwardLighting(jobs.renderingPath, renderNode))
            AddNodeLights(jobs, renderNode, entries, offset);
    }
}

void CombineLightListJobs(void* userData)
{
    LightListJobs* jobs = static_cast<LightListJobs*>(userData);
    PerObjectLightLists& out = *jobs->out;
    size_t total = 0;
    for (int i = 0; i < jobs->jobCount; ++i)
        total += jobs->jobEntries[i].size();
    out.entries.reserve(total);
    for (int i = 0; i < jobs->jobCount; ++i)
    {
        const JobIndexRange& range = jobs->ranges[i];
        // Entries already joined come before this job's: after 7 of them, an offset of 3 becomes
        // 10. The addition leaves the flag bit intact as long as the total stays below 2^31.
        const uint32_t shift = uint32_t(out.entries.size());
        for (int64_t node = range.start; node < range.start + range.count; ++node)
            out.offsets[size_t(node)] += shift;
        out.entries.insert(out.entries.end(), jobs->jobEntries[i].begin(), jobs->jobEntries[i].end());
    }
    out.offsets.back() = uint32_t(out.entries.size());
    // The last step frees the job data, so nothing may touch it afterwards.
    QUORL_DELETE(jobs, kMemTempJobAlloc);
}
}

bool DoesLightReachNode(const ActiveLight& light, const RenderNode& node)
{
    switch (light.type)
    {
    case kLightDirectional: return true;
    case kLightSpot: return DoesSpotLightReach(light, node);
    case kLightPoint: return DoesPointLightReach(light, node);
    default: return false;
    }
}

void ComputePerObjectLightLists(int32_t renderingPath, const RenderNodeQueue& nodes, const ActiveLights& lights,
                                PerObjectLightLists& out)
{
    // An earlier computation may still be writing to these arrays, so it must finish before they
    // are cleared.
    out.Wait();
    out.entries.clear();
    out.offsets.clear();
    const int nodeCount = nodes.GetSize();
    const int lightCount = static_cast<int>(lights.lights.size());
    // The offsets stay empty, which the readers treat as no lights for any node.
    if (nodeCount == 0 || lightCount == 0)
        return;
    auto* jobs = QUORL_NEW(LightListJobs, kMemTempJobAlloc);
    jobs->renderingPath = renderingPath;
    jobs->nodes = &nodes;
    jobs->lights = &lights;
    jobs->out = &out;
    const int64_t pairs = int64_t(nodeCount) * lightCount;
    // Rounds up to one split per 500 node-light pairs: 300 nodes with 10 lights make 3000 pairs, 6
    // splits and so a minimum of 50 nodes per job.
    const int splits = static_cast<int>((pairs + kNodeLightPairsPerJob - 1) / kNodeLightPairsPerJob);
    jobs->jobCount = PartitionIndicesForJobs(jobs->ranges, nodeCount, std::max(nodeCount / splits, 1));
    // Sized before any job starts, because jobs write into the array in parallel and it must not
    // move. Each value is written later: the node offsets by the jobs, the last one when they are
    // combined.
    out.offsets.resize_uninitialized(size_t(nodeCount) + 1);
    // Run inline, the lists are complete on return and no job set is submitted to the fence.
    if (!HasWorkerJobQueue() || jobs->jobCount <= 1)
    {
        for (int i = 0; i < jobs->jobCount; ++i)
            RunLightListJob(jobs, unsigned(i));
        CombineLightListJobs(jobs);
        return;
    }
    SubmitJobForEach(out.fence, &RunLightListJob, jobs, jobs->jobCount, &CombineLightListJobs);
}

void PerObjectLightLists::Wait()
{
    if (!fence.IsEmpty())
        WaitForJobSet(fence);
}

const ForwardLightEntry* PerObjectLightLists::GetNodeLights(int nodeIndex, int& count) const
{
    // Three nodes have four offsets, so the valid indices are 0 to 2; the last offset only ends
    // the last group.
    if (nodeIndex < 0 || size_t(nodeIndex) + 1 >= offsets.size())
    {
        count = 0;
        return nullptr;
    }
    const uint32_t begin = offsets[size_t(nodeIndex)] & ~kOffScreenLightBit;
    const uint32_t end = offsets[size_t(nodeIndex) + 1] & ~kOffScreenLightBit;
    count = static_cast<int>(end - begin);
    return entries.data() + begin;
}

bool PerObjectLightLists::IsReachedByOffScreenLight(int nodeIndex) const
{
    return nodeIndex >= 0 && size_t(nodeIndex) + 1 < offsets.size() && (offsets[size_t(nodeIndex)] & kOffScreenLightBit) != 0;
}
