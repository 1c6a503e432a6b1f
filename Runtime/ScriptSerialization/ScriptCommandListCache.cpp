/*
 * Looks up a script class's command list by backend key, building the class's whole table on first
 * request. The script cache holds the table as an atomic untyped pointer, so lookups take no lock.
 * Returned lists point into that table and die with it.
 */
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"

#include "Runtime/Core/Allocator/MemoryManager.h"
#include "Runtime/Mono/MonoScriptCache.h"

void DestroyScriptCommandListCache(ScriptCommandListCache* cache)
{
    QUORL_DELETE(cache, kMemMono);
}

// The cast relies on the pointer being the one GetScriptCommandList published.
void DestroyScriptCommandListCacheOf(void* table)
{
    DestroyScriptCommandListCache(static_cast<ScriptCommandListCache*>(table));
}

const ScriptCommandList* FindScriptCommandList(const ScriptCommandListCache* cache, ScriptTransferBackendKey key)
{
    if (cache == nullptr)
        return nullptr;
    for (int32_t i = 0; i < cache->slotCount; ++i)
        if (cache->slots[i].key == key)
            return &cache->slots[i].list;
    return nullptr;
}

const ScriptCommandList* GetScriptCommandList(MonoScriptCache* scriptCache, ScriptTransferBackendKey key, bool& depthWarningReported)
{
    if (scriptCache == nullptr)
        return nullptr;
    std::atomic<void*>& published = scriptCache->SerializationCommands();
    // Acquire makes a table filled by another thread fully visible before its slots are read.
    void* table = published.load(std::memory_order_acquire);
    while (table == nullptr)
    {
        ScriptCommandListCache* built = BuildScriptCommandListCache(scriptCache->GetScriptClass(), depthWarningReported);
        // On failure the exchange loads the winner's pointer into table, which ends the loop.
        if (published.compare_exchange_strong(table, built, std::memory_order_seq_cst))
            table = built;
        else
            DestroyScriptCommandListCache(built);
    }
    return FindScriptCommandList(static_cast<const ScriptCommandListCache*>(table), key);
}
