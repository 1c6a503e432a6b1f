/*
 * Keeps a small table of native threads attached to the managed runtime, one entry per thread,
 * with a use count for nested calls. The first acquire attaches the thread and fills an entry,
 * later ones raise the count, and the release that brings it to zero clears the entry. One mutex
 * guards the table through both operations. ScopedManagedThreadAttachment pairs them, and its user
 * must ask CanCallManagedCode before calling managed code.
 */
#include "Runtime/Mono/ManagedThreadAttachment.h"

#include <atomic>
#include <pthread.h>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Threads/CurrentThread.h"
#include "Runtime/Core/Threads/Mutex.h"
#include "Runtime/Mono/ScriptingGlue.h"

namespace
{
struct AttachmentEntry
{
    bool used = false;
    pthread_t nativeThread {};
    ManagedThreadPtr managedThread = nullptr;
    int useCount = 0;
    bool attachedHere = false;   // a thread attached before its first acquire stays attached
};

AttachmentEntry g_Entries[kMaxManagedThreadAttachments];
Mutex g_EntriesMutex;
std::atomic<bool> g_TableFullLogged { false };

AttachmentEntry* FindEntryOf(pthread_t thread)
{
    // The used flag is tested first, as a free entry holds no real thread id to compare.
    for (AttachmentEntry& entry : g_Entries)
        if (entry.used && pthread_equal(entry.nativeThread, thread))
            return &entry;
    return nullptr;
}

AttachmentEntry* FindFreeEntry()
{
    for (AttachmentEntry& entry : g_Entries)
        if (!entry.used)
            return &entry;
    return nullptr;
}

void LogTableFullOnce()
{
    if (!g_TableFullLogged.exchange(true))
        ErrorString("Too many native threads are calling managed code at once; the call was skipped.");
}
}

ManagedThreadPtr AcquireManagedThreadAttachment(ManagedDomainPtr domain)
{
    ScopedMutexLock lock(g_EntriesMutex);
    pthread_t self = pthread_self();
    // The caller's own entry comes first, wherever it is: an earlier freed entry must not make
    // the same thread attach a second time.
    if (AttachmentEntry* own = FindEntryOf(self))
    {
        // Nested use: two acquires make the count 2, and the entry lives until the second release.
        // The domain argument plays no part here.
        ++own->useCount;
        return own->managedThread;
    }
    AttachmentEntry* entry = FindFreeEntry();
    if (entry == nullptr)
    {
        LogTableFullOnce();
        return nullptr;
    }
    // Asked before the attach, since afterwards the thread has a managed thread either way.
    const bool attachedHere = GetCurrentManagedThread() == nullptr;
    ManagedThreadPtr managedThread = AttachManagedThread(domain);
    // Before the scripting runtime has started there is nothing to attach to.
    if (managedThread == nullptr)
        return nullptr;
    *entry = AttachmentEntry{true, self, managedThread, 1, attachedHere};
    return managedThread;
}

bool ReleaseManagedThreadAttachment()
{
    ScopedMutexLock lock(g_EntriesMutex);
    AttachmentEntry* entry = FindEntryOf(pthread_self());
    if (entry == nullptr)
        return false;
    if (--entry->useCount == 0)
    {
        // The entry was found by pthread_self, so a thread detaches itself and no other.
        if (entry->attachedHere)
            DetachManagedThread(entry->managedThread);
        *entry = AttachmentEntry();
    }
    return true;
}

ScopedManagedThreadAttachment::ScopedManagedThreadAttachment(ManagedDomainPtr domain)
{
    // The main thread keeps the defaults: managed calls allowed, nothing to release.
    if (CurrentThread::IsMainThread())
        return;
    m_Acquired = AcquireManagedThreadAttachment(domain) != nullptr;
    m_CanCall = m_Acquired;
}

ScopedManagedThreadAttachment::~ScopedManagedThreadAttachment()
{
    if (m_Acquired)
        ReleaseManagedThreadAttachment();
}
