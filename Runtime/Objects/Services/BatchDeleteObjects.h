#pragma once
#include <cstddef>
#include <cstdint>

#include "Runtime/Objects/ObjectTypes.h"

class Object;

// Deleted objects leave the main thread in records of up to 256 pointers: the main thread makes
// each object unreachable (out of the InstanceIDMap, cleanup run) under the object registry lock,
// and the thread "BatchDeleteObjects" runs the destructors and frees the memory. Without the
// thread, a committed batch is freed at once on the committing thread.
struct DeleteBatch
{
    static constexpr uint32_t kMaxObjects = 256;

    uint32_t capacity = 0;
    uint32_t count = 0;
    Object** slots = nullptr;

    void Add(Object* object) { slots[count++] = object; }
};

void StartBatchDeleteThread();
void StopBatchDeleteThread();

// A batch of min(n, 256) slots reserved in the stream. Main thread only.
DeleteBatch BeginDeleteBatch(size_t n);
void CommitDeleteBatch(DeleteBatch& batch);
// Deletes the loaded objects among the ids, in batches of up to 256.
void DeleteObjectsByID(const InstanceID* ids, size_t n);

// Diagnostics: called on the deleting thread with the pointer count of every record it reads.
using DeleteRecordObserver = void (*)(uint32_t count);
void SetDeleteRecordObserver(DeleteRecordObserver observer);
