#pragma once
#include "Runtime/Core/Jobs/JobTypes.h"

// Runs function(data, i) for i in 0..count-1 as jobs and waits for them. Without a job queue, or
// for a single job, they run on the calling thread: handing one job over only adds the hand-over.
void RunForEachJobAndWait(JobForEachFunction function, void* data, int count);
