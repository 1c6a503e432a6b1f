/*
 * Manages the memory and bookkeeping of a hierarchy store that lives in one block. Create lays out
 * the header and arrays, then lets Resize set the count; from then on interest and watch bits must
 * change through their setters, because the same call adjusts the counts packed into the audience
 * word. Scale kinds are cached per entry when local values are set and combined up the parent
 * chain on request. Resizing and destroying advance a shared generation number, so a caller that
 * kept a store or index can notice that it may be stale.
 */
#include "Runtime/Objects/Transform/TransformTree.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <new>

#include "Runtime/Core/Allocator/MemoryManager.h"

namespace
{
uint64_t s_Generation = 0;

// Keeps the count the number of set bits, counted in units of one.
void SetEntryBit(uint32_t* words, uint64_t& count, uint64_t one, uint32_t index, bool on)
{
    // The upper bits of the index pick the word and the low five the bit: entry 37 is bit 5 of
    // word 1.
    const uint32_t bit = 1u << (index & 31);
    uint32_t& word = words[index >> 5];
    // Leaving early when the bit already has the wanted value keeps repeated calls from counting
    // an entry twice or taking the count below zero.
    if (((word & bit) != 0) == on)
        return;
    word ^= bit;
    if (on)
        count += one;
    else
        count -= one;
}

size_t BitWords(uint32_t capacity)
{
    // Rounds up, so 33 entries take two words and 0 entries take none.
    return (capacity + 31) / 32;
}

size_t AlignUp(size_t value, size_t alignment)
{
    // The alignment must be a power of two for the mask to work: 52 aligned to 16 is (52 + 15) &
    // ~15 = 64.
    return (value + alignment - 1) & ~(alignment - 1);
}

// Byte offsets of the arrays behind the header, in allocation order.
struct TreeLayout
{
    size_t locals, parents, subtreeSizes, interestBits, watchBits, transforms, pendingChanges, scaleKinds, total;

    explicit TreeLayout(uint32_t capacity)
    {
        locals = AlignUp(sizeof(TransformTree), 16);
        parents = locals + sizeof(TransformLocalRecord) * capacity;
        subtreeSizes = parents + sizeof(int32_t) * capacity;
        interestBits = subtreeSizes + sizeof(int32_t) * capacity;
        watchBits = interestBits + sizeof(uint32_t) * BitWords(capacity);
        transforms = AlignUp(watchBits + sizeof(uint32_t) * BitWords(capacity), alignof(Transform*));
        pendingChanges = transforms + sizeof(Transform*) * capacity;
        // The pending bits take one byte per entry, so their end may be misaligned for integers: a
        // capacity of 5 needs three bytes of padding here.
        scaleKinds = AlignUp(pendingChanges + capacity, alignof(int32_t));
        total = scaleKinds + sizeof(int32_t) * capacity;
    }
};
}

uint64_t GetTransformTreeGeneration()
{
    return s_Generation;
}

TransformTree* TransformTree::Create(uint32_t count, uint32_t capacity)
{
    const TreeLayout layout(capacity);
    auto* bytes = static_cast<uint8_t*>(AllocateMemory(layout.total, 16, kMemDefault, 0, __FILE__, __LINE__));
    auto* tree = new (bytes) TransformTree();
    // Resize compares with the old count, so this must be 0 before the call below; otherwise it
    // would try to drop entries that never existed.
    tree->count = 0;
    tree->capacity = capacity;
    tree->locals = new (bytes + layout.locals) TransformLocalRecord[capacity];
    tree->parents = reinterpret_cast<int32_t*>(bytes + layout.parents);
    tree->subtreeSizes = reinterpret_cast<int32_t*>(bytes + layout.subtreeSizes);
    tree->interestBits = reinterpret_cast<uint32_t*>(bytes + layout.interestBits);
    tree->watchBits = reinterpret_cast<uint32_t*>(bytes + layout.watchBits);
    tree->transforms = reinterpret_cast<Transform**>(bytes + layout.transforms);
    tree->pendingChanges = bytes + layout.pendingChanges;
    tree->scaleKinds = reinterpret_cast<int32_t*>(bytes + layout.scaleKinds);
    tree->audience = 0;
    std::memset(tree->interestBits, 0, sizeof(uint32_t) * BitWords(capacity));
    std::memset(tree->watchBits, 0, sizeof(uint32_t) * BitWords(capacity));
    // Parents, subtree sizes, transforms and scale kinds are still uninitialized at this point, so
    // the creator must fill them for the entries in use.
    tree->Resize(count);
    return tree;
}

// Accepts null. The transforms' links are left as they are, so they must be pointed elsewhere or
// cleared first.
void TransformTree::Destroy(TransformTree* tree)
{
    if (tree == nullptr)
        return;
    ++s_Generation;
    FreeMemory(tree, kMemDefault);
}

void TransformTree::Resize(uint32_t newCount)
{
    ++s_Generation;
    // Nothing is reallocated here, so newCount must not exceed the capacity.
    std::memset(pendingChanges, 0, newCount);
    audience &= ~kMayHavePendingChanges;
    // Going through the setters also takes dropped entries out of the audience counts. Shrinking
    // from 5 to 3 visits entries 3 and 4; growing visits none.
    for (uint32_t index = newCount; index < count; ++index)
    {
        SetInterest(index, false);
        SetWatched(index, false);
    }
    count = newCount;
}

void TransformTree::ClearRecordedPendingChanges(uint32_t index)
{
    std::memset(pendingChanges + index, 0, static_cast<uint32_t>(subtreeSizes[index]));
    // Entry 0's subtree is the whole store.
    audience = (audience & ~kMayHavePendingChanges) | (index != 0 ? kMayHavePendingChanges : 0);
}

void TransformTree::SetInterest(uint32_t index, bool interested)
{
    SetEntryBit(interestBits, audience, kOneInterestedEntry, index, interested);
}

void TransformTree::SetWatched(uint32_t index, bool watched)
{
    SetEntryBit(watchBits, audience, kOneWatchedEntry, index, watched);
}

void TransformTree::SetLocalValues(uint32_t index, const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale)
{
    locals[index].position = position;
    locals[index].rotation = rotation;
    locals[index].scale = scale;
    ComputeScaleKind(index);
}

void TransformTree::ComputeScaleKind(uint32_t index)
{
    scaleKinds[index] = ComputeScaleKindOf(locals[index].scale);
}

int32_t ComputeScaleKindOf(const Vector3f& s)
{
    constexpr float kEpsilon = 1e-4f;
    // True for an odd number of negative components: (-1, 1, 1) and (-1, -1, -1) mirror, while
    // (-1, -1, 1) does not. The sign of -0.0 counts as negative too.
    const bool negative = std::signbit(s.x) != (std::signbit(s.y) != std::signbit(s.z));
    const bool differs = std::fabs(s.x - s.y) > kEpsilon || std::fabs(s.y - s.z) > kEpsilon || std::fabs(s.z - s.x) > kEpsilon;
    const bool notOne = std::fabs(s.x - 1.0f) > kEpsilon && std::fabs(s.y - 1.0f) > kEpsilon && std::fabs(s.z - 1.0f) > kEpsilon;
    // Tested first, so a mirrored scale is stored as non-uniform even with equal components: (-2,
    // -2, -2) gives 2 | 4 = 6.
    if (negative)
        return kTransformScaleNonUniform | kTransformScaleMirrored;
    if (differs)
        return kTransformScaleNonUniform;
    return notOne ? kTransformScaleUniform : kTransformScaleNone;
}

// Every bit is or-ed up the chain except the mirror bit, which two mirrors cancel.
int32_t TransformTree::GetCombinedScaleKind(uint32_t index) const
{
    int32_t kind = scaleKinds[index];
    for (int32_t j = parents[index]; j >= 0; j = parents[j])
        kind = ((kind | scaleKinds[j]) & ~kTransformScaleMirrored) | ((kind ^ scaleKinds[j]) & kTransformScaleMirrored);
    // A uniform child (1) under a mirrored parent (6) combines to 7 and is answered as 6. Two
    // mirrored entries (6 and 6) lose the mirror bit and give 2.
    if (kind & kTransformScaleMirrored)
        kind &= ~kTransformScaleUniform;
    return kind;
}
