// The asynchronous command slots of the base device.
#include <algorithm>

#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/GfxDevice/GfxDevice.h"

// The fill table that maps command ids to their buffers comes with the asynchronous buffer
// fills; until then commands are only tracked by id.
void GfxDevice::ExecuteAsync(AsyncFillJobFunction, AsyncFillCommand*, int32_t) {}
void GfxDevice::ExecuteAsyncDynamic(AsyncFillJobFunction, AsyncFillCommand*, int32_t, GfxPrimitiveType, DynamicVBOChunkHandle&) {}

void GfxDevice::WaitOnAsyncCommand(uint32_t commandId)
{
    uint32_t* found = std::find(m_PendingAsyncCommands.begin(), m_PendingAsyncCommands.end(), commandId);
    if (found == m_PendingAsyncCommands.end())
        return;
    m_PendingAsyncCommands.erase(found);
}

void GfxDevice::WaitOnAllAsyncCommands()
{
    m_PendingAsyncCommands.clear();
}

void GfxDevice::CompleteDeferredJobFences()
{
    for (JobSetHandle& fence : m_DeferredJobFences)
    {
        if (!fence.IsEmpty())
            WaitForJobSet(fence);
    }
    m_DeferredJobFences.clear_dealloc();
}

void GfxDevice::ExecuteAsyncRenderJobs(int32_t count, AsyncRenderJobFunction jobFunction, AsyncRenderJob** jobs, void* userData,
                                       JobSetHandle* fence)
{
    if (fence != nullptr && !fence->IsEmpty())
        WaitForJobSet(*fence);
    for (int32_t i = 0; i < count; ++i)
    {
        AsyncRenderJob* job = jobs[i];
        job->device = this;
        jobFunction(job, userData);
        job->Complete();
    }
}
