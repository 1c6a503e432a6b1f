#include "Runtime/Core/Threads/CurrentThread.h"

namespace
{
pthread_t g_MainThreadID = pthread_self();
}

namespace CurrentThread
{
ThreadID GetID() { return pthread_self(); }
void InitMainThreadID() { g_MainThreadID = pthread_self(); }
ThreadID GetMainThreadID() { return g_MainThreadID; }
bool IsMainThread() { return pthread_equal(pthread_self(), g_MainThreadID) != 0; }
}
