#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/MessageData.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"
#include "Runtime/Objects/Transform/TransformWatcher.h"

namespace
{
// Subtrees up to this size compute their change bits in a stack array.
constexpr uint32_t kStackScratchEntries = 1984;

// The per-entry change bits of one dispatch: on the stack for small subtrees, else a temporary block.
class ChangeScratch
{
public:
    explicit ChangeScratch(uint32_t count)
        : m_Bytes(count <= kStackScratchEntries ? m_Stack
                                                : static_cast<uint8_t*>(AllocateMemory(count, 16, kMemTempAlloc, 0, __FILE__, __LINE__)))
    {
    }
    ~ChangeScratch()
    {
        if (m_Bytes != m_Stack)
            FreeMemory(m_Bytes, kMemTempAlloc);
    }
    ChangeScratch(const ChangeScratch&) = delete;
    ChangeScratch& operator=(const ChangeScratch&) = delete;

    bool IsOnStack() const { return m_Bytes == m_Stack; }
    uint8_t& operator[](uint32_t index) { return m_Bytes[index]; }

private:
    alignas(16) uint8_t m_Stack[kStackScratchEntries];
    uint8_t* m_Bytes;
};

bool s_LastDispatchUsedStack = true;

void SendChange(Transform& transform, uint32_t value)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    MessageData data = MessageData::ForInt(static_cast<int32_t>(value));
    gameObject->SendMessage(kOnTransformChanged, &data);
}

// Queuing calls nobody, so every watcher of the range is queued before any message can reshape it.
template<class ChangeBitsOf>
void QueueWatchersInRange(const TransformTree& tree, uint32_t begin, uint32_t end, ChangeBitsOf changeBitsOf)
{
    for (uint32_t word = begin >> 5; word <= (end - 1) >> 5; ++word)
    {
        uint32_t watched = tree.watchBits[word];
        while (watched != 0)
        {
            const uint32_t j = (word << 5) + static_cast<uint32_t>(__builtin_ctz(watched));
            watched &= watched - 1;
            if (j >= begin && j < end)
                tree.transforms[j]->QueueWatchers(changeBitsOf(j));
        }
    }
}

// A descendant's bits as the full dispatch computes them, from the bits pending along its chain:
// the entry's change moves it through its parent unless it changed itself as well.
uint32_t DescendantChangeBits(const TransformTree& tree, uint32_t index, uint32_t descendant, uint32_t entryBits)
{
    uint32_t value = entryBits | kTransformPositionChanged;
    for (uint32_t k = descendant; k != index; k = static_cast<uint32_t>(tree.parents[k]))
        value |= tree.pendingChanges[k];
    if (tree.pendingChanges[descendant] != 0)
        return value & ~static_cast<uint32_t>(kTransformChangedThroughParent);
    return value | kTransformChangedThroughParent;
}

// The watchers of the whole subtree, each with its bits as the full dispatch computes them.
[[gnu::noinline]] void QueueWatchersOfSubtree(const TransformTree& tree, uint32_t index, uint32_t bits, uint32_t entryBits)
{
    const uint32_t end = index + static_cast<uint32_t>(tree.subtreeSizes[index]);
    QueueWatchersInRange(tree, index, end, [&tree, index, bits, entryBits](uint32_t j) {
        return bits | (j == index ? entryBits : DescendantChangeBits(tree, index, j, entryBits));
    });
}

// The watchers whose change must not wait are applied once the announcement has gone out, however
// it ends.
struct ImmediateWatchersAtEnd
{
    ImmediateWatchersAtEnd() = default;
    ImmediateWatchersAtEnd(const ImmediateWatchersAtEnd&) = delete;
    ImmediateWatchersAtEnd& operator=(const ImmediateWatchersAtEnd&) = delete;
    ~ImmediateWatchersAtEnd() { TransformWatcher::ApplyImmediate(); }
};

// When no descendant listens, their change bits are only needed for the watchers: the watchers
// are queued and the entry itself hears the change, as the full dispatch would do. Nearly every
// write a script makes takes this path, so the subtree's watchers are left to a call of their own.
void DispatchToEntryOnly(TransformTree& tree, uint32_t index, uint32_t bits)
{
    ImmediateWatchersAtEnd immediateWatchers;
    const uint32_t entryBits = static_cast<uint32_t>(tree.pendingChanges[index]) | (bits & 0x1F);
    if (tree.HasWatchersBelow(index))
        QueueWatchersOfSubtree(tree, index, bits, entryBits);
    else if (tree.IsWatched(index))
        tree.transforms[index]->QueueWatchers(bits | entryBits);
    tree.ClearPendingChanges(index);
    if (tree.HasInterest(index))
        SendChange(*tree.transforms[index], bits | entryBits);
}

// All bits are final before the first message goes out. A receiver may reshape the hierarchy,
// which can free this store: once any store changed shape, the walk stops, since the entries it
// has not reached may have moved or gone (a re-parenting announces its own change to what moved).
[[gnu::noinline]] void DispatchToSubtree(TransformTree& tree, uint32_t index, uint32_t bits)
{
    ImmediateWatchersAtEnd immediateWatchers;
    const auto n = static_cast<uint32_t>(tree.subtreeSizes[index]);
    ChangeScratch scratch(n);
    s_LastDispatchUsedStack = scratch.IsOnStack();
    scratch[0] = static_cast<uint8_t>(tree.pendingChanges[index] | (bits & 0x1F));
    for (uint32_t k = 1; k < n; ++k)
    {
        const uint8_t own = tree.pendingChanges[index + k];
        const uint8_t inherited = scratch[static_cast<uint32_t>(tree.parents[index + k]) - index];
        uint8_t value = inherited | own | kTransformPositionChanged | kTransformChangedThroughParent;
        if (own != 0)
            value &= static_cast<uint8_t>(~kTransformChangedThroughParent);
        scratch[k] = value;
    }
    tree.ClearPendingChanges(index);

    const uint32_t end = index + n;
    QueueWatchersInRange(tree, index, end, [&scratch, index, bits](uint32_t j) { return bits | scratch[j - index]; });
    const uint64_t generation = GetTransformTreeGeneration();
    for (uint32_t word = index >> 5; word <= (end - 1) >> 5; ++word)
    {
        uint32_t listeners = tree.interestBits[word];
        while (listeners != 0)
        {
            const uint32_t j = (word << 5) + static_cast<uint32_t>(__builtin_ctz(listeners));
            listeners &= listeners - 1;
            if (j < index || j >= end)
                continue;
            SendChange(*tree.transforms[j], bits | scratch[j - index]);
            if (GetTransformTreeGeneration() != generation)
                return;
        }
    }
}
}

bool LastTransformDispatchUsedStackScratch()
{
    return s_LastDispatchUsedStack;
}

void TransformTree::DispatchChange(uint32_t index, uint32_t bits)
{
    if (HasInterestBelow(index))
        DispatchToSubtree(*this, index, bits);
    else
        DispatchToEntryOnly(*this, index, bits);
}

bool TransformTree::HasInterestInRange(uint32_t begin, uint32_t end) const
{
    if (begin >= end)
        return false;
    for (uint32_t word = begin >> 5; word <= (end - 1) >> 5; ++word)
    {
        uint32_t listeners = interestBits[word];
        const uint32_t first = word << 5;
        if (first < begin)
            listeners &= ~0u << (begin - first);
        if (end - first < 32)
            listeners &= (1u << (end - first)) - 1u;
        if (listeners != 0)
            return true;
    }
    return false;
}

namespace TransformTreeOps
{
void DispatchPending(Transform& transform)
{
    TransformTree* tree = transform.GetTree();
    uint32_t j = transform.GetTreeIndex();
    const uint32_t end = j + static_cast<uint32_t>(tree->subtreeSizes[j]);
    while (j < end)
    {
        if (tree->pendingChanges[j] == 0)
        {
            ++j;
            continue;
        }
        const uint32_t next = j + static_cast<uint32_t>(tree->subtreeSizes[j]);
        const uint64_t generation = GetTransformTreeGeneration();
        tree->DispatchChange(j, tree->pendingChanges[j]);
        if (GetTransformTreeGeneration() != generation)
            return;
        j = next;
    }
}
}
