/*
 * Checks the limits put on the cache's disk space and expiration delay, and the answers for a
 * bundle version that was never stored. The settings are static and shared, so the first test
 * saves the values it finds and sets them again at its end.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "ScriptSceneHarness.h"
#include "ScriptingAPI/Caching.h"

using namespace scenetests;
using QuorlEngine::Caching;

TEST(ScriptScenesCaching, SpaceAndExpirationSettingsAreKeptWithinTheirRanges)
{
    const int64_t limit = Caching::get_maximumAvailableDiskSpace();
    // Free space is the maximum less the occupied space, so occupied + 4096 leaves exactly 4096
    // whatever the cache already holds.
    Caching::set_maximumAvailableDiskSpace(Caching::get_spaceOccupied() + 4096);
    EXPECT_EQ(Caching::get_spaceFree(), 4096);
    EXPECT_EQ(RaisedBy([] { Caching::set_maximumAvailableDiskSpace(-1); }).rfind("System.ArgumentException", 0), 0u);
    EXPECT_EQ(Caching::get_spaceFree(), 4096) << "a refused size changes nothing";
    Caching::set_maximumAvailableDiskSpace(limit);

    const int32_t delay = Caching::get_expirationDelay();
    EXPECT_EQ(delay, 12960000) << "150 days by default";
    Caching::set_expirationDelay(60);
    EXPECT_EQ(Caching::get_expirationDelay(), 60);
    // Delays out of range are clamped, not refused: 0 becomes 1, and 2000000000 becomes 12960000,
    // which is 150 * 86400 seconds.
    Caching::set_expirationDelay(0);
    EXPECT_EQ(Caching::get_expirationDelay(), 1);
    Caching::set_expirationDelay(2000000000);
    EXPECT_EQ(Caching::get_expirationDelay(), 12960000);
    Caching::set_expirationDelay(delay);

    EXPECT_TRUE(Caching::get_compressionEnabled());
}

TEST(ScriptScenesCaching, VersionsThatWereNeverDownloadedAreNotCachedAndCannotBeMarked)
{
    VString* url = ManagedText("http://127.0.0.1:9/never.bundle");
    EXPECT_FALSE(Caching::IsVersionCached(url, 3));
    EXPECT_FALSE(Caching::IsVersionCached(url, QuorlEngine::Hash128 { 1, 2, 3, 4 }));
    EXPECT_FALSE(Caching::MarkAsUsed(url, 3));
    EXPECT_EQ(RaisedBy([] { Caching::IsVersionCached(nullptr, 1); }).rfind("System.ArgumentNullException", 0), 0u);
}
