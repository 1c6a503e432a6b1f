/*
 * Walks the graph of strong references from one object with a work list instead of recursion.
 * VisitInstanceID serves as the seed and as the callback the transfer makes for each reference,
 * while VisitQueuedObjects pops ids and transfers their objects, which queues more. The id set
 * doubles as the visited mark, so cycles end.
 */
#include "Runtime/Serialize/Transfer/CollectReferencedObjects.h"

#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/PPtr.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"

IDCollectorFunctor::IDCollectorFunctor(InstanceIDSet& ids)
    : m_IDs(ids)
    , m_Queue(kMemSerialization)
{
}

InstanceID IDCollectorFunctor::VisitInstanceID(InstanceID id, TransferMetaFlags metaFlags)
{
    if ((metaFlags & kTransferStrongReference) == 0)
        return id;
    Object* object = PPtrBase::Dereference(id);
    // The null test comes first, so an id that resolves to no object never enters the set.
    if (object != nullptr && m_IDs.insert(id).second)
        m_Queue.push_back(id);
    return id;
}

void IDCollectorFunctor::VisitQueuedObjects()
{
    while (!m_Queue.empty())
    {
        Object* object = PPtrBase::Dereference(m_Queue.back());
        m_Queue.pop_back();
        if (object == nullptr)
            continue;
        ReferenceRemapTransfer transfer(kTransferNoOptions, false);
        transfer.SetGenerateIDFunctor(this);
        object->VirtualTransfer(transfer);
    }
}

void CollectReferencedObjects(Object& object, InstanceIDSet& ids)
{
    IDCollectorFunctor collector(ids);
    collector.VisitInstanceID(object.GetInstanceID(), kTransferStrongReference);
    collector.VisitQueuedObjects();
}
