#pragma once
#include <unordered_set>

#include "Runtime/Core/Containers/dynamic_array.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/Transfer/GenerateIDFunctor.h"

class Object;

using InstanceIDSet = std::unordered_set<InstanceID>;

// Adds to the set every object reached through strong references. Objects are loaded when they are
// not in memory. Each newly found object is queued and visited later, so the depth of a chain of
// references never deepens the stack.
class IDCollectorFunctor : public GenerateIDFunctor
{
public:
    explicit IDCollectorFunctor(InstanceIDSet& ids);

    InstanceID VisitInstanceID(InstanceID id, TransferMetaFlags metaFlags) override;
    // Visits the references of every queued object until none is left.
    void VisitQueuedObjects();

private:
    InstanceIDSet& m_IDs;
    dynamic_array<InstanceID> m_Queue;
};

// Adds the object and everything reachable from it through strong references to the set.
void CollectReferencedObjects(Object& object, InstanceIDSet& ids);
