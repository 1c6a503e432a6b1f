/*
 * Spreads indexed calls over worker jobs, or runs them in order on the calling thread.
 */
#include "Runtime/Camera/Cameras/ForEachJob.h"

#include "Runtime/Core/Jobs/JobSystem.h"

void RunForEachJobAndWait(JobForEachFunction function, void* data, int count)
{
    // A count of zero ends here too, with no calls.
    if (!HasWorkerJobQueue() || count <= 1)
    {
        for (int i = 0; i < count; ++i)
            function(data, static_cast<unsigned>(i));
        return;
    }
    JobSetHandle fence;
    SubmitJobForEach(fence, function, data, count);
    WaitForJobSet(fence);
}
