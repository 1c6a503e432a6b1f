// The once-only message set behind PostLogMessageOnce.
#include <set>
#include <string>
#include <tuple>

#include "Runtime/Core/Logging/LogAssert.h"
#include "Runtime/Core/Startup/StaticLazyObject.h"
#include "Runtime/Core/Threads/Mutex.h"

namespace
{
struct OnceMessageKey
{
    int instanceID;
    int mode;
    std::string message;

    // Instance ID, then mode, then the message bytes (shorter first on a common prefix).
    bool operator<(const OnceMessageKey& other) const
    {
        return std::tie(instanceID, mode, message) < std::tie(other.instanceID, other.mode, other.message);
    }
};

// Posted from the main thread and from rendering and job code, hence the lock.
class OnceMessageSet
{
public:
    // True when the key was not in the set yet.
    bool Insert(OnceMessageKey key)
    {
        ScopedMutexLock lock(m_Mutex);
        return m_Keys.insert(std::move(key)).second;
    }

    void Clear()
    {
        ScopedMutexLock lock(m_Mutex);
        m_Keys.clear();
    }

private:
    Mutex m_Mutex;
    std::set<OnceMessageKey> m_Keys;
};

StaticLazyObject<OnceMessageSet> g_LogMessages("LogMessages", "", kMemUtility, StaticLazyObjectBase::kCreateAtInit);
}

void PostLogMessageOnce(const char* message, int mode, int instanceID)
{
    const char* text = message != nullptr ? message : "";
    OnceMessageSet* onceMessages = g_LogMessages.Get();
    if (onceMessages != nullptr && !onceMessages->Insert(OnceMessageKey{instanceID, mode, text}))
        return;
    PostLogMessage(text, 0, "", 0, mode, instanceID, 0, 0);
}

void ForgetOnceMessages()
{
    if (OnceMessageSet* onceMessages = g_LogMessages.Get())
        onceMessages->Clear();
}
