// The loading half of the persistent manager: creating, reading and integrating file objects.
#include <algorithm>
#include <utility>

#include "Runtime/Core/Allocator/LoadArenaAllocator.h"
#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Strings/FormatToLabelledString.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"
#include "Runtime/Serialize/PersistentManager/PersistentManager.h"
#include "Runtime/Serialize/PostLoad/PostLoadQueue.h"
#include "Runtime/Serialize/SerializedFile/SerializedAssetFile.h"

namespace
{
constexpr int kPostLoadFromFile = 3;

// What the queue takes of a pending record: the object itself is not touched on the way.
struct PendingObject
{
    InstanceID id = kInstanceIDNone;
    ClassID classID = kClassIDUnknown;
    Object* object = nullptr;
};

// Ascending InstanceID. A file's objects mostly hold ids close together (a whole-file load gives
// them every other id of one range), so when the ids span at most a few times their count they are
// placed by id rather than sorted: the comparison sort was a sixth of the integration.
void SortByID(std::vector<PendingObject>& pending)
{
    const auto idBefore = [](const PendingObject& a, const PendingObject& b) { return a.id < b.id; };
    // The records of one whole-file load come in order.
    if (std::is_sorted(pending.begin(), pending.end(), idBefore))
        return;
    const auto [lowest, highest] = std::minmax_element(pending.begin(), pending.end(), idBefore);
    const InstanceID first = lowest->id;
    const uint64_t span = uint64_t(int64_t(highest->id) - int64_t(first)) + 1;
    if (span > 4 * uint64_t(pending.size()))
    {
        std::sort(pending.begin(), pending.end(), idBefore);
        return;
    }
    std::vector<PendingObject> byID(span); // a pending record always holds its object
    for (const PendingObject& entry : pending)
        byID[size_t(int64_t(entry.id) - int64_t(first))] = entry;
    size_t next = 0;
    for (const PendingObject& entry : byID)
        if (entry.object != nullptr)
            pending[next++] = entry;
}

void ConfirmObjectBytes(SerializedAssetFile* file)
{
    if (file != nullptr)
        file->ConfirmObjectBytes();
}

// A read is filled in where it lies in the batch: one built aside and copied in was read back in
// wider pieces than it had been written in, and each copy waited for those stores to land (some
// 5% of the time of loading a file of a thousand small objects).
// The object's table entry is found here once, for both its production and its read.
// Inline: as a call, saving and restoring its registers was a third of what it cost.
template<class Batch>
[[gnu::always_inline]] inline void AppendPendingRead(Batch& batch, SerializedAssetFile* file, const GlobalObjectRef& ref, InstanceID id)
{
    auto& read = batch.emplace_back();
    read.file = file;
    read.entry = file->FindObjectEntry(ref.pathID);
    read.ref = ref;
    read.id = id;
}
}

class PersistentManager::ObjectMaker
{
public:
    Object* Make(const SerializedAssetFile& file, const ObjectTableEntry& entry, InstanceID id)
    {
        if (&file != m_File)
        {
            // Asked inside the load's arena scope, as the objects are made there.
            m_Label = GetObjectLoadArena().LabelFor(file.GetObjectLabel());
            m_File = &file;
        }
        if (!m_KnowsClass || entry.classID != m_ClassID)
        {
            m_Record = ClassRegistry::FindClassRecord(entry.classID);
            m_ClassID = entry.classID;
            m_KnowsClass = true;
        }
        Object* object = m_Record != nullptr ? Object::ProduceOfRecord(*m_Record, id, m_Label, kCreateObjectFromNonMainThread) : nullptr;
        if (object == nullptr)
            ErrorString(FormatToLabelledString("Could not produce class with ID %d.\nThis could be caused by a class being "
                                               "stripped from the build even though it is needed. Try disabling 'Strip "
                                               "Engine Code' in Player Settings.",
                                               entry.classID));
        return object;
    }

private:
    const SerializedAssetFile* m_File = nullptr;
    MemoryLabel m_Label = kMemBaseObject;
    bool m_KnowsClass = false;
    ClassID m_ClassID = kClassIDUnknown;
    const ClassRecord* m_Record = nullptr;
};

Object* PersistentManager::LoadObject(InstanceID id)
{
    // A record the loading thread has finished is integrated without waiting for the load lock.
    if (Object* object = IntegrateLoadedObject(id))
        return object;
    ScopedMutexLock lock(m_LoadLock);
    if (m_CurrentFile != -1)
    {
        ErrorString("Recursive Serialization is not supported. You can't dereference a PPtr while loading. "
                    "(Constructors of C# classes may not load objects either. See stacktrace.)");
        return nullptr;
    }
    Object* object = ReadObjectFromFile(id);
    if (object != nullptr)
        IntegrateAllPending();
    return object;
}

Object* PersistentManager::IntegrateLoadedObject(InstanceID id)
{
    m_PendingLock.Lock();
    return IntegrateLoadedObjectLocked(id);
}

bool PersistentManager::TryIntegrateLoadedObject(InstanceID id)
{
    if (!m_PendingLock.TryLock())
        return false;
    IntegrateLoadedObjectLocked(id);
    return true;
}

Object* PersistentManager::IntegrateLoadedObjectLocked(InstanceID id)
{
    const PendingLoadRecord* record = m_Pending.Find(id);
    if (record == nullptr || !record->complete)
    {
        m_PendingLock.Unlock();
        return nullptr;
    }
    Object* object = record->object;
    m_Pending.Erase(id);
    Object::RegisterLoadedObject(object);
    m_PendingLock.Unlock();
    object->OnPostLoad(kPostLoadFromFile);
    return object;
}

Object* PersistentManager::ReadObjectFromFile(InstanceID id)
{
    ScopedMutexLock lock(m_LoadLock);
    {
        ScopedMutexLock pendingLock(m_PendingLock);
        const PendingLoadRecord* record = m_Pending.Find(id);
        if (record != nullptr && record->readStarted)
            return record->object;
    }
    {
        // Another thread may have integrated it meanwhile: a second copy would take its id.
        ObjectRegistryLockScope registryLock;
        if (Object* registered = GetInstanceIDMap().Find(id))
            return registered;
    }
    GlobalObjectRef ref;
    if (!m_IDs.ToGlobalRef(id, ref))
        return nullptr;
    SerializedAssetFile* file = FileForObject(ref);
    Object* object = file != nullptr ? FindOrProducePending(*file, ref, id, true) : nullptr;
    if (object != nullptr)
        ReadPendingObject(*file, ref, *object, true);
    return object;
}

// The pending table sized once for the objects a load is about to produce, rather than rehashed
// at every doubling on the way.
void PersistentManager::ReservePending(size_t count)
{
    ScopedMutexLock pendingLock(m_PendingLock);
    m_Pending.Reserve(count);
}

// Inline into the batch's loop, as AppendPendingRead.
[[gnu::always_inline]] inline Object* PersistentManager::FindOrProducePendingLocked(const SerializedAssetFile& file,
                                                                                    const ObjectTableEntry& entry,
                                                                                    InstanceID id, bool markReadStarted,
                                                                                    InstanceID nextID, ObjectMaker& maker)
{
    // Reading this object takes far longer than a memory fetch: the next lookup then finds its
    // bucket in the cache.
    if (nextID != kInstanceIDNone)
        m_Pending.Prefetch(nextID);
    // One probe: the record goes in first and gets its object once it is made.
    auto [record, inserted] = m_Pending.Insert(id);
    record->readStarted |= markReadStarted;
    if (!inserted)
        return record->object;
    Object* object = maker.Make(file, entry, id);
    if (object == nullptr)
    {
        m_Pending.Erase(id);
        return nullptr;
    }
    // A constructor that added records may have moved this one.
    PendingLoadRecord* placed = m_Pending.FindAgain(record, id);
    placed->object = object;
    placed->classID = object->GetCachedClassID();
    m_MayHoldReserved |= !markReadStarted;
    return object;
}

Object* PersistentManager::FindOrProducePending(SerializedAssetFile& file, const GlobalObjectRef& ref, InstanceID id,
                                                bool markReadStarted)
{
    const ObjectTableEntry* entry = file.FindObjectEntry(ref.pathID);
    if (entry == nullptr)
        return nullptr;
    ObjectMaker maker;
    ScopedMutexLock pendingLock(m_PendingLock);
    return FindOrProducePendingLocked(file, *entry, id, markReadStarted, kInstanceIDNone, maker);
}

// Inline into the batch's loops, as AppendPendingRead.
[[gnu::always_inline]] inline void PersistentManager::ReadObjectBytes(const PendingRead& read, bool persistent)
{
    if (read.entry == nullptr)
        return;
    const TypeTree* tree = nullptr;
    bool usedTypeTreeRead = false;
    m_CurrentFile = read.ref.serializedFileIndex;
    read.file->ReadObject(*read.entry, persistent, tree, usedTypeTreeRead, *read.object);
    m_CurrentFile = -1;
}

[[gnu::always_inline]] inline void PersistentManager::CompletePendingLocked(const PendingRead& read)
{
    read.object->OnPostLoadThreaded();
    // Another thread may have erased records meanwhile (it takes this lock to): the record is
    // looked up again rather than held across the read.
    PendingLoadRecord* record = m_Pending.Find(read.id);
    if (record != nullptr)
        record->complete = true;
}

void PersistentManager::ReadPendingObject(SerializedAssetFile& file, const GlobalObjectRef& ref, Object& object,
                                          bool persistent)
{
    PendingRead read;
    read.file = &file;
    read.entry = file.FindObjectEntry(ref.pathID);
    read.ref = ref;
    read.id = object.GetInstanceID();
    read.object = &object;
    ReadObjectBytes(read, persistent);
    file.ConfirmObjectBytes();
    ScopedMutexLock pendingLock(m_PendingLock);
    CompletePendingLocked(read);
}

void PersistentManager::ReadPendingBatch(std::vector<PendingRead>& batch, bool persistent, LoadProgress& progress)
{
    // Counted once: the loops' calls may change memory the batch's size would be read from again.
    const size_t count = batch.size();
    {
        ObjectMaker maker;
        ScopedMutexLock pendingLock(m_PendingLock);
        for (size_t k = 0; k < count; ++k)
        {
            PendingRead& read = batch[k];
            const InstanceID next = k + 1 < count ? batch[k + 1].id : kInstanceIDNone;
            read.object = read.entry != nullptr ? FindOrProducePendingLocked(*read.file, *read.entry, read.id, true, next, maker)
                                                : nullptr;
        }
    }
    // A file's mapping is confirmed once per run of the batch's reads from it rather than once
    // an object: that was a twentieth of the instructions a small object of a whole-file load cost.
    SerializedAssetFile* reading = nullptr;
    for (PendingRead& read : batch)
    {
        if (read.object == nullptr)
            continue;
        if (read.file != reading)
        {
            ConfirmObjectBytes(reading);
            reading = read.file;
        }
        ReadObjectBytes(read, persistent);
    }
    ConfirmObjectBytes(reading);
    {
        ScopedMutexLock pendingLock(m_PendingLock);
        for (size_t k = 0; k < count; ++k)
        {
            if (k + 1 < count)
                m_Pending.Prefetch(batch[k + 1].id);
            if (batch[k].object != nullptr)
                CompletePendingLocked(batch[k]);
        }
    }
    // Without calls to make, no one sees the progress between the batch's objects.
    if (progress.callbacks.empty())
        progress.Advance(count);
    else
        for (const PendingRead& read : batch)
        {
            progress.Advance();
            if (read.object != nullptr)
                progress.ObjectRead(read.object);
        }
    batch.clear();
}

// The load lock is recursive: when this thread can take it and a file is current, the read in
// progress is this thread's (another thread's would hold the lock).
bool PersistentManager::IsReadingOnThisThread()
{
    if (!m_LoadLock.TryLock())
        return false;
    const bool reading = m_CurrentFile != -1;
    m_LoadLock.Unlock();
    return reading;
}

Object* PersistentManager::FindOrReserveObject(InstanceID id)
{
    {
        ObjectRegistryLockScope registryLock;
        if (Object* object = GetInstanceIDMap().Find(id))
            return object;
    }
    if (Object* object = FindPendingObject(id, false))
        return object;
    ScopedMutexLock lock(m_LoadLock);
    GlobalObjectRef ref;
    if (!m_IDs.ToGlobalRef(id, ref))
        return nullptr;
    SerializedAssetFile* file = FileForObject(ref);
    return file != nullptr ? FindOrProducePending(*file, ref, id, false) : nullptr;
}

void PersistentManager::ReadReservedObjects()
{
    ScopedMutexLock lock(m_LoadLock);
    for (;;)
    {
        std::vector<InstanceID> reserved;
        {
            ScopedMutexLock pendingLock(m_PendingLock);
            if (m_MayHoldReserved)
                m_Pending.ForEach([&reserved](const PendingLoadRecord& record) {
                    if (!record.readStarted)
                        reserved.push_back(record.instanceID);
                });
            m_MayHoldReserved = !reserved.empty();
        }
        if (reserved.empty())
            return;
        for (InstanceID id : reserved)
        {
            if (ReadObjectFromFile(id) != nullptr)
                continue;
            // Its file went away since it was reserved: it is integrated as created, so the
            // loop ends.
            ScopedMutexLock pendingLock(m_PendingLock);
            if (PendingLoadRecord* record = m_Pending.Find(id))
                record->readStarted = record->complete = true;
        }
    }
}

void PersistentManager::IntegrateAllPending()
{
    // The load lock keeps objects that another thread is still reading out of the queue.
    ScopedMutexLock lock(m_LoadLock);
    ScopedMutexLock pendingLock(m_PendingLock);
    while (!m_Pending.Empty())
    {
        ReadReservedObjects();
        PostLoadQueue queue(kMemTempAlloc);
        QueuePendingByID(queue);
        m_Pending.Reset();
        queue.RegisterAll();
        queue.PostLoadAllById();
        queue.Clear();
    }
}

Object* PersistentManager::FindPendingObject(InstanceID id, bool completeOnly)
{
    ScopedMutexLock pendingLock(m_PendingLock);
    const PendingLoadRecord* record = m_Pending.Find(id);
    if (record == nullptr || (completeOnly && !record->complete))
        return nullptr;
    return record->object;
}

void PersistentManager::TakePendingObjects(const InstanceID* ids, size_t count, PostLoadQueue& queue)
{
    ScopedMutexLock pendingLock(m_PendingLock);
    for (size_t i = 0; i < count; ++i)
    {
        const PendingLoadRecord* record = m_Pending.Find(ids[i]);
        if (record == nullptr)
            continue;
        queue.Add(record->object, record->instanceID, record->classID);
        m_Pending.Erase(ids[i]);
    }
}

void PersistentManager::CollectPendingInstanceIDs(std::vector<InstanceID>& ids)
{
    ScopedMutexLock pendingLock(m_PendingLock);
    PostLoadQueue queue(kMemTempAlloc);
    QueuePendingByID(queue);
    for (int kind = 0; kind < PostLoadQueue::kKindCount; ++kind)
        for (const PostLoadQueue::Entry& entry : queue.GetQueue(static_cast<PostLoadQueue::Kind>(kind)))
            ids.push_back(entry.instanceID);
}

// Ascending id order visits the objects in the order they were made (mostly their order in
// memory) instead of the table's scattered one, and leaves every kind's queue in the order its
// post-load calls run. Called with the pending lock held.
void PersistentManager::QueuePendingByID(PostLoadQueue& queue)
{
    // A ranged whole-file load's records are in id order already, and queued where they lie;
    // they hold what the queue needs, so their objects are not touched.
    if (const std::vector<PendingLoadRecord>* records = m_Pending.RecordsOfOnlyRange())
    {
        queue.Reserve(m_Pending.Size());
        for (const PendingLoadRecord& record : *records)
            if (record.instanceID != kInstanceIDNone)
                queue.Add(record.object, record.instanceID, record.classID);
        return;
    }
    std::vector<PendingObject> pending;
    pending.reserve(m_Pending.Size());
    m_Pending.ForEach([&pending](const PendingLoadRecord& record) {
        pending.push_back({record.instanceID, record.classID, record.object});
    });
    SortByID(pending);
    queue.Reserve(pending.size());
    for (const PendingObject& entry : pending)
        queue.Add(entry.object, entry.id, entry.classID);
}

void PersistentManager::ZeroLoadedOrPending(InstanceID* ids, size_t count)
{
    std::vector<InstanceID> pending;
    {
        ScopedMutexLock pendingLock(m_PendingLock);
        m_Pending.ForEach([&pending](const PendingLoadRecord& record) { pending.push_back(record.instanceID); });
    }
    std::sort(pending.begin(), pending.end());
    const InstanceIDMap& map = GetInstanceIDMap();
    for (size_t i = 0; i < count; ++i)
        if (std::binary_search(pending.begin(), pending.end(), ids[i]) || map.Contains(ids[i]))
            ids[i] = kInstanceIDNone;
}

void PersistentManager::LoadObjects(const InstanceID* ids, size_t count, LoadProgress& progress)
{
    ScopedMutexLock lock(m_LoadLock);
    std::vector<InstanceID> toLoad(ids, ids + count);
    ZeroLoadedOrPending(toLoad.data(), toLoad.size());
    std::vector<PendingRead> batch;
    batch.reserve(kPendingReadBatch);
    for (const InstanceID id : toLoad)
    {
        GlobalObjectRef ref;
        SerializedAssetFile* file = id != kInstanceIDNone && m_IDs.ToGlobalRef(id, ref) ? FileForObject(ref) : nullptr;
        if (file == nullptr)
        {
            progress.Advance();
            continue;
        }
        AppendPendingRead(batch, file, ref, id);
        if (batch.size() == kPendingReadBatch)
            ReadPendingBatch(batch, true, progress);
    }
    ReadPendingBatch(batch, true, progress);
    ReadReservedObjects();
}

int PersistentManager::LoadWholeFile(const std::string& path, const int64_t* localIDs, InstanceID* ids, int count,
                                     int flags, LoadProgress& progress)
{
    ScopedMutexLock lock(m_LoadLock);
    const int index = FindOrAddPathName(path, true);
    SerializedAssetFile* file = index >= 0 ? OpenOnDemand(index) : nullptr;
    if (file == nullptr)
        return 1;

    std::vector<int64_t> locals;
    if (count < 0 || localIDs == nullptr)
    {
        ListLoadableObjects(index, *file, locals, nullptr);
        progress.total += static_cast<float>(locals.size());
    }
    else
        locals.assign(localIDs, localIDs + count);

    const bool preallocate = (flags & kPreallocateIDs) != 0;
    std::vector<InstanceID> assigned(locals.size(), kInstanceIDNone);
    const bool ranged = preallocate && AssignRange(index, locals, assigned);
    if (!ranged)
    {
        ReservePending(locals.size());
        for (size_t k = 0; k < locals.size(); ++k)
            assigned[k] = m_IDs.ToInstanceID({index, locals[k]});
        ZeroLoadedOrPending(assigned.data(), assigned.size());
    }

    // The file's objects and what they allocate while being read come from chunks of their own,
    // and are mostly freed together with the file.
    LoadArenaAllocator::Scope arena(GetObjectLoadArena());
    std::vector<PendingRead> batch;
    batch.reserve(kPendingReadBatch);
    for (size_t k = 0; k < locals.size(); ++k)
    {
        if (assigned[k] == kInstanceIDNone)
        {
            progress.Advance();
            continue;
        }
        AppendPendingRead(batch, file, {index, locals[k]}, assigned[k]);
        if (batch.size() == kPendingReadBatch)
            ReadPendingBatch(batch, !preallocate, progress);
    }
    ReadPendingBatch(batch, !preallocate, progress);
    ReadReservedObjects();
    if (ranged)
        m_IDs.DeactivateRange();
    else if (preallocate)
        // Ids that could not come from a range still leave the table, so the objects behave as
        // run-time objects exactly as ranged ones do.
        for (InstanceID id : assigned)
            m_IDs.Remove(id);
    if (ids != nullptr)
        std::copy(assigned.begin(), assigned.end(), ids);
    return 0;
}

bool PersistentManager::AssignRange(int32_t index, const std::vector<int64_t>& locals, std::vector<InstanceID>& assigned)
{
    const int64_t highest = locals.empty() ? 0 : *std::max_element(locals.begin(), locals.end());
    const bool negative = std::any_of(locals.begin(), locals.end(), [](int64_t local) { return local < 0; });
    InstanceID first = kInstanceIDNone;
    if (negative || !m_IDs.ActivateRange(index, highest, first))
        return false;
    for (size_t k = 0; k < locals.size(); ++k)
        assigned[k] = static_cast<InstanceID>(first + 2 * locals[k]);
    ScopedMutexLock pendingLock(m_PendingLock);
    // An array for the range costs a record per local identifier up to the highest: worth it
    // unless the file's identifiers are sparse.
    const uint64_t span = uint64_t(highest) + 1;
    if (span <= kDenseRangeFactor * uint64_t(locals.size()))
        m_Pending.AddRange(first, size_t(span));
    else
        m_Pending.Reserve(locals.size());
    return true;
}

int PersistentManager::LoadWholeFileAndIntegrate(const std::string& path)
{
    LoadProgress progress;
    const int result = LoadWholeFile(path, nullptr, nullptr, -1, 0, progress);
    IntegrateAllPending();
    return result;
}

bool PersistentManager::ReloadFromDisk(Object& object)
{
    ScopedMutexLock lock(m_LoadLock);
    GlobalObjectRef ref;
    if (!m_IDs.ToGlobalRef(object.GetInstanceID(), ref))
    {
        ErrorStringObject("Trying to reload asset from disk that is not stored on disk", object.GetInstanceID());
        return false;
    }
    SerializedAssetFile* file = FileForObject(ref);
    if (file == nullptr)
    {
        ErrorStringObject("Trying to reload asset but can't find object on disk", object.GetInstanceID());
        return false;
    }
    const TypeTree* tree = nullptr;
    bool usedTypeTreeRead = false;
    m_CurrentFile = ref.serializedFileIndex;
    file->ReadObject(ref.pathID, true, tree, usedTypeTreeRead, object);
    object.OnPostLoadThreaded();
    m_CurrentFile = -1;
    object.OnPostLoad(kPostLoadFromFile);
    IntegrateAllPending();
    return true;
}
