#pragma once
#include <cstdint>

#include "Runtime/Kinemo/KinemoMath.h"
#include "Runtime/Core/Transfer/TransferVisitorRoles.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Blob/KinemoAllocatorInterface.h"
#include "Runtime/Serialize/Blob/OffsetPtr.h"

// A character's hierarchy (nodes with parent links, node IDs and joint frames) and its transforms
// as poses over it: one xform per node, or one affine matrix per node. Poses convert between local
// space (each node relative to its parent) and global space (relative to the skeleton root), for
// the whole skeleton or one chain of nodes.
namespace kinemo::skeleton
{
// A node's parent and joint frame indices; -1 for none.
struct Node
{
    int32_t m_ParentId = -1;
    int32_t m_AxesId = -1;

    static constexpr size_t kStoredSize = 8;
    static const char* GetTypeString() { return "Node"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_ParentId, "m_ParentId");
        transfer.Transfer(m_AxesId, "m_AxesId");
    }
};

struct alignas(16) Limit
{
    math::float3 m_Min = math::float3(1.0f, 1.0f, 1.0f);
    math::float3 m_Max = math::float3(-1.0f, -1.0f, -1.0f);

    static constexpr size_t kStoredSize = 24;
    static const char* GetTypeString() { return "Limit"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_Min, "m_Min");
        transfer.Transfer(m_Max, "m_Max");
    }
};

// A joint frame. The default limits (minimum positive, maximum negative) pass angles through unscaled.
struct alignas(16) Axes
{
    math::float4 m_PreQ = math::IdentityQuaternion();
    math::float4 m_PostQ = math::IdentityQuaternion();
    math::float3 m_Sgn = math::float3(1.0f, 1.0f, 1.0f);
    Limit m_Limit;
    float m_Length = 1.0f;
    uint32_t m_Type = 3;

    static constexpr size_t kStoredSize = 76;
    static const char* GetTypeString() { return "Axes"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.Transfer(m_PreQ, "m_PreQ");
        transfer.Transfer(m_PostQ, "m_PostQ");
        transfer.Transfer(m_Sgn, "m_Sgn");
        transfer.Transfer(m_Limit, "m_Limit");
        transfer.Transfer(m_Length, "m_Length");
        transfer.Transfer(m_Type, "m_Type");
    }
};

// Node 0 is the root and every other node's parent has a lower index; m_Node and m_ID share the
// node count, which the stream holds once before each of them.
struct Skeleton
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<Node> m_Node;
    OffsetPtr<uint32_t> m_ID;
    uint32_t m_AxesCount = 0;
    OffsetPtr<Axes> m_AxesArray;

    static const char* GetTypeString() { return "Skeleton"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        // Read apart, the two stored counts may disagree: the skeleton keeps the nodes both
        // arrays hold.
        uint32_t nodeCount = m_NodeCount, idCount = m_NodeCount;
        TransferBlobArray(transfer, nodeCount, m_Node, "m_Node");
        TransferBlobArray(transfer, idCount, m_ID, "m_ID");
        if constexpr (kTransferReads<TransferVisitor>)
            m_NodeCount = nodeCount < idCount ? nodeCount : idCount;
        TransferBlobArray(transfer, m_AxesCount, m_AxesArray, "m_AxesArray");
    }
};

struct SkeletonPose
{
    uint32_t m_Count = 0;
    OffsetPtr<math::xform> m_X;

    static const char* GetTypeString() { return "SkeletonPose"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_Count, m_X, "m_X");
    }
};

struct AffinePose
{
    uint32_t m_Count = 0;
    OffsetPtr<math::float4x4> m_X;
};

// Whether parents and joint frames are what the conversions rely on: node 0 a root, every other
// parent below its child (so no chain loops), axes ids -1 or in range, arrays present for their
// counts. Stored skeletons are checked with it before use.
bool IsSkeletonConsistent(const Skeleton& skeleton);

// Nodes start with no parent and no joint frame, IDs 0, axes at their defaults; null when no
// memory is left.
Skeleton* CreateSkeleton(uint32_t nodeCount, uint32_t axesCount, memory::Allocator& allocator);
void DestroySkeleton(Skeleton* skeleton, memory::Allocator& allocator);
// The destination must hold as many nodes and axes as the source.
void CopySkeleton(const Skeleton& source, Skeleton& destination);
int32_t FindSkeletonNodeIndex(const Skeleton& skeleton, uint32_t id);
// out[i] = the node of b with a's node i's ID, or -1.
void MapSkeletonNodes(int32_t* out, const Skeleton& a, const Skeleton& b);
// out[j] = the node of a mapped onto node j of b (the last such), or -1.
void InvertNodeMap(int32_t* out, const int32_t* map, const Skeleton& a, const Skeleton& b);

// Identity transforms, one per node (no array for a skeleton without nodes); null when no memory
// is left.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, memory::Allocator& allocator);
AffinePose* CreateAffinePose(const Skeleton& skeleton, memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, memory::Allocator& allocator);
void DestroyAffinePose(AffinePose* pose, memory::Allocator& allocator);

void SkeletonPoseCopy(const SkeletonPose& source, SkeletonPose& destination);
void SkeletonPoseToAffine(const SkeletonPose& source, AffinePose& destination);
// destination[indices[i]] = source[i] for i < count.
void SkeletonPoseCopyToIndices(const SkeletonPose& source, SkeletonPose& destination, uint32_t count, const int32_t* indices);
void SkeletonPoseToAffineAtIndices(const SkeletonPose& source, AffinePose& destination, uint32_t count, const int32_t* indices);
math::float4x4 XformToAffine(const math::xform& x);

void SkeletonPoseComputeGlobal(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
void AffinePoseComputeGlobal(const Skeleton& skeleton, const AffinePose& local, AffinePose& global);
// The chain from top down to node: top's parent must already be global. A top that is no
// ancestor of node runs the chain up to the root.
void SkeletonPoseComputeGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node, int32_t top);
void AffinePoseComputeGlobalChain(const Skeleton& skeleton, const AffinePose& local, AffinePose& global, int32_t node, int32_t top);
// From node up to top (inclusive), each node made local to its parent.
void SkeletonPoseComputeLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node, int32_t top);
void AffinePoseComputeLocalChain(const Skeleton& skeleton, const AffinePose& global, AffinePose& local, int32_t node, int32_t top);
// Rotations only, each product normalised.
void SkeletonPoseComputeGlobalQ(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, int32_t node, int32_t top);
void SkeletonPoseComputeLocalQ(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, int32_t node, int32_t top);
}
