#pragma once
#include <pthread.h>

// Threads known to the runtime. A native thread attaches before it runs managed code, so the
// collector scans its stack, and detaches when done.
struct VDomain
{
    const char* name;
};

struct VThread
{
    pthread_t nativeThread;
    VDomain* domain;
    bool registeredWithCollector;
};

namespace Vaxo
{
VDomain* GetRootDomain();
void SetRootDomainName(const char* name);
// Null when the calling thread is not attached.
VThread* GetCurrentThread();
// Attaches the calling thread (again returns its record when already attached). Null for a thread
// other than the main one while the collector has not started: the collector must start on the
// process's first thread, and until it has, nothing managed exists for another thread to reach.
VThread* AttachThread(VDomain* domain);
// Detaches the calling thread; a record of another thread is ignored.
void DetachThread(VThread* thread);
}
