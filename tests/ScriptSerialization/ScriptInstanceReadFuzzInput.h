#pragma once
// The script-instance read fuzz target's body, shared with its deterministic mutation test: the
// stored fields of a Keeper read from arbitrary bytes into a fresh instance, as native data, as
// data of the other byte order and through the Keeper's own stored tree.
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
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "Runtime/Serialize/TypeTree/TypeTreeBuilder.h"
#include "Runtime/Serialize/TypeTree/TypeTreeCheckedReader.h"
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

// The Keeper's fields inside the root node of a stored object's tree.
inline const TypeTree& KeeperStoredTree()
{
    static TypeTree tree;
    static const bool built = [] {
        MonoScriptCache& cache = KeeperScriptCache();
        TypeTreeBuilder builder(tree, kTransferNoOptions);
        builder.BeginField("Base", "MonoBehaviour", nullptr, kNoTransferFlags);
        TransferScriptInstance(builder, NewKeeper(), cache.GetScriptClass(), &cache);
        builder.EndField();
        return true;
    }();
    (void)built;
    return tree;
}

inline void RunScriptInstanceReadFuzzInput(const uint8_t* data, size_t size)
{
    MonoScriptCache& cache = KeeperScriptCache();
    MemoryBlockReader stream(data, size);
    StreamReadTransfer reader(stream, kTransferNoOptions, kMemDefault);
    TransferScriptInstance(reader, NewKeeper(), cache.GetScriptClass(), &cache);

    MemoryBlockReader swappedStream(data, size);
    SwappedStreamReadTransfer swapped(swappedStream, kTransferNoOptions, kMemDefault);
    TransferScriptInstance(swapped, NewKeeper(), cache.GetScriptClass(), &cache);

    MemoryBlockReader checkedStream(data, size);
    TypeTreeCheckedReader checked(checkedStream, kTransferNoOptions, kMemDefault);
    checked.SetStoredLayout(KeeperStoredTree(), 0);
    if (checked.BeginField("Base", "MonoBehaviour", nullptr, true) != TypeTreeCheckedReader::kFieldAbsent)
    {
        TransferScriptInstance(checked, NewKeeper(), cache.GetScriptClass(), &cache);
        checked.EndField();
    }
}
}
