#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"

#include <algorithm>
#include <utility>

#include "Runtime/Objects/ClassIDs.h"
#include "Runtime/Objects/ClassRegistry.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Objects/PrefetchAhead.h"
#include "Runtime/Serialize/PostLoad/BehaviourExecutionOrder.h"

namespace
{
// Load modes of OnPostLoad.
constexpr int kPostLoadLoadedWithFile = 3;

// Every pass over a queue looks up each entry's id in the registry and touches its object: a
// queue of a large load has both scattered far beyond the cache. The object of an entry an earlier
// hook destroyed is only prefetched, which never faults, and never read.
template<class Queue, class Call>
void ForEachEntryPrefetchingAhead(const Queue& queue, Call call)
{
    const InstanceIDMap& map = GetInstanceIDMap();
    ForEachPrefetchingAhead(
        queue,
        [&map](const PostLoadQueue::Entry& entry) {
            map.Prefetch(entry.instanceID);
            __builtin_prefetch(entry.object);
        },
        call);
}

// Whether no entry's class does anything on post-load. A queue's classes come in runs: the
// registry is asked once per run.
template<class Queue>
bool NoEntryPostLoads(const Queue& queue)
{
    ClassID known = kClassIDUnknown;
    for (const PostLoadQueue::Entry& entry : queue)
    {
        if (entry.classID == known)
            continue;
        const ClassRecord* record = ClassRegistry::FindClassRecord(entry.classID);
        if (record == nullptr || record->hasPostLoad)
            return false;
        known = entry.classID;
    }
    return true;
}

template<class Queue, size_t... Index>
std::array<Queue, sizeof...(Index)> MakeQueues(MemoryLabel label, std::index_sequence<Index...>)
{
    return {{((void)Index, Queue(typename Queue::allocator_type(label)))...}};
}
}

PostLoadQueue::PostLoadQueue(MemoryLabel label)
    : m_Queues(MakeQueues<Queue>(label, std::make_index_sequence<kKindCount>()))
{
}

// First matching test wins; ClassIDs 50, 53, 156 and 223 name classes this build may not have, and
// a test on a ClassID without a record never matches.
PostLoadQueue::Kind PostLoadQueue::KindOfClass(ClassID classID)
{
    if (classID == kClassIDTransform || classID == kClassIDRectTransform)
        return kTransforms;
    if (classID == kClassIDMonoBehaviour)
        return kScriptBehaviours;
    if (classID == kClassIDGameObject)
        return kGameObjects;
    if (classID == 156)
        return kClassID156;
    if (classID == kClassIDAnimator)
        return kAnimators;
    if (classID == 50 || classID == kClassIDRigidbody)
        return kRigidbodies;
    if (IsDerivedFrom(classID, 53))
        return kDerivedFromClassID53;
    if (classID == 223)
        return kClassID223;
    if (IsDerivedFrom(classID, kClassIDComponent))
        return kOtherComponents;
    if (IsDerivedFrom(classID, kClassIDGameManager))
        return kGameManagers;
    return kOtherObjects;
}

void PostLoadQueue::Reserve(size_t n)
{
    for (Queue& queue : m_Queues)
        queue.reserve(n);
}

void PostLoadQueue::Add(Object* object)
{
    // Objects made by Produce carry their class already; others are asked.
    const ClassID classID = object->CacheAndGetClassID();
    Add(object, object->GetInstanceID(), classID);
}

void PostLoadQueue::RegisterAll()
{
    ObjectRegistryLockScope lock;
    size_t count = 0;
    for (const Queue& queue : m_Queues)
        count += queue.size();
    InstanceIDMap& map = GetInstanceIDMap();
    map.Reserve(map.size() + count);
    // Add cached every entry's class: only the map's buckets are fetched ahead, not the objects.
    for (const Queue& queue : m_Queues)
        ForEachPrefetchingAhead(
            queue, [&map](const Entry& entry) { map.Prefetch(entry.instanceID); },
            [&map](const Entry& entry) { Object::RegisterLoadedObjectLocked(entry.instanceID, entry.object, map); });
}

// Resolves through the registry only: an object destroyed by an earlier hook must not be reloaded.
template<class Call>
void PostLoadQueue::ForEachRegistered(const Queue& queue, Call call)
{
    ForEachEntryPrefetchingAhead(queue, [&call](const Entry& entry) {
        if (Object* object = GetInstanceIDMap().Find(entry.instanceID))
            call(*object);
    });
}

void PostLoadQueue::PostLoadAllById()
{
    for (Queue& queue : m_Queues)
    {
        const auto byID = [](const Entry& a, const Entry& b) { return a.instanceID < b.instanceID; };
        if (NoEntryPostLoads(queue))
            continue;
        if (!std::is_sorted(queue.begin(), queue.end(), byID))
            std::sort(queue.begin(), queue.end(), byID);
        ForEachRegistered(queue, [](Object& object) { object.OnPostLoad(kPostLoadLoadedWithFile); });
    }
}

void PostLoadQueue::PostLoadAll(int loadMode, bool checkConsistency)
{
    for (int kind = 0; kind < kKindCount; ++kind)
    {
        Queue& queue = m_Queues[kind];
        if (kind == kScriptBehaviours)
            SortByExecutionOrder(queue);
        if (checkConsistency)
            ForEachRegistered(queue, [](Object& object) { object.CheckConsistency(); });
        if (!NoEntryPostLoads(queue))
            ForEachRegistered(queue, [loadMode](Object& object) { object.OnPostLoad(loadMode); });
    }
}

// Ascending execution order; equal orders run the higher InstanceID first.
void PostLoadQueue::SortByExecutionOrder(Queue& queue)
{
    struct Keyed
    {
        int order;
        Entry entry;
    };
    std::vector<Keyed, RuntimeLabelledAllocator<Keyed>> keyed{RuntimeLabelledAllocator<Keyed>(kMemTempAlloc)};
    keyed.reserve(queue.size());
    for (const Entry& entry : queue)
    {
        Object* object = GetInstanceIDMap().Find(entry.instanceID);
        keyed.push_back({object ? GetBehaviourExecutionOrder(*object) : 0, entry});
    }
    std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        return a.order != b.order ? a.order < b.order : a.entry.instanceID > b.entry.instanceID;
    });
    for (size_t i = 0; i < keyed.size(); ++i)
        queue[i] = keyed[i].entry;
}

void PostLoadQueue::Clear()
{
    for (Queue& queue : m_Queues)
    {
        queue.clear();
        queue.shrink_to_fit();
    }
}
