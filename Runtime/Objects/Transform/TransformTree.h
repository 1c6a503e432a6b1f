#pragma once
#include <cstdint>

#include "Runtime/Core/Math/Quaternionf.h"
#include "Runtime/Core/Math/Vector3f.h"

class Transform;

// One entry's local values as three 16-byte vectors; the fourth lane of position and scale is unused.
struct alignas(16) TransformLocalRecord
{
    Vector3f position;
    float unusedPositionLane = 0.0f;
    Quaternionf rotation;
    Vector3f scale{1.0f, 1.0f, 1.0f};
    float unusedScaleLane = 0.0f;
};

// The bits announced with "OnTransformChanged".
enum TransformChangeBits : uint32_t
{
    kTransformPositionChanged = 0x01,
    kTransformRotationChanged = 0x02,
    kTransformScaleChanged = 0x08,
    kTransformChangedThroughParent = 0x10,
    kTransformAnimated = 0x20,
    kTransformParentChanged = 0x40,
    kTransformChangedByEngine = 0x80,
    kTransformChildrenChanged = 0x100,
    // The physics step wrote the bodies' poses back, or the frame shows an interpolated pose: the
    // physics world already is where the change puts the transform.
    kTransformWrittenByPhysicsStep = 0x200,
    kTransformInterpolatedByPhysics = 0x400,
};

// Local scale kinds as stored per entry; the mirrored bit combines by exclusive or along a chain.
enum TransformScaleKindBits : int32_t
{
    kTransformScaleNone = 0,
    kTransformScaleUniform = 1,
    kTransformScaleNonUniform = 2,
    kTransformScaleMirrored = 4,
};

// The local values of one whole transform hierarchy in flat arrays, depth-first pre-order: entry 0
// is the root and every subtree is the contiguous range [i, i + subtreeSize[i]). One allocation
// holds the header and every array. Main thread only.
struct TransformTree
{
    uint32_t count;
    uint32_t capacity;
    TransformLocalRecord* locals;
    int32_t* parents;
    int32_t* subtreeSizes;
    uint32_t* interestBits;
    // Entries whose transforms have watchers (TransformWatcher), which a change queues.
    uint32_t* watchBits;
    Transform** transforms;
    uint8_t* pendingChanges;
    int32_t* scaleKinds;
    // Who besides an entry's own watchers may hear a change of it, in one word that a write compares
    // once: how many entries are watched (the low half), how many listen (above it) and, in the top
    // bit, whether an entry may have pending bits. A store where only the changed entry is watched
    // or listens answers for its whole subtree without looking at the bits. The pending bit is clear
    // while no entry has pending bits: recording bits sets it and clearing those of the whole store
    // clears it, so a dispatch in a store that has none leaves the bits alone.
    uint64_t audience;
    static constexpr uint64_t kOneWatchedEntry = 1;
    static constexpr uint64_t kOneInterestedEntry = 1ull << 32;
    static constexpr uint64_t kMayHavePendingChanges = 1ull << 63;

    uint32_t WatchedEntries() const { return static_cast<uint32_t>(audience); }
    uint32_t InterestedEntries() const { return static_cast<uint32_t>((audience & ~kMayHavePendingChanges) >> 32); }
    bool MayHavePendingChanges() const { return (audience & kMayHavePendingChanges) != 0; }

    static TransformTree* Create(uint32_t count, uint32_t capacity);
    static void Destroy(TransformTree* tree);
    // Clears the pending bits of the entries in use and the interest and watch bits of dropped
    // entries (so the bits past the end are always clear).
    void Resize(uint32_t newCount);

    bool HasInterest(uint32_t index) const { return (interestBits[index >> 5] >> (index & 31)) & 1u; }
    void SetInterest(uint32_t index, bool interested);
    bool IsWatched(uint32_t index) const { return (watchBits[index >> 5] >> (index & 31)) & 1u; }
    void SetWatched(uint32_t index, bool watched);

    void RecordPendingChanges(uint32_t index, uint32_t bits)
    {
        pendingChanges[index] |= static_cast<uint8_t>(bits);
        audience |= static_cast<uint64_t>(bits != 0) << 63;
    }
    // Clears the pending bits of the entry's subtree.
    void ClearPendingChanges(uint32_t index)
    {
        if (MayHavePendingChanges())
            ClearRecordedPendingChanges(index);
    }
    void ClearRecordedPendingChanges(uint32_t index);

    void SetLocalValues(uint32_t index, const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void ComputeScaleKind(uint32_t index);
    int32_t GetCombinedScaleKind(uint32_t index) const;

    // Announces a change of the entry and its whole subtree now: queues the watchers, sends the
    // message to the interested game objects, then applies the watchers whose change must not wait.
    void DispatchChange(uint32_t index, uint32_t bits);
    // Whether an entry below the entry listens for changes.
    bool HasInterestBelow(uint32_t index) const
    {
        return InterestedEntries() > (HasInterest(index) ? 1u : 0u) &&
               HasInterestInRange(index + 1, index + static_cast<uint32_t>(subtreeSizes[index]));
    }
    // Whether an entry in [begin, end) listens for changes.
    bool HasInterestInRange(uint32_t begin, uint32_t end) const;
    // Whether an entry below the entry is watched.
    bool HasWatchersBelow(uint32_t index) const { return WatchedEntries() > (IsWatched(index) ? 1u : 0u); }
    // Whether only the entry's own watchers can hear a change of it: nothing in the store listens,
    // no entry below it is watched and no bits wait to go out with it. Told whether the entry is
    // watched, which its transform knows without the bit's lookup.
    bool IsHeardOnlyByOwnWatchers(bool entryWatched) const
    {
        return audience <= (entryWatched ? kOneWatchedEntry : 0u);
    }
};

// Counts every creation, destruction or reshaping of any store: a walk that sent messages and
// finds the count changed must not trust the store or index it held.
uint64_t GetTransformTreeGeneration();

// Whether the last DispatchChange computed its bits in a stack array rather than a temporary block.
bool LastTransformDispatchUsedStackScratch();

int32_t ComputeScaleKindOf(const Vector3f& scale);

// Store maintenance; transforms refer to their entries through (tree, index).
namespace TransformTreeOps
{
// Builds the whole hierarchy of the transform again from its root, then frees the stores that the
// hierarchy no longer uses.
void Rebuild(Transform& transform);
// Writes every entry's values back to its transform's serialized fields, unlinks and frees.
void Release(TransformTree* tree);
void DetachSubtree(Transform& transform);
void AttachRoot(Transform& root, Transform& newParent);
void MoveSubtree(Transform& transform, Transform& newParent);
// Removes the transform's subtree from its store.
void RemoveSubtree(Transform& transform);
// target was created with count = capacity = count and its transforms filled with the clones.
void CopySubtreeForClone(const TransformTree& source, uint32_t first, uint32_t count, TransformTree& target);
void DispatchPending(Transform& transform);
}
