#pragma once
#include "Runtime/ScriptSerialization/ScriptCommandList.h"

class MonoScriptCache;

// The command lists of one script class, built together the first time an instance of the class
// is transferred and kept by its MonoScriptCache. The swapped reader's list is never kept.
constexpr int32_t kScriptCommandListCacheSlots = 9;

struct ScriptCommandListSlot
{
    ScriptTransferBackendKey key = 0;
    ScriptCommandList list;
};

struct ScriptCommandListCache
{
    int32_t slotCount = 0;
    ScriptCommandListSlot slots[kScriptCommandListCacheSlots];
};

// A new table with the lists of every kept backend. The depth-limit warning is logged at most
// once for the whole table; depthWarningReported says whether it was.
ScriptCommandListCache* BuildScriptCommandListCache(ManagedClassPtr klass, bool& depthWarningReported);
void DestroyScriptCommandListCache(ScriptCommandListCache* cache);
// The list whose key matches in both bytes; null when none.
const ScriptCommandList* FindScriptCommandList(const ScriptCommandListCache* cache, ScriptTransferBackendKey key);
// The script cache's list for the key, publishing its table first when it has none (a thread that
// loses the race frees its own table); null without a script cache or for a key not kept.
const ScriptCommandList* GetScriptCommandList(MonoScriptCache* scriptCache, ScriptTransferBackendKey key, bool& depthWarningReported);
// What a script cache calls when it is freed.
void DestroyScriptCommandListCacheOf(void* table);
