/*
 * Tests scene nodes against a camera's culling parameters in range jobs and collects the
 * survivors. CullRange writes into a shared index list, and CombineCulledRanges packs it and
 * stores the counts. ScheduleResultSplit comes after ScheduleSceneCulling: it waits for the
 * culling fence, cuts the visible lists into ranges and gathers the nodes that need callbacks. The
 * job data is allocated by the schedule call and freed by the combine step; it points at the
 * CullResults, which must stay in place until the jobs are done.
 */
#include "Runtime/Camera/Cameras/SceneCulling.h"

#include <cstring>

#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Math/PlaneCulling.h"

namespace
{
// Dividing all four values by the normal's length makes the plane measure true distances: (0, 0,
// 2, 6) becomes normal (0, 0, 1) with distance 3. The normal must not be zero.
Plane NormalizedPlane(const Vector4f& row)
{
    const Vector3f normal(row.x, row.y, row.z);
    const float length = Magnitude(normal);
    return Plane(normal / length, row.w / length);
}

Vector4f MatrixRow(const Matrix4x4f& m, int row)
{
    return Vector4f(m.Get(row, 0), m.Get(row, 1), m.Get(row, 2), m.Get(row, 3));
}

Vector4f Add(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w); }
Vector4f Subtract(const Vector4f& a, const Vector4f& b) { return Vector4f(a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w); }

// Sizes the fixed arrays here and in AddRanges, so the job count computed for one source must not
// exceed it.
constexpr int kMaxRangesPerSource = 16;
constexpr int kMaxRanges = kMaxRangesPerSource * kRendererSourceCount;

// The ranges of all sources as one job set: range jobs write their survivors at their own start,
// the combine compacts each source.
struct CullingJobData
{
    CullResults* results;
    int rangeCount = 0;
    int source[kMaxRanges];
    JobIndexRange range[kMaxRanges];
    int32_t survivors[kMaxRanges];
};

struct ResultSplitJobData
{
    CullResults* results;
    // Bit t: renderer type t has engine-wide callbacks.
    uint32_t typesWithCallbacks = 0;
    int rangeCount = 0;
    int source[kMaxRanges];
    JobIndexRange range[kMaxRanges];
    // One list per range lets the jobs append without locking, and the combine joins them in range
    // order.
    dynamic_array<const SceneNode*> willRender[kMaxRanges];
    dynamic_array<const SceneNode*> typed[kMaxRanges][kRendererTypeCallbackCount];
};

bool PassesLayerDistance(const SceneCullingParameters& parameters, int layer, const AABB& bounds)
{
    const float distance = parameters.layerCullDistances[layer];
    // A spherical distance of 0 means no limit. Otherwise the box's centre counts, compared in
    // squares: with distance 50, a centre (30, 40, 0) away gives 2500 against 2500 and still
    // passes.
    if (parameters.layerCullMode == kLayerCullSpherical)
        return distance == 0.0f || SqrMagnitude(bounds.m_Center - parameters.cameraPosition) <= distance * distance;
    if (parameters.layerCullMode == kLayerCullPlanar)
    {
        const Plane limit(parameters.cullingPlanes[5].normal, distance);
        return IntersectAABBPlanes(bounds, &limit, 1);
    }
    return true;
}

bool PassesLODMask(const SceneCullingParameters& parameters, const SceneNode& node)
{
    // A zero mask exempts the node from LOD selection. Otherwise an index beyond the camera's
    // results hides the node before the masks are read. A node mask of 2 against a camera mask of
    // 3 shares a bit and passes.
    if (node.lodMask == 0)
        return true;
    if (node.lodGroupManagerIndex >= kMaxLODGroupManagers)
        return false;
    const LODCameraResult& lod = parameters.lodResults[node.lodGroupManagerIndex];
    return node.lodGroupIndex < lod.groupCount && (node.lodMask & lod.masks[node.lodGroupIndex]) != 0;
}

typedef float Float4 __attribute__((vector_size(16)));
typedef int32_t Int4 __attribute__((vector_size(16)));

// The six culling planes as two blocks of four (the last plane repeated), loaded once per range
// with their absolute normals, so that a box costs two four-wide tests.
struct PlaneBlocks
{
    // A block is 16 floats: four normal x values, four y, four z and four distances.
    static constexpr int kBlocks = kOptimizedCullingPlaneFloats / 16;
    Float4 nx[kBlocks], ny[kBlocks], nz[kBlocks], d[kBlocks], ax[kBlocks], ay[kBlocks], az[kBlocks];

    explicit PlaneBlocks(const float* blocks)
    {
        const Int4 absMask = {0x7fffffff, 0x7fffffff, 0x7fffffff, 0x7fffffff};
        for (int b = 0; b < kBlocks; ++b, blocks += 16)
        {
            __builtin_memcpy(&nx[b], blocks, sizeof(Float4));
            __builtin_memcpy(&ny[b], blocks + 4, sizeof(Float4));
            __builtin_memcpy(&nz[b], blocks + 8, sizeof(Float4));
            __builtin_memcpy(&d[b], blocks + 12, sizeof(Float4));
            ax[b] = reinterpret_cast<Float4>(reinterpret_cast<Int4>(nx[b]) & absMask);
            ay[b] = reinterpret_cast<Float4>(reinterpret_cast<Int4>(ny[b]) & absMask);
            az[b] = reinterpret_cast<Float4>(reinterpret_cast<Int4>(nz[b]) & absMask);
        }
    }

    // Same operation order, and so the same result, as IntersectAABBOptimizedPlanes.
    bool Intersects(const AABB& box) const
    {
        const Float4 cx = {box.m_Center.x, box.m_Center.x, box.m_Center.x, box.m_Center.x};
        const Float4 cy = {box.m_Center.y, box.m_Center.y, box.m_Center.y, box.m_Center.y};
        const Float4 cz = {box.m_Center.z, box.m_Center.z, box.m_Center.z, box.m_Center.z};
        const Float4 ex = {box.m_Extent.x, box.m_Extent.x, box.m_Extent.x, box.m_Extent.x};
        const Float4 ey = {box.m_Extent.y, box.m_Extent.y, box.m_Extent.y, box.m_Extent.y};
        const Float4 ez = {box.m_Extent.z, box.m_Extent.z, box.m_Extent.z, box.m_Extent.z};
        for (int b = 0; b < kBlocks; ++b)
        {
            // The sum is the distance of the box corner farthest along the normal. With normal (1,
            // 0, 0), plane distance 0 and centre x -3, an extent of 2 gives -1 and culls the box,
            // while an extent of 3 gives 0 and keeps it.
            const Float4 distance = (nx[b] * cx + ny[b] * cy) + nz[b] * cz + d[b];
            const Float4 radius = (ax[b] * ex + ay[b] * ey) + az[b] * ez;
            const Int4 outside = distance + radius < Float4{0.0f, 0.0f, 0.0f, 0.0f};
            if ((outside[0] | outside[1] | outside[2] | outside[3]) != 0)
                return false;
        }
        return true;
    }
};

void CullRange(void* userData, unsigned index)
{
    auto& job = *static_cast<CullingJobData*>(userData);
    const SceneCullingParameters& parameters = job.results->parameters;
    const RendererSource& source = parameters.renderers[job.source[index]];
    const JobIndexRange& range = job.range[index];
    // Output starts at the range's own offset and cannot outgrow the range, so parallel jobs share
    // the list without overlapping.
    int32_t* output = job.results->visibleIndices[job.source[index]].data() + range.start;
    CullingRangeResult result{output, 0};
    const PlaneBlocks planes(parameters.optimizedPlanes);
    for (int64_t i = range.start; i < range.start + range.count; ++i)
    {
        const SceneNode& node = source.nodes[i];
        const AABB& bounds = source.bounds[i];
        if (PassesNodeTest(parameters, node) && planes.Intersects(bounds) && PassesLayerDistance(parameters, node.layer & (kLayerCount - 1), bounds))
            output[result.count++] = static_cast<int32_t>(i);
    }
    // Called once per range, possibly on several threads at once, and before the count is stored
    // for the combine.
    if (parameters.cullingCallback != nullptr)
        parameters.cullingCallback(source.bounds, source.nodes, result, parameters.cullingCallbackData);
    job.survivors[index] = result.count;
}

void CombineCulledRanges(void* userData)
{
    auto& job = *static_cast<CullingJobData*>(userData);
    CullResults& results = *job.results;
    for (int i = 0; i < job.rangeCount; ++i)
    {
        const int source = job.source[i];
        int32_t* indices = results.visibleIndices[source].data();
        const bool firstOfSource = i == 0 || job.source[i - 1] != source;
        if (firstOfSource)
            results.visibleCounts[source] = 0;
        int32_t& count = results.visibleCounts[source];
        // Closes the gaps between ranges. If the range from 0 keeps 250 of 256 nodes and the next
        // keeps 200, the second block moves from 256 to 250; the two areas overlap, hence memmove.
        if (count != job.range[i].start)
            std::memmove(indices + count, indices + job.range[i].start, sizeof(int32_t) * job.survivors[i]);
        count += job.survivors[i];
    }
    QUORL_DELETE(&job, kMemTempJobAlloc);
}

// Without a job queue, or for a single range, the jobs run on the calling thread: handing one
// range to a worker only adds the hand-over to the wait.
void RunForEach(JobSetHandle& fence, JobForEachFunction function, void* data, int count, JobCombineFunction combine,
                JobSetHandle dependency)
{
    // The inline path neither waits for the dependency nor sets the fence. Both callers pass an
    // empty handle; a caller with a real dependency would have to wait for it first.
    if (!HasWorkerJobQueue() || count == 1)
    {
        for (int i = 0; i < count; ++i)
            function(data, static_cast<unsigned>(i));
        combine(data);
        return;
    }
    SubmitJobForEachAfter(fence, function, data, count, dependency, combine);
}

void SplitRange(void* userData, unsigned index)
{
    auto& job = *static_cast<ResultSplitJobData*>(userData);
    const CullResults& results = *job.results;
    const int source = job.source[index];
    const SceneNode* nodes = results.parameters.renderers[source].nodes;
    const int32_t* visible = results.visibleIndices[source].data();
    const JobIndexRange& range = job.range[index];
    // The range counts positions in the visible list, not nodes. The renderer cannot be null here,
    // as PassesNodeTest dropped such nodes. One node may enter both kinds of list.
    for (int64_t i = range.start; i < range.start + range.count; ++i)
    {
        const SceneNode& node = nodes[visible[i]];
        if (node.needsWillRenderObject != 0)
            job.willRender[index].push_back(&node);
        if (job.typesWithCallbacks == 0)
            continue;
        const uint32_t type = node.renderer->GetRendererType();
        if (type < kRendererTypeCallbackCount && (job.typesWithCallbacks & (1u << type)) != 0)
            job.typed[index][type].push_back(&node);
    }
}

void CombineSplitRanges(void* userData)
{
    auto* job = static_cast<ResultSplitJobData*>(userData);
    CullResults& results = *job->results;
    for (int i = 0; i < job->rangeCount; ++i)
    {
        for (const SceneNode* node : job->willRender[i])
            results.willRenderNodes.push_back(node);
        for (int type = 0; type < kRendererTypeCallbackCount; ++type)
        {
            for (const SceneNode* node : job->typed[i][type])
                results.rendererTypeNodes[type].push_back(node);
        }
    }
    QUORL_DELETE(job, kMemTempJobAlloc);
}

// Appends the ranges of one source.
template<class JobData>
void AddRanges(JobData& job, int source, int itemCount, int minimumPerJob)
{
    JobIndexRange ranges[kMaxRangesPerSource];
    const int count = SplitIndexRange(ranges, itemCount, ComputeJobCountForRange(itemCount, minimumPerJob));
    // Appending one source's ranges together keeps them adjacent, which CombineCulledRanges needs
    // to know when to restart its count.
    for (int r = 0; r < count; ++r)
    {
        job.source[job.rangeCount] = source;
        job.range[job.rangeCount] = ranges[r];
        ++job.rangeCount;
    }
}
}

bool PassesNodeTest(const SceneCullingParameters& parameters, const SceneNode& node)
{
    // Masking keeps the shift below within range and needs kLayerCount to be a power of two.
    const int layer = node.layer & (kLayerCount - 1);
    return (parameters.cullingMask & (1u << layer)) != 0 && node.renderer != nullptr && node.removalPending == 0 &&
           PassesLODMask(parameters, node);
}

// The single-node form of the test in CullRange. The culling callback is not asked, so a node it
// would remove can still count as visible here.
bool IsSceneNodeVisible(const SceneCullingParameters& parameters, const SceneNode& node, const AABB& bounds)
{
    return PassesNodeTest(parameters, node) && PlaneBlocks(parameters.optimizedPlanes).Intersects(bounds) &&
           PassesLayerDistance(parameters, node.layer & (kLayerCount - 1), bounds);
}

void ScheduleSceneCulling(CullResults& results)
{
    auto* job = QUORL_NEW(CullingJobData, kMemTempJobAlloc);
    job->results = &results;
    for (int source = 0; source < kRendererSourceCount; ++source)
    {
        const int count = results.parameters.renderers[source].count;
        // Sized for the case that all nodes survive; after culling, just the first visibleCounts
        // entries hold valid indices.
        results.visibleIndices[source].resize_uninitialized(count);
        // A source without ranges is not visited by the combine, so its count must be zeroed here.
        results.visibleCounts[source] = 0;
        AddRanges(*job, source, count, kMinimumNodesPerCullingJob);
    }
    if (job->rangeCount == 0)
    {
        QUORL_DELETE(job, kMemTempJobAlloc);
        return;
    }
    RunForEach(results.sceneCullingFence, &CullRange, job, job->rangeCount, &CombineCulledRanges, JobSetHandle());
}

void ScheduleResultSplit(CullResults& results)
{
    auto* job = QUORL_NEW(ResultSplitJobData, kMemTempJobAlloc);
    job->results = &results;
    for (uint32_t type = 0; type < kRendererTypeCallbackCount; ++type)
        job->typesWithCallbacks |= RendererScene::GetRendererTypeCallbacks(type).GetCount() != 0 ? 1u << type : 0u;
    // The split is cut by the visible counts, which the culling's combine step writes.
    WaitForJobSet(results.sceneCullingFence);
    for (int source = 0; source < kRendererSourceCount; ++source)
        AddRanges(*job, source, results.visibleCounts[source], kMinimumNodesPerResultSplitJob);
    if (job->rangeCount == 0)
    {
        QUORL_DELETE(job, kMemTempJobAlloc);
        return;
    }
    RunForEach(results.resultSplitFence, &SplitRange, job, job->rangeCount, &CombineSplitRanges, JobSetHandle());
}

// A point is inside when -w <= x <= w, likewise for y and z, so w plus or minus a row gives
// inward-facing planes. For the identity matrix planes[0] is (1, 0, 0) with distance 1, keeping x
// >= -1, and planes[1] is (-1, 0, 0) with distance 1, keeping x <= 1. Index 5 is the upper z
// limit.
void ExtractCullingPlanes(const Matrix4x4f& cullingMatrix, Plane planes[kCullingPlaneCount])
{
    const Vector4f w = MatrixRow(cullingMatrix, 3);
    for (int axis = 0; axis < 3; ++axis)
    {
        planes[2 * axis] = NormalizedPlane(Add(w, MatrixRow(cullingMatrix, axis)));
        planes[2 * axis + 1] = NormalizedPlane(Subtract(w, MatrixRow(cullingMatrix, axis)));
    }
}
