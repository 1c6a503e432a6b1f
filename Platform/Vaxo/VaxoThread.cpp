#include "Platform/Vaxo/VaxoThread.h"

#include <atomic>
#include <string>

#include "Platform/Vaxo/VaxoGCInternal.h"
#include "Platform/Vaxo/VaxoHeap.h"
#include "Runtime/Core/Threads/CurrentThread.h"

namespace Vaxo
{
namespace
{
thread_local VThread* t_CurrentThread = nullptr;
}

VDomain* GetRootDomain()
{
    static VDomain domain { "VAXO Root Domain" };
    return &domain;
}

void SetRootDomainName(const char* name)
{
    static std::string storage;
    storage = name;
    GetRootDomain()->name = storage.c_str();
}

VThread* GetCurrentThread() { return t_CurrentThread; }

VThread* AttachThread(VDomain* domain)
{
    if (t_CurrentThread != nullptr)
        return t_CurrentThread;
    // A collector started elsewhere takes the starting thread for the process's first one, with
    // that one's stack, and keeps it registered after it ends: every later collection then
    // waits on a thread that is gone.
    if (!IsHeapInitialized() && !CurrentThread::IsMainThread())
        return nullptr;
    InitializeHeap();
    bool registered = false;
    if (!GC_thread_is_registered())
    {
        GC_stack_base stackBase;
        registered = GC_get_stack_base(&stackBase) == GC_SUCCESS && GC_register_my_thread(&stackBase) == GC_SUCCESS;
    }
    t_CurrentThread = new VThread { pthread_self(), domain, registered };
    return t_CurrentThread;
}

void DetachThread(VThread* thread)
{
    if (thread == nullptr || thread != t_CurrentThread)
        return;
    if (thread->registeredWithCollector)
        GC_unregister_my_thread();
    delete thread;
    t_CurrentThread = nullptr;
}
}
