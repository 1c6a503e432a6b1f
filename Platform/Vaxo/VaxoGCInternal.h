#pragma once
// The collector's interface, built with thread support. Only the runtime's own files include it;
// thread creation is not redirected: threads that run managed code attach themselves.
#define GC_THREADS
#define GC_NO_THREAD_REDIRECTS
#include <gc/gc.h>
#include <gc/gc_mark.h>
