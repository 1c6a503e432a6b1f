#include <gtest/gtest.h>

#include <thread>

#include "Runtime/Mono/ManagedThreadAttachment.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/ScriptingGlue.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "ScriptInstanceReadFuzzInput.h"

namespace
{
constexpr int kScriptCacheSharingRounds = 2000;

// What a component does with its class's shared cache: takes it, reads it, gives it back.
void UseSharedScriptCache(ManagedClassPtr klass)
{
    MonoScriptCache* cache = AcquireMonoScriptCache(klass, nullptr);
    EXPECT_EQ(cache->GetScriptClass(), klass);
    cache->Release();
}
}

// During an asynchronous scene load the loading thread binds each script component it reads to
// its class's shared cache while the main thread creates and destroys components: both add and
// drop entries of the manager's caches at once, and neither may see a cache freed under it.
TEST(ScriptCacheSharing, ALoadingThreadTakesCachesWhileTheMainThreadTakesAndDropsThem)
{
    scenescripts::KeeperScriptCache();
    ASSERT_NE(ScriptingManager::Get(), nullptr);
    const ManagedClassPtr keeper = VClassOf<scenescripts::Keeper>::Get();
    const ManagedClassPtr crate = VClassOf<scenescripts::Crate>::Get();
    std::thread loading([keeper] {
        ScopedManagedThreadAttachment attachment(GetManagedRootDomain());
        for (int round = 0; round < kScriptCacheSharingRounds; ++round)
            UseSharedScriptCache(keeper);
    });
    for (int round = 0; round < kScriptCacheSharingRounds; ++round)
    {
        UseSharedScriptCache(crate);
        UseSharedScriptCache(keeper);
    }
    loading.join();
    // Every component gave its cache back: the manager keeps none of the two classes.
    EXPECT_EQ(ScriptingManager::Get()->FindScriptCache(crate), nullptr);
    EXPECT_EQ(ScriptingManager::Get()->FindScriptCache(keeper), nullptr);
}
