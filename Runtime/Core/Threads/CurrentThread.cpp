#include "Runtime/Core/Threads/CurrentThread.h"

namespace
{
// Threads the engine starts before it records the main thread (the reading thread of the
// persistent manager) ask for it while it is written: the identity is read and written atomically.
pthread_t g_MainThreadID = pthread_self();
}

namespace CurrentThread
{
ThreadID GetID() { return pthread_self(); }
void InitMainThreadID() { __atomic_store_n(&g_MainThreadID, pthread_self(), __ATOMIC_RELAXED); }
ThreadID GetMainThreadID() { return __atomic_load_n(&g_MainThreadID, __ATOMIC_RELAXED); }
bool IsMainThread() { return pthread_equal(pthread_self(), GetMainThreadID()) != 0; }
}
