/*
 * Frees objects in two steps: CommitDeleteBatch runs PreDeleteCleanup on a batch under the
 * registry lock, then the pointers travel through a ring stream to a worker that calls
 * DeleteAfterCleanup. A record is a count followed by that many pointer slots, and a count of zero
 * tells the worker to exit. Each batch must be committed before the next one begins, because its
 * slots lie in the stream's open record or in the shared s_LocalSlots buffer.
 */
#include "Runtime/Objects/Services/BatchDeleteObjects.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "Runtime/Core/Threads/Thread.h"
#include "Runtime/Core/Threads/ThreadedRingStream.h"
#include "Runtime/Objects/InstanceIDMap.h"
#include "Runtime/Objects/Object.h"
#include "Runtime/Objects/ObjectRegistryLock.h"

namespace
{
constexpr uint32_t kStreamSize = 0x100000;

struct BatchDeleteThread
{
    Thread thread;
    ThreadedRingStream stream;
};

BatchDeleteThread* s_Deleter = nullptr;
std::atomic<DeleteRecordObserver> s_Observer { nullptr };
// Slots of batches committed without the thread.
std::vector<Object*> s_LocalSlots;

void* DeleteThreadMain(void* userData)
{
    ThreadedRingStream& stream = *static_cast<ThreadedRingStream*>(userData);
    for (;;)
    {
        const uint32_t count = stream.ReadValue<uint32_t>();
        // Runs before the zero test, so the observer also sees the stop record.
        if (DeleteRecordObserver observer = s_Observer.load())
            observer(count);
        if (count == 0)
        {
            stream.ReleaseReadData();
            break;
        }
        // Size and alignment must match the ReserveWrite in BeginDeleteBatch, or reader and writer
        // would disagree on where the pointers start.
        Object* const* objects = static_cast<Object* const*>(stream.ReserveRead(count * sizeof(Object*), 8));
        for (uint32_t i = 0; i < count; ++i)
            Object::DeleteAfterCleanup(objects[i]);
        stream.ReleaseReadData();
    }
    return nullptr;
}
}

void StartBatchDeleteThread()
{
    if (s_Deleter != nullptr)
        return;
    s_Deleter = new BatchDeleteThread();
    s_Deleter->stream.Create(ThreadedRingStream::kModeThreadedRing, kStreamSize);
    s_Deleter->thread.SetName("BatchDeleteObjects");
    s_Deleter->thread.SetPriority(Thread::kBelowNormalPriority);
    // The stream has to be created by now, since the thread starts reading from it at once.
    s_Deleter->thread.Run(&DeleteThreadMain, &s_Deleter->stream);
}

void StopBatchDeleteThread()
{
    if (s_Deleter == nullptr)
        return;
    // Records are read in order, so batches published earlier are still freed before the worker
    // meets this zero. The wait must come before the delete, as the worker uses the stream inside
    // s_Deleter.
    s_Deleter->stream.WriteValue<uint32_t>(0);
    s_Deleter->stream.PublishWrites();
    s_Deleter->thread.WaitForExit(true);
    delete s_Deleter;
    s_Deleter = nullptr;
}

// n must be above zero while the thread runs: a capacity of 0 would be written as the stop record.
DeleteBatch BeginDeleteBatch(size_t n)
{
    DeleteBatch batch;
    batch.capacity = static_cast<uint32_t>(std::min<size_t>(n, DeleteBatch::kMaxObjects));
    if (s_Deleter != nullptr)
    {
        s_Deleter->stream.WriteValue<uint32_t>(batch.capacity);
        batch.slots = static_cast<Object**>(s_Deleter->stream.ReserveWrite(batch.capacity * sizeof(Object*), 8));
    }
    else
    {
        s_LocalSlots.resize(batch.capacity);
        batch.slots = s_LocalSlots.data();
    }
    return batch;
}

void CommitDeleteBatch(DeleteBatch& batch)
{
    {
        ObjectRegistryLockScope lock;
        for (uint32_t i = 0; i < batch.count; ++i)
        {
            if (batch.slots[i] != nullptr)
                Object::PreDeleteCleanup(batch.slots[i]);
        }
    }
    // The record already announced capacity slots, so the worker reads them all. With capacity 5
    // and count 3, slots 3 and 4 are set to null here instead of keeping stale pointers.
    std::fill(batch.slots + batch.count, batch.slots + batch.capacity, nullptr);
    if (s_Deleter != nullptr)
    {
        s_Deleter->stream.PublishWrites();
        return;
    }
    for (uint32_t i = 0; i < batch.capacity; ++i)
        Object::DeleteAfterCleanup(batch.slots[i]);
}

void DeleteObjectsByID(const InstanceID* ids, size_t n)
{
    // For 600 ids the batches hold 256, 256 and 88 slots. A lookup that gives null still takes its
    // slot, and the commit skips its cleanup.
    for (size_t start = 0; start < n; start += DeleteBatch::kMaxObjects)
    {
        DeleteBatch batch = BeginDeleteBatch(n - start);
        for (uint32_t i = 0; i < batch.capacity; ++i)
            batch.Add(GetInstanceIDMap().Find(ids[start + i]));
        CommitDeleteBatch(batch);
    }
}

void SetDeleteRecordObserver(DeleteRecordObserver observer)
{
    s_Observer.store(observer);
}
