/*
 * Finds which loaded objects are still reachable and lists the rest as unused. FindLiveObjects
 * builds the entries and picks the roots, CreateObjectMapping indexes the entries still unmarked,
 * and MarkAll visits the roots and whatever they lead to. The order matters: MarkInstanceID and
 * MarkGlobalManagers look ids up in that index, so they must run after it is built, and
 * CollectUnmarked gives the right answer only once MarkAll has emptied the stack. References found
 * by a transfer or by a class's own marker come back through MarkInstanceID, which flags the entry
 * and queues it for its own visit.
 */
#include "Runtime/SceneManager/GenericSlowGarbageCollector.h"

#include <utility>

#include "Runtime/Mono/ManagedReferenceScanner.h"
#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/Component.h"
#include "Runtime/Objects/GameObject.h"
#include "Runtime/Objects/GameManager.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/ManagerTable.h"
#include "Runtime/Objects/TransformHierarchyAccess.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"

namespace
{
constexpr int kDontUnloadUnusedAssetHideFlag = 32;
constexpr int kLastGlobalManagerSlot = 22;

std::vector<std::pair<ClassID, GenericSlowGarbageCollector::ReferencedAssetsMarker>>& ReferencedAssetsMarkers()
{
    static std::vector<std::pair<ClassID, GenericSlowGarbageCollector::ReferencedAssetsMarker>> markers;
    return markers;
}
}

void GenericSlowGarbageCollector::SetReferencedAssetsMarker(ClassID classID, ReferencedAssetsMarker marker)
{
    auto& markers = ReferencedAssetsMarkers();
    // Erasing first keeps at most one entry per class, so the newest marker wins and a null marker
    // only removes the old one.
    std::erase_if(markers, [classID](const auto& entry) { return entry.first == classID; });
    if (marker != nullptr)
        markers.emplace_back(classID, marker);
}

GenericSlowGarbageCollector::ReferencedAssetsMarker GenericSlowGarbageCollector::MarkerOf(ClassID classID)
{
    for (const auto& [markedClass, marker] : ReferencedAssetsMarkers())
        if (classID == markedClass)
            return marker;
    return nullptr;
}

GenericSlowGarbageCollector::GenericSlowGarbageCollector(bool includeManagedReferences)
    : m_IncludeManagedReferences(includeManagedReferences)
{
    // dense_hash_map needs its empty key before the first insertion and its deleted key before an
    // erase. Neither may be used as a real key afterwards, not even in a lookup.
    m_IndexOf.set_empty_key(-1);
    m_IndexOf.set_deleted_key(-2);
    m_IndexOf.set_resizing_parameters(0.2f, 0.5f);
}

// Objects of these classes are marked but not visited, so nothing they refer to is followed. The
// comparison is exact: a class derived from one of them is visited unless it is listed itself.
bool GenericSlowGarbageCollector::IsLeafClass(ClassID classID)
{
    switch (classID)
    {
        case kClassIDTagManager: case kClassIDNetworkManager: case kClassIDMonoScript: case kClassIDResourceManager:
        case kClassIDPreloadData: case kClassIDTexture: case kClassIDTexture2D: case kClassIDTexture3D:
        case kClassIDTexture2DArray: case kClassIDCubemap: case kClassIDRenderTexture: case kClassIDAssetBundle:
        case kClassIDMesh:
            return true;
        default:
            return false;
    }
}

// Sorts an entry into dropped, candidate or root. Persistent objects stay as candidates,
// non-persistent game objects and transforms are dropped, and other non-persistent components come
// back marked, which makes them roots. A detached script, or a non-persistent object that is no
// component, stays an unmarked candidate.
bool GenericSlowGarbageCollector::KeepEntry(Entry& entry)
{
    const ClassID classID = entry.GetClassID();
    // A dropped entry never reaches the index, so a reference to a bundle marks nothing and no
    // bundle is reported as unused.
    if (classID == kClassIDAssetBundle || IsDerivedFrom(classID, kClassIDAssetBundle))
        return false;
    if (entry.IsPersistent())
        return true;
    if (IsDerivedFrom(classID, kClassIDGameObject) || IsDerivedFrom(classID, kClassIDTransform))
        return false;
    if (IsDerivedFrom(classID, kClassIDComponent))
    {
        // A script component on no game object is a leftover, not part of a scene.
        const bool detachedScript = IsDerivedFrom(classID, kClassIDMonoBehaviour) &&
                                    static_cast<Component*>(entry.object)->GetGameObjectPtr() == nullptr;
        if (!detachedScript)
            entry.flags |= kMarked;
    }
    return true;
}

void GenericSlowGarbageCollector::FindLiveObjects()
{
    const InstanceIDMap& map = GetInstanceIDMap();
    m_Entries.clear();
    m_Entries.reserve(map.size());
    for (const auto& [id, object] : map)
    {
        uint32_t flags = static_cast<uint32_t>(object->GetCachedClassID()) & kClassIDMask;
        if (object->IsPersistent())
            flags |= kPersistent;
        if ((object->GetHideFlags() & kDontUnloadUnusedAssetHideFlag) != 0)
            flags |= kRoot | kMarked;
        m_Entries.push_back({ object, flags });
    }
    for (size_t i = 0; i < m_Entries.size();)
    {
        if (KeepEntry(m_Entries[i]))
        {
            ++i;
            continue;
        }
        // The last entry fills the gap and i stays put, so the moved entry is tested next. If A is
        // dropped from A, B, C, the array becomes C, B and C is tested at index 0.
        m_Entries[i] = m_Entries.back();
        m_Entries.pop_back();
    }
    // Roots are stored as indices, so they are gathered only after the removals above have stopped
    // moving entries.
    m_Roots.clear();
    for (uint32_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i].IsMarked() && !IsLeafClass(m_Entries[i].GetClassID()))
            m_Roots.push_back(i);
    m_RootsLeft.store(static_cast<int32_t>(m_Roots.size()));
}

void GenericSlowGarbageCollector::CreateObjectMapping()
{
    m_IndexOf.clear();
    m_IndexOf.resize(m_Entries.size() * 2);
    // Marked entries are left out: looking one up finds nothing, which is harmless because it
    // needs no second marking.
    for (uint32_t i = 0; i < m_Entries.size(); ++i)
        if (!m_Entries[i].IsMarked())
            m_IndexOf[m_Entries[i].object->GetInstanceID()] = i;
}

void GenericSlowGarbageCollector::MarkInstanceID(InstanceID id)
{
    if (id == -1 || id == -2)
        return; // the table's marker keys are never ids
    IndexMap::const_iterator found = m_IndexOf.find(id);
    if (found != m_IndexOf.end())
        Mark(found->second);
}

void GenericSlowGarbageCollector::Mark(uint32_t index)
{
    Entry& entry = m_Entries[index];
    if (entry.IsMarked())
        return;
    // Flagging before pushing means an entry is pushed at most once, so reference cycles come to
    // an end.
    entry.flags |= kMarked;
    if (!IsLeafClass(entry.GetClassID()))
        m_Stack.push_back(index);
}

void GenericSlowGarbageCollector::MarkGlobalManagers()
{
    for (int slot = 0; slot <= kLastGlobalManagerSlot; ++slot)
        if (GameManager* manager = GetManagerTable().Get(slot))
            MarkInstanceID(manager->GetInstanceID());
}

void GenericSlowGarbageCollector::MarkAll()
{
    DrainStack();
    for (;;)
    {
        // fetch_sub returns the old count, so one less is the index claimed. With three roots the
        // loop visits 2, 1 and 0, then gets -1 and stops.
        const int32_t left = m_RootsLeft.fetch_sub(1, std::memory_order_seq_cst) - 1;
        if (left < 0)
            break;
        Visit(m_Roots[static_cast<size_t>(left)]);
        DrainStack();
    }
}

// Visits push further entries here instead of recursing, so a long reference chain does not deepen
// the call stack.
void GenericSlowGarbageCollector::DrainStack()
{
    while (!m_Stack.empty())
    {
        const uint32_t index = m_Stack.back();
        m_Stack.pop_back();
        Visit(index);
    }
}

void GenericSlowGarbageCollector::MarkComponentsOf(Object& gameObject)
{
    GameObject& owner = static_cast<GameObject&>(gameObject);
    for (int i = 0; i < owner.GetComponentCount(); ++i)
        MarkInstanceID(owner.GetComponentAtIndex(i).GetInstanceID());
}

void GenericSlowGarbageCollector::MarkGameObjectOf(Object& component)
{
    if (GameObject* owner = static_cast<Component&>(component).GetGameObjectPtr())
        MarkInstanceID(owner->GetInstanceID());
}

void GenericSlowGarbageCollector::MarkTransformNeighbours(Object& transform)
{
    Component& self = static_cast<Component&>(transform);
    auto markTransformOf = [this](GameObject* gameObject) {
        if (gameObject != nullptr)
            if (Component* neighbour = gameObject->FindTransformComponent())
                MarkInstanceID(neighbour->GetInstanceID());
    };
    markTransformOf(GetParentGameObjectOf(&self));
    for (int i = 0, count = GetTransformChildCount(&self); i < count; ++i)
        markTransformOf(GetTransformChildGameObject(&self, i));
}

void GenericSlowGarbageCollector::Visit(uint32_t index)
{
    const Entry entry = m_Entries[index];
    Object& object = *entry.object;
    const ClassID classID = entry.GetClassID();
    if (IsDerivedFrom(classID, kClassIDGameObject))
    {
        if (entry.IsPersistent())
            MarkComponentsOf(object);
        return;
    }
    if (IsDerivedFrom(classID, kClassIDTransform))
    {
        // A reference to one part keeps a whole persistent hierarchy: a transform marks its game
        // object, that marks its components, and the neighbours' transforms do the same for
        // theirs.
        if (entry.IsPersistent())
            MarkGameObjectOf(object);
        MarkTransformNeighbours(object);
        return;
    }
    if (IsDerivedFrom(classID, kClassIDComponent) && entry.IsPersistent())
        MarkGameObjectOf(object);
    // A script component holds what its serialized fields name and, through its instance, whatever
    // else its script keeps.
    if (IsDerivedFrom(classID, kClassIDMonoBehaviour) && m_IncludeManagedReferences)
        GetManagedReferenceScanner().MarkInstanceReferences(object);
    if (const ReferencedAssetsMarker marker = MarkerOf(classID))
        return marker(object, *this);
    // The walk reports each stored reference to VisitInstanceID, which marks it and returns the
    // same id, so no reference is remapped.
    ReferenceRemapTransfer remap(kTransferNoOptions, false);
    remap.SetGenerateIDFunctor(this);
    object.VirtualTransfer(remap);
}

void GenericSlowGarbageCollector::CollectUnmarked(std::vector<InstanceID>& all, std::vector<InstanceID>& scripts) const
{
    for (const Entry& entry : m_Entries)
    {
        if (entry.IsMarked())
            continue;
        // An unmarked script goes into both lists. Ids are appended, so whatever the caller's
        // vectors already hold stays.
        all.push_back(entry.object->GetInstanceID());
        if (IsDerivedFrom(entry.GetClassID(), kClassIDMonoBehaviour))
            scripts.push_back(entry.object->GetInstanceID());
    }
}
