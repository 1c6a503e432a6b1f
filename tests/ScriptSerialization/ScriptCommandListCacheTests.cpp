#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/ScriptSerialization/ScriptCommandListCache.h"
#include "ScriptInstanceReadFuzzInput.h"

// Two threads transferring instances of a class nobody transferred before: each builds a table,
// one publishes it, the other frees its own and uses the published one.
TEST(ScriptCommandListCache, TwoThreadsBuildingAtOnceShareOnePublishedTable)
{
    scenescripts::KeeperScriptCache();
    MonoScriptCache* cache = BuildMonoScriptCache(VClassOf<scenescripts::Keeper>::Get(), nullptr);
    const ScriptCommandList* seen[2] = {};
    auto build = [&](int index) {
        ScopedManagedThreadAttachment attachment(GetManagedRootDomain());
        bool reported = false;
        seen[index] = GetScriptCommandList(cache, kScriptBackendRead, reported);
    };
    std::thread first(build, 0);
    std::thread second(build, 1);
    first.join();
    second.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    const auto* table = static_cast<const ScriptCommandListCache*>(cache->SerializationCommands().load());
    EXPECT_EQ(table->slotCount, 5);   // read, write, type tree, remap, checked read; never the swapped read
    bool reported = false;
    EXPECT_EQ(GetScriptCommandList(cache, kScriptBackendSwappedRead, reported), nullptr);
    EXPECT_EQ(GetScriptCommandList(cache, MakeScriptTransferBackendKey(kScriptBackendRead, true), reported), nullptr);
    cache->Release();
}
