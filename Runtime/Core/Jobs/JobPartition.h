#pragma once
#include <cstdint>

// How many jobs a parallel loop over itemCount items is cut into: one without worker threads,
// else at most 2 x workers + 2, at most one per minimum-items-per-job, and at most 16.
int ComputeJobCountForRange(int itemCount, int minimumItemsPerJob, uint32_t workerCount);
// With the global job queue's worker count.
int ComputeJobCountForRange(int itemCount, int minimumItemsPerJob);

struct JobIndexRange
{
    int64_t start;
    int64_t count;
    int64_t rangeCount;
};

// Cuts itemCount items into ranges of ceil(items / jobs) (the last one takes the remainder).
// `ranges` needs room for jobCount entries; answers the number of ranges, which may be smaller.
int SplitIndexRange(JobIndexRange* ranges, int itemCount, int jobCount);
int PartitionIndicesForJobs(JobIndexRange* ranges, int itemCount, int minimumItemsPerJob);
