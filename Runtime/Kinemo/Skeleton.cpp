/*
 * Builds, checks, copies and frees skeletons and their poses, and converts poses between local and
 * global space. The public conversions pair a shared walk over the nodes (all of them, a chain
 * downwards or a chain upwards) with a store policy that combines one element with its parent, so
 * the xform, affine and rotation-only versions share their traversal. The walks take parents from
 * ParentOf, which only returns lower indices, so they end at a root at the latest. Conversions
 * allocate nothing and write into poses the caller has already created.
 */
#include "Runtime/Kinemo/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <new>

namespace kinemo::skeleton
{
namespace
{
using math::float3;
using math::float4;
using math::float4x4;
using math::xform;

// Null stands for a zero count as well as for a failed allocation, so callers must look at the
// count before treating it as an error. The memory is raw.
template<class T>
T* AllocateArray(uint32_t count, memory::Allocator& allocator)
{
    return count == 0 ? nullptr : static_cast<T*>(allocator.Allocate(count * sizeof(T), alignof(T)));
}

template<class T>
void DeallocateLink(const OffsetPtr<T>& link, memory::Allocator& allocator)
{
    if (!link.IsNull())
        allocator.Deallocate(link.Get());
}

// The parent of node i; a parent that is not below its child counts as none, so no walk loops.
int32_t ParentOf(const Skeleton& skeleton, int32_t i)
{
    const int32_t parent = skeleton.m_Node[i].m_ParentId;
    // Node 0 is always a root, as no index is below it. A stored parent of 3 or 5 on node 3 also
    // gives -1.
    return parent >= 0 && parent < i ? parent : -1;
}

// How many nodes a conversion between these records may touch.
template<class... Poses>
uint32_t NodeCount(const Skeleton& skeleton, const Poses&... poses)
{
    // A missing array counts as zero elements and turns the conversion into a no-op. With 20 nodes
    // and poses of 18 and 20 elements, the first 18 nodes are converted.
    return std::min({skeleton.m_Node.IsNull() ? 0u : skeleton.m_NodeCount, (poses.m_X.IsNull() ? 0u : poses.m_Count)...});
}

xform ComposeXform(const xform& parent, const xform& local)
{
    return math::Compose(parent, local);
}

xform RelativeXform(const xform& parent, const xform& global)
{
    return math::Relative(parent, global);
}

// m × v for the 3×3 part of m (v's fourth lane ignored).
__m128 TransformVector(const float4x4& m, const float4& v)
{
    __m128 result = _mm_mul_ps(math::Load(m.m_Col[0]), _mm_set1_ps(v.x));
    result = _mm_add_ps(result, _mm_mul_ps(math::Load(m.m_Col[1]), _mm_set1_ps(v.y)));
    return _mm_add_ps(result, _mm_mul_ps(math::Load(m.m_Col[2]), _mm_set1_ps(v.z)));
}

// The parent turns and scales the local basis and offset, then adds its own translation. Under a
// parent at x = 4 with scale 2, local x = 3 becomes 4 + 2 × 3 = 10.
float4x4 ComposeAffine(const float4x4& parent, const float4x4& local)
{
    float4x4 global;
    for (int k = 0; k < 3; ++k)
        global.m_Col[k] = math::ToFloat4(TransformVector(parent, local.m_Col[k]));
    global.m_Col[3] = math::ToFloat4(_mm_add_ps(math::Load(parent.m_Col[3]), TransformVector(parent, local.m_Col[3])));
    return global;
}

// The inverse of m's 3×3 part (cofactors over the determinant) as the basis of a matrix; the
// identity when the part is singular.
float4x4 InverseBasis(const float4x4& m)
{
    const float4* c = m.m_Col;
    const float3 c0(c[0].x, c[0].y, c[0].z), c1(c[1].x, c[1].y, c[1].z), c2(c[2].x, c[2].y, c[2].z);
    // The rows of the inverse are the cross products of column pairs over the determinant.
    const float3 r0 = math::Cross(c1, c2), r1 = math::Cross(c2, c0), r2 = math::Cross(c0, c1);
    const float determinant = c0.x * r0.x + c0.y * r0.y + c0.z * r0.z;
    float4x4 inverse;
    // Returned still at its default, before the division. A uniform scale s has determinant s³, so
    // a scale of 0 stops here while 0.01 (about 1e-6) is inverted.
    if (std::fabs(determinant) < 1e-30f)
        return inverse;
    const float k = 1.0f / determinant;
    // The r vectors are rows but the matrix stores columns, so column 0 collects the x lanes of
    // all three.
    inverse.m_Col[0] = float4(r0.x * k, r1.x * k, r2.x * k, 0.0f);
    inverse.m_Col[1] = float4(r0.y * k, r1.y * k, r2.y * k, 0.0f);
    inverse.m_Col[2] = float4(r0.z * k, r1.z * k, r2.z * k, 0.0f);
    return inverse;
}

// Undoes ComposeAffine: takes off the parent's translation first, then applies the inverse basis.
// Global x = 10 under a parent at 4 with scale 2 gives (10 - 4) × 0.5 = 3. Under a singular parent
// the basis is kept and only the translation is subtracted.
float4x4 RelativeAffine(const float4x4& parent, const float4x4& global)
{
    const float4x4 inverse = InverseBasis(parent);
    float4x4 local;
    for (int k = 0; k < 3; ++k)
        local.m_Col[k] = math::ToFloat4(TransformVector(inverse, global.m_Col[k]));
    const float4 offset = math::ToFloat4(_mm_sub_ps(math::Load(global.m_Col[3]), math::Load(parent.m_Col[3])));
    local.m_Col[3] = math::ToFloat4(TransformVector(inverse, offset));
    return local;
}

// Conversions store through a policy store(out, parent, in): parent is null at a root. The whole
// transform policies copy a root as it is; the rotation-only ones touch nothing but q.
template<class Element, class Compose>
auto WholeElement(Compose compose)
{
    // The compose function returns by value before out is assigned, so out and in may be the same
    // element.
    return [compose](Element& out, const Element* parent, const Element& in) { out = parent == nullptr ? in : compose(*parent, in); };
}

// Translation and scale in out keep what they held. Normalising each product stops rounding errors
// from building up along a chain; a root's q is copied without it.
void ComposeRotation(xform& out, const xform* parent, const xform& local)
{
    out.q = parent == nullptr ? local.q : math::Normalize(math::Multiply(parent->q, local.q));
}

// The conjugate is the inverse of a unit quaternion. For other nonzero lengths it differs only by
// a factor, which Normalize removes.
void RelativeRotation(xform& out, const xform* parent, const xform& global)
{
    out.q = parent == nullptr ? global.q : math::Normalize(math::Multiply(math::Conjugate(parent->q), global.q));
}

// The chain from top down to node, parents first. Stops climbing at top or at a root.
template<class Element, class Store>
void ComputeGlobalChain(const Skeleton& skeleton, const Element* local, Element* global, int32_t node, int32_t top, const Store& store)
{
    const int32_t parent = ParentOf(skeleton, node);
    if (parent < 0)
    {
        store(global[node], nullptr, local[node]);
        return;
    }
    // The parent goes first because the store below reads global[parent]. For the chain 0, 2, 5, 7
    // with node 7 and top 2, nodes 2, 5 and 7 are stored in that order, and node 2 uses the
    // global[0] already present. Recursion is as deep as the chain is long.
    if (node != top)
        ComputeGlobalChain(skeleton, local, global, parent, top, store);
    store(global[node], &global[parent], local[node]);
}

// From node up to top (inclusive), each node made relative to its parent's global value.
template<class Element, class Store>
void ComputeLocalChain(const Skeleton& skeleton, const Element* global, Element* local, int32_t node, int32_t top, const Store& store)
{
    // Going upwards lets global and local be the same array: each node is converted while its
    // parent still holds its global value. The other direction would read parents that had already
    // become local.
    for (int32_t i = node;;)
    {
        const int32_t parent = ParentOf(skeleton, i);
        store(local[i], parent < 0 ? nullptr : &global[parent], global[i]);
        if (parent < 0 || i == top)
            return;
        i = parent;
    }
}

template<class Pose, class Store>
void ComputeGlobalAll(const Skeleton& skeleton, const Pose& local, Pose& global, const Store& store)
{
    const uint32_t count = NodeCount(skeleton, local, global);
    // Ascending order finishes each parent before its children. The same pose may be both local
    // and global, since element i is read as local only in its own turn.
    for (uint32_t i = 0; i < count; ++i)
    {
        const int32_t parent = ParentOf(skeleton, int32_t(i));
        store(global.m_X[i], parent < 0 ? nullptr : &global.m_X[parent], local.m_X[i]);
    }
}

template<class Pose>
bool IsChainInside(const Skeleton& skeleton, const Pose& first, const Pose& second, int32_t node)
{
    // Checking node is enough: its ancestors have lower indices, and top is only compared, not
    // used as an index. A node of -1, as from a failed FindSkeletonNodeIndex, makes the conversion
    // do nothing.
    return node >= 0 && uint32_t(node) < NodeCount(skeleton, first, second);
}

template<class Pose, class Element, class Create>
Pose* CreatePose(const Skeleton& skeleton, memory::Allocator& allocator, Create create)
{
    auto* pose = allocator.Construct<Pose>();
    const uint32_t count = skeleton.m_Node.IsNull() ? 0 : skeleton.m_NodeCount;
    if (pose == nullptr || count == 0)
        return pose;
    auto* elements = AllocateArray<Element>(count, allocator);
    if (elements == nullptr)
    {
        allocator.Deallocate(pose);
        return nullptr;
    }
    for (uint32_t i = 0; i < count; ++i)
        new (elements + i) Element(create());
    pose->m_X = elements;
    pose->m_Count = count;
    return pose;
}

template<class Pose>
void DestroyPose(Pose* pose, memory::Allocator& allocator)
{
    if (pose == nullptr)
        return;
    // The array goes first, because the link to it lives inside the pose.
    DeallocateLink(pose->m_X, allocator);
    allocator.Deallocate(pose);
}

template<class Pose, class Convert>
void WriteAtIndices(const SkeletonPose& source, Pose& destination, uint32_t count, const int32_t* indices, Convert convert)
{
    const uint32_t sources = source.m_X.IsNull() ? 0 : source.m_Count;
    const uint32_t destinations = destination.m_X.IsNull() ? 0 : destination.m_Count;
    // With count 3 and indices {4, -1, 0}, source 0 goes to element 4, source 1 is dropped and
    // source 2 goes to element 0. Elements not named keep their values, and for a repeated index
    // the last source wins.
    for (uint32_t i = 0; i < std::min(count, sources); ++i)
        if (indices[i] >= 0 && uint32_t(indices[i]) < destinations)
            destination.m_X[indices[i]] = convert(source.m_X[i]);
}
}

bool IsSkeletonConsistent(const Skeleton& skeleton)
{
    if (skeleton.m_NodeCount > 0 && (skeleton.m_Node.IsNull() || skeleton.m_ID.IsNull()))
        return false;
    if (skeleton.m_AxesCount > 0 && skeleton.m_AxesArray.IsNull())
        return false;
    for (uint32_t i = 0; i < skeleton.m_NodeCount; ++i)
    {
        const Node& node = skeleton.m_Node[i];
        // Node 0 must be the only root, so -1 on a later node fails. Node 3 may have parent 0, 1
        // or 2. The sign is tested before the cast, which would turn -1 into a huge index.
        const bool parentFits = i == 0 ? node.m_ParentId == -1 : node.m_ParentId >= 0 && uint32_t(node.m_ParentId) < i;
        const bool axesFit = node.m_AxesId == -1 || (node.m_AxesId >= 0 && uint32_t(node.m_AxesId) < skeleton.m_AxesCount);
        if (!parentFits || !axesFit)
            return false;
    }
    return true;
}

Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator)
{
    auto* skeleton = allocator.Construct<Skeleton>();
    if (skeleton == nullptr)
        return nullptr;
    Node* nodes = AllocateArray<Node>(nodeCount, allocator);
    uint32_t* ids = AllocateArray<uint32_t>(nodeCount, allocator);
    Axes* axes = AllocateArray<Axes>(axesCount, allocator);
    // The links are set before the check, so that DestroySkeleton can free whichever arrays were
    // obtained and skip the null ones.
    skeleton->m_Node = nodes;
    skeleton->m_ID = ids;
    skeleton->m_AxesArray = axes;
    if ((nodeCount > 0 && (nodes == nullptr || ids == nullptr)) || (axesCount > 0 && axes == nullptr))
    {
        DestroySkeleton(skeleton, allocator);
        return nullptr;
    }
    // A new skeleton of more than one node does not pass IsSkeletonConsistent until the caller
    // gives nodes 1 and up their parents.
    skeleton->m_NodeCount = nodeCount;
    skeleton->m_AxesCount = axesCount;
    // Every byte 0xFF: no parent, no joint frame.
    std::fill_n(nodes, nodeCount, Node{-1, -1});
    std::fill_n(ids, nodeCount, 0u);
    std::uninitialized_fill_n(axes, axesCount, Axes());
    return skeleton;
}

void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator)
{
    if (skeleton == nullptr)
        return;
    DeallocateLink(skeleton->m_AxesArray, allocator);
    DeallocateLink(skeleton->m_ID, allocator);
    DeallocateLink(skeleton->m_Node, allocator);
    allocator.Deallocate(skeleton);
}

void CopySkeleton(const Skeleton& source, Skeleton& destination)
{
    // Only as much as the destination has room for.
    const uint32_t nodes = std::min(source.m_NodeCount, destination.m_NodeCount);
    const uint32_t axes = std::min(source.m_AxesCount, destination.m_AxesCount);
    // The destination's counts shrink to what is copied: 10 source nodes into room for 6 leave a
    // count of 6. A later copy sees only that smaller room, even if the arrays are longer.
    destination.m_NodeCount = nodes;
    destination.m_AxesCount = axes;
    std::copy_n(source.m_Node.Get(), nodes, destination.m_Node.Get());
    std::copy_n(source.m_ID.Get(), nodes, destination.m_ID.Get());
    std::copy_n(source.m_AxesArray.Get(), axes, destination.m_AxesArray.Get());
}

int32_t FindSkeletonNodeIndex(const Skeleton& skeleton, uint32_t id)
{
    const uint32_t count = skeleton.m_ID.IsNull() ? 0 : skeleton.m_NodeCount;
    for (uint32_t i = 0; i < count; ++i)
        if (skeleton.m_ID[i] == id)
            return int32_t(i);
    return -1;
}

// Searches b once per node of a, so the cost grows with the product of both counts. out needs an
// entry for each node of a.
void MapSkeletonNodes(int32_t* out, const Skeleton& a, const Skeleton& b)
{
    const uint32_t count = a.m_ID.IsNull() ? 0 : a.m_NodeCount;
    for (uint32_t i = 0; i < count; ++i)
        out[i] = FindSkeletonNodeIndex(b, a.m_ID[i]);
}

void InvertNodeMap(int32_t* out, const int32_t* map, const Skeleton& a, const Skeleton& b)
{
    // Nodes of b that nothing maps to keep this -1. With map {2, -1, 2} and three nodes in b, out
    // becomes {-1, -1, 2}, as node 2 of a overwrites the entry of node 0.
    std::fill_n(out, b.m_NodeCount, -1);
    for (uint32_t i = 0; i < a.m_NodeCount; ++i)
        if (map[i] >= 0 && uint32_t(map[i]) < b.m_NodeCount)
            out[map[i]] = int32_t(i);
}

SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return CreatePose<SkeletonPose, xform>(skeleton, allocator, [] { return xform(); });
}

AffinePose* CreateAffinePose(const Skeleton& skeleton, memory::Allocator& allocator)
{
    return CreatePose<AffinePose, float4x4>(skeleton, allocator, [] { return float4x4(); });
}

void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator)
{
    DestroyPose(pose, allocator);
}

void DestroyAffinePose(AffinePose* pose, memory::Allocator& allocator)
{
    DestroyPose(pose, allocator);
}

float4x4 XformToAffine(const xform& x)
{
    float4x4 m;
    math::RotationScaleColumns(x.q, x.s, m.m_Col);
    m.m_Col[3] = math::ToFloat4(math::Load(x.t));
    return m;
}

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination)
{
    const uint32_t count = std::min(source.m_X.IsNull() ? 0u : source.m_Count, destination.m_X.IsNull() ? 0u : destination.m_Count);
    std::copy_n(source.m_X.Get(), count, destination.m_X.Get());
}

void SkeletonPoseToAffine(const SkeletonPose& source, AffinePose& destination)
{
    const uint32_t count = std::min(source.m_X.IsNull() ? 0u : source.m_Count, destination.m_X.IsNull() ? 0u : destination.m_Count);
    for (uint32_t i = 0; i < count; ++i)
        destination.m_X[i] = XformToAffine(source.m_X[i]);
}

void SkeletonPoseCopyToIndices(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* indices)
{
    WriteAtIndices(source, destination, count, indices, [](const xform& x) { return x; });
}

void SkeletonPoseToAffineAtIndices(const SkeletonPose& source, AffinePose& destination, uint32_t count, const int32_t* indices)
{
    WriteAtIndices(source, destination, count, indices, &XformToAffine);
}

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    ComputeGlobalAll(skeleton, local, global, WholeElement<xform>(&ComposeXform));
}

void AffinePoseComputeGlobal(const Skeleton& skeleton, const AffinePose& local, AffinePose& global)
{
    ComputeGlobalAll(skeleton, local, global, WholeElement<float4x4>(&ComposeAffine));
}

void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node, int32_t top)
{
    if (IsChainInside(skeleton, local, global, node))
        ComputeGlobalChain(skeleton, local.m_X.Get(), global.m_X.Get(), node, top, WholeElement<xform>(&ComposeXform));
}

void AffinePoseComputeGlobalChain(const Skeleton& skeleton, const AffinePose& local, AffinePose& global, int32_t node, int32_t top)
{
    if (IsChainInside(skeleton, local, global, node))
        ComputeGlobalChain(skeleton, local.m_X.Get(), global.m_X.Get(), node, top, WholeElement<float4x4>(&ComposeAffine));
}

void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node, int32_t top)
{
    if (IsChainInside(skeleton, global, local, node))
        ComputeLocalChain(skeleton, global.m_X.Get(), local.m_X.Get(), node, top, WholeElement<xform>(&RelativeXform));
}

void AffinePoseComputeLocalChain(const Skeleton& skeleton, const AffinePose& global, AffinePose& local, int32_t node, int32_t top)
{
    if (IsChainInside(skeleton, global, local, node))
        ComputeLocalChain(skeleton, global.m_X.Get(), local.m_X.Get(), node, top, WholeElement<float4x4>(&RelativeAffine));
}

void SkeletonPoseComputeGlobalQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node, int32_t top)
{
    // Translations and scales in global are left as they were, so this call alone makes only q
    // valid along the chain.
    if (IsChainInside(skeleton, local, global, node))
        ComputeGlobalChain(skeleton, local.m_X.Get(), global.m_X.Get(), node, top, &ComposeRotation);
}

void SkeletonPoseComputeLocalQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node, int32_t top)
{
    if (IsChainInside(skeleton, global, local, node))
        ComputeLocalChain(skeleton, global.m_X.Get(), local.m_X.Get(), node, top, &RelativeRotation);
}
}
