#pragma once
#include <array>
#include <cstddef>
#include <vector>

#include "Runtime/Core/Allocator/MemoryLabel.h"
#include "Runtime/Core/Allocator/LabelledAllocator.h"
#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Orders the post-load calls of objects that come into existence together: game managers first,
// then game objects, transforms, other objects, components, and script behaviours last in their
// scripts' execution order. Entries are resolved by InstanceID at call time, so an object
// destroyed by an earlier hook is skipped. Used by one thread at a time.
class PostLoadQueue
{
public:
    static constexpr int kKindCount = 11;
    enum Kind
    {
        kGameManagers = 0,
        kGameObjects = 1,
        kTransforms = 2,
        kClassID156 = 3,
        kOtherObjects = 4,
        kClassID223 = 5,
        kRigidbodies = 6,
        kDerivedFromClassID53 = 7,
        kOtherComponents = 8,
        kAnimators = 9,
        kScriptBehaviours = 10,
    };

    struct Entry
    {
        Object* object;
        InstanceID instanceID;
        ClassID classID;
    };

    explicit PostLoadQueue(MemoryLabel label);

    static Kind KindOfClass(ClassID classID);

    // Room for n entries in every kind queue.
    void Reserve(size_t n);
    // Caches the object's class id in it when not yet, so that RegisterAll need not touch it.
    void Add(Object* object);
    // An object whose class id is cached (classID) and whose id the caller holds: queued without
    // touching the object. Inline: a load queues each of its objects here.
    void Add(Object* object, InstanceID id, ClassID classID)
    {
        if (classID != m_LastClassID)
        {
            m_LastKind = KindOfClass(classID);
            m_LastClassID = classID;
        }
        m_Queues[m_LastKind].push_back({object, id, classID});
    }
    // Enters every queued object into the InstanceIDMap, under the registry lock, without
    // touching the objects.
    void RegisterAll();
    // Kind by kind, ascending InstanceID: OnPostLoad (3) on every object still registered. Added
    // in ascending order, a kind needs no sorting.
    void PostLoadAllById();
    // Kind by kind, in adding order (script behaviours by execution order, then descending id):
    // CheckConsistency on all when asked, then OnPostLoad (mode) on all.
    void PostLoadAll(int loadMode, bool checkConsistency);
    void Clear();

    const std::vector<Entry, RuntimeLabelledAllocator<Entry>>& GetQueue(Kind kind) const { return m_Queues[kind]; }

private:
    using Queue = std::vector<Entry, RuntimeLabelledAllocator<Entry>>;

    void SortByExecutionOrder(Queue& queue);
    template<class Call>
    static void ForEachRegistered(const Queue& queue, Call call);

    std::array<Queue, kKindCount> m_Queues;
    // The kind of the class added last: objects that load together are mostly of a few classes.
    ClassID m_LastClassID = kClassIDUnknown;
    Kind m_LastKind = kOtherObjects;
};
