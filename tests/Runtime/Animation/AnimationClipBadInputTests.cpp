/*
 * Damages the stored bytes of a clip, reads them back and checks that a false count or size does
 * not make the clip reserve memory for it. One test overwrites a count inside the muscle clip or
 * cuts the data in half, and the read must fail. The other overwrites the size stored just before
 * the muscle clip, and the read must still succeed. Both judge memory by the block count and tail
 * capacity of the clip's own allocator.
 */
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "StoredClipBytes.h"
#include "AnimationTestSupport.h"
#include "TestSupport/ObjectStreams.h"

namespace
{
using animtest::AnimationTest;

// The stored clip with the 32-bit word at the first place the pattern occurs replaced.
std::vector<uint8_t> WithWordReplaced(std::vector<uint8_t> bytes, const std::vector<uint8_t>& pattern, size_t wordInPattern, uint32_t value)
{
    const auto at = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    EXPECT_NE(at, bytes.end());
    // EXPECT_NE records a failure but lets the function go on, so this check keeps the copy from
    // writing through the end iterator.
    if (at != bytes.end())
        std::memcpy(&*(at + std::ptrdiff_t(4 * wordInPattern)), &value, 4);
    return bytes;
}

std::vector<uint8_t> Word(uint32_t value)
{
    std::vector<uint8_t> bytes(4);
    std::memcpy(bytes.data(), &value, 4);
    return bytes;
}

TEST_F(AnimationTest, CorruptCountsAndSizesAreRefusedBeforeAllocating)
{
    const std::vector<uint8_t> seed = storedclip::SeedClipBytes(false);
    // The reference pose array of the seed's muscle clip: count 2, then 0.5 and 0.75.
    std::vector<uint8_t> referencePose = Word(2);
    // The two values make the pattern 12 bytes long, since a bare 2 could match an earlier word of
    // the clip. On a little-endian machine it is 02 00 00 00, 00 00 00 3F, 00 00 40 3F.
    for (float value : {0.5f, 0.75f})
    {
        uint32_t bits;
        std::memcpy(&bits, &value, 4);
        const std::vector<uint8_t> word = Word(bits);
        referencePose.insert(referencePose.end(), word.begin(), word.end());
    }
    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
        bool readSucceeds;
    } cases[] = {
        {"blob array count past the data", WithWordReplaced(seed, referencePose, 0, 0x7FFFFFF0u), false},
        {"negative blob array count", WithWordReplaced(seed, referencePose, 0, 0xFFFFFFFFu), false},
        {"cut short", std::vector<uint8_t>(seed.begin(), seed.begin() + std::ptrdiff_t(seed.size() / 2)), false},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        AnimationClip& clip = MakeClip();
        EXPECT_EQ(objectstreams::ReadWith<StreamReadTransfer>(clip, test.bytes.data(), test.bytes.size()), test.readSucceeds);
        // Nothing beyond the default block was taken for the refused count.
        EXPECT_LE(clip.GetAllocator().GetBlockCount(), 2u);
        EXPECT_LE(clip.GetAllocator().GetTailCapacity(), 4096u);
        // A refused read may leave no record at all; if there is one, its count must be 0 so that
        // a loop over the count touches no element.
        if (const kinemo::ClipMuscleConstant* muscle = clip.GetMuscleClipRecord())
        {
            EXPECT_EQ(muscle->m_ValueArrayReferencePoseCount, 0u);
        }
    }
}

TEST_F(AnimationTest, ImplausibleBlobSizeIsNotReserved)
{
    AnimationClip& source = MakeClip();
    const dynamic_array<uint8_t> written = objectstreams::WriteNative(source);
    std::vector<uint8_t> bytes(written.begin(), written.end());
    // m_MuscleClipSize follows the bounds; a new clip stores 0 there, right before its default
    // muscle clip, which starts with the identity root transform.
    muscleclipfixture::Options defaults;
    defaults.defaults = true;
    const std::vector<uint8_t> muscle = muscleclipfixture::ClipMuscleConstant(defaults).Bytes();
    const auto at = std::search(bytes.begin(), bytes.end(), muscle.begin(), muscle.end());
    ASSERT_NE(at, bytes.end());
    const uint32_t huge = 0xFFFFFF00u;
    std::memcpy(&*(at - 4), &huge, 4);

    AnimationClip& clip = MakeClip();
    ASSERT_TRUE(objectstreams::ReadWith<StreamReadTransfer>(clip, bytes.data(), bytes.size()));
    EXPECT_EQ(clip.GetMuscleClipSize(), huge);
    EXPECT_EQ(clip.GetAllocator().GetBlockCount(), 1u);
    EXPECT_EQ(clip.GetAllocator().GetTailCapacity(), 4096u);
    // The nonzero size, though false, makes the muscle clip count as present for use; with size 0
    // this getter returns null.
    EXPECT_NE(clip.GetMuscleClip(), nullptr);
}
}
