#pragma once
#include <cstdint>

#include "Runtime/Core/Threads/LockFreeNode.h"
#include "Runtime/Core/Threads/VersionedPointer.h"

typedef void (*JobFunction)(void* userData);
typedef void (*JobForEachFunction)(void* userData, unsigned index);
typedef void (*JobCombineFunction)(void* userData);

struct JobSet;

// One job. Nodes are recycled through the queue's free stack and never freed while it lives.
struct JobNode : LockFreeNode
{
    static constexpr uint32_t kIndexed = 0x80000000u;

    union
    {
        JobFunction single;
        JobForEachFunction forEach;
    } function;
    void* userData;
    // With kIndexed set the node is one of its for-each set's takers: it runs the set's function
    // with every index it claims from the set.
    uint32_t index;
    JobSet* set;
};

// How a submission is scheduled. Flag kJobSubmitNoDefaultDependency leaves a submission without
// an explicit dependency truly independent instead of behind the queue's default set.
enum JobSubmitFlags : int32_t
{
    kJobSubmitQueued = 0,   // enqueued; a worker (or a waiter) makes its jobs runnable
    kJobSubmitRunnable = 1, // jobs runnable at once (or parked behind the dependency)
    kJobSubmitNoDefaultDependency = 2,
};

enum JobSetType : int32_t
{
    kJobSetQueued = 0,
    kJobSetRunnable = 1,
    kJobSetMainThread = 4,
};

// A group of jobs that completes as one. Its head holds the job chain while pending and the
// chains of dependents parked on it while running; the head version tells the state relative to
// a handle version a: a - 2 pending, a - 1 running, anything else complete (or recycled).
struct JobSet
{
    static constexpr uint32_t kQueueReference = 0x80000000u;

    VersionedPointer head;
    // Bit 31: a queue or batch still refers to the set. Bits 0-30: jobs that have not finished
    // (for a for-each set its takers, those out and those reserved, plus one its unfinished
    // iterations hold until the set completed). The set is recycled when the count reaches 0.
    uint32_t count = 0;
    JobNode* last = nullptr;
    // A for-each set's function; userData goes to it and to the combine function.
    JobForEachFunction forEach = nullptr;
    JobCombineFunction combine = nullptr;
    void* userData = nullptr;
    // The queue node that stands for the set in queues and free lists.
    LockFreeQueueNode* holder = nullptr;
    JobSet* dependency = nullptr;
    uint32_t dependencyVersion = 0;
    int32_t type = kJobSetQueued;
    // A for-each set's iterations and those not finished yet (0 for other sets). Such a set
    // completes with its last iteration, not with its last taker: a taker that starts after every
    // iteration was claimed finishes at once and holds up nobody.
    uint32_t iterationCount = 0;
    uint32_t unfinishedIterations = 0;
    // Takers a for-each set counts but has not put on the ready stack yet. Only one goes out at
    // first; each taker that starts while iterations are unclaimed sends out one more, and the
    // first taker to run out of iterations retires the rest. Threads that join the announced set
    // directly then leave no taker behind to race over at the set's end.
    uint32_t reservedTakers = 0;
    // The iterations threads claim, in one word so that a claim is a single atomic add whose
    // result tells whether it is valid: the high half is the iteration count once the set runs
    // (0 before, so no claim succeeds), the low half the next iteration to claim.
    uint64_t claims = 0;
};

struct JobSetHandle
{
    JobSet* set = nullptr;
    uint32_t version = 0;

    bool IsEmpty() const { return set == nullptr; }
};

struct JobBatchEntry
{
    JobFunction function;
    void* userData;
};
