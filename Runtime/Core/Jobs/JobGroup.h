#pragma once
#include <cstdint>

#include "Runtime/Core/Jobs/JobTypes.h"

class JobGroup;

// Where a group lives: the open group until Finish, then the handle that completes with it.
struct JobGroupSlot
{
    JobGroup* group = nullptr;
    JobSetHandle completion;
};

// Several for-each sets that complete as one. The group is a block of job-temporary memory with
// room for a fixed number of handles; Finish turns it into one handle to wait on.
class JobGroup
{
public:
    // Waits for the slot's previous group first.
    static void Create(JobGroupSlot& slot, int capacity);
    // Submits the for-each set and records its handle. Refused (false, logged, nothing submitted)
    // when the group has no slot open or is already full.
    static bool AddForEach(JobGroupSlot& slot, JobForEachFunction function, void* userData, int iterationCount,
                           JobSetHandle dependency, JobCombineFunction combine, int32_t flags);
    // The slot's completion then waits for every set of the group.
    static void Finish(JobGroupSlot& slot, int32_t flags);

    int GetCount() const { return m_Count; }
    int GetRoom() const { return m_Capacity + 1; }

private:
    static void WaitForAllAndFree(void* group);
    JobSetHandle* Handles() { return reinterpret_cast<JobSetHandle*>(this + 1); }

    int32_t m_Capacity;
    int32_t m_Count;
};
