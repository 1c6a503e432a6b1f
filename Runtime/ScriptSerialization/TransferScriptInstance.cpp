#include "Runtime/ScriptSerialization/TransferScriptInstance.h"

#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ScriptSerialization/ScriptCommandListBuilder.h"
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"
#include "Runtime/Serialize/Transfer/ReferenceRemapTransfer.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"

namespace
{
template<class Backend>
void BuildListFor(ManagedClassPtr klass, ScriptCommandList& list)
{
    const ScriptCommandListBuilder builder { klass, klass, &ScriptingClassTable::Get(), 0, kScriptBackendKey<Backend> };
    BuildScriptCommandList<Backend>(builder, list, false, nullptr);
}

template<class Backend>
void AddCachedList(ScriptCommandListCache& cache, ManagedClassPtr klass, bool& depthWarningReported)
{
    ScriptCommandListSlot& slot = cache.slots[cache.slotCount++];
    slot.list.depthWarningReported = depthWarningReported;
    BuildListFor<Backend>(klass, slot.list);
    slot.key = kScriptBackendKey<Backend>;
    depthWarningReported = depthWarningReported || slot.list.depthWarningReported;
}
}

ScriptCommandListCache* BuildScriptCommandListCache(ManagedClassPtr klass, bool& depthWarningReported)
{
    ScriptCommandListCache* cache = QUORL_NEW(ScriptCommandListCache, kMemMono);
    AddCachedList<StreamReadTransfer>(*cache, klass, depthWarningReported);
    AddCachedList<StreamWriteTransfer>(*cache, klass, depthWarningReported);
    AddCachedList<TypeTreeBuilder>(*cache, klass, depthWarningReported);
    AddCachedList<ReferenceRemapTransfer>(*cache, klass, depthWarningReported);
    AddCachedList<TypeTreeCheckedReader>(*cache, klass, depthWarningReported);
    return cache;
}

template<class Backend>
void TransferScriptInstance(Backend& transfer, ManagedObjectPtr instance, ManagedClassPtr klass, MonoScriptCache* scriptCache)
{
    if (instance == nullptr || klass == nullptr)
        return;
    bool depthWarningReported = false;
    const ScriptCommandList* list = GetScriptCommandList(scriptCache, kScriptBackendKey<Backend>, depthWarningReported);
    ScriptCommandList callList;
    if (list == nullptr)
    {
        BuildListFor<Backend>(klass, callList);
        list = &callList;
    }
    if constexpr (std::is_same_v<Backend, TypeTreeBuilder>)
        transfer.SetManagedInstance(instance, static_cast<size_t>(GetManagedClassInstanceSize(klass)));
    // Former field names of the script class apply to the fields read below.
    if constexpr (std::is_same_v<Backend, TypeTreeCheckedReader>)
        transfer.SetCurrentTypeName(GetManagedClassName(klass));
    RunScriptCommandList(*list, &transfer, true, reinterpret_cast<uint8_t*>(instance), klass);
}

template void TransferScriptInstance<StreamReadTransfer>(StreamReadTransfer&, ManagedObjectPtr, ManagedClassPtr, MonoScriptCache*);
template void TransferScriptInstance<SwappedStreamReadTransfer>(SwappedStreamReadTransfer&, ManagedObjectPtr, ManagedClassPtr, MonoScriptCache*);
template void TransferScriptInstance<StreamWriteTransfer>(StreamWriteTransfer&, ManagedObjectPtr, ManagedClassPtr, MonoScriptCache*);
template void TransferScriptInstance<ReferenceRemapTransfer>(ReferenceRemapTransfer&, ManagedObjectPtr, ManagedClassPtr, MonoScriptCache*);
template void TransferScriptInstance<TypeTreeBuilder>(TypeTreeBuilder&, ManagedObjectPtr, ManagedClassPtr, MonoScriptCache*);
template void TransferScriptInstance<TypeTreeCheckedReader>(TypeTreeCheckedReader&, ManagedObjectPtr, ManagedClassPtr, MonoScriptCache*);
