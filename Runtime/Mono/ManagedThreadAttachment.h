#pragma once
#include "Runtime/Objects/ScriptingTypes.h"

// Counted attachment of native threads other than the main thread that call managed code for the
// length of one call (audio callbacks, platform completion handlers). Up to four threads at once.
constexpr int kMaxManagedThreadAttachments = 4;

// The calling thread's attachment: its existing entry gets one more use, else a free entry is
// taken and the thread attached. Null when all entries belong to other threads (logged once) or
// before the scripting runtime has started: the caller must then skip its managed call.
ManagedThreadPtr AcquireManagedThreadAttachment(ManagedDomainPtr domain);
// One use fewer; at none the thread is detached. False when the calling thread had no entry.
bool ReleaseManagedThreadAttachment();

// Acquires on entry and releases on exit when not on the main thread.
class ScopedManagedThreadAttachment
{
public:
    explicit ScopedManagedThreadAttachment(ManagedDomainPtr domain);
    ~ScopedManagedThreadAttachment();
    ScopedManagedThreadAttachment(const ScopedManagedThreadAttachment&) = delete;
    ScopedManagedThreadAttachment& operator=(const ScopedManagedThreadAttachment&) = delete;

    // Whether managed code may run on this thread now.
    bool CanCallManagedCode() const { return m_CanCall; }

private:
    bool m_Acquired = false;
    bool m_CanCall = true;
};
