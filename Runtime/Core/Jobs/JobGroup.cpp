/*
 * Create allocates the group and its handles as one block, AddForEach submits each set at once and
 * stores its handle there, and Finish submits a last job that waits for them all and frees the
 * block. A slot goes through these calls in that order, and its completion handle stands for the
 * whole group afterwards.
 */
#include "Runtime/Core/Jobs/JobGroup.h"

#include <new>
#include <string>

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Logging/LogAssert.h"

void JobGroup::Create(JobGroupSlot& slot, int capacity)
{
    WaitForJobSet(slot.completion);
    // One handle more than asked for, so a capacity of 0 or below still has room for one set and 3
    // has room for four.
    int room = (capacity < 0 ? 0 : capacity) + 1;
    void* memory = QUORL_MALLOC(kMemTempJobAlloc, sizeof(JobGroup) + sizeof(JobSetHandle) * room);
    JobGroup* group = new (memory) JobGroup();
    group->m_Capacity = room - 1;
    group->m_Count = 0;
    // The block is raw memory, so the handles behind the group must be constructed before they are
    // used.
    for (int i = 0; i < room; ++i)
        new (&group->Handles()[i]) JobSetHandle();
    slot.group = group;
}

bool JobGroup::AddForEach(JobGroupSlot& slot, JobForEachFunction function, void* userData, int iterationCount,
                          JobSetHandle dependency, JobCombineFunction combine, int32_t flags)
{
    JobGroup* group = slot.group;
    if (group == nullptr)
    {
        ErrorString("JobGroup::AddForEach called without an open group");
        return false;
    }
    if (group->m_Count >= group->GetRoom())
    {
        ErrorString("JobGroup is full: " + std::to_string(group->GetRoom()) + " sets already added");
        return false;
    }
    JobSetHandle& handle = group->Handles()[group->m_Count++];
    SubmitJobForEachAfter(handle, function, userData, iterationCount, dependency, combine, flags);
    return true;
}

void JobGroup::Finish(JobGroupSlot& slot, int32_t flags)
{
    JobGroup* group = slot.group;
    if (group == nullptr)
        return;
    // Cleared before the submission, because the job may free the group as soon as it runs.
    slot.group = nullptr;
    // The job depends on the first set, so a worker does not start it merely to wait for that one.
    // An empty group passes an empty handle.
    JobSetHandle first = group->m_Count > 0 ? group->Handles()[0] : JobSetHandle();
    SubmitJobAfter(slot.completion, &JobGroup::WaitForAllAndFree, group, first, flags);
}

void JobGroup::WaitForAllAndFree(void* memory)
{
    JobGroup* group = static_cast<JobGroup*>(memory);
    for (int i = 0; i < group->m_Count; ++i)
        WaitForJobSet(group->Handles()[i]);
    QUORL_FREE(kMemTempJobAlloc, group);
}
