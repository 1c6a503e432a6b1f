/*
 * Deep-copies an object in stages that share one table of source-to-clone ID pairs. Collection
 * runs under the registry lock, produces the clones, records their pairs and then sorts the table
 * by source. State copying moves the stored data of components and other objects through a byte
 * buffer, then turns references within the copied set toward the clones. Last, the returned clone
 * is named and optionally placed, and the whole set is woken through a post-load queue. A failed
 * collection destroys what it had made and ends the copy with null.
 */
#include "Runtime/Objects/ObjectCloning.h"

#include <algorithm>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Objects/Transform/Transform.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"
#include "Runtime/Serialize/Transfer/ObjectBytes.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"

namespace
{
// Bit 28 of the options marks the read of a clone.
constexpr TransferOptions kCloneReadOption = 1u << 28;
constexpr size_t kReservedPairs = 64;

struct ClonePair
{
    InstanceID source;
    InstanceID clone;
};

// Source to clone, sorted by source once collected.
using TempRemapTable = dynamic_array<ClonePair>;

// Looks IDs up by binary search, so the table must be sorted by source and must stay alive and
// unchanged while the functor is in use.
class RemapFunctorTempRemapTable : public GenerateIDFunctor
{
public:
    explicit RemapFunctorTempRemapTable(const TempRemapTable& table) : m_Table(table) {}

    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags /*metaFlags*/) override
    {
        // With sources 10 and 20 in the table, 20 yields its clone's ID, while 15 lands on the
        // pair for 20, fails the equality test and comes back unchanged; that is how references
        // outside the copied set survive.
        const ClonePair* found = std::lower_bound(m_Table.begin(), m_Table.end(), id,
                                                  [](const ClonePair& pair, InstanceID key) { return pair.source < key; });
        return found != m_Table.end() && found->source == id ? found->clone : id;
    }

private:
    const TempRemapTable& m_Table;
};

// Uses the no-lock creation mode, so the caller has to hold the registry lock.
Object* ProduceCloneOfClass(Object& source)
{
    Object* clone = Object::Produce(source.GetClassID(), kInstanceIDNone, kMemBaseObject, kCreateObjectDefaultNoLock);
    if (clone == nullptr)
        ErrorStringObject("The object could not be cloned: its class cannot be created.", source.GetInstanceID());
    return clone;
}

// The clone of one game object with clones of its components; null when one could not be made.
GameObject* ProduceGameObjectClone(GameObject& source, TempRemapTable& table)
{
    auto* clone = static_cast<GameObject*>(Object::Produce(kClassIDGameObject, kInstanceIDNone, kMemBaseObject, kCreateObjectDefaultNoLock));
    if (clone == nullptr)
        return nullptr;
    // The pair is recorded before any component is produced, so that after a later failure this
    // clone can still be found and destroyed.
    table.push_back({source.GetInstanceID(), clone->GetInstanceID()});
    source.CopyForClone(*clone);
    for (int index = 0; index < source.GetComponentCount(); ++index)
    {
        Component& component = source.GetComponentAtIndex(index);
        Object* componentClone = ProduceCloneOfClass(component);
        if (componentClone == nullptr)
            return nullptr;
        clone->AppendComponent(static_cast<Component*>(componentClone));
        table.push_back({component.GetInstanceID(), componentClone->GetInstanceID()});
    }
    return clone;
}

// The clones of every game object of the hierarchy below root, in the store's depth-first order,
// with their transforms linked into a new store of exactly that size.
bool ProduceHierarchyClones(GameObject& root, TempRemapTable& table)
{
    auto* transform = static_cast<Transform*>(root.FindTransformComponent());
    // A game object without a transform has no hierarchy to walk and is cloned alone.
    if (transform == nullptr)
        return ProduceGameObjectClone(root, table) != nullptr;
    const TransformTree& tree = transform->EnsureTree();
    // Depth-first storage makes a subtree one contiguous run: with first 3 and a subtree size of
    // 4, entries 3 to 6 are cloned into slots 0 to 3.
    const uint32_t first = transform->GetTreeIndex();
    const auto count = static_cast<uint32_t>(tree.subtreeSizes[first]);
    TransformTree* cloneTree = TransformTree::Create(count, count);
    for (uint32_t k = 0; k < count; ++k)
    {
        GameObject* gameObject = tree.transforms[first + k]->GetGameObjectPtr();
        GameObject* clone = gameObject != nullptr ? ProduceGameObjectClone(*gameObject, table) : nullptr;
        auto* cloneTransform = clone != nullptr ? static_cast<Transform*>(clone->FindTransformComponent()) : nullptr;
        if (cloneTransform == nullptr)
        {
            // Only the new store is released here; the clones made so far stay in the table,
            // through which the caller destroys them.
            TransformTree::Destroy(cloneTree);
            return false;
        }
        cloneTree->transforms[k] = cloneTransform;
    }
    TransformTreeOps::CopySubtreeForClone(tree, first, count, *cloneTree);
    return true;
}

// A component without a game object also gives null, and is then cloned alone like any other
// object.
GameObject* RootGameObjectOf(Object& source)
{
    if (source.IsDerivedFromClass(kClassIDGameObject))
        return static_cast<GameObject*>(&source);
    if (source.IsDerivedFromClass(kClassIDComponent))
        return static_cast<Component&>(source).GetGameObjectPtr();
    return nullptr;
}

void DestroyClones(const TempRemapTable& table)
{
    for (const ClonePair& pair : table)
        Object::DestroyAndFree(PPtr<Object>(pair.clone).Get());
}

bool CollectAndProduceClones(Object& source, TempRemapTable& table)
{
    table.reserve(kReservedPairs);
    bool produced = false;
    {
        // Held across the whole collection because the clones are registered without locking; the
        // scope ends before a failed set is destroyed.
        ObjectRegistryLockScope lock;
        if (GameObject* root = RootGameObjectOf(source))
            produced = ProduceHierarchyClones(*root, table);
        else if (Object* clone = ProduceCloneOfClass(source))
        {
            table.push_back({source.GetInstanceID(), clone->GetInstanceID()});
            produced = true;
        }
    }
    if (!produced)
    {
        DestroyClones(table);
        table.clear();
        return false;
    }
    // VisitInstanceID searches by source, and depth-first collection gives no ID order.
    std::sort(table.begin(), table.end(), [](const ClonePair& a, const ClonePair& b) { return a.source < b.source; });
    return true;
}

// Game objects and transforms were copied while they were collected; every other clone gets its
// source's stored state through memory. Only then are the references turned to the clones: a
// script's reference to another clone finds that clone's script instance only once it was read.
void CopyStateIntoClones(const TempRemapTable& table)
{
    dynamic_array<uint8_t> bytes(kMemTempAlloc);
    dynamic_array<Object*> copied(kMemTempAlloc);
    for (const ClonePair& pair : table)
    {
        Object* source = PPtr<Object>(pair.source).Get();
        const ClassID classID = source->GetClassID();
        // The test is for the exact class, so a RectTransform, which has its own class ID, still
        // goes through the bytes.
        if (classID == kClassIDGameObject || classID == kClassIDTransform)
            continue;
        Object* clone = PPtr<Object>(pair.clone).Get();
        WriteObjectToBytes(*source, bytes, kTransferCopyThroughMemory);
        ReadObjectFromBytes(*clone, bytes, kTransferCopyThroughMemory | kCloneReadOption);
        copied.push_back(clone);
    }
    RemapFunctorTempRemapTable functor(table);
    ReferenceRemapTransfer remap(kTransferCopyThroughMemory, true);
    remap.SetGenerateIDFunctor(&functor);
    for (Object* clone : copied)
        clone->VirtualTransfer(remap);
}

// Returns the clone of the source itself, which for a component is that component's clone and not
// the root game object.
Object* CloneObjectImpl(Object& source, TempRemapTable& table)
{
    if (!CollectAndProduceClones(source, table))
        return nullptr;
    CopyStateIntoClones(table);
    return PPtr<Object>(RemapFunctorTempRemapTable(table).VisitInstanceID(source.GetInstanceID(), 0)).Get();
}

void AwakeClonedObjects(const TempRemapTable& table)
{
    PostLoadQueue queue(kMemTempAlloc);
    queue.Reserve(table.size());
    for (const ClonePair& pair : table)
    {
        Object* clone = PPtr<Object>(pair.clone).Get();
        clone->SetHideFlags(0);
        queue.Add(clone);
    }
    queue.PostLoadAll(4, false);
}

void NameAsClone(Object& clone)
{
    const EngineString name = EngineString(clone.GetName()) + "(Clone)";
    clone.SetName(name.c_str());
}

Transform* TransformOf(Object& clone)
{
    GameObject* gameObject = RootGameObjectOf(clone);
    return gameObject != nullptr ? static_cast<Transform*>(gameObject->FindTransformComponent()) : nullptr;
}
}

Object* CloneObject(Object& source)
{
    TempRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(source, table);
    if (clone == nullptr)
        return nullptr;
    NameAsClone(*clone);
    AwakeClonedObjects(table);
    return clone;
}

// Placement moves the transform of the clone's game object, even when the source was one of its
// components; a clone without a transform skips it, yet beforeWake still runs.
Object* CloneObjectAt(Object& source, const Vector3f& position, const Quaternionf& rotation,
                      const std::function<void(Object& clone)>& beforeWake)
{
    TempRemapTable table(kMemTempAlloc);
    Object* clone = CloneObjectImpl(source, table);
    if (clone == nullptr)
        return nullptr;
    NameAsClone(*clone);
    if (Transform* transform = TransformOf(*clone))
    {
        // A RectTransform gets its post-load hook before the world position and rotation are
        // written, and is still queued for waking afterwards.
        if (transform->GetClassID() == kClassIDRectTransform)
            transform->OnPostLoad(0);
        transform->SetWorldPosition(position);
        transform->SetWorldRotation(rotation);
    }
    if (beforeWake)
        beforeWake(*clone);
    AwakeClonedObjects(table);
    return clone;
}
