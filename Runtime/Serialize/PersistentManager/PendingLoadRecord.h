#pragma once
#include <utility>

#include <sparsehash/dense_hash_map>

#include "Runtime/Objects/InstanceIDHash.h"
#include "Runtime/Objects/ObjectTypes.h"
#include "Runtime/Serialize/PersistentManager/PendingBucketAllocator.h"

class Object;

// An object created for loading and not yet entered into the InstanceIDMap. A bucket (key and
// record) is 32 bytes: in the table's cache-line aligned array no bucket straddles two lines.
struct PendingLoadRecord
{
    InstanceID instanceID = kInstanceIDNone;
    // The object's cached class, kept here so that queueing it for integration need not touch it.
    ClassID classID = kClassIDUnknown;
    bool complete = false;    // read finished: ready to integrate
    bool readStarted = false; // being read or read
    Object* object = nullptr;
};
static_assert(sizeof(std::pair<const InstanceID, PendingLoadRecord>) == 32, "a pending bucket is half a cache line");

// Keyed by InstanceID; empty key -1, deleted key -2.
class PendingLoadTable : public google::dense_hash_map<InstanceID, PendingLoadRecord, InstanceIDHash, std::equal_to<InstanceID>,
                                                      PendingBucketAllocator<std::pair<const InstanceID, PendingLoadRecord>>>
{
public:
    // An empty table has 32 buckets (sparsehash's default start; sized for an expected count it
    // would start at 128), and Reset comes back to them rather than to clear()'s 4.
    static constexpr size_t kMinimumBuckets = 32;

    PendingLoadTable()
    {
        set_empty_key(-1);
        set_deleted_key(-2);
        min_load_factor(0.2f);
        max_load_factor(0.5f);
    }
    // Empty, back at the starting bucket count.
    void Reset()
    {
        PendingLoadTable fresh;
        swap(fresh);
    }
};
