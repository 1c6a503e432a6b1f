/*
 * Checks that a pool id carries an index in its low 24 bits and a version in its top byte, so a
 * freed index can be reused while the old id stops being valid. A second group checks how version
 * text packs into hex digits.
 */
#include <gtest/gtest.h>

#include "Runtime/Core/Hash/PackVersionString.h"
#include "Runtime/Core/Hash/VersionedIdPool.h"

TEST(VersionedIdPool, ReuseBumpsTheVersionAndInvalidatesOldIds)
{
    VersionedIdPool pool(kMemTempAlloc);
    const uint32_t first = pool.Allocate();
    EXPECT_EQ(first, 0x01000001u);
    EXPECT_TRUE(pool.IsValid(first));
    pool.Free(first);
    const uint32_t second = pool.Allocate();
    EXPECT_EQ(second, 0x02000001u);
    EXPECT_FALSE(pool.IsValid(first));
    EXPECT_TRUE(pool.IsValid(second));
    EXPECT_EQ(pool.Allocate(), 0x01000002u);
}

TEST(VersionedIdPool, VersionWrapsAfter256Reuses)
{
    VersionedIdPool pool(kMemTempAlloc);
    uint32_t id = 0;
    // The versions run 1, 2, up to 255, and the 256th round gets 0. The next allocation therefore
    // repeats the very first id.
    for (int i = 0; i < 256; ++i)
    {
        id = pool.Allocate();
        pool.Free(id);
    }
    EXPECT_EQ(id >> 24, 0u);
    EXPECT_EQ(pool.Allocate(), 0x01000001u);
}

TEST(VersionedIdPool, FreeAllMakesEveryIdInvalidAndIndexesReusable)
{
    VersionedIdPool pool(kMemTempAlloc);
    const uint32_t a = pool.Allocate();
    const uint32_t b = pool.Allocate();
    pool.FreeAll();
    EXPECT_FALSE(pool.IsValid(a));
    EXPECT_FALSE(pool.IsValid(b));
    EXPECT_EQ(pool.AllocateIndex(), 2u); // the last one freed comes back first
    EXPECT_FALSE(pool.IsValid(0));
}

TEST(PackVersionString, Examples)
{
    // "12.3.4p125" packs as 12, 3, 4, A for the letter, then 125, each decimal digit filling one
    // hex digit. Without a letter that digit is 8.
    const struct { const char* text; uint32_t packed; } kCases[] = {
        { "5.4.0b21", 0x05406021 }, { "5.4.0", 0x05408000 }, { "5.4", 0x05408000 },
        { "12.3.4p125", 0x1234A125 }, { "5.4.1a", 0x05414000 },
        { "5.", 0x05000000 }, { "", 0 },
    };
    for (const auto& c : kCases)
        EXPECT_EQ(PackVersionString(c.text), c.packed) << c.text;
}
