/*
 * Keeps a table from an awaited InstanceID to the slots that want its instance, guarded by one
 * mutex. Resolving an ID takes its entries out, so each is stored once.
 */
#include "Runtime/ScriptSerialization/DeferredScriptReferences.h"

#include <mutex>
#include <unordered_map>
#include <vector>

#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/ScriptSerialization/ScriptReferenceResolution.h"

namespace
{
struct DeferredReference
{
    GCHandleId owner;
    bool hasOwner;
    ManagedObjectPtr* slot;
    ManagedClassPtr fieldClass;
    const char* fieldName;
};

std::mutex g_Mutex;
std::unordered_multimap<InstanceID, DeferredReference> g_Waiting;
}

void DeferScriptReference(InstanceID target, ManagedObjectPtr owner, ManagedObjectPtr* slot, ManagedClassPtr fieldClass, const char* fieldName)
{
    DeferredReference reference { GCHandleId {}, owner != nullptr, slot, fieldClass, fieldName };
    // The handle pins the owner as well as keeping it alive: the slot is a raw address inside it
    // and would go stale if the object moved.
    if (owner != nullptr)
        reference.owner = NewPinnedGCHandle(owner);
    std::lock_guard<std::mutex> lock(g_Mutex);
    g_Waiting.emplace(target, reference);
}

void ResolveDeferredScriptReferences(InstanceID target, ManagedObjectPtr instance)
{
    // Entries are copied out and erased under the lock, then stored after it is released, so class
    // checks and handle calls run without the mutex.
    std::vector<DeferredReference> ready;
    {
        std::lock_guard<std::mutex> lock(g_Mutex);
        auto [first, last] = g_Waiting.equal_range(target);
        for (auto it = first; it != last; ++it)
            ready.push_back(it->second);
        g_Waiting.erase(first, last);
    }
    for (const DeferredReference& reference : ready)
    {
        *reference.slot = CheckScriptReferenceClass(instance, reference.fieldClass, reference.fieldName);
        if (reference.hasOwner)
            FreeGCHandle(reference.owner);
    }
}
