#pragma once
// The baseline of a parallel engine path: the same plain loop cut into as many ranges as the
// engine cuts its jobs for the same worker count, run on an AtomicIndexPool of that many
// std::threads with the calling thread helping. Without workers every range runs on the calling
// thread, so a pair run with 0 and with N workers prints both the one-thread ratio and the
// parallel one.
#include "AtomicIndexPool.h"
#include "Runtime/Core/Jobs/JobPartition.h"

class PlainRangeLoop
{
public:
    explicit PlainRangeLoop(unsigned workers) : m_Pool(workers) {}

    // body(rangeIndex, start, count) over ranges covering [0, items), at least
    // minimumItemsPerRange items each (but for the last).
    template<class Body>
    int Run(int items, int minimumItemsPerRange, Body&& body)
    {
        const int rangeCount = SplitIndexRange(m_Ranges, items, ComputeJobCountForRange(items, minimumItemsPerRange, m_Pool.GetWorkerCount()));
        Call<Body> call { &body, m_Ranges };
        m_Pool.ForEach(&Call<Body>::RunRange, &call, static_cast<unsigned>(rangeCount));
        return rangeCount;
    }

    // body(index) for every index in [0, count), one index a task.
    template<class Body>
    void RunEach(unsigned count, Body&& body)
    {
        m_Pool.ForEach(&Each<Body>::RunIndex, &body, count);
    }

private:
    template<class Body>
    struct Call
    {
        Body* body;
        const JobIndexRange* ranges;
        static void RunRange(void* data, unsigned index)
        {
            const Call& call = *static_cast<const Call*>(data);
            (*call.body)(static_cast<int>(index), call.ranges[index].start, call.ranges[index].count);
        }
    };
    template<class Body>
    struct Each
    {
        static void RunIndex(void* data, unsigned index) { (*static_cast<Body*>(data))(index); }
    };

    AtomicIndexPool m_Pool;
    JobIndexRange m_Ranges[16];
};
