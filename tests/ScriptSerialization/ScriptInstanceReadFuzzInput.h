#pragma once
// The script-instance read fuzz target's body, shared with its deterministic mutation test: the
// stored fields of a Keeper read from arbitrary bytes into a fresh instance.
#include <cstdint>
#include <vector>

#include "Platform/Vaxo/VaxoArray.h"
#include "Platform/Vaxo/VaxoString.h"
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptImageRegistry.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/MemoryBlockWriter.h"
#include "Runtime/Serialize/Transfer/StreamReadTransfer.h"
#include "Runtime/Serialize/Transfer/StreamWriteTransfer.h"
#include "ScriptSerialization/SceneScripts.h"
#include "ScriptingAPI/QuorlEngineImage.h"
#include "Tools/DataBuilder/DataBuilderScripting.h"

namespace scenescripts
{
// Starts the runtime with the scene scripts once (unless the program did), and keeps the class's cache.
inline MonoScriptCache& KeeperScriptCache()
{
    static MonoScriptCache* cache = [] {
        if (MonoManager::GetIfExists() == nullptr)
        {
            AddScriptImageRegistration(&RegisterQuorlEngineImage);
            AddScriptImageRegistration(&RegisterSceneScripts);
            StartDataBuilderScripting({ kQuorlEngineImage, kSceneScriptsImage });
        }
        return BuildMonoScriptCache(VClassOf<Keeper>::Get(), nullptr);
    }();
    return *cache;
}

inline Keeper* NewKeeper() { return static_cast<Keeper*>(Vaxo::NewObject(VClassOf<Keeper>::Get())); }

// A Keeper with every field set, as the write backend stores it.
inline std::vector<uint8_t> MakeScriptInstanceReadFuzzSeed()
{
    MonoScriptCache& cache = KeeperScriptCache();
    Keeper* keeper = NewKeeper();
    keeper->number = 42;
    keeper->title = Vaxo::NewStringUtf8("title");
    keeper->home = { 1, 2, 3 };
    keeper->tint = { 1, 2, 3, 4 };
    keeper->scores = Vaxo::NewList<int32_t>();
    keeper->scores->Add(5);
    keeper->scores->Add(6);
    keeper->crates = Vaxo::NewArrayOf<Crate*>(2);
    dynamic_array<uint8_t> bytes;
    MemoryBlockWriter stream(bytes);
    StreamWriteTransfer writer(stream, kTransferNoOptions);
    TransferScriptInstance(writer, keeper, cache.GetScriptClass(), &cache);
    stream.Complete();
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

inline void RunScriptInstanceReadFuzzInput(const uint8_t* data, size_t size)
{
    MonoScriptCache& cache = KeeperScriptCache();
    MemoryBlockReader stream(data, size);
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemDefault);
    TransferScriptInstance(reader, NewKeeper(), cache.GetScriptClass(), &cache);
}
}
