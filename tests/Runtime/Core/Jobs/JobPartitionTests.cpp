/*
 * Checks how many jobs a range of items is divided into and where each job's part begins and ends.
 * The job count is tested as a table with explicit worker counts, then once with the count taken
 * from the global queue. The split is tested separately, with the caller supplying the array that
 * receives the ranges.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Runtime/Core/Jobs/JobPartition.h"
#include "Runtime/Core/Jobs/JobSystem.h"
#include "Runtime/Core/Threads/ProcessorCount.h"

namespace
{
struct JobCountCase
{
    int items;
    int minimumPerJob;
    uint32_t workers;
    int expected;
};

class JobCountTest : public testing::TestWithParam<JobCountCase> {};

TEST_P(JobCountTest, IsBoundByWorkersItemsAndSixteen)
{
    const JobCountCase& c = GetParam();
    EXPECT_EQ(ComputeJobCountForRange(c.items, c.minimumPerJob, c.workers), c.expected);
}

// With 3 workers the limit is 8 and with 7 it is 16, twice the workers plus one, while no workers
// gives a single job. 25 items at 10 per job round up to 3 jobs, and a minimum of 0 acts like 1,
// so 7 items give 7.
INSTANTIATE_TEST_SUITE_P(Table, JobCountTest,
                         testing::Values(JobCountCase { 1000, 10, 3, 8 }, JobCountCase { 1000, 10, 7, 16 },
                                         JobCountCase { 1000, 10, 0, 1 }, JobCountCase { 5, 10, 3, 1 },
                                         JobCountCase { 0, 10, 3, 0 }, JobCountCase { 25, 10, 3, 3 },
                                         JobCountCase { 1000, 10, 100, 16 }, JobCountCase { 7, 0, 3, 7 }));

TEST(JobPartition, UsesTheGlobalQueuesWorkerCount)
{
    SetProcessorCountOverride(4);
    CreateWorkerJobQueue();
    EXPECT_EQ(ComputeJobCountForRange(1000, 10), 8);
    DestroyWorkerJobQueue();
    SetProcessorCountOverride(0);
    // With the queue destroyed there are no workers, so the whole range becomes one job.
    EXPECT_EQ(ComputeJobCountForRange(1000, 10), 1);
}

TEST(JobPartition, SplitGivesEqualRangesAndTheRemainderLast)
{
    std::vector<JobIndexRange> ranges(4);
    // The range size is 10 / 4 rounded up to 3, which leaves 1 item for the last range.
    ASSERT_EQ(SplitIndexRange(ranges.data(), 10, 4), 4);
    const int64_t expected[4][2] = { { 0, 3 }, { 3, 3 }, { 6, 3 }, { 9, 1 } };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(ranges[i].start, expected[i][0]);
        EXPECT_EQ(ranges[i].count, expected[i][1]);
        EXPECT_EQ(ranges[i].rangeCount, 4);
    }

    // Nine items at 3 each fill only three ranges, so the result can be lower than the number
    // asked for and callers must use the returned count.
    ASSERT_EQ(SplitIndexRange(ranges.data(), 9, 4), 3);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(ranges[i].start, 3 * i);
        EXPECT_EQ(ranges[i].count, 3);
    }
    EXPECT_EQ(SplitIndexRange(ranges.data(), 0, 4), 0);
}
}
