/*
 * Chooses a job count from workers and items, then cuts the items into ranges of equal size. For
 * 100 items, at least 10 per job and 3 workers, the limits are 8, 10 and 16, so 8 jobs: seven
 * ranges of 13 and a last one of 9.
 */
#include "Runtime/Core/Jobs/JobPartition.h"

#include <algorithm>

#include "Runtime/Core/Jobs/JobSystem.h"

namespace
{
const int kMaxJobsPerRange = 16;

int DivideRoundingUp(int value, int divisor) { return (value + divisor - 1) / divisor; }
}

int ComputeJobCountForRange(int itemCount, int minimumItemsPerJob, uint32_t workerCount)
{
    if (workerCount == 0)
        return 1;
    int byWorkers = static_cast<int>(2 * workerCount + 2);
    int byItems = DivideRoundingUp(itemCount, std::max(minimumItemsPerJob, 1));
    return std::min({ byWorkers, byItems, kMaxJobsPerRange });
}

int ComputeJobCountForRange(int itemCount, int minimumItemsPerJob)
{
    return ComputeJobCountForRange(itemCount, minimumItemsPerJob, GetWorkerThreadCount());
}

int SplitIndexRange(JobIndexRange* ranges, int itemCount, int jobCount)
{
    if (itemCount <= 0 || jobCount <= 0)
        return 0;
    int perRange = DivideRoundingUp(itemCount, jobCount);
    // Counted again because rounding up can use fewer ranges: 10 items for 6 jobs give 2 per range
    // and thus 5 ranges. Keeping 6 would add an empty one.
    int rangeCount = DivideRoundingUp(itemCount, perRange);
    for (int i = 0; i < rangeCount; ++i)
    {
        int start = i * perRange;
        ranges[i] = { start, std::min(perRange, itemCount - start), rangeCount };
    }
    return rangeCount;
}

// The job count never exceeds kMaxJobsPerRange, so room for 16 ranges is enough.
int PartitionIndicesForJobs(JobIndexRange* ranges, int itemCount, int minimumItemsPerJob)
{
    return SplitIndexRange(ranges, itemCount, ComputeJobCountForRange(itemCount, minimumItemsPerJob));
}
