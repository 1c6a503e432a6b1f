#pragma once
#include <pthread.h>

// Which thread is the main thread: recorded once by the runtime start-up.
namespace CurrentThread
{
using ThreadID = pthread_t;

ThreadID GetID();
void InitMainThreadID();
ThreadID GetMainThreadID();
bool IsMainThread();
}
