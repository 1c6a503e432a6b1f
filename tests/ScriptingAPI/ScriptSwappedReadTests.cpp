#include <gtest/gtest.h>

#include "Platform/Vaxo/VaxoArray.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"
#include "Runtime/ScriptSerialization/TransferScriptInstance.h"
#include "Runtime/Serialize/Transfer/MemoryBlockReader.h"
#include "Runtime/Serialize/Transfer/SwappedStreamReadTransfer.h"
#include "ScriptSerializationSupport.h"

namespace
{
using namespace goldenscripts;
using namespace scriptsertests;

// The Linker's fields stored big-endian: value, link, links (one null element), holder.link.
std::vector<uint8_t> BigEndianLinkerBytes()
{
    std::vector<uint8_t> bytes = { 0x01, 0x02, 0x03, 0x04 };
    const std::vector<uint8_t> nullReference(12, 0);
    bytes.insert(bytes.end(), nullReference.begin(), nullReference.end());
    bytes.insert(bytes.end(), { 0x00, 0x00, 0x00, 0x01 });
    bytes.insert(bytes.end(), nullReference.begin(), nullReference.end());
    bytes.insert(bytes.end(), nullReference.begin(), nullReference.end());
    return bytes;
}

// The swapped reader's list is built for each call and never takes a slot of the class's table.
TEST(ScriptSerializationSwappedRead, EachCallBuildsItsOwnListAndTheTableKeepsFiveSlots)
{
    ::MonoBehaviour* behaviour = NewScriptBehaviour("Linker");
    MonoScriptCache* cache = BuildMonoScriptCache(behaviour->GetScriptClass(), nullptr);
    const std::vector<uint8_t> bytes = BigEndianLinkerBytes();
    for (int32_t pass = 0; pass < 3; ++pass)
    {
        InstanceOf<Linker>(behaviour)->value = 0;
        MemoryBlockReader stream(bytes.data(), bytes.size());
        SwappedStreamReadTransfer read(stream, kTransferNoOptions, kMemBaseObject);
        TransferScriptInstance(read, behaviour->GetInstance(), behaviour->GetScriptClass(), cache);
        EXPECT_FALSE(stream.HasFailed());
        EXPECT_EQ(InstanceOf<Linker>(behaviour)->value, 0x01020304);
        ASSERT_NE(InstanceOf<Linker>(behaviour)->links, nullptr);
        EXPECT_EQ(Vaxo::ArrayLength(InstanceOf<Linker>(behaviour)->links), 1);
        EXPECT_NE(InstanceOf<Linker>(behaviour)->holder, nullptr);
    }
    // The first call published the table; no swapped read added a list to it.
    bool reported = false;
    const auto* table = static_cast<const ScriptCommandListCache*>(cache->SerializationCommands().load());
    EXPECT_EQ(table->slotCount, 5);
    EXPECT_EQ(GetScriptCommandList(cache, kScriptBackendSwappedRead, reported), nullptr);
    EXPECT_NE(GetScriptCommandList(cache, MakeScriptTransferBackendKey(kScriptBackendRemap, true), reported), nullptr);
    EXPECT_EQ(GetScriptCommandList(cache, kScriptBackendRemap, reported), nullptr);   // key 7 needs its references-only byte
    cache->Release();
    Object::DestroyAndFree(behaviour);
}
}
