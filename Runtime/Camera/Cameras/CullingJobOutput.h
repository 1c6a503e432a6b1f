#pragma once

// Culling output that the passes after culling make and read, kept in the cull results while jobs
// may still be filling it: the results wait for those jobs before anyone reads or frees it.
struct CullingJobOutput
{
    virtual ~CullingJobOutput() = default;
    virtual void WaitForJobs() = 0;
};
