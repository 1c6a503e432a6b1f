/*
 * Builds, cuts, joins and frees the flat hierarchy stores while keeping the transforms' links to
 * store and index in step. Most operations rest on one pair: GatherEntries copies a range out of a
 * store, and ScatterEntries writes it elsewhere, remapping parent indices and relinking
 * transforms. InsertRange and RemoveRange use the pair to open or close a gap and correct the
 * ancestors' subtree sizes. Rebuild starts from the transforms' child lists instead and fills a
 * new store from the old entries. These operations shift indices and may replace a store, so
 * values looked up before one of them must be looked up again.
 */
#include <algorithm>
#include <vector>

#include "Runtime/Objects/BuiltinComponentMessages.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Objects/Transform/TransformTree.h"

namespace
{
// Everything of one entry except its pending bits, which every resize clears.
struct EntryCopy
{
    TransformLocalRecord local;
    int32_t parent;
    int32_t subtreeSize;
    int32_t scaleKind;
    bool interest;
    bool watched;
    Transform* transform;
};

std::vector<EntryCopy> GatherEntries(const TransformTree& tree, uint32_t start, uint32_t count)
{
    // The range is copied out completely before anything is written, which lets MoveRange shift
    // entries onto an overlapping range without overwriting ones it has yet to read.
    std::vector<EntryCopy> entries(count);
    for (uint32_t k = 0; k < count; ++k)
    {
        const uint32_t i = start + k;
        entries[k] = {tree.locals[i], tree.parents[i], tree.subtreeSizes[i], tree.scaleKinds[i], tree.HasInterest(i),
                      tree.IsWatched(i), tree.transforms[i]};
    }
    return entries;
}

// Writes the entries at offset; parents inside the gathered range [start, ...) follow it, the
// first entry's parent is firstParent, or kept when that is kKeepParent.
constexpr int32_t kKeepParent = -2;
void ScatterEntries(TransformTree& tree, uint32_t offset, const std::vector<EntryCopy>& entries, uint32_t start,
                    int32_t firstParent, bool linkTransforms)
{
    for (uint32_t k = 0; k < entries.size(); ++k)
    {
        const uint32_t i = offset + k;
        const EntryCopy& entry = entries[k];
        tree.locals[i] = entry.local;
        tree.subtreeSizes[i] = entry.subtreeSize;
        tree.scaleKinds[i] = entry.scaleKind;
        // The setters compare with the bit of whatever entry was here before, so the audience
        // counts stay right when an old entry is overwritten.
        tree.SetInterest(i, entry.interest);
        tree.SetWatched(i, entry.watched);
        const int32_t p = entry.parent;
        // With start 5 and offset 2, parent 7 becomes 2 + (7 - 5) = 4, while parent 3 lies before
        // the range and stays 3.
        tree.parents[i] = p < static_cast<int32_t>(start) ? p : static_cast<int32_t>(offset) + (p - static_cast<int32_t>(start));
        if (linkTransforms)
        {
            // Skipped for clones, whose store already lists its own transforms; linking here would
            // replace them with the originals.
            tree.transforms[i] = entry.transform;
            if (entry.transform != nullptr)
                entry.transform->SetTreeLink(&tree, i);
        }
    }
    // The first entry's parent lies outside the gathered range, so its index means nothing in
    // another store and has to be supplied by the caller.
    if (!entries.empty() && firstParent != kKeepParent)
        tree.parents[offset] = firstParent;
}

// The source still holds the copied entries afterwards, but their transforms now link to the
// target. The caller has to remove that range or destroy the source.
void CopyRange(const TransformTree& source, uint32_t start, uint32_t count, TransformTree& target, uint32_t offset,
               int32_t firstParent)
{
    ScatterEntries(target, offset, GatherEntries(source, start, count), start, firstParent, true);
}

void MoveRange(TransformTree& tree, uint32_t start, uint32_t count, uint32_t offset)
{
    // Entries behind a gap may have parents in front of it; those do not move, so their indices
    // are kept, the first entry's included.
    ScatterEntries(tree, offset, GatherEntries(tree, start, count), start, kKeepParent, true);
}

void AddToAncestors(TransformTree& tree, int32_t first, int32_t amount)
{
    // Starts with the given entry itself and ends after the root, whose parent is negative.
    // Passing -1 changes nothing.
    for (int32_t j = first; j >= 0; j = tree.parents[j])
        tree.subtreeSizes[j] += amount;
}

// Takes the range [start, start + count) of source into target as the last children of the entry
// at parentIndex; answers the store that now holds target's hierarchy (a larger one when it grew).
TransformTree* InsertRange(const TransformTree& source, uint32_t start, uint32_t count, TransformTree& target,
                           uint32_t parentIndex)
{
    // The slot just past the parent's subtree makes the range its last child: a parent at index 1
    // with subtree size 3 gives 4. Source and target must be different stores, because the
    // target's entries are shifted, or the target freed, during the insertion.
    const uint32_t insertAt = parentIndex + target.subtreeSizes[parentIndex];
    const uint32_t oldCount = target.count;
    if (target.capacity < oldCount + count)
    {
        // At least doubling spares repeated small insertions a new block each time. A full store
        // of 4 grows to 8 for one more entry, but to 10 for six more.
        TransformTree* grown = TransformTree::Create(oldCount + count, std::max(2 * target.capacity, oldCount + count));
        CopyRange(target, 0, insertAt, *grown, 0, -1);
        // The walk follows the new store's parents, so it can only run once the front part has
        // been copied. The parent and all its ancestors lie in that part.
        AddToAncestors(*grown, static_cast<int32_t>(parentIndex), static_cast<int32_t>(count));
        CopyRange(source, start, count, *grown, insertAt, static_cast<int32_t>(parentIndex));
        // The tail moves back by count. Parents within the tail move with it, and parents in the
        // front part have the same index in the new store.
        ScatterEntries(*grown, insertAt + count, GatherEntries(target, insertAt, oldCount - insertAt), insertAt, kKeepParent, true);
        // By now the front part and the tail both link to the new store, so no entry still needs
        // the old one. Callers holding a reference to target must not use it after this.
        TransformTree::Destroy(&target);
        return grown;
    }
    // Growing first brings the new slots into use with their pending bits cleared; it also
    // discards those of the existing entries.
    target.Resize(oldCount + count);
    AddToAncestors(target, static_cast<int32_t>(parentIndex), static_cast<int32_t>(count));
    // The tail has to leave before the new range is written into its place.
    MoveRange(target, insertAt, oldCount - insertAt, insertAt + count);
    CopyRange(source, start, count, target, insertAt, static_cast<int32_t>(parentIndex));
    return &target;
}

void RemoveRange(TransformTree& tree, uint32_t start, uint32_t count)
{
    const uint32_t oldCount = tree.count;
    // The ancestors must be corrected while the removed entry still has its parent index, because
    // the next step may overwrite it.
    AddToAncestors(tree, tree.parents[start], -static_cast<int32_t>(count));
    MoveRange(tree, start + count, oldCount - start - count, start);
    // Resizing last clears the interest and watch bits of the vacated slots at the end, which
    // still hold copies of moved or removed entries.
    tree.Resize(oldCount - count);
}

// The hierarchy under a root in pre-order with each entry's parent index.
struct HierarchyOrder
{
    std::vector<Transform*> transforms;
    std::vector<int32_t> parents;
};

void VisitPreOrder(Transform& transform, int32_t parent, HierarchyOrder& order)
{
    // The index is taken before the push, so it is this transform's own position and becomes the
    // parent index of its children.
    const auto index = static_cast<int32_t>(order.transforms.size());
    order.transforms.push_back(&transform);
    order.parents.push_back(parent);
    for (int i = 0; i < transform.GetChildCount(); ++i)
        VisitPreOrder(transform.GetChild(i), index, order);
}

bool WantsTransformChanges(Transform& transform)
{
    GameObject* gameObject = transform.GetGameObjectPtr();
    return gameObject != nullptr && gameObject->WillHandleMessage(kOnTransformChanged);
}

// Fills entry index of tree from the transform's previous entry or, without one, its serialized fields.
void FillEntry(TransformTree& tree, uint32_t index, Transform& transform)
{
    // Watching is asked of the transform itself, not copied from its old entry.
    tree.SetWatched(index, transform.HasWatchers());
    const TransformTree* previous = transform.GetTree();
    if (previous != nullptr)
    {
        const uint32_t old = transform.GetTreeIndex();
        tree.locals[index] = previous->locals[old];
        tree.scaleKinds[index] = previous->scaleKinds[old];
        // A transform that already had an entry keeps its recorded interest; its game object is
        // asked only when there is none.
        tree.SetInterest(index, previous->HasInterest(old));
        return;
    }
    tree.SetLocalValues(index, transform.GetSerializedPosition(), transform.GetSerializedRotation(), transform.GetSerializedScale());
    tree.SetInterest(index, WantsTransformChanges(transform));
}

// Stores every transform refers to (other than the new one), each once.
std::vector<TransformTree*> PreviousStores(const std::vector<Transform*>& order)
{
    std::vector<TransformTree*> stores;
    for (Transform* transform : order)
    {
        // The linear search keeps each store in the list once, so that it cannot be freed twice
        // later.
        if (transform->GetTree() != nullptr && std::find(stores.begin(), stores.end(), transform->GetTree()) == stores.end())
            stores.push_back(transform->GetTree());
    }
    return stores;
}

// A previous store may still hold entries of transforms outside the hierarchy; only the stores no
// transform refers to any more are freed.
void FreeAbandonedStores(const std::vector<TransformTree*>& stores)
{
    for (TransformTree* store : stores)
    {
        bool inUse = false;
        // A listed transform counts only if it links back to this store, since old entries go on
        // naming transforms that have moved away.
        for (uint32_t i = 0; i < store->count && !inUse; ++i)
            inUse = store->transforms[i] != nullptr && store->transforms[i]->GetTree() == store;
        if (!inUse)
            TransformTree::Destroy(store);
    }
}

TransformTree* BuildStore(const HierarchyOrder& hierarchy)
{
    const std::vector<Transform*>& order = hierarchy.transforms;
    const auto n = static_cast<uint32_t>(order.size());
    TransformTree* tree = TransformTree::Create(n, n);
    for (uint32_t index = 0; index < n; ++index)
    {
        Transform& transform = *order[index];
        tree->parents[index] = hierarchy.parents[index];
        tree->transforms[index] = &transform;
        FillEntry(*tree, index, transform);
    }
    // Pre-order: a subtree ends where the next entry whose parent precedes it begins.
    for (uint32_t index = n; index-- > 0;)
    {
        tree->subtreeSizes[index] = 1;
        // Jumps from child to child by their sizes. For parents -1, 0, 1, 0, entry 1 adds entry 2
        // and stops at entry 3, giving 2; entry 0 then adds 2 and 1 to its own 1, giving 4.
        for (uint32_t child = index + 1; child < n && tree->parents[child] >= static_cast<int32_t>(index);
             child += tree->subtreeSizes[child])
        {
            tree->subtreeSizes[index] += tree->subtreeSizes[child];
        }
    }
    // Links change only after filling, because FillEntry reads the old values through them.
    for (uint32_t index = 0; index < n; ++index)
        order[index]->SetTreeLink(tree, index);
    return tree;
}
}

namespace TransformTreeOps
{
void Rebuild(Transform& transform)
{
    HierarchyOrder order;
    VisitPreOrder(*transform.GetRoot(), -1, order);
    // Must be collected before BuildStore, which redirects the links that lead to the old stores.
    const std::vector<TransformTree*> previous = PreviousStores(order.transforms);
    BuildStore(order);
    FreeAbandonedStores(previous);
}

void Release(TransformTree* tree)
{
    if (tree == nullptr)
        return;
    for (uint32_t i = 0; i < tree->count; ++i)
    {
        Transform* transform = tree->transforms[i];
        if (transform == nullptr)
            continue;
        // The values are read from the store, so they have to be saved before it is destroyed
        // below.
        const TransformLocalRecord& local = tree->locals[i];
        transform->SetSerializedValues(local.position, local.rotation, local.scale);
        transform->SetTreeLink(nullptr, Transform::kNoIndex);
    }
    TransformTree::Destroy(tree);
}

void DetachSubtree(Transform& transform)
{
    TransformTree& source = *transform.GetTree();
    // The index and size are read first because CopyRange relinks the transform to the new store,
    // where its index is 0.
    const uint32_t start = transform.GetTreeIndex();
    const auto count = static_cast<uint32_t>(source.subtreeSizes[start]);
    TransformTree* detached = TransformTree::Create(count, count);
    CopyRange(source, start, count, *detached, 0, -1);
    // The subtree has its own store by now, so the gap in the old one can be closed over its
    // entries.
    RemoveRange(source, start, count);
}

void AttachRoot(Transform& root, Transform& newParent)
{
    // The pointer is kept because root links to the new parent's store after the insertion. The
    // whole source has moved, so it is destroyed instead of having a range removed.
    TransformTree* source = root.GetTree();
    InsertRange(*source, 0, source->count, *newParent.GetTree(), newParent.GetTreeIndex());
    TransformTree::Destroy(source);
}

void MoveSubtree(Transform& transform, Transform& newParent)
{
    TransformTree& source = *transform.GetTree();
    const uint32_t start = transform.GetTreeIndex();
    const auto count = static_cast<uint32_t>(source.subtreeSizes[start]);
    // Both arguments taken from the new parent are valid only up to this call, which may replace
    // its store with a larger one.
    InsertRange(source, start, count, *newParent.GetTree(), newParent.GetTreeIndex());
    RemoveRange(source, start, count);
}

void RemoveSubtree(Transform& transform)
{
    TransformTree& tree = *transform.GetTree();
    const uint32_t start = transform.GetTreeIndex();
    const auto count = static_cast<uint32_t>(tree.subtreeSizes[start]);
    // Copied first, since closing the gap may overwrite these entries.
    std::vector<EntryCopy> removed = GatherEntries(tree, start, count);
    RemoveRange(tree, start, count);
    // The removed transforms keep their values in their serialized fields, without a store.
    for (const EntryCopy& entry : removed)
    {
        entry.transform->SetSerializedValues(entry.local.position, entry.local.rotation, entry.local.scale);
        entry.transform->SetTreeLink(nullptr, Transform::kNoIndex);
    }
}

void CopySubtreeForClone(const TransformTree& source, uint32_t first, uint32_t count, TransformTree& target)
{
    // Interest and scale kinds come from the originals, and parent indices are shifted so that the
    // copied subtree starts at 0 as a root.
    ScatterEntries(target, 0, GatherEntries(source, first, count), first, -1, false);
    for (uint32_t k = 0; k < count; ++k)
    {
        Transform& clone = *target.transforms[k];
        clone.SetTreeLink(&target, k);
        // Replaces the watch bit copied from the original, because a clone is watched only if it
        // has watchers of its own.
        target.SetWatched(k, clone.HasWatchers());
        clone.SetFatherInternal(k == 0 ? nullptr : target.transforms[target.parents[k]]);
        Transform& original = *source.transforms[first + k];
        dynamic_array<Transform*>& children = clone.GetChildrenInternal();
        children.clear();
        // Store indices pair originals with clones: with first at 5, an original child at index 7
        // corresponds to the clone at 2. Sibling order is kept.
        for (int c = 0; c < original.GetChildCount(); ++c)
            children.push_back(target.transforms[original.GetChild(c).GetTreeIndex() - first]);
    }
}
}
