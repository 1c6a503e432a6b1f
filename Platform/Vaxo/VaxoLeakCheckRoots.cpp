#include "Platform/Vaxo/VaxoLeakCheckRoots.h"

#if defined(__SANITIZE_ADDRESS__)
#define VAXO_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VAXO_LEAK_CHECKED 1
#endif
#endif

#if defined(VAXO_LEAK_CHECKED)
#include <cstddef>
#include <cstdlib>

#include <sanitizer/lsan_interface.h>

#include "Platform/Vaxo/VaxoGCInternal.h"

namespace
{
// The live objects of one heap block mostly lie side by side: each run of adjacent ones becomes
// one region rather than one region per object.
struct ReachableRun
{
    const char* begin = nullptr;
    size_t bytes = 0;

    void Register()
    {
        if (bytes != 0)
            __lsan_register_root_region(begin, bytes);
        bytes = 0;
    }
};

void GC_CALLBACK AddReachableObjectToRun(void* object, size_t bytes, void* data)
{
    ReachableRun& run = *static_cast<ReachableRun*>(data);
    const char* begin = static_cast<const char*>(object);
    if (run.bytes != 0 && run.begin + run.bytes == begin)
    {
        run.bytes += bytes;
        return;
    }
    run.Register();
    run.begin = begin;
    run.bytes = bytes;
}

void* GC_CALLBACK RegisterReachableObjectsLocked(void*)
{
    ReachableRun run;
    GC_enumerate_reachable_objects_inner(&AddReachableObjectToRun, &run);
    run.Register();
    return nullptr;
}

// The mark bits name what is reachable only right after a collection; objects made since the last
// one are unmarked, and dead ones must not count as holders.
void RegisterReachableHeapBeforeLeakCheck()
{
    GC_gcollect();
    GC_call_with_alloc_lock(&RegisterReachableObjectsLocked, nullptr);
}
}

// The sanitizer's own exit handler is installed before any program code runs, so one added later
// runs before it.
void Vaxo::ShowReachableHeapToLeakCheck()
{
    std::atexit(&RegisterReachableHeapBeforeLeakCheck);
}
#else
void Vaxo::ShowReachableHeapToLeakCheck() {}
#endif
