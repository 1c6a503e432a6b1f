/*
 * Lays out blend trees as records that a transfer visitor reads or writes through TransferFields.
 * BlendTreeConstant owns the node list. In a node, m_ClipID decides between leaf and inner node,
 * and m_BlendType decides which of the three data records gives the children their weights.
 * Evaluation passes through the list once from the front, so node 0 is the root and a child has to
 * stand later in the list than its parent. Reading also fills in absent data records and moves
 * thresholds from the version 1 layout to their present place.
 */
#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Vector2f.h"
#include "Runtime/Serialize/Blob/BlobArrays.h"
#include "Runtime/Serialize/Transfer/TransferTypeTraits.h"

// The blend trees of a controller constant: a flat list of nodes per tree, each node naming its
// children by their positions in that list. Leaves play a clip of the controller's clip list.
namespace kinemo
{
// How a node blends its children (BlendTreeNodeConstant::m_BlendType).
enum BlendTreeType : uint32_t
{
    // These numbers are stored in m_BlendType, so renumbering them would change the meaning of
    // existing data.
    kBlendTreeSimple1D = 0,
    // Shares the weight between the nearest direction on either side of the parameter point and
    // the centre.
    kBlendTreeSimpleDirectional2D = 1,
    // Compares children pairwise by angle and distance from the origin.
    kBlendTreeFreeformDirectional2D = 2,
    // Compares children pairwise by plain x and y offsets.
    kBlendTreeFreeformCartesian2D = 3,
    // Uses one parameter per child and ignores the node's own two parameter IDs.
    kBlendTreeDirect = 4,
};

// Gives a null link a default record from the allocator (when there is one).
template<class T>
void ConstructIfNull(OffsetPtr<T>& link, memory::Allocator* allocator)
{
    // A read without an allocator leaves the link null, which is why evaluation tests these links
    // before following them.
    if (link.IsNull() && allocator != nullptr)
        link.Set(allocator->template Construct<T>());
}

// A node plays no clip.
constexpr uint32_t kNoClip = 0xFFFFFFFF;
// A node has no driving parameter.
constexpr uint32_t kNoBlendEvent = 0xFFFFFFFF;

struct Blend1dDataConstant
{
    uint32_t m_ChildThresholdCount = 0;
    OffsetPtr<float> m_ChildThresholdArray;

    static const char* GetTypeString() { return "Blend1dDataConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_ChildThresholdCount, m_ChildThresholdArray, "m_ChildThresholdArray");
    }
};

// Lists the children that can lower one child's weight. Entries are positions among the parent's
// children, not positions in the tree's node list.
struct MotionNeighborList
{
    uint32_t m_NeighborCount = 0;
    OffsetPtr<uint32_t> m_NeighborArray;

    static const char* GetTypeString() { return "MotionNeighborList"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_NeighborCount, m_NeighborArray, "m_NeighborArray");
    }
};

// With n positions, the freeform kinds need n magnitudes and n * n entries in both pair arrays.
// The entry for child i against child j is at i + n * j, so with three children the pair i = 1, j
// = 2 is at 7. The simple directional kind needs the positions alone.
struct Blend2dDataConstant
{
    uint32_t m_ChildPositionCount = 0;
    OffsetPtr<Vector2f> m_ChildPositionArray;
    uint32_t m_ChildMagnitudeCount = 0;
    OffsetPtr<float> m_ChildMagnitudeArray;
    // For the directional kind x is an angle and y belongs to the magnitude difference. For the
    // Cartesian kind it is a plain offset between two children.
    uint32_t m_ChildPairVectorCount = 0;
    OffsetPtr<Vector2f> m_ChildPairVectorArray;
    uint32_t m_ChildPairAvgMagInvCount = 0;
    OffsetPtr<float> m_ChildPairAvgMagInvArray;
    uint32_t m_ChildNeighborListCount = 0;
    OffsetPtr<MotionNeighborList> m_ChildNeighborListArray;

    static const char* GetTypeString() { return "Blend2dDataConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_ChildPositionCount, m_ChildPositionArray, "m_ChildPositionArray");
        TransferBlobArray(transfer, m_ChildMagnitudeCount, m_ChildMagnitudeArray, "m_ChildMagnitudeArray");
        TransferBlobArray(transfer, m_ChildPairVectorCount, m_ChildPairVectorArray, "m_ChildPairVectorArray");
        TransferBlobArray(transfer, m_ChildPairAvgMagInvCount, m_ChildPairAvgMagInvArray, "m_ChildPairAvgMagInvArray");
        TransferBlobArray(transfer, m_ChildNeighborListCount, m_ChildNeighborListArray, "m_ChildNeighborListArray");
    }
};

// The IDs run parallel to the node's children: the ID at k drives child k, and kNoBlendEvent
// leaves that child at 0.
struct BlendDirectDataConstant
{
    uint32_t m_ChildBlendEventIDCount = 0;
    OffsetPtr<uint32_t> m_ChildBlendEventIDArray;
    bool m_NormalizedBlendValues = false;

    static const char* GetTypeString() { return "BlendDirectDataConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_ChildBlendEventIDCount, m_ChildBlendEventIDArray, "m_ChildBlendEventIDArray");
        transfer.Transfer(m_NormalizedBlendValues, "m_NormalizedBlendValues");
        transfer.Align();
    }
};

// A node with a clip is evaluated as a leaf even if it also lists children.
struct BlendTreeNodeConstant
{
    // TransferFields branches on the stored version, so a change of layout needs a new number and
    // a branch for the older data.
    static constexpr int16_t kVersion = 2;

    uint32_t m_BlendType = kBlendTreeSimple1D;
    uint32_t m_BlendEventID = kNoBlendEvent;
    // The 1D kind never reads this, so it may stay kNoBlendEvent there. A 2D node without it gives
    // its children no weight.
    uint32_t m_BlendEventYID = kNoBlendEvent;
    uint32_t m_ChildCount = 0;
    OffsetPtr<uint32_t> m_ChildIndices;
    OffsetPtr<Blend1dDataConstant> m_Blend1dData;
    OffsetPtr<Blend2dDataConstant> m_Blend2dData;
    OffsetPtr<BlendDirectDataConstant> m_BlendDirectData;
    uint32_t m_ClipID = kNoClip;
    // A factor on the clip's length, not a length itself: a clip of length 2 with factor 0.5
    // counts as 1.
    float m_Duration = 0.0f;
    float m_CycleOffset = 0.0f;
    bool m_Mirror = false;

    static const char* GetTypeString() { return "BlendTreeNodeConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        transfer.SetVersion(kVersion);
        transfer.Transfer(m_BlendType, "m_BlendType");
        transfer.Transfer(m_BlendEventID, "m_BlendEventID");
        transfer.Transfer(m_BlendEventYID, "m_BlendEventYID");
        TransferBlobArray(transfer, m_ChildCount, m_ChildIndices, "m_ChildIndices");
        transfer.Transfer(m_Blend1dData, "m_Blend1dData");
        transfer.Transfer(m_Blend2dData, "m_Blend2dData");
        transfer.Transfer(m_BlendDirectData, "m_BlendDirectData");
        transfer.Transfer(m_ClipID, "m_ClipID");
        transfer.Transfer(m_Duration, "m_Duration");
        transfer.Transfer(m_CycleOffset, "m_CycleOffset");
        transfer.Transfer(m_Mirror, "m_Mirror");
        transfer.Align();
        // Only reading changes the links. The records must exist before the version 1 branch,
        // which stores the old thresholds through m_Blend1dData.
        if constexpr (kTransferReads<TransferVisitor>)
        {
            // Data of another layout may lack the records; every read node has all three.
            ConstructIfNull(m_Blend1dData, transfer.GetAllocator());
            ConstructIfNull(m_Blend2dData, transfer.GetAllocator());
            ConstructIfNull(m_BlendDirectData, transfer.GetAllocator());
            // The thresholds lived on the node before the data records existed.
            if (transfer.IsVersionAtMost(1) && !m_Blend1dData.IsNull())
                TransferBlobArray(transfer, m_Blend1dData->m_ChildThresholdCount, m_Blend1dData->m_ChildThresholdArray,
                                  "m_ChildThresholdArray");
        }
    }
};

// The root is entry 0 and starts with weight 1. Evaluation follows the entries directly, so none
// of them may be null.
struct BlendTreeConstant
{
    uint32_t m_NodeCount = 0;
    OffsetPtr<OffsetPtr<BlendTreeNodeConstant>> m_NodeArray;

    static const char* GetTypeString() { return "BlendTreeConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_NodeCount, m_NodeArray, "m_NodeArray");
    }
};

// Only in data stored before StateConstant version 3: per motion set, the clip IDs its leaves used
// and where they start in the clip list.
struct LeafInfoConstant
{
    uint32_t m_IDCount = 0;
    OffsetPtr<uint32_t> m_IDArray;
    uint32_t m_IndexOffset = 0;

    static const char* GetTypeString() { return "LeafInfoConstant"; }
    template<class TransferVisitor>
    void TransferFields(TransferVisitor& transfer)
    {
        TransferBlobArray(transfer, m_IDCount, m_IDArray, "m_IDArray");
        transfer.Transfer(m_IndexOffset, "m_IndexOffset");
    }
};
}
